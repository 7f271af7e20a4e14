#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Widgets the results page and its parts make alike.
namespace SVResultsWidgets {

// A plain-text label in "Lucida Grande" at points.
QLabel *makeLabel(QWidget *parent, int points);
// An image view of the named image, stretched to its frame.
QLabel *makeImageView(QWidget *parent, const QString &image);
// The button shows the named image and takes its size; a missing image changes nothing.
void setButtonImage(QPushButton *button, const QString &name);

} // namespace SVResultsWidgets
