#pragma once

#include "ui/SVChatGeometry.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <array>
#include <memory>

// One chat bubble of the conversation pane: a stretchable picture of nine pieces around a text,
// a picture, or a file icon with its name. The bubble sizes itself from its content, takes its x
// from its kind (received at the left edge, the others aligned to the right) and the y it is
// given; it never changes after it is made. The pieces and the content are painted.
class SVChatView : public QWidget
{
    Q_OBJECT
public:
    // Each returns the bubble, a child of parent, or null when its content is missing. The
    // subject and date are not shown.
    static SVChatView *initOriginal(QWidget *parent, float y, const QString &subject, const QString &text,
                                    const QString &date, const QString &kind);
    // A picture of its own size pictureSize; image may be decoded smaller.
    static SVChatView *initOriginal(QWidget *parent, float y, const QImage &image, const QSizeF &pictureSize,
                                    const QString &kind);
    static SVChatView *initOriginal(QWidget *parent, float y, const QImage &icon, const QString &name,
                                    const QString &kind);

    // The area a bubble text needs, 140 points wide at most; zero for a null text and for
    // exactly "\n" or " ".
    static QRectF initMessageRect(const QString &text);
    ~SVChatView() override;

    QRectF frame() const { return m_frame; }
    QString kind() const { return m_kind; }
    SVChatGeometry::Form form() const { return m_form; }
    // The content's rectangle inside the bubble, Qt's y-down.
    QRectF contentRect() const { return m_contentRect; }
    QString text() const { return m_text; }
    QImage picture() const { return m_picture; }

    bool flag = false;                    // a received bubble
    float contentLen = 0;                 // bubble width less 36
    float contentHeight = 0;              // bubble height less 33
    QList<QImage> imageArray;             // the nine pieces, in piece order
    // Piece frames, y-up: bottoml, bottom, bottomr, centerl, center, centerr, topl, top, topr.
    std::array<QRectF, SVChatGeometry::PieceCount> contentMatrix;
    QSizeF contentSize;                   // measured size of a bubble text

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SVChatView(QWidget *parent, const QString &kind, SVChatGeometry::Form form, float y, const QSizeF &size);
    void initNodeImage(const QString &kind);
    void initRect(const QSizeF &size);
    QRectF toQt(const QRectF &upRect) const;

    QString m_kind;
    SVChatGeometry::Form m_form;
    QRectF m_frame;
    QRectF m_contentRect;
    QString m_text;         // the text, or the file name
    std::unique_ptr<QTextLayout> m_layout;  // a bubble text as measured, drawn in the content rect
    QImage m_picture;       // picture, or file icon
};
