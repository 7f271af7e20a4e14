/*
 * Lays three children out by hand in resizeEvent, with no layout manager: photo and header side by
 * side, rows beneath. The photo and the header field start hidden and nothing in this class shows
 * them, so the code that fills the card does that through the public pointers.
 */
#include "ui/SVContactCardView.h"

#include "platform/Fonts.h"
#include "ui/InfoListScrollView.h"
#include "ui/SVInfoPanel.h"
#include "ui/SVPictureView.h"
#include "ui/SVPlainTextField.h"

#include <QScrollArea>

namespace {

constexpr int kInset = 8;
constexpr int kFaceSide = 70;
constexpr int kHeaderWidth = 142;
constexpr int kHeaderVisibleHeight = 86;

} // namespace

SVContactCardView::SVContactCardView(QWidget *parent) : QWidget(parent)
{
    QPalette pane = palette();
    pane.setColor(QPalette::Window, paneColour());
    setPalette(pane);
    setAutoFillBackground(true);

    addressFace = new SVPictureView(this);
    addressFace->hide();
    contactInfoNameScrollView = new QScrollArea(this);
    contactInfoNameScrollView->setFrameShape(QFrame::NoFrame);
    contactInfoNameScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contactInfoNameScrollView->setWidgetResizable(false);
    // Made without a parent; setWidget below hands it to the scroll area. As the area does not
    // resize its widget, the field keeps its own size.
    contactInfoName = new SVPlainTextField;
    contactInfoName->setFont(uiFont(QStringLiteral("Lucida Grande"), 12, true));
    contactInfoName->resize(kHeaderWidth, kHeaderVisibleHeight);
    contactInfoName->hide();
    contactInfoNameScrollView->setWidget(contactInfoName);
    contactInfoScrollView = new InfoListScrollView(this);
}

void SVContactCardView::resizeEvent(QResizeEvent *event)
{
    addressFace->setGeometry(kInset, kInset, kFaceSide, kFaceSide);
    const int headerX = kInset * 2 + kFaceSide;
    // The header starts at 86 (8 * 2 + 70), so a card 300 wide leaves it 214; a narrower card than
    // 86 gives 0, not a negative width.
    contactInfoNameScrollView->setGeometry(headerX, kInset, std::max(0, width() - headerX), kHeaderVisibleHeight);
    const int listTop = kInset * 2 + kHeaderVisibleHeight;
    contactInfoScrollView->setGeometry(0, listTop, width(), std::max(0, height() - listTop));
    QWidget::resizeEvent(event);
}
