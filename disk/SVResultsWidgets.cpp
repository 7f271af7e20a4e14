#include "disk/SVResultsWidgets.h"

#include "platform/Bundle.h"
#include "platform/Fonts.h"

#include <QLabel>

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

} // namespace SVResultsWidgets
