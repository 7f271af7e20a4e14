#pragma once

class QKeyEvent;

// Key handling of the views that stand for the thumbnail grid: Ctrl+A (Command-A) posts
// "MenuSelectedAllArray" with no object; every key is consumed.
void handleSelectAllKey(QKeyEvent *event);
