// Draws every named image of the bundle from ImageTable into the folder given as the only
// argument. Run at build time; the style is flat: rounded shapes, simple glyphs, category colours.

#include "ImageTable.h"
#include "ui/SVCheckBoxPainter.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>

using namespace ImageTable;

namespace {

// Shared by ticked check boxes and the hovered panel arrow, so both highlights keep the same blue.
const QColor checkBlue(0x3D7FD9);

// Takes a table colour as 0xRRGGBB and sets the alpha byte, so 0x3D7FD9 becomes 0xFF3D7FD9. The
// result is opaque; callers that need transparency change the alpha on their own copy.
QColor rgb(std::uint32_t c)
{
    return QColor(QRgb(0xFF000000u | c));
}

// The size is in pixels, so text keeps its size whatever resolution the image reports. Qt
// substitutes another family if this one is not installed, so captions can differ between build
// machines.
QFont captionFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Glyphs are drawn in a unit square mapped onto `box`; `fg` fills the shape, `bg` cuts details.
void drawGlyph(QPainter &p, Glyph g, const QRectF &box, const QColor &fg, const QColor &bg)
{
    if (g == Glyph::None)
        return;
    // The glyph takes the largest centred square: a 60 x 40 box at the origin gives side 40 and an
    // offset of (10, 0). After scaling, coordinates and pen widths are fractions of that side, so
    // a 0.1 stroke is 4 pixels wide here.
    const double side = std::min(box.width(), box.height());
    p.save();
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side, side);
    // Round caps reach half the pen width beyond the end points, so lines that run close to 0 or 1
    // need that much room inside the square.
    auto pen = [&](const QColor &c, double w) {
        QPen pn(c, w);
        pn.setCapStyle(Qt::RoundCap);
        pn.setJoinStyle(Qt::RoundJoin);
        return pn;
    };
    // Filling drops the pen, so a shape covers exactly the coordinates given. Cut-outs are painted
    // in `bg` over the shape, not erased, so they show the colour passed in and must be drawn
    // after the `fg` parts.
    auto fill = [&](const QColor &c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
    };
    // The counterpart of fill: it drops the brush so that closed shapes stay hollow. Each helper
    // replaces both pen and brush, so the last one called decides how the next shape is drawn.
    auto stroke = [&](const QColor &c, double w) {
        p.setPen(pen(c, w));
        p.setBrush(Qt::NoBrush);
    };
    auto poly = [](std::initializer_list<QPointF> pts) { return QPolygonF(QList<QPointF>(pts)); };

