#pragma once

#include <QPdfView>

class QBuffer;
class QPdfDocument;

// PDF preview: scrollable, without a context menu; clicks and keys are swallowed.
class SVPDFView : public QPdfView
{
    Q_OBJECT
public:
    explicit SVPDFView(QWidget *parent = nullptr);
    ~SVPDFView() override;

    // Shows the file in a document of the view's own; false when it cannot be read.
    bool openFile(const QString &path);
    // Shows only the first page of the document in bytes; false when it cannot be read.
    bool showFirstPage(const QByteArray &bytes);
    QPdfDocument *shownDocument() const { return m_document; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPdfDocument *m_document = nullptr;
    QBuffer *m_bytes = nullptr;       // the document's source while it is shown
};
