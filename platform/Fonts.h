#pragma once

#include <QFont>
#include <QString>

// One point is one logical pixel: fonts are set by pixel size. Families the machine lacks
// ("Lucida Grande", "Tahoma") fall back to DejaVu Sans.
QFont uiFont(const QString &family, int points, bool bold = false);
QFont uiFont(int points = 11);                   // "Lucida Grande"
