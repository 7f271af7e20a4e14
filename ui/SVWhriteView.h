#pragma once

#include <QWidget>

// Plain white background view; the thumbnail grid's document view (y grows downward, so
// scrolling to (0, 0) shows the top of the grid).
class SVWhriteView : public QWidget
{
    Q_OBJECT
public:
    explicit SVWhriteView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
