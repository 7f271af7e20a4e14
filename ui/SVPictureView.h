#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// An image view: its image drawn over the whole view, keeping the image's aspect, centred. An
// image file is decoded only when the view is first drawn (or asked for its image), straight to
// the view's size, so a long pane of pictures costs nothing until they come into sight.
class SVPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit SVPictureView(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    // mirrored: left to right.
    void setImageFile(const QString &path, bool mirrored);
    QImage image() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    mutable QImage m_image;
    QString m_path;          // decoded on first use
    bool m_mirrored = false;
};
