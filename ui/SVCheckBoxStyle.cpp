#include "ui/SVCheckBoxStyle.h"

#include "ui/SVCheckBoxPainter.h"

#include <QApplication>
#include <QStyleOption>

SVCheckBoxStyle *SVCheckBoxStyle::shared()
{
    static SVCheckBoxStyle *style = [] {
        auto *made = new SVCheckBoxStyle;
        made->setParent(qApp);
        return made;
    }();
    return style;
}

void SVCheckBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorItemViewItemCheck) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    constexpr int side = SVCheckBoxPainter::kSide;
    const QRect &r = option->rect;
    const QRect box(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    const int state = option->state & State_On ? 1 : option->state & State_NoChange ? 2 : 0;
    SVCheckBoxPainter::paint(*painter, box, state);
}

int SVCheckBoxStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
        return SVCheckBoxPainter::kSide;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
