/*
 * Draws one chat bubble: nine image pieces as background, then a text, a picture or a file's icon
 * and name. Each initOriginal measures its content, derives the bubble size from it, constructs
 * the view and then stores the content and its rectangle. The constructor fixes the frame, images
 * and piece rectangles, so painting has no text to measure. Geometry stays bottom-up until toQt
 * flips it against the frame's height.
 */
#include "ui/SVChatView.h"

#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "ui/SVPlainTextField.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

using namespace SVChatGeometry;

SVChatView::SVChatView(QWidget *parent, const QString &kind, Form form, float y, const QSizeF &size)
    : QWidget(parent), m_kind(kind), m_form(form)
{
    m_frame = QRectF(bubbleX(float(size.width()), kind, form), y, size.width(), size.height());
    // The widget takes the rounded rectangle; painting goes on using the exact sizes in m_frame.
    setGeometry(m_frame.toRect());
    // Has to precede initRect, which reads the flag set here.
    initNodeImage(kind);
    initRect(size);
    // Mouse events pass through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SVChatView::~SVChatView() = default;

namespace {

bool measuresZero(const QString &text)
{
    return text.isNull() || text == QLatin1String("\n") || text == QLatin1String(" ");
}

// Resolved once: a long conversation measures thousands of bubbles. Texts that need no
// shaping skip it, which halves the cost of laying them out.
const QFont &bubbleFont()
{
    static const QFont font = [] {
        QFont f = uiFont(11);
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }();
    return font;
}
}

QRectF SVChatView::initMessageRect(const QString &text)
{
    if (measuresZero(text))
        return {};
    return QRectF(QPointF(0, 0), SVPlainTextField::usedSize(text, bubbleFont(), kTextWidth));
}

SVChatView *SVChatView::initOriginal(QWidget *parent, float y, const QString &, const QString &text, const QString &,
                                     const QString &kind)
{
    // Null text yields no bubble, so callers must check the result; a blank such as " " yields one
    // of size zero, which paints nothing.
    if (text.isNull())
        return nullptr;
    // Measured once: the layout that measures the text also draws it.
    QSizeF measured(0, 0);
    std::unique_ptr<QTextLayout> layout;
    if (!measuresZero(text))
        layout = SVPlainTextField::layout(text, bubbleFont(), kTextWidth, Qt::AlignJustify, &measured);
    auto *bubble = new SVChatView(parent, kind, Form::Text, y, textBubbleSize(measured));
    bubble->contentSize = measured;
    // The text view sits 18 points in and 16 up from the bubble's bottom edge.
    const QRectF up(int((bubble->m_frame.width() - bubble->contentLen) / 2),
                    int((bubble->m_frame.height() - bubble->contentHeight) / 2), measured.width(), measured.height());
    // A text measuring 100x14 gets a 136x47 bubble; its rectangle at (18, 16) bottom-up moves to y
    // 47 - 16 - 14 = 17.
    bubble->m_contentRect = bubble->toQt(up);
    bubble->m_text = text;
    bubble->m_layout = std::move(layout);
    return bubble;
}

SVChatView *SVChatView::initOriginal(QWidget *parent, float y, const QImage &image, const QSizeF &pictureSize,
                                     const QString &kind)
{
    if (image.isNull())
        return nullptr;
    // pictureSize, not the image's pixel size, sets the layout; painting scales the image into the
    // resulting rectangle.
    auto *bubble = new SVChatView(parent, kind, Form::Picture, y, pictureBubbleSize(pictureSize));
    bubble->m_picture = image;
    bubble->m_contentRect = bubble->toQt(pictureRect(bubble->m_frame.size(), pictureSize));
    return bubble;
}

SVChatView *SVChatView::initOriginal(QWidget *parent, float y, const QImage &icon, const QString &name,
                                     const QString &kind)
{
    if (icon.isNull() || name.isNull())
        return nullptr;
    const QFontMetricsF metrics(bubbleFont());
    const QSizeF iconSize = icon.size();
    // The name is measured as a single unwrapped line, as it is drawn.
    const QSizeF nameSize(metrics.horizontalAdvance(name), metrics.height());
    auto *bubble = new SVChatView(parent, kind, Form::File, y, fileBubbleSize(iconSize, nameSize));
    bubble->m_picture = icon;
    bubble->m_text = name;
    // The extra 10 is the gap between icon and name: a 32-wide icon and a 60-wide name make the
    // rectangle 102 wide, and the name is drawn right-aligned in the 70 beside the icon.
    const double bw = int(10 + iconSize.width() + nameSize.width());
    const double bh = int(iconSize.height() + nameSize.height());
    const QSizeF size = bubble->m_frame.size();
    bubble->m_contentRect = bubble->toQt(QRectF((size.width() - bw) / 2, (size.height() - bh) / 2, bw, bh));
    return bubble;
}

void SVChatView::initNodeImage(const QString &kind)
{
    // Emptied first, so a repeated call doesn't append a second set behind the nine.
    imageArray.clear();
    flag = false;
    for (const QString &name : pieceImages(kind))
        imageArray << Bundle::imageNamed(name);
    flag = isReceived(kind);
}

void SVChatView::initRect(const QSizeF &size)
{
    contentLen = float(size.width()) - kPadWidth;
    contentHeight = float(size.height()) - kPadHeight;
    const std::array<QRectF, PieceCount> pieces = pieceRects(size, flag);
    // The matrix runs from the bottom row up; the pieces from the top row down.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            contentMatrix[size_t(row * 3 + column)] = pieces[size_t((2 - row) * 3 + column)];
}

QRectF SVChatView::toQt(const QRectF &upRect) const
{
    // In a 60-high bubble a top piece at y 43, 17 high, lands at 60 - 43 - 17 = 0.
    return {upRect.x(), m_frame.height() - upRect.y() - upRect.height(), upRect.width(), upRect.height()};
}

void SVChatView::paintEvent(QPaintEvent *event)
{
    if (m_frame.width() <= 0 || m_frame.height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Added from the top row down, so a later piece draws over an earlier one.
    for (int piece = 0; piece < PieceCount; ++piece) {
        // Undoes the row swap of initRect: piece 0, topl, is in row 2 and reads matrix entry 6.
        const int row = 2 - piece / 3;
        const QRectF target = toQt(contentMatrix[size_t(row * 3 + piece % 3)]);
        const QImage &image = imageArray.value(piece);
        const bool corner = piece == TopL || piece == TopR || piece == BottomL || piece == BottomR;
        // Corners are drawn at the image's own size; the others stretch, and are skipped when a
        // small bubble leaves them no area.
        if (corner)
            painter.drawImage(target.topLeft(), image);
        else if (target.width() > 0 && target.height() > 0)
            painter.drawImage(target, image);
    }
    if (m_layout) {
        painter.setPen(palette().color(QPalette::WindowText));
        // The clip lets the layout skip lines outside the area being repainted.
        m_layout->draw(&painter, m_contentRect.topLeft(), {}, event->rect().intersected(m_contentRect.toAlignedRect()));
    } else if (m_form == Form::Picture) {
        painter.setClipRect(rect());
        painter.drawImage(m_contentRect, m_picture);
    } else if (m_form == Form::File) {
        const QRectF button = m_contentRect;
        const QSizeF icon = m_picture.size();
        // The icon keeps its own size at the left edge, centred in height.
        painter.drawImage(QRectF(button.left(), button.top() + (button.height() - icon.height()) / 2, icon.width(), icon.height()),
                          m_picture);
        // This must be the font the name was measured with; a wider one could overrun the
        // rectangle.
        painter.setFont(bubbleFont());
        painter.drawText(button.adjusted(icon.width(), 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    }
}
