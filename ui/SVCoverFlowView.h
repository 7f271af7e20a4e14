#pragma once

#include <QWidget>

#include <functional>

class IKBBrowserItem;

// The cover flow: the chosen item large in the middle, its neighbours turned away on both
// sides in perspective, every picture over its reflection on a black floor. Items come from
// a data source; arrows, Home, End and clicks choose an item. Main thread.
class SVCoverFlowView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kVisibleRange = 25;    // items said to be in view around the selection

    explicit SVCoverFlowView(QWidget *parent = nullptr);

    void setDataSource(std::function<int()> count, std::function<const IKBBrowserItem *(int)> item);
    void reloadData();
    void reloadCellAtIndex(int index);
    int selectedIndex() const { return m_selected; }
    // Selects without telling the delegate (the list chose the item).
    void setSelectedIndex(int index);
    // The items around the selection that the view shows or is about to show.
    QPair<int, int> rangeOfVisibleIndexesAtSelection() const;
    // The item drawn at a point of the view; -1 for none.
    int indexAt(const QPoint &point) const;

signals:
    // The user chose an item.
    void didSelectItemAtIndex(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int count() const { return m_count ? m_count() : 0; }
    // The quad an item is drawn into: offset 0 for the chosen one, negative to its left.
    QPolygonF quadFor(int offset, const QSizeF &image) const;
    void choose(int index);

    std::function<int()> m_count;
    std::function<const IKBBrowserItem *(int)> m_item;
    int m_selected = 0;
};
