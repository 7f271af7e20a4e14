/*
 * Computes the size, position and nine-part layout of a chat bubble from plain numbers, keeping no
 * state. The size is worked out first from the content and then feeds bubbleX, pieceRects and
 * pictureRect.
 */
#include "ui/SVChatGeometry.h"

#include <algorithm>

namespace SVChatGeometry {

bool isReceived(const QString &kind)
{
    return kind == QLatin1String("Received");
}

QStringList pieceImages(const QString &kind)
{
    static const char *const names[] = {"topl", "top", "topr", "centerl", "center", "centerr", "bottoml", "bottom", "bottomr"};
    QString prefix;
    // A kind starting with "Imessage" gives names such as "2topl", "Received" gives "3topl", and
    // other kinds the bare "topl".
    if (kind.startsWith(QLatin1String("Imessage")))
        prefix = QStringLiteral("2");
    else if (isReceived(kind))
        prefix = QStringLiteral("3");
    QStringList images;
    for (const char *name : names)
        images << prefix + QLatin1String(name);
    return images;
}

float bubbleX(float w, const QString &kind, Form form)
{
    if (isReceived(kind))
        return 0;
    // A width of 100 gives x 145; the widest, 176, starts at 64. With "unknown" in the kind, the
    // 100-wide bubble moves to 120 as text and to 125 otherwise.
    float x = w == kMaxWidth ? 64 : 245 - w;
    if (kind.contains(QLatin1String("unknown")))
        x -= form == Form::Text ? 25 : 20;
    return x;
}

QSizeF textBubbleSize(const QSizeF &measured)
{
    if (measured.width() > 0)
        return {measured.width() + kPadWidth, measured.height() + kPadHeight};
    return measured;
}

QSizeF pictureBubbleSize(const QSizeF &image)
{
    const double iw = image.width();
    const double ih = image.height();
    // The image height shrinks by the same factor as the width: 352x200 gives 176 by 33 + 200 *
    // 176 / 352 = 133.
    if (iw > kMaxWidth)
        return {kMaxWidth, double(int(kPadHeight + ih * kMaxWidth / iw))};
    return {double(int(kPadWidth + iw)), double(int(kPadHeight + ih))};
}

QSizeF fileBubbleSize(const QSizeF &icon, const QSizeF &name)
{
    const double content = icon.width() + name.width();
    const double high = icon.height() + name.height();
    // Here the padded width decides: icon 32x32 and name 200x14 need 268, so the bubble is 176 by
    // int(33 + 46 * 176 / 268) = 63.
    const int w = int(kPadWidth + content);
    if (w > kMaxWidth)
        return {kMaxWidth, double(int(kPadHeight + high * kMaxWidth / (kPadWidth + content)))};
    return {double(w), double(int(kPadHeight + high))};
}

// The corners keep fixed sizes and the rest stretches: a 100x60 bubble has a center 64 wide and 27
// high. The 20-point side is on the left when received, on the right otherwise.
std::array<QRectF, PieceCount> pieceRects(const QSizeF &bubble, bool received)
{
    const double w = bubble.width();
    const double h = bubble.height();
    const double top = h - 17;
    const double middle = w - 36;
    const double tall = h - 33;
    if (received) {
        return {QRectF(0, top, 20, 17), QRectF(20, top, middle, 17), QRectF(w - 16, top, 16, 17),
                QRectF(0, 16, 20, tall), QRectF(20, 16, middle, tall), QRectF(w - 16, 16, 16, tall),
                QRectF(0, 0, 20, 16), QRectF(20, 0, middle, 16), QRectF(w - 16, 0, 16, 16)};
    }
    return {QRectF(0, top, 17, 17), QRectF(16, top, middle, 17), QRectF(w - 20, top, 20, 17),
            QRectF(1, 16, 16, tall), QRectF(16, 16, middle, tall), QRectF(w - 20, 16, 20, tall),
            QRectF(0, 0, 17, 16), QRectF(16, 0, middle, 16), QRectF(w - 20, 0, 20, 16)};
}

QRectF pictureRect(const QSizeF &bubble, const QSizeF &image)
{
    QSizeF shown = image;
    // A 352x200 picture in its 176x133 bubble must fit 140x100 and becomes about 140x79.5, at x
    // 18.
    if (image.width() > kMaxWidth)
        shown = image.scaled(QSizeF(bubble.width() - kPadWidth, bubble.height() - kPadHeight), Qt::KeepAspectRatio);
    return {(bubble.width() - shown.width()) / 2, (bubble.height() - shown.height()) / 2, shown.width(), shown.height()};
}
}
