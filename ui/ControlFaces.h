#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// How a button's image meets its frame.
enum class ButtonImageFit {
    ImageSize,  // the image at its own size, the frame kept
    SizeButton, // the frame takes the image's size
    FillFrame,  // the image drawn at the frame's size
};

// The button's named image from the bundle in place of its caption; the caption stands in when
// the bundle lacks the image.
void setButtonImage(QAbstractButton *button, const QString &name, ButtonImageFit fit = ButtonImageFit::ImageSize);

// The named image from the bundle, stretched over the label.
void setLabelImage(QLabel *label, const QString &name);
QLabel *makeImageLabel(QWidget *parent, const QString &name);

// A label that shows its text as given, never as markup: names from scans and backups reach
// labels. The geometry is set when one is given.
QLabel *makeLabel(QWidget *parent, const QFont &font, const QString &text = QString(), const QRect &geometry = QRect());