    switch (g) {
    case Glyph::None:
        break;
    case Glyph::House:
        fill(fg);
        // y grows downwards. The roof ends at 0.52 and the walls start at 0.48; the overlap hides
        // any antialiased seam between them.
        p.drawPolygon(poly({{0.08, 0.52}, {0.5, 0.1}, {0.92, 0.52}}));
        p.drawRect(QRectF(0.2, 0.48, 0.6, 0.42));
        fill(bg);
        p.drawRect(QRectF(0.42, 0.64, 0.16, 0.26));
        break;
    case Glyph::Magnifier:
        stroke(fg, 0.12);
        p.drawEllipse(QPointF(0.42, 0.42), 0.26, 0.26);
        // The handle starts where the ring lies on the diagonal: 0.42 + 0.26 * 0.707 is about
        // 0.60. Moving or resizing the lens means moving this start point too.
        p.setPen(pen(fg, 0.18));
        p.drawLine(QPointF(0.62, 0.62), QPointF(0.86, 0.86));
        break;
    case Glyph::Phone:
        fill(fg);
        p.drawRoundedRect(QRectF(0.27, 0.05, 0.46, 0.9), 0.09, 0.09);
        fill(bg);
        p.drawRect(QRectF(0.32, 0.15, 0.36, 0.62));
        p.drawEllipse(QPointF(0.5, 0.86), 0.04, 0.04);
        break;
    case Glyph::Tablet:
        fill(fg);
        p.drawRoundedRect(QRectF(0.12, 0.1, 0.76, 0.82), 0.08, 0.08);
        fill(bg);
        p.drawRect(QRectF(0.19, 0.18, 0.62, 0.6));
        p.drawEllipse(QPointF(0.5, 0.85), 0.035, 0.035);
        break;
    case Glyph::Player:
        fill(fg);
        p.drawRoundedRect(QRectF(0.3, 0.06, 0.4, 0.88), 0.08, 0.08);
        fill(bg);
        p.drawRect(QRectF(0.35, 0.14, 0.3, 0.46));
        p.drawEllipse(QPointF(0.5, 0.76), 0.1, 0.1);
        break;
    case Glyph::Disk:
        fill(fg);
        p.drawRoundedRect(QRectF(0.06, 0.3, 0.88, 0.42), 0.1, 0.1);
        stroke(bg, 0.06);
        p.drawLine(QPointF(0.18, 0.51), QPointF(0.56, 0.51));
        fill(bg);
        p.drawEllipse(QPointF(0.8, 0.51), 0.05, 0.05);
        break;
    case Glyph::Flash:
        fill(fg);
        p.drawEllipse(QPointF(0.5, 0.5), 0.42, 0.42);
        stroke(bg, 0.04);
        p.drawEllipse(QPointF(0.5, 0.5), 0.28, 0.28);
        p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 0.12));
        fill(bg);
        p.drawEllipse(QPointF(0.5, 0.5), 0.08, 0.08);
        break;
    case Glyph::Pin:
        stroke(fg, 0.16);
        p.drawLine(QPointF(0.34, 0.34), QPointF(0.8, 0.8));
        fill(fg);
        p.drawEllipse(QPointF(0.34, 0.34), 0.18, 0.18);
        break;
    case Glyph::Folder:
        fill(fg);
        p.drawPolygon(poly({{0.06, 0.18}, {0.38, 0.18}, {0.46, 0.28}, {0.94, 0.28}, {0.94, 0.84}, {0.06, 0.84}}));
        stroke(bg, 0.05);
        p.drawLine(QPointF(0.06, 0.38), QPointF(0.94, 0.38));
        break;
    case Glyph::Document:
        fill(fg);
        p.drawPolygon(poly({{0.2, 0.05}, {0.62, 0.05}, {0.8, 0.23}, {0.8, 0.95}, {0.2, 0.95}}));
        fill(bg);
        p.drawPolygon(poly({{0.62, 0.05}, {0.62, 0.23}, {0.8, 0.23}}));
        stroke(bg, 0.06);
        for (double y : {0.45, 0.6, 0.75})
            p.drawLine(QPointF(0.32, y), QPointF(0.68, y));
        break;
    case Glyph::Picture:
        fill(fg);
        p.drawRoundedRect(QRectF(0.06, 0.16, 0.88, 0.68), 0.08, 0.08);
        fill(bg);
        p.drawPolygon(poly({{0.13, 0.76}, {0.4, 0.44}, {0.58, 0.64}, {0.7, 0.54}, {0.87, 0.76}}));
        p.drawEllipse(QPointF(0.7, 0.34), 0.07, 0.07);
        break;
    case Glyph::Music:
        fill(fg);
        p.drawEllipse(QPointF(0.3, 0.78), 0.13, 0.1);
        p.drawEllipse(QPointF(0.72, 0.7), 0.13, 0.1);
        p.drawPolygon(poly({{0.38, 0.2}, {0.84, 0.1}, {0.84, 0.26}, {0.38, 0.36}}));
        stroke(fg, 0.07);
        p.drawLine(QPointF(0.41, 0.78), QPointF(0.41, 0.24));
        p.drawLine(QPointF(0.83, 0.7), QPointF(0.83, 0.14));
        break;
    case Glyph::Film:
        fill(fg);
        p.drawRoundedRect(QRectF(0.1, 0.12, 0.8, 0.76), 0.06, 0.06);
        fill(bg);
        // The holes start at 0.18, 0.36, 0.54 and 0.72, so the last ends at 0.82, inside the
        // body's lower edge at 0.88. The right column mirrors the left about x = 0.5.
        for (int i = 0; i < 4; ++i) {
            p.drawRect(QRectF(0.15, 0.18 + i * 0.18, 0.08, 0.1));
            p.drawRect(QRectF(0.77, 0.18 + i * 0.18, 0.08, 0.1));
        }
        p.drawPolygon(poly({{0.42, 0.34}, {0.64, 0.5}, {0.42, 0.66}}));
        break;
    case Glyph::Archive:
        fill(fg);
        p.drawRect(QRectF(0.14, 0.3, 0.72, 0.6));
        p.drawRoundedRect(QRectF(0.08, 0.12, 0.84, 0.18), 0.04, 0.04);
        fill(bg);
        // Squares 0.06 wide alternate between 0.44 and 0.5, so they touch the centre line from
        // either side and form a zigzag.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(i % 2 ? 0.5 : 0.44, 0.34 + i * 0.1, 0.06, 0.06));
        break;
    case Glyph::Mail:
        fill(fg);
        p.drawRoundedRect(QRectF(0.06, 0.2, 0.88, 0.6), 0.06, 0.06);
        stroke(bg, 0.06);
        p.drawPolyline(poly({{0.1, 0.26}, {0.5, 0.56}, {0.9, 0.26}}));
        break;
    case Glyph::Contact:
        fill(fg);
        p.drawEllipse(QPointF(0.5, 0.34), 0.18, 0.18);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 0 to
        // 180 degrees keeps the upper half of the ellipse, so the shoulders end flat at y = 0.88
        // although the rectangle reaches 1.18.
        p.drawChord(QRectF(0.16, 0.58, 0.68, 0.6), 0, 180 * 16);
        break;
    case Glyph::Message: {
        fill(fg);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(0.06, 0.14, 0.88, 0.56), 0.2, 0.2);
        path.addPolygon(poly({{0.22, 0.6}, {0.16, 0.9}, {0.46, 0.66}}));
        p.drawPath(path);
        break;
    }
    case Glyph::Attachment:
        stroke(fg, 0.08);
        p.drawRoundedRect(QRectF(0.32, 0.08, 0.36, 0.84), 0.18, 0.18);
        p.drawLine(QPointF(0.5, 0.28), QPointF(0.5, 0.7));
        break;
    case Glyph::Call:
        stroke(fg, 0.16);
        // The arc runs from 200 to 340 degrees, through the bottom of the circle. Its ends fall
        // near (0.18, 0.62) and (0.82, 0.62), under the two discs drawn next, which hide the
        // stroke ends.
        p.drawArc(QRectF(0.16, 0.16, 0.68, 0.68), 200 * 16, 140 * 16);
        fill(fg);
        p.drawEllipse(QPointF(0.2, 0.62), 0.12, 0.12);
        p.drawEllipse(QPointF(0.8, 0.62), 0.12, 0.12);
        break;
    case Glyph::Calendar:
        fill(fg);
        p.drawRoundedRect(QRectF(0.1, 0.14, 0.8, 0.78), 0.08, 0.08);
        // Layers matter here: the page is cut out of the body first, then the day cells are drawn
        // on it in `fg`. The last cell ends at 0.76 across and 0.77 down, inside the page's 0.83
        // and 0.85.
        fill(bg);
        p.drawRect(QRectF(0.17, 0.36, 0.66, 0.49));
        fill(fg);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(0.22 + c * 0.15, 0.41 + r * 0.14, 0.09, 0.08));
        stroke(bg, 0.06);
        p.drawLine(QPointF(0.32, 0.08), QPointF(0.32, 0.22));
        p.drawLine(QPointF(0.68, 0.08), QPointF(0.68, 0.22));
        break;
    case Glyph::Note:
        fill(fg);
        p.drawRoundedRect(QRectF(0.16, 0.06, 0.68, 0.88), 0.06, 0.06);
        stroke(bg, 0.05);
        for (double y : {0.3, 0.45, 0.6, 0.75})
            p.drawLine(QPointF(0.26, y), QPointF(0.74, y));
        break;
    case Glyph::Reminder:
        for (double y : {0.22, 0.5, 0.78}) {
            // Both helpers run on every pass, because the dot needs no pen while the line next to
            // it needs one.
            fill(fg);
            p.drawEllipse(QPointF(0.18, y), 0.09, 0.09);
            stroke(fg, 0.09);
            p.drawLine(QPointF(0.38, y), QPointF(0.88, y));
        }
        break;
    case Glyph::Microphone:
        fill(fg);
        p.drawRoundedRect(QRectF(0.36, 0.06, 0.28, 0.52), 0.14, 0.14);
        stroke(fg, 0.07);
        // Starting at 180 degrees and turning another 180 gives the lower half of the ellipse. Its
        // lowest point, 0.26 + 0.46 = 0.72, is where the stand begins.
        p.drawArc(QRectF(0.24, 0.26, 0.52, 0.46), 180 * 16, 180 * 16);
        p.drawLine(QPointF(0.5, 0.72), QPointF(0.5, 0.88));
        p.drawLine(QPointF(0.34, 0.9), QPointF(0.66, 0.9));
        break;
    case Glyph::Voicemail:
        stroke(fg, 0.1);
        p.drawEllipse(QPointF(0.27, 0.52), 0.16, 0.16);
        p.drawEllipse(QPointF(0.73, 0.52), 0.16, 0.16);
        // 0.68 is the lowest point of both circles (0.52 + 0.16), so the line runs into them as a
        // tangent.
        p.drawLine(QPointF(0.27, 0.68), QPointF(0.73, 0.68));
        break;
    case Glyph::Bookmark:
        fill(fg);
        p.drawPolygon(poly({{0.28, 0.06}, {0.72, 0.06}, {0.72, 0.94}, {0.5, 0.72}, {0.28, 0.94}}));
        break;
    case Glyph::Camera:
        fill(fg);
        p.drawRoundedRect(QRectF(0.06, 0.28, 0.88, 0.58), 0.1, 0.1);
        p.drawRect(QRectF(0.34, 0.18, 0.32, 0.14));
        fill(bg);
        p.drawEllipse(QPointF(0.5, 0.57), 0.19, 0.19);
        fill(fg);
        p.drawEllipse(QPointF(0.5, 0.57), 0.1, 0.1);
        break;
    case Glyph::Cloud: {
        fill(fg);
        QPainterPath path;
        // The parts overlap and all run clockwise, so winding fill keeps the overlaps solid. The
        // default odd-even rule would leave holes where two parts cover the same area.
        path.setFillRule(Qt::WindingFill);
        path.addEllipse(QPointF(0.32, 0.58), 0.2, 0.2);
        path.addEllipse(QPointF(0.55, 0.46), 0.26, 0.26);
        path.addEllipse(QPointF(0.75, 0.62), 0.17, 0.16);
        // Closes the gap under the middle circle, which ends at 0.72. The rectangle's base at 0.78
        // matches the lowest points of both outer circles.
        path.addRect(QRectF(0.32, 0.58, 0.43, 0.2));
        p.drawPath(path);
        break;
    }
    case Glyph::Trash:
        fill(fg);
        p.drawPolygon(poly({{0.22, 0.28}, {0.78, 0.28}, {0.72, 0.92}, {0.28, 0.92}}));
        stroke(fg, 0.08);
        p.drawLine(QPointF(0.14, 0.2), QPointF(0.86, 0.2));
        p.drawRect(QRectF(0.4, 0.1, 0.2, 0.1));
        stroke(bg, 0.05);
        for (double x : {0.38, 0.5, 0.62})
            p.drawLine(QPointF(x, 0.4), QPointF(x, 0.8));
        break;
    case Glyph::Sectors:
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                QColor cell = fg;
                // The last cell of the middle row is drawn at 45 percent opacity, which sets it
                // apart from the other eight. The cell colour is a fresh copy each time, so the
                // fading does not carry over.
                if (r == 1 && c == 2)
                    cell.setAlphaF(0.45);
                fill(cell);
                p.drawRoundedRect(QRectF(0.08 + c * 0.3, 0.08 + r * 0.3, 0.24, 0.24), 0.05, 0.05);
            }
        break;
    case Glyph::Partition:
        fill(fg);
        // The large pie covers 90 to 380 degrees, that is round to 20, and the second covers the
        // remaining 20 to 90. Its rectangle is shifted by 0.06 right and up, so the slice looks
        // pulled out.
        p.drawPie(QRectF(0.08, 0.12, 0.8, 0.8), 90 * 16, 290 * 16);
        p.drawPie(QRectF(0.14, 0.06, 0.8, 0.8), 20 * 16, 70 * 16);
        break;
    case Glyph::OpenFile:
        fill(fg);
        p.drawPolygon(poly({{0.06, 0.18}, {0.38, 0.18}, {0.46, 0.28}, {0.94, 0.28}, {0.94, 0.84}, {0.06, 0.84}}));
        fill(bg);
        p.drawPolygon(poly({{0.5, 0.38}, {0.68, 0.58}, {0.56, 0.58}, {0.56, 0.76}, {0.44, 0.76}, {0.44, 0.58}, {0.32, 0.58}}));
        break;
    case Glyph::Recover:
        stroke(fg, 0.1);
        p.drawPolyline(poly({{0.12, 0.56}, {0.12, 0.88}, {0.88, 0.88}, {0.88, 0.56}}));
        p.drawLine(QPointF(0.5, 0.1), QPointF(0.5, 0.56));
        fill(fg);
        p.drawPolygon(poly({{0.28, 0.46}, {0.5, 0.72}, {0.72, 0.46}}));
        break;
    case Glyph::Save:
        fill(fg);
        p.drawRoundedRect(QRectF(0.1, 0.1, 0.8, 0.8), 0.08, 0.08);
        fill(bg);
        p.drawRect(QRectF(0.24, 0.52, 0.52, 0.3));
        p.drawRect(QRectF(0.3, 0.12, 0.36, 0.22));
        fill(fg);
        p.drawRect(QRectF(0.54, 0.15, 0.08, 0.16));
        break;
    case Glyph::ArrowLeft:
        stroke(fg, 0.16);
        p.drawPolyline(poly({{0.64, 0.16}, {0.3, 0.5}, {0.64, 0.84}}));
        break;
    case Glyph::ArrowRight:
        stroke(fg, 0.16);
        p.drawPolyline(poly({{0.36, 0.16}, {0.7, 0.5}, {0.36, 0.84}}));
        break;
    case Glyph::Plus:
        stroke(fg, 0.18);
        p.drawLine(QPointF(0.5, 0.16), QPointF(0.5, 0.84));
        p.drawLine(QPointF(0.16, 0.5), QPointF(0.84, 0.5));
        break;
    case Glyph::Minus:
        stroke(fg, 0.18);
        p.drawLine(QPointF(0.16, 0.5), QPointF(0.84, 0.5));
        break;
    case Glyph::Exclamation:
        stroke(fg, 0.16);
        // The round cap carries this stroke down to 0.58 + 0.08 = 0.66, and the dot starts at
        // 0.71. A wider pen or a larger dot narrows that gap.
        p.drawLine(QPointF(0.5, 0.18), QPointF(0.5, 0.58));
        fill(fg);
        p.drawEllipse(QPointF(0.5, 0.8), 0.09, 0.09);
        break;
    }
    // Puts back the caller's pen and brush as well as the transform, so callers can rely on the
    // pen they set before drawing a glyph.
    p.restore();
}

