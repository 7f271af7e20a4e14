#pragma once

#include <QPushButton>

// Image button that reports what the user does to it only by notifications on the default
// centre ("MybuttonMouseEntered", "MybuttonMouseExited", "MybuttonMouseDown", object the
// button). It never highlights, takes focus, tracks a click or emits clicked(): the page
// observing the notifications owns every hover image and action.
class SVButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SVButton(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
