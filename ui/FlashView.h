#pragma once

#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

// Busy animation of the disk pages: the "backDisk" image with the "flashDisk" part spinning
// under the fixed "flashimg" pin. It spins from construction on; one rotation at a time.
class FlashView : public QWidget
{
    Q_OBJECT
public:
    explicit FlashView(QWidget *parent = nullptr);

    // Replaces the running rotation by an endless one that reverses after each turn.
    void startFlash();

    qreal rotation() const { return m_rotation; }          // radians
    QVariantAnimation *rotationAnimation() const { return m_animation; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setRotationAnimation(QVariantAnimation *animation);

    QPixmap m_backImage;
    QPixmap m_diskImage;
    QPixmap m_pinImage;
    qreal m_rotation = 0;
    QPointer<QVariantAnimation> m_animation;
};
