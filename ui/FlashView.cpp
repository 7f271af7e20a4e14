/*
 * Paints the busy indicator in three layers and drives the middle one with a variant animation.
 * Both the constructor and startFlash build an animation and hand it to setRotationAnimation,
 * which swaps it in and starts it. Each new value is stored as the angle and requests a repaint,
 * and paintEvent turns the disk by it.
 */
#include "ui/FlashView.h"

#include "platform/Bundle.h"

#include <QPainter>

#include <numbers>

namespace {
// Layer positions (centres) in y-up view coordinates.
constexpr QPointF kDiskPosition(41, 25);
constexpr QPointF kPinPosition(24, 23);
constexpr int kTurnMs = 100;
constexpr double kTurn = 2 * std::numbers::pi;
}

FlashView::FlashView(QWidget *parent)
    : QWidget(parent), m_backImage(Bundle::pixmapNamed(QStringLiteral("backDisk"))),
      m_diskImage(Bundle::pixmapNamed(QStringLiteral("flashDisk"))),
      m_pinImage(Bundle::pixmapNamed(QStringLiteral("flashimg")))
{
    auto *animation = new QVariantAnimation;
    animation->setStartValue(0.0);
    animation->setEndValue(kTurn);
    animation->setDuration(kTurnMs);
    // At 100 ms a turn this lasts 24 hours.
    animation->setLoopCount(864000);
    setRotationAnimation(animation);
}

void FlashView::startFlash()
{
    auto *animation = new QVariantAnimation;
    animation->setStartValue(0.0);
    // The full turn is reached halfway through 200 ms, so each direction keeps the speed of 100 ms
    // a turn.
    animation->setKeyValueAt(0.5, kTurn);
    animation->setEndValue(0.0);
    animation->setDuration(2 * kTurnMs);
    animation->setLoopCount(-1);
    setRotationAnimation(animation);
}

void FlashView::setRotationAnimation(QVariantAnimation *animation)
{
    // Deleting the old animation also drops its connection, so it cannot write the angle any more.
    // The view then owns the new one as its parent.
    delete m_animation;
    animation->setParent(this);
    m_animation = animation;
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_rotation = value.toDouble();
        update();
    });
    m_rotation = 0;
    animation->start();
}

// A hidden view need not spin; it goes on where it was when shown again.
void FlashView::showEvent(QShowEvent *)
{
    if (m_animation && m_animation->state() == QAbstractAnimation::Paused)
        m_animation->resume();
}

void FlashView::hideEvent(QHideEvent *)
{
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        m_animation->pause();
}

QSize FlashView::sizeHint() const
{
    return m_backImage.isNull() ? QSize(82, 50) : m_backImage.deviceIndependentSize().toSize();
}

void FlashView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal h = height();
    if (!m_backImage.isNull()) {
        // The image shrinks to fit but is never enlarged: 82x50 in a 41x50 view becomes 41x25, and
        // in a 164x100 view it stays 82x50, centred.
        const QSizeF size = m_backImage.deviceIndependentSize().scaled(QSizeF(this->size()), Qt::KeepAspectRatio)
                                .boundedTo(m_backImage.deviceIndependentSize());
        const QRectF target(QPointF((width() - size.width()) / 2, (h - size.height()) / 2), size);
        painter.drawPixmap(target, m_backImage, QRectF(m_backImage.rect()));
    }
    const auto drawLayer = [&](const QPixmap &image, QPointF yUpPosition, qreal angle) {
        if (image.isNull())
            return;
        const QSizeF size = image.deviceIndependentSize();
        painter.save();
        // Flips y: in a view 50 high, the pin's centre at 23 lands at 27. The origin moves there
        // so that the layer turns about its own centre.
        painter.translate(yUpPosition.x(), h - yUpPosition.y());
        // A positive z rotation turns a y-up layer anticlockwise; Qt's positive angles turn
        // clockwise on screen.
        painter.rotate(-angle * 180 / std::numbers::pi);
        painter.drawPixmap(QPointF(-size.width() / 2, -size.height() / 2), image);
        painter.restore();
    };
    // The disk comes first so that the pin covers it.
    drawLayer(m_diskImage, kDiskPosition, m_rotation);
    drawLayer(m_pinImage, kPinPosition, 0);
}
