#pragma once

#include <QWidget>

class InfoListScrollView;
class QScrollArea;
class SVPictureView;
class SVPlainTextField;

// The contact card of the detail pane: the photo and the header (name, job, company) side by
// side at the top, the attribute rows below, all in the pane colour. The card lays its views out
// whenever it is resized.
class SVContactCardView : public QWidget
{
    Q_OBJECT
public:
    explicit SVContactCardView(QWidget *parent = nullptr);

    SVPlainTextField *contactInfoName = nullptr;      // the header
    QScrollArea *contactInfoNameScrollView = nullptr; // shows the header as its document view
    SVPictureView *addressFace = nullptr;             // the photo
    InfoListScrollView *contactInfoScrollView = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
