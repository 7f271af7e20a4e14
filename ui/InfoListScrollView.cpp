/*
 * Builds a scrolling column of label and value fields on one panel, placing them by the running
 * position nIndex. InitData empties the list, resets that position and sets the label width, so it
 * has to run before the first row is added. Each addition moves nIndex on, and rows and rules also
 * stretch the panel, whose child widgets are the record of the list.
 */
#include "ui/InfoListScrollView.h"

#include "platform/Fonts.h"
#include "ui/SVInfoPanel.h"
#include "ui/SVPlainTextField.h"

#include <algorithm>

namespace {

constexpr int kPanelWidth = 260;
constexpr int kRowPanelWidth = 240;
constexpr int kValueRight = 236;
constexpr int kLabelHeight = 14;
const QString kDottedRule = QString(60, QLatin1Char('.'));

} // namespace

InfoListScrollView::InfoListScrollView(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
    // No frame: the panel, as high as the list, then scrolls only when its rows need it.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bgView = new SVInfoPanel;
    bgView->setGeometry(0, 0, kPanelWidth, height());
    setWidget(bgView);
    nIndex = height();
}

QList<SVPlainTextField *> InfoListScrollView::rows() const
{
    return bgView->findChildren<SVPlainTextField *>(Qt::FindDirectChildrenOnly);
}

void InfoListScrollView::InitData(int leftWidth)
{
    nLeftWidth = leftWidth;
    nIndex = 5;
    ClearSubView();
    // Shrinks the panel back to the view's height after a longer list.
    bgView->setGeometry(0, 0, kPanelWidth, height());
    bgView->update();
    QPalette background = palette();
    background.setColor(QPalette::Window, paneColour());
    setPalette(background);
    viewport()->setPalette(background);
    viewport()->setAutoFillBackground(true);
}

SVPlainTextField *InfoListScrollView::addField(int x, int width, int height)
{
    auto *field = new SVPlainTextField(bgView);
    field->setGeometry(x, nIndex, width, height);
    field->setFont(uiFont(11));
    field->show();
    return field;
}

void InfoListScrollView::growPanel(int width)
{
    // Leaves 30 points below nIndex but keeps at least the view's height: at nIndex 400 in a
    // 300-high view the panel is 430 high.
    bgView->setGeometry(0, 0, width, std::max(nIndex + 30, height()));
}

void InfoListScrollView::AddItem(const QString &label, const QString &value)
{
    SVPlainTextField *name = addField(0, nLeftWidth, kLabelHeight);
    name->setAlignment(Qt::AlignRight);
    name->setWrapping(false);
    name->setTextColor(paneLabelColour());
    name->setText(label);

    const int valueWidth = kValueRight - nLeftWidth;
    const int h = int(initMessageRect(value, valueWidth).height());
    SVPlainTextField *field = addField(nLeftWidth + 5, valueWidth, h);
    field->setAlignment(Qt::AlignLeft);
    field->setText(value);
    // The panel grows before the 5-point gap is added: a 16-high value at 5 moves nIndex to 21,
    // the panel needs 51, and the next row starts at 26.
    nIndex += h;
    growPanel(kRowPanelWidth);
    nIndex += 5;
}

void InfoListScrollView::addLineSpace(bool gap)
{
    if (gap) {
        // The panel isn't resized here; the next row does that.
        nIndex += 10;
        return;
    }
    SVPlainTextField *rule = addField(5, kPanelWidth, kLabelHeight);
    rule->setWrapping(false);
    rule->setTextColor(paneLabelColour());
    rule->setText(kDottedRule);
    growPanel(kPanelWidth);
    nIndex += 20;
}

void InfoListScrollView::ClearSubView()
{
    // Deletes at once, not through the event loop, so rows() cannot return fields of the old list.
    qDeleteAll(bgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

QRectF InfoListScrollView::initMessageRect(const QString &text, int width)
{
    if (text.isNull() || text == QLatin1String("\n") || text == QLatin1String(" "))
        return {};
    return QRectF(QPointF(0, 0), SVPlainTextField::usedSize(text, uiFont(12), width));
}
