#pragma once

#include <QPlainTextEdit>

// Text preview: plain text only (file contents are never rendered as markup), scrollable
// but not selectable or editable, without a context menu; clicks and keys are swallowed.
class SVTextView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit SVTextView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
