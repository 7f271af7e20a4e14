#pragma once

#include <QRectF>

class QPainter;

// The one check-box look of the program: the check images of the trees are drawn with it when
// the bundle's images are made, and the check columns of the lists draw with it at run time.
namespace SVCheckBoxPainter {

// Side of the box, in points.
constexpr int kSide = 16;

// box: the square the box fills; state 0 unchecked, 1 checked, 2 partly checked.
void paint(QPainter &painter, const QRectF &box, int state);

} // namespace SVCheckBoxPainter
