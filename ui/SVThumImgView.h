#pragma once

#include <QImage>
#include <QWidget>

// Shows one image in a 100 x 64 area centred at (54, 33) from the bottom left; a new image
// replaces the old one. Takes focus; Ctrl+A posts "MenuSelectedAllArray", other keys are
// swallowed.
class SVThumImgView : public QWidget
{
    Q_OBJECT
public:
    explicit SVThumImgView(QWidget *parent = nullptr);

    static QRectF imageFrame(qreal viewHeight);   // in Qt coordinates

    void setImage(const QImage &image);
    QImage image() const { return m_layer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QImage m_layer;
};
