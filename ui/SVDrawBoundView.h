#pragma once

#include <QWidget>

// A view framed by two thin rectangles, one along its edges and one 6 points inside.
// Takes focus; Ctrl+A posts "MenuSelectedAllArray", every other key is swallowed.
class SVDrawBoundView : public QWidget
{
    Q_OBJECT
public:
    explicit SVDrawBoundView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
