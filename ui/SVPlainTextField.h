#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>

// A read-only text field that shows its text as plain text, whatever it holds: no markup is
// ever interpreted. Wrapping lines break at any character, so no word can widen a line past the
// field. Only the lines in the exposed area are drawn, so a field of a megabyte stays cheap.
class SVPlainTextField : public QWidget
{
    Q_OBJECT
public:
    explicit SVPlainTextField(QWidget *parent = nullptr);
    ~SVPlainTextField() override;

    // The size the text's lines use when laid out at that width (unbounded height): the widest
    // line and the sum of the line heights. The empty text uses nothing.
    static QSizeF usedSize(const QString &text, const QFont &font, qreal width);
    // The text laid out as a field of that width shows it, and the size its lines use; null for
    // the empty text.
    static std::unique_ptr<QTextLayout> layout(const QString &text, const QFont &font, qreal width,
                                               Qt::Alignment alignment, QSizeF *used = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setFont(const QFont &font);
    QFont font() const { return m_font; }
    // A second font from that character to the end of the text (-1: none).
    void setTailFont(int from, const QFont &font);
    int tailFrom() const { return m_tailFrom; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_color; }
    // Qt::AlignLeft, AlignRight, AlignHCenter or AlignJustify.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void setWrapping(bool wrap);
    bool wrapping() const { return m_wrap; }
    // An invalid colour draws no background.
    void setBackground(const QColor &color);
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void invalidate();

    QString m_text;
    QFont m_font;
    QFont m_tailFont;
    int m_tailFrom = -1;
    QColor m_color;
    QColor m_background;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_wrap = true;
    std::unique_ptr<QTextLayout> m_layout;  // built on the first paint at the field's width
};
