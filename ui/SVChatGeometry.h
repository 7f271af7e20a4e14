#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>

// The arithmetic of one chat bubble: its size from its content, its x from its kind and the
// rectangles of its nine pieces. Rectangles are y-up from the bubble's bottom edge, as the
// piece tables give them; SVChatView converts them once to Qt's y-down.
namespace SVChatGeometry {

enum class Form { Text, Picture, File };

constexpr float kMaxWidth = 176;   // widest bubble
constexpr float kTextWidth = 140;  // widest text
constexpr float kPadWidth = 36;    // bubble width less content width
constexpr float kPadHeight = 33;   // bubble height less content height

// Piece order of the fields and of the images: topl, top, topr, centerl, center, centerr,
// bottoml, bottom, bottomr.
enum Piece { TopL, Top, TopR, CenterL, Center, CenterR, BottomL, Bottom, BottomR, PieceCount };

// "Received" is a received bubble; other kinds are drawn at the right.
bool isReceived(const QString &kind);
// The nine bundle image names of the kind's piece set, in piece order.
QStringList pieceImages(const QString &kind);

// x of a bubble of width w: received at 0, else 64 for the widest bubble and 245 - w otherwise;
// a kind holding "unknown" (not delivered) then moves 25 points left for text, 20 for the others.
float bubbleX(float w, const QString &kind, Form form);

// Bubble sizes: the measured text plus the padding (a zero text stays zero); a picture, narrowed
// to the widest bubble when it is wider; a file's icon beside its name, narrowed likewise.
QSizeF textBubbleSize(const QSizeF &measured);
QSizeF pictureBubbleSize(const QSizeF &image);
QSizeF fileBubbleSize(const QSizeF &icon, const QSizeF &name);

// The piece rectangles of a bubble of that size, in piece order, y-up.
std::array<QRectF, PieceCount> pieceRects(const QSizeF &bubble, bool received);

// Where a picture shows inside its bubble, y-up: at its own size, centred, when it fits; a
// picture wider than the widest bubble is scaled to fit the content area, centred.
QRectF pictureRect(const QSizeF &bubble, const QSizeF &image);
}
