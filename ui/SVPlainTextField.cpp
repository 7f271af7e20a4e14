/*
 * Lays out plain text with QTextLayout, both to measure it through the static functions and to
 * paint it. The widget keeps one layout between paints: a change of text, font, alignment,
 * wrapping or size drops it, and the next paintEvent builds it again at the current width. Colours
 * take no part in the layout, so changing them asks for a repaint alone.
 */
#include "ui/SVPlainTextField.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

// Line feeds become line separators: the layout breaks lines only at those.
QString layoutText(const QString &text)
{
    // One character replaces one, so offsets into the original text, such as the tail's start,
    // also fit the copy.
    QString copy = text;
    copy.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return copy;
}

// Stacks the lines from y = 0, each placed at the sum of the heights before it: two lines of
// height 14 sit at 0 and 14 and use 28.
QSizeF layOut(QTextLayout &layout, qreal width)
{
    layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // A line broken for want of room fills the width, as the text's container does.
    const QString &text = layout.text();
    // The last line is skipped, as it ends with the text and not at a break. If four characters
    // fit, "abcdef" breaks after "d", which is no separator, so the full width is returned; "ab"
    // and "cd" on lines of their own give the widest line.
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.textLength() > 0 && text.at(line.textStart() + line.textLength() - 1) != QChar::LineSeparator)
            return {width, height};
    }
    return {widest, height};
}

QTextOption optionFor(Qt::Alignment alignment, bool wrap)
{
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WrapAnywhere : QTextOption::NoWrap);
    return option;
}

} // namespace

SVPlainTextField::SVPlainTextField(QWidget *parent) : QWidget(parent), m_color(palette().color(QPalette::WindowText)) {}

SVPlainTextField::~SVPlainTextField() = default;

QSizeF SVPlainTextField::usedSize(const QString &text, const QFont &font, qreal width)
{
    QSizeF used;
    layout(text, font, width, Qt::AlignLeft, &used);
    return used;
}

// Wraps in all cases, while paintEvent follows the field's wrapping setting. The caller owns the
// returned layout.
std::unique_ptr<QTextLayout> SVPlainTextField::layout(const QString &text, const QFont &font, qreal width,
                                                      Qt::Alignment alignment, QSizeF *used)
{
    if (used)
        *used = QSizeF(0, 0);
    if (text.isEmpty())
        return nullptr;
    auto laidOut = std::make_unique<QTextLayout>(layoutText(text), font);
    laidOut->setTextOption(optionFor(alignment, true));
    const QSizeF size = layOut(*laidOut, width);
    if (used)
        *used = size;
    return laidOut;
}

void SVPlainTextField::setText(const QString &text)
{
    m_text = text;
    invalidate();
}

// Hides QWidget's function of the same name: the font is kept in the field and the widget's own
// font stays as it was.
void SVPlainTextField::setFont(const QFont &font)
{
    m_font = font;
    invalidate();
}

void SVPlainTextField::setTailFont(int from, const QFont &font)
{
    m_tailFrom = from;
    m_tailFont = font;
    invalidate();
}

void SVPlainTextField::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

void SVPlainTextField::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    invalidate();
}

void SVPlainTextField::setWrapping(bool wrap)
{
    m_wrap = wrap;
    invalidate();
}

void SVPlainTextField::setBackground(const QColor &color)
{
    m_background = color;
    update();
}

void SVPlainTextField::invalidate()
{
    m_layout.reset();
    update();
}

void SVPlainTextField::resizeEvent(QResizeEvent *event)
{
    // The lines were broken and aligned for the old width.
    m_layout.reset();
    QWidget::resizeEvent(event);
}

void SVPlainTextField::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_background.isValid())
        painter.fillRect(event->rect(), m_background);
    if (m_text.isEmpty())
        return;
    if (!m_layout) {
        m_layout = std::make_unique<QTextLayout>(layoutText(m_text), m_font);
        m_layout->setTextOption(optionFor(m_alignment, m_wrap));
        // The tail font goes in before the lines are made, since it affects where they break. In a
        // text of 10 characters, a tail from 6 covers 4; a start of -1, or of 10 and more, leaves
        // the main font throughout.
        if (m_tailFrom >= 0 && m_tailFrom < m_text.size()) {
            QTextLayout::FormatRange tail;
            tail.start = m_tailFrom;
            tail.length = int(m_text.size()) - m_tailFrom;
            tail.format.setFont(m_tailFont);
            m_layout->setFormats({tail});
        }
        layOut(*m_layout, width());
    }
    painter.setPen(m_color);
    // The exposed rectangle serves as the clip, which lets the layout skip lines outside it.
    m_layout->draw(&painter, QPointF(0, 0), {}, event->rect());
}
