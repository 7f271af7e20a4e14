#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QMenu;
class QScrollArea;
class SVPreGroudView;
class SVThumbItem;
class SVThumNodeView;
class WrappedViewLayout;
struct Notification;

// The thumbnail grid of the disk results page and of the backup browser: one cell per record,
// placed by the wrapped layout. Only the cells in sight (the enclosing scroll area's viewport
// and a margin of two rows) have root views, the grid's children, handed from cell to cell as
// the grid scrolls, so a category of any size costs a screenful of widgets. The grid keeps each
// record's mark (bMarked) equal to its cell's highlight after clicks, menu openings and fills,
// and reports clicks, keys and menu requests by notifications named after its kind (the first
// cell's thumType: 0 disk, else backup). mouseDownLocation is in the grid's y-up coordinates.
// Main thread only.
class SVThumShowView : public QWidget
{
    Q_OBJECT
public:
    static constexpr float kColumnStep = 155;
    static constexpr float kRowStep = 150;
    static constexpr int kInitialNodeType = 15;
    static constexpr int kSightMargin = 300;   // above and below the viewport

    explicit SVThumShowView(QWidget *parent = nullptr);
    ~SVThumShowView() override;

    // Fills (the caller drops the layout before and redraws after). The first makes disk cells
    // for type 0 and backup cells for any other; the second backup cells of record kind type.
    void showNodeViewFormChildArray(const std::vector<SVThumbItem *> &records, int type);
    void showPreivewNodeView(const std::vector<SVThumbItem *> &records, int previewNum, int type);
    void rerizeNodeView(int flag, int location, int length);
    void showNodeQTMoiveImageFromRange(int location, int length, int flag);
    void setlayout();
    void layoutTheSubview(SVThumNodeView &cell);
    double layoutDuration() const;
    void removeSubView();

    // Check boxes
    void handleSelectAllNodeView(bool on);
    void ReFreshSelectedTitleState();
    void ReFreshTitleState(bool on);
    void refreshNodeCheckBox();

    bool isAccpectKeyDown() const { return m_isAccpectKeyDown; }
    void setIsAccpectKeyDown(bool accept) { m_isAccpectKeyDown = accept; }
    int currentNodeType() const { return m_currentNodeType; }
    void setCurrentNodeType(int type) { m_currentNodeType = type; }
    QPointF mouseDownLocation() const { return m_mouseDownLocation; }
    void setMouseDownLocation(const QPointF &point) { m_mouseDownLocation = point; }

    const std::vector<std::unique_ptr<SVThumNodeView>> &viewNodes() const { return m_viewNodes; }
    const std::vector<SVThumbItem *> &thumAllArray() const { return m_thumAllArray; }
    WrappedViewLayout *layout() const { return m_layout.get(); }
    // 0 disk grid, else backup grid; -1 without cells.
    int gridKind() const;

    // Platform events in the grid's y-up coordinates; each returns whether it was handled.
    void mouseDownAt(const QPointF &point, Qt::KeyboardModifiers modifiers);
    bool performKeyEquivalent(int key, Qt::KeyboardModifiers modifiers, const QString &text);

    void refreshThumShowViewHandle(const Notification &notification);
    void MenuSelectedAllArrayHandle(const Notification &notification);
    void MenuUnSelectedAllArrayHandle(const Notification &notification);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dropCells();
    void addCell(std::unique_ptr<SVThumNodeView> cell);
    // Gives views to the cells in sight and takes them from the others.
    void showCellsInSight();
    QRect sightRect() const;
    void releaseView(SVThumNodeView &cell);
    SVPreGroudView *takeView();
    // The ancestors whose moves and resizes change what is in sight.
    void watchAncestors();
    void copyHighlightsToMarks();
    void loadRange(int location, int length);
    void highlightUnderCursor();
    bool moveCursor(int key, bool vertical);
    QScrollArea *enclosingScrollArea() const;
    QRectF visibleRect() const;
    void scrollToGridPoint(float x, float topY);
    QRectF cellFrame(const SVThumNodeView &cell) const;    // y-up
    void postNamed(const QString &diskName, const QString &backupName, int value);

    std::vector<std::unique_ptr<SVThumNodeView>> m_viewNodes;
    std::vector<SVPreGroudView *> m_freeViews;                 // hidden children, for reuse
    size_t m_shownFirst = 0;                                   // cells [first, end) have views
    size_t m_shownEnd = 0;
    std::vector<QPointer<QWidget>> m_watched;
    std::unique_ptr<WrappedViewLayout> m_layout;
    std::vector<SVThumbItem *> m_thumAllArray;                // not owned
    QPointF m_mouseDownLocation;
    int m_currentNodeType = kInitialNodeType;
    bool m_viewNodesMade = false;         // the first fill has run
    bool m_isAccpectKeyDown = false;
};
