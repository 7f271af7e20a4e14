#pragma once

#include <QRectF>
#include <QScrollArea>
#include <QString>

class SVInfoPanel;
class SVPlainTextField;

// A detail list of label/value rows stacked from the top down on its panel. Values are
// measured at 12 points and drawn at 11, so every value row is somewhat taller than its text.
class InfoListScrollView : public QScrollArea
{
    Q_OBJECT
public:
    explicit InfoListScrollView(QWidget *parent = nullptr);

    // Starts a new, empty list whose labels are that wide.
    void InitData(int leftWidth);
    // One row; a null label or value leaves its field empty, a missing value takes no height.
    void AddItem(const QString &label, const QString &value);
    // YES: a 10-point gap; NO: a dotted rule.
    void addLineSpace(bool gap);
    void ClearSubView();
    // The area the text needs at that width (its height is the row's); zero for a null text and
    // for exactly "\n" or " ".
    static QRectF initMessageRect(const QString &text, int width);

    int nIndex = 0;          // y from the top of the panel at which the next row starts
    int nLeftWidth = 0;      // width of the label column
    SVInfoPanel *bgView = nullptr;  // owned by the scroll area

    // The row fields in the order added (labels, values and rules).
    QList<SVPlainTextField *> rows() const;

private:
    SVPlainTextField *addField(int x, int width, int height);
    void growPanel(int width);
};