// Only the brush is set here; the outline comes from whatever pen the caller has active. Callers
// that want a plain fill must have Qt::NoPen set. The gradient stays as the painter's brush
// afterwards.
void fillVertical(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, double radius)
{
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    p.setBrush(grad);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

// A whole bubble 44 x 41 in the received layout (tail at the bottom left); sent bubbles are its
// mirror image. The pieces are cut from it, so corners and stretchable edges always match.
QImage bubble(const QColor &colour, bool received)
{
    QImage img(44, 41, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    // The half-pixel offsets centre the one-pixel outline on whole pixels. With it, the body
    // covers x 6 to 44 and y 0 to 41, filling the image to its right, top and bottom edges.
    body.addRoundedRect(QRectF(6.5, 0.5, 37, 40), 12, 12);
    // The tail starts on the body's left edge at y = 26, just below the middle row that
    // bubblePiece cuts at 17 to 25. Starting it higher would put part of the tail into the
    // stretchable edge.
    QPainterPath tail(QPointF(6.5, 26));
    tail.quadTo(QPointF(6.5, 38), QPointF(0.5, 40.5));
    tail.quadTo(QPointF(10, 40.5), QPointF(18.5, 36));
    tail.lineTo(QPointF(18.5, 26));
    tail.closeSubpath();
    p.setPen(QPen(colour.darker(118), 1));
    p.setBrush(colour);
    // Uniting the paths first leaves one outer outline; drawn separately, the border would also
    // cross the bubble where body and tail overlap.
    p.drawPath(body.united(tail));
    p.end();
    return received ? img : img.mirrored(true, false);
}

// Pieces are numbered row by row from 0 to 8; a larger number would index past the row arrays.
// Piece 5 is column 2 of row 1, so for a received bubble it gives x 28, y 17, 16 wide and 8 high.
// The size must agree with the table entry, since main compares them.
QRect bubblePiece(int piece, bool received)
{
    // Columns and rows of the 44 x 41 bubble, top-left origin.
    const int left = received ? 20 : 17, midX = received ? 20 : 16, rightX = received ? 28 : 24;
    const int rightW = received ? 16 : 20;
    const int col = piece % 3, row = piece / 3;
    // The rows add up to the full height: 17 + 8 + 16 = 41. The rounded corners and the tail stay
    // in the outer rows.
    const int rowY[] = {0, 17, 25}, rowH[] = {17, 8, 16};
    int x = 0, w = left;
    if (col == 1) {
        x = midX;
        w = 8;
    } else if (col == 2) {
        x = rightX;
        w = rightW;
    } else if (row == 1 && !received) {
        x = 1; // the sent bubble's left edge piece sits one point in
        w = 16;
    }
    return QRect(x, rowY[row], w, rowH[row]);
}

// A face as tall as a toolbar tile: the glyph above its caption, both centred.
constexpr int kStackedToolButtonHeight = 48;

void drawStackedToolFace(QPainter &p, const Entry &e, const QString &label, const QColor &base)
{
    const double g = e.height * 0.45;
    drawGlyph(p, e.glyph, QRectF((e.width - g) / 2, 7, g, g), Qt::white, base);
    const QRectF text(4, 9 + g, e.width - 8, e.height - 13 - g);
    int size = 12;
    while (size > 8 && QFontMetricsF(captionFont(size, true)).horizontalAdvance(label) > text.width())
        --size;
    p.setPen(Qt::white);
    p.setFont(captionFont(size, true));
    p.drawText(text, Qt::AlignCenter, label);
}

QImage paint(const Entry &e)
{
    const QColor colour = rgb(e.colour);
    const bool hover = e.variant == 2;
    QImage img(e.width, e.height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);

    if (e.kind == Kind::BubbleReceived || e.kind == Kind::BubbleSent) {
        const bool received = e.kind == Kind::BubbleReceived;
        return bubble(colour, received).copy(bubblePiece(e.variant, received));
    }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, e.width, e.height);
    const QString label = QString::fromUtf8(e.label);
    p.setPen(Qt::NoPen);

    switch (e.kind) {
    case Kind::ModeTile: {
        const QColor base = hover ? colour.lighter(118) : colour;
        fillVertical(p, all.adjusted(2, 2, -2, -2), base.lighter(112), base.darker(108), 14);
        if (hover) {
            p.setPen(QPen(QColor(255, 255, 255, 200), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(all.adjusted(3, 3, -3, -3), 13, 13);
        }
        drawGlyph(p, e.glyph, QRectF(0, 14, e.width, e.height * 0.5), Qt::white, base);
        p.setPen(Qt::white);
        p.setFont(captionFont(13, true));
        p.drawText(QRectF(4, e.height * 0.7, e.width - 8, e.height * 0.25), Qt::AlignCenter, label);
        break;
    }
    case Kind::ToolButton: {
        const QColor base = hover ? colour.lighter(118) : colour;
        fillVertical(p, all.adjusted(1, 1, -1, -1), base.lighter(110), base.darker(110), 6);
        if (e.height >= kStackedToolButtonHeight) {
            drawStackedToolFace(p, e, label, base);
            break;
        }
        const double g = e.height - 12;
        drawGlyph(p, e.glyph, QRectF(8, 6, g, g), Qt::white, base);
        const QRectF text(12 + g, 0, e.width - 16 - g, e.height);
        int size = 12;
        while (size > 8 && QFontMetricsF(captionFont(size, true)).horizontalAdvance(label) > text.width())
            --size;
        p.setPen(Qt::white);
        p.setFont(captionFont(size, true));
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label);
        break;
    }
    case Kind::PlainButton:
        p.setPen(QPen(QColor(0x9AA3AD), 1));
        if (hover)
            fillVertical(p, all.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0xC6CDD5), QColor(0xE2E6EA), 5);
        else
            fillVertical(p, all.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0xFAFBFC), QColor(0xDCE1E6), 5);
        break;
    case Kind::PanelArrow:
        fillVertical(p, all, hover ? QColor(0xDCE8F6) : QColor(0xEDF0F3), hover ? QColor(0xC5D8EE) : QColor(0xD9DEE3), 4);
        drawGlyph(p, e.glyph, QRectF(0, (e.height - e.width) / 2.0, e.width, e.width), hover ? checkBlue : colour, Qt::white);
        break;
    case Kind::Backdrop:
        fillVertical(p, all, colour.lighter(104), colour.darker(104), 0);
        if (e.glyph != Glyph::None) {
            QColor faint = rgb(Slate);
            faint.setAlpha(28);
            const double s = std::min(e.width, e.height) * 0.6;
            drawGlyph(p, e.glyph, QRectF((e.width - s) / 2, (e.height - s) / 2, s, s), faint, QColor(Qt::transparent));
        }
        break;
    case Kind::Fade: {
        QColor clear = colour;
        clear.setAlpha(0);
        if (e.variant == 0)
            fillVertical(p, all, colour, clear, 0);
        else
            fillVertical(p, all, clear, colour, 0);
        break;
    }
    case Kind::Pattern:
        if (e.variant == 1) {
            fillVertical(p, all, colour, colour.darker(115), 0);
        } else {
            p.fillRect(all, colour);
            p.setPen(QPen(colour.lighter(115), 1));
            p.drawLine(QPointF(0, e.height), QPointF(e.width, 0));
        }
        break;
    case Kind::Device: {
        drawGlyph(p, e.glyph, all, colour, Qt::white);
        const QRectF badge(e.width * 0.5, e.height * 0.5, e.width * 0.5, e.height * 0.5);
        if (e.variant == 1) {
            p.setPen(QPen(QColor(0xB07A10), 2));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(badge.x() + 4, badge.y() + 1, badge.width() - 8, badge.height() - 4), 0, 180 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE8B81F));
            p.drawRoundedRect(QRectF(badge.x() + 2, badge.y() + badge.height() * 0.42, badge.width() - 4, badge.height() * 0.56), 2, 2);
        } else if (e.variant == 2) {
            p.setBrush(rgb(Orange));
            p.drawEllipse(badge.adjusted(1, 1, -1, -1));
            drawGlyph(p, Glyph::Exclamation, badge.adjusted(3, 3, -3, -3), Qt::white, rgb(Orange));
        } else if (e.variant == 3) {
            p.setBrush(rgb(Grey).darker(130));
            p.drawEllipse(badge.adjusted(1, 1, -1, -1));
            p.setPen(Qt::white);
            p.setFont(captionFont(int(badge.height() * 0.75), true));
            p.drawText(badge, Qt::AlignCenter, QStringLiteral("?"));
        }
        break;
    }
    case Kind::Disk:
        drawGlyph(p, e.glyph, all, colour, Qt::white);
        break;
    case Kind::CheckBox:
        SVCheckBoxPainter::paint(p, all, e.variant);
        break;
    case Kind::CheckIcon:
        SVCheckBoxPainter::paint(p, QRectF(0, 0, e.height, e.height), e.variant);
        drawGlyph(p, e.glyph, QRectF(e.width - e.height, 0, e.height, e.height), colour, Qt::white);
        break;
    case Kind::Preview: {
        p.setPen(QPen(QColor(0xC8CED6), 1));
        p.setBrush(QColor(0xF4F6F8));
        p.drawRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        const double s = std::min(e.width, e.height) * (label.isEmpty() ? 0.5 : 0.42);
        const double top = label.isEmpty() ? (e.height - s) / 2 : e.height * 0.12;
        drawGlyph(p, e.glyph, QRectF((e.width - s) / 2, top, s, s), colour, QColor(0xF4F6F8));
        if (!label.isEmpty()) {
            p.setPen(QColor(0x6B747E));
            p.setFont(captionFont(std::max(9, e.height / 7), false));
            p.drawText(QRectF(2, top + s, e.width - 4, e.height - top - s - 2), Qt::AlignCenter, label);
        }
        break;
    }
    case Kind::Badge:
        p.setBrush(colour);
        p.drawEllipse(all.adjusted(0.5, 0.5, -0.5, -0.5));
        drawGlyph(p, e.glyph, all.adjusted(e.width * 0.2, e.height * 0.2, -e.width * 0.2, -e.height * 0.2), Qt::white, colour);
        break;
    case Kind::Template:
        drawGlyph(p, e.glyph, all, colour, Qt::white);
        break;
    case Kind::BubbleReceived:
    case Kind::BubbleSent:
        break;
    }
    p.end();
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    // Must come before the application object, which picks its platform plugin on construction. It
    // replaces any value already set and lets the tool run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Not used by name, but Qt needs a QGuiApplication to exist before fonts can be measured or
    // text drawn.
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the folder with any missing parents, and also succeeds when it already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "imagegen: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Entry &e : entries) {
        const QString path = out.filePath(QString::fromStdString(fileName(e)));
        const QImage img = paint(e);
        // The size check catches a table entry that disagrees with the image produced, such as a
        // received bubble piece 5 not listed as 16 x 8. The first failure ends the run with 1;
        // images saved before it stay in the folder.
        if (img.size() != QSize(e.width, e.height) || !img.save(path, "PNG")) {
            std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
