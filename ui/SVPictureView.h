#pragma once

#include <QImage>
#include <QWidget>

// An image view: its image drawn over the whole view, keeping the image's aspect, centred.
class SVPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit SVPictureView(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    QImage image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
