#pragma once

#include <QPdfView>

class QPdfDocument;

// PDF preview: scrollable, without a context menu; clicks and keys are swallowed.
class SVPDFView : public QPdfView
{
    Q_OBJECT
public:
    explicit SVPDFView(QWidget *parent = nullptr);

    // Shows the file in a document of the view's own; false when it cannot be read.
    bool openFile(const QString &path);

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
};
