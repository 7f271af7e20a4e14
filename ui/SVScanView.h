/*
 * Declares a widget whose one override paints its background black.
 */
#pragma once

#include <QWidget>

// Plain black background view.
class SVScanView : public QWidget
{
    Q_OBJECT
public:
    explicit SVScanView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
