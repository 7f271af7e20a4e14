#pragma once

#include <QColor>
#include <QWidget>

// Colours of the browser's detail pane.
QColor paneColour();        // panel fill, list background, contact header, conversation rows
QColor paneLabelColour();   // row labels and the dotted rule

// The document view of a detail list: filled with the pane colour. Qt's y grows downward, as
// the list's rows run, so there is nothing to flip.
class SVInfoPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SVInfoPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
