#pragma once

#include <QString>

class QLabel;
class QWidget;

// Widgets the results page and its parts make alike.
namespace SVResultsWidgets {

// A plain-text label in "Lucida Grande" at points.
QLabel *makeLabel(QWidget *parent, int points);
// An image view of the named image, stretched to its frame.
QLabel *makeImageView(QWidget *parent, const QString &image);

} // namespace SVResultsWidgets
