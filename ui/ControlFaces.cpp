/*
 * Gives buttons and labels their faces from bundle images or plain text. Images are looked up by
 * name, and a button is changed only after its lookup succeeded, so a failed one leaves caption,
 * icon and size as they were.
 */
#include "ui/ControlFaces.h"

#include "platform/Bundle.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

void setButtonImage(QAbstractButton *button, const QString &name, ButtonImageFit fit)
{
    if (fit == ButtonImageFit::FillFrame) {
        // Drawn at the frame's size rather than scaled up from the image's own.
        const QIcon icon = Bundle::iconNamed(name, button->size());
        // Returning before the first setter is what keeps the caption on a button without an
        // image.
        if (icon.isNull())
            return;
        button->setIcon(icon);
        button->setIconSize(button->size());
        button->setText(QString());
        return;
    }
    const QPixmap pixmap = Bundle::pixmapNamed(name);
    if (pixmap.isNull())
        return;
    if (fit == ButtonImageFit::SizeButton)
        button->resize(pixmap.size());
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setText(QString());
}

void setLabelImage(QLabel *label, const QString &name)
{
    label->setPixmap(Bundle::pixmapNamed(name));
    label->setScaledContents(true);
}

QLabel *makeImageLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    setLabelImage(label, name);
    return label;
}

QLabel *makeLabel(QWidget *parent, const QFont &font, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // A QRect is null when width and height are both 0, so a position given with no size is
    // ignored too.
    if (!geometry.isNull())
        label->setGeometry(geometry);
    return label;
}
