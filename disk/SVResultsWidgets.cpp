#include "disk/SVResultsWidgets.h"

#include "platform/Bundle.h"
#include "platform/Fonts.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace SVResultsWidgets {

QLabel *makeLabel(QWidget *parent, int points)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(uiFont(QStringLiteral("Lucida Grande"), points));
    return label;
}

QLabel *makeImageView(QWidget *parent, const QString &image)
{
    auto *label = new QLabel(parent);
    label->setPixmap(Bundle::pixmapNamed(image));
    label->setScaledContents(true);
    return label;
}

void setButtonImage(QPushButton *button, const QString &name)
{
    const QPixmap pixmap = Bundle::pixmapNamed(name);
    if (pixmap.isNull())
        return;
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->resize(pixmap.size());
}

} // namespace SVResultsWidgets
