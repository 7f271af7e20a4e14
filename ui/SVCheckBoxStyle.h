#pragma once

#include <QProxyStyle>

// Check boxes drawn as everywhere else in the program (SVCheckBoxPainter): widgets whose check
// box the style would draw its own way take this style.
class SVCheckBoxStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // The program's one instance, owned by the application.
    static SVCheckBoxStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    SVCheckBoxStyle() = default;
};
