/*
 * Lays out a grid of thumbnail cells and lends a small pool of views to those in or near the
 * visible part, so thousands of cells need few widgets. A fill makes the cells, places each
 * through the layout and ends in showCellsInSight, which also runs again on moves and resizes of
 * the grid or its ancestors. The shown range m_shownFirst to m_shownEnd must stay valid for
 * m_viewNodes, so code that clears the cells resets it as well. A cell's highlight is copied to
 * its record as a mark at set moments. Mouse and keyboard code works in y-up coordinates, while
 * cell frames are in Qt's y-down ones.
 */
#include "ui/SVThumShowView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumbItem.h"
#include "ui/WrappedViewLayout.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isSelectAll(int key, Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier) && key == Qt::Key_A;
}

bool highlighted(const SVThumNodeView &cell)
{
    return cell.Value();
}

void setMark(SVThumNodeView &cell, bool marked)
{
    if (SVThumbItem *record = cell.nodeHandle())
        record->setThumbMarked(marked);
}

// A disk record counts as checked only in state 1, a backup record in any state but 0, so state 2
// is checked for a backup cell and not for a disk cell.
bool recordChecked(const SVThumNodeView &cell)
{
    const SVThumbItem *record = cell.nodeHandle();
    if (!record)
        return false;
    return cell.thumType() == 0 ? record->thumbCheckState() == 1 : record->thumbCheckState() != 0;
}

// The box takes clicks only after the record's scan has ended; without a record it stays disabled.
bool boxEnabled(const SVThumbItem *record)
{
    return record && record->thumbScanOver();
}

// The backup record whose picture a cell loads; disk cells load none.
SVThumbItem *loadedRecord(const SVThumNodeView &cell)
{
    return cell.thumType() != 0 ? cell.nodeHandle() : nullptr;
}
}

SVThumShowView::SVThumShowView(QWidget *parent) : QWidget(parent)
{
    // Without a focus policy a click would give the grid no key events.
    setFocusPolicy(Qt::ClickFocus);
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.addObserver(this, NotificationNames::kRefreshThumShowView,
                   [this](const Notification &n) { refreshThumShowViewHandle(n); });
    nc.addObserver(this, NotificationNames::kMenuSelectedAllArray,
                   [this](const Notification &n) { MenuSelectedAllArrayHandle(n); });
    nc.addObserver(this, NotificationNames::kMenuUnSelectedAllArray,
                   [this](const Notification &n) { MenuUnSelectedAllArrayHandle(n); });
}

SVThumShowView::~SVThumShowView()
{
    // The observers registered in the constructor capture this, so they must be gone before the
    // grid is.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The cells go before their views (children of the grid, deleted after this body).
    m_viewNodes.clear();
}

// Gives -1 for an empty grid, 0 for disk and 1 for backup. The first cell can speak for the rest
// because each fill gives all its cells one type.
int SVThumShowView::gridKind() const
{
    if (m_viewNodes.empty())
        return -1;
    return m_viewNodes.front()->thumType() == 0 ? 0 : 1;
}

// An empty grid has no kind, and nothing is posted for it.
void SVThumShowView::postNamed(const QString &diskName, const QString &backupName, int value)
{
    const int kind = gridKind();
    if (kind < 0)
        return;
    NotificationCenter::defaultCenter().post(kind == 0 ? diskName : backupName, value);
}

// Turns a cell's frame into y-up coordinates, where the bottom of the grid is 0. In a grid 600
// high, a frame at y 10 with height 100 starts at 600 - 10 - 100 = 490 and reaches up to 590.
QRectF SVThumShowView::cellFrame(const SVThumNodeView &cell) const
{
    const QRect frame = cell.frame();
    return QRectF(frame.x(), height() - frame.y() - frame.height(), frame.width(), frame.height());
}

// The right and bottom edges are left out, so a point on an edge shared by two cells belongs to
// one of them only. With y-up frames, top() is the lower edge on screen.
static bool frameContains(const QRectF &frame, const QPointF &p)
{
    return p.x() >= frame.left() && p.x() < frame.right() && p.y() >= frame.top() && p.y() < frame.bottom();
}

// ---- Fills ----

void SVThumShowView::dropCells()
{
    // This writes to the records of the old cells, so they must still exist when a new fill
    // begins.
    copyHighlightsToMarks();
    // Views go back to the pool while their cells still exist; clearing the cells first would
    // leave the views visible and out of the pool.
    for (size_t i = m_shownFirst; i < m_shownEnd; ++i)
        releaseView(*m_viewNodes[i]);
    m_shownFirst = m_shownEnd = 0;
    m_viewNodes.clear();
    m_viewNodesMade = true;
    update();
}

// The cell is placed right away, so the order of adding is the order in the grid.
void SVThumShowView::addCell(std::unique_ptr<SVThumNodeView> cell)
{
    m_viewNodes.push_back(std::move(cell));
    layoutTheSubview(*m_viewNodes.back());
}

// ---- Views for the cells in sight ----

QRect SVThumShowView::sightRect() const
{
    // The viewport is mapped into grid coordinates and cut to the grid, which works however deep
    // the grid lies inside the scrolled document.
    QRect sight = rect();
    if (const QScrollArea *area = enclosingScrollArea()) {
        const QWidget *viewport = area->viewport();
        sight &= QRect(mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))), viewport->size());
    }
    // Tested before the margin is added, since the margin could make an empty area look valid and
    // give views to cells that nobody sees.
    if (sight.isEmpty())
        return {};
    // The margin above and below gives cells just outside the viewport a view before they scroll
    // in.
    return sight.adjusted(0, -kSightMargin, 0, kSightMargin);
}

// Moves the pool of views to the cells now in sight. Two binary searches find the range, so a
// scroll does not walk the whole grid; they rely on frames that run downwards in cell order.
void SVThumShowView::showCellsInSight()
{
    // Cells are placed row after row, so their frames run down the grid in order.
    const QRect sight = sightRect();
    size_t first = 0;
    size_t end = 0;
    if (sight.isValid()) {
        const auto begin = m_viewNodes.begin();
        const auto below = std::partition_point(begin, m_viewNodes.end(), [&](const auto &cell) {
            return cell->frame().bottom() < sight.top();
        });
        const auto past = std::partition_point(below, m_viewNodes.end(), [&](const auto &cell) {
            return cell->frame().top() <= sight.bottom();
        });
        first = size_t(below - begin);
        end = size_t(past - begin);
    }
    // Views are released before any are taken, so the same ones can be used again. Going from
    // cells 0-19 to 10-29 frees the views of 0-9 for 20-29 and leaves 10-19 alone.
    for (size_t i = m_shownFirst; i < m_shownEnd; ++i) {
        if (i < first || i >= end)
            releaseView(*m_viewNodes[i]);
    }
    for (size_t i = first; i < end; ++i) {
        SVThumNodeView &cell = *m_viewNodes[i];
        if (cell.rootView())
            continue;
        SVPreGroudView *view = takeView();
        cell.attachView(view);
        // Shown only after attachView has filled it, so the picture of its former cell does not
        // flash up.
        view->show();
    }
    m_shownFirst = first;
    m_shownEnd = end;
}

// The view stays a child of the grid and waits hidden in m_freeViews. A cell without a view is
// left alone.
void SVThumShowView::releaseView(SVThumNodeView &cell)
{
    SVPreGroudView *view = cell.rootView();
    if (!view)
        return;
    cell.detachView();
    view->hide();
    m_freeViews.push_back(view);
}

SVPreGroudView *SVThumShowView::takeView()
{
    if (m_freeViews.empty()) {
        auto *view = new SVPreGroudView(this);
        view->hide();
        return view;
    }
    SVPreGroudView *view = m_freeViews.back();
    m_freeViews.pop_back();
    return view;
}

// A scroll moves the document widget and not the grid inside it, so the grid has to listen to its
// ancestors. Old filters are removed first, or widgets it no longer lies in would keep calling it.
// The QPointers cover ancestors that have been destroyed since.
void SVThumShowView::watchAncestors()
{
    for (const QPointer<QWidget> &ancestor : m_watched) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_watched.clear();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watched.emplace_back(ancestor);
    }
}

bool SVThumShowView::eventFilter(QObject *watched, QEvent *event)
{
    // A scroll moves the document, a resize changes the viewport: what is in sight changes.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        showCellsInSight();
    // The event is only observed and goes on to the ancestor as usual.
    return QWidget::eventFilter(watched, event);
}

void SVThumShowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showCellsInSight();
}

void SVThumShowView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    showCellsInSight();
}

// Replaces the grid's cells; an empty list leaves the present ones in place. dropCells writes the
// old highlights to the records before the new cells read thumbMarked, so a record that appears
// again keeps its highlight.
void SVThumShowView::showNodeViewFormChildArray(const std::vector<SVThumbItem *> &records, int type)
{
    if (records.empty())
        return;
    dropCells();
    for (SVThumbItem *record : records) {
        auto cell = std::make_unique<SVThumNodeView>();
        cell->setNodeHandle(record);
        if (type == 0) {
            cell->setThumType(0);
            cell->initNodeContentbyNode(record);
        } else {
            cell->setThumType(1);
            cell->initiPhoneFileNode(record);
            cell->setBoxEnabled(boxEnabled(record));
        }
        cell->setValue(record && record->thumbMarked());
        addCell(std::move(cell));
    }
    showCellsInSight();
}

// Fills the grid with backup records and loads the pictures of the first previewNum cells at once;
// the others show their type icon until loadRange reaches them. Unlike showNodeViewFormChildArray,
// it starts with no highlights and clears the mark of each new record.
void SVThumShowView::showPreivewNodeView(const std::vector<SVThumbItem *> &records, int previewNum, int type)
{
    bool sameRecords = type == m_currentNodeType && records.size() == m_viewNodes.size();
    // loadedRecord gives null for disk cells, so a disk grid does not pass for the same list of
    // backup records.
    for (size_t i = 0; sameRecords && i < records.size(); ++i)
        sameRecords = loadedRecord(*m_viewNodes[i]) == records[i];
    // For an unchanged list only the check boxes are brought up to date, which keeps pictures
    // already loaded as well as the highlights.
    if (records.empty() || sameRecords) {
        refreshNodeCheckBox();
        return;
    }
    m_thumAllArray = records;
    if (m_viewNodesMade)
        m_currentNodeType = type;
    for (size_t i = m_shownFirst; i < m_shownEnd; ++i)
        releaseView(*m_viewNodes[i]);
    m_shownFirst = m_shownEnd = 0;
    m_viewNodesMade = true;
    m_viewNodes.clear();
    m_viewNodes.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        SVThumbItem *record = records[i];
        auto cell = std::make_unique<SVThumNodeView>();
        cell->setNodeHandle(record);
        cell->setThumType(1);
        cell->initiPhoneFileNode(record);
        if (int(i) < previewNum) {
            // The order matters: a picture that loads sets m_isload and makes the movie call
            // return at once, while a movie passes through the first call with its icon and is
            // read by the second.
            cell->LoadiPhoneFileNode(record);
            cell->LoadMovieFileNode(record);
        }
        cell->setBoxEnabled(boxEnabled(record));
        if (record)
            record->setThumbMarked(false);
        cell->setValue(false);
        addCell(std::move(cell));
    }
    showCellsInSight();
    update();
}

// Places all cells again after a change of size and then loads the given range. Views follow by
// themselves, because setFrame moves an attached view, but the cells in sight may differ and are
// worked out afterwards.
void SVThumShowView::rerizeNodeView(int flag, int location, int length)
{
    if (flag == 0 || m_viewNodes.empty())
        return;
    for (const auto &cell : m_viewNodes) {
        setMark(*cell, highlighted(*cell));
        layoutTheSubview(*cell);
    }
    showCellsInSight();
    loadRange(location, length);
}

void SVThumShowView::showNodeQTMoiveImageFromRange(int location, int length, int flag)
{
    if (flag == 0 || m_viewNodes.empty())
        return;
    loadRange(location, length);
}

void SVThumShowView::loadRange(int location, int length)
{
    // The sum is made in 64 bits so that a large location and length can't overflow, and it is cut
    // to the number of cells. With 12 cells, location -5 and length 20 give an end of 12 and a
    // start of 0, so all 12 are taken.
    const qint64 end = qMin<qint64>(qint64(location) + length, qint64(m_viewNodes.size()));
    std::vector<SVThumNodeView *> cells;
    for (qint64 i = qMax(location, 0); i < end; ++i)
        cells.push_back(m_viewNodes[size_t(i)].get());
    // The range's pictures are decoded side by side while this thread waits; the cells take
    // them here, in order.
    const QSize area = SVThumNodeView::shownArea();
    // The workers only read the cells, which can't change because this thread is blocked
    // meanwhile. Disk cells and cells already loaded give a null image without any decoding.
    const QList<QImage> decoded = QtConcurrent::blockingMapped<QList<QImage>>(cells, [area](SVThumNodeView *cell) {
        const SVThumbItem *record = loadedRecord(*cell);
        return record && !cell->isload() ? SVThumNodeView::decodeBackupImage(*record, area) : QImage();
    });
    // blockingMapped keeps the order of its input, so decoded[i] belongs to cells[i]. Setting
    // pictures touches widgets and the icon cache, so it is done here on the main thread; movies
    // are read here too, one after another.
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->LoadiPhoneFileNode(loadedRecord(*cells[i]), decoded[qsizetype(i)]);
        cells[i]->LoadMovieFileNode(loadedRecord(*cells[i]));
    }
}

// Drops the layout so that the next cell placed sets up another. The fills and rerizeNodeView
// don't do this themselves, so a caller that wants placing to start afresh calls it first.
void SVThumShowView::setlayout()
{
    m_layout.reset();
}

void SVThumShowView::layoutTheSubview(SVThumNodeView &cell)
{
    if (!m_layout) {
        m_layout = ViewLayout::viewLayout<WrappedViewLayout>();
        m_layout->initPointRect(this);
    }
    // Each call asks for the next frame, so cells must be passed in grid order; showCellsInSight
    // depends on it.
    cell.setFrame(m_layout->nextFrame(QSize(SVPreGroudView::kSide, SVPreGroudView::kSide)));
}

double SVThumShowView::layoutDuration() const
{
    QSettings defaults;
    if (!defaults.contains(QStringLiteral("layoutDuration")))
        defaults.setValue(QStringLiteral("layoutDuration"), 2.5);
    return 0.5;
}

void SVThumShowView::removeSubView()
{
    if (!m_viewNodesMade)
        return;
    // The cells go first, since each one removes its event filter from its view as it is
    // destroyed.
    m_viewNodes.clear();
    m_shownFirst = m_shownEnd = 0;
    // The views go too (a view may still be handling the event that led here).
    for (SVPreGroudView *view : findChildren<SVPreGroudView *>(Qt::FindDirectChildrenOnly)) {
        view->hide();
        view->deleteLater();
    }
    // The pool still points to views that are about to be deleted, so it has to be emptied before
    // the next takeView.
    m_freeViews.clear();
    update();
}

// ---- Check boxes ----

void SVThumShowView::handleSelectAllNodeView(bool on)
{
    for (const auto &cell : m_viewNodes) {
        if (on && !cell->isChecked())
            cell->setChecked(true);
        else if (!on && cell->isChecked())
            cell->setChecked(false);
    }
    update();
}

void SVThumShowView::ReFreshSelectedTitleState()
{
    for (const auto &cell : m_viewNodes)
        cell->setChecked(recordChecked(*cell));
}

// Goes by the marks on the records and not by the highlights in the cells, so the highlights must
// have been copied to the marks before.
void SVThumShowView::ReFreshTitleState(bool on)
{
    for (const auto &cell : m_viewNodes) {
        if (cell->nodeHandle() && cell->nodeHandle()->thumbMarked())
            cell->setChecked(on);
    }
}

void SVThumShowView::refreshNodeCheckBox()
{
    for (const auto &cell : m_viewNodes)
        cell->setBoxEnabled(boxEnabled(cell->nodeHandle()));
}

// ---- Highlights and marks ----

void SVThumShowView::copyHighlightsToMarks()
{
    for (const auto &cell : m_viewNodes)
        setMark(*cell, highlighted(*cell));
}

// The point is in y-up grid coordinates. With Shift or Ctrl the cell under it is toggled and the
// others stay. A plain click toggles that cell and clears the others, so clicking the only
// highlighted cell leaves none, and clicking an empty spot clears them all.
void SVThumShowView::mouseDownAt(const QPointF &p, Qt::KeyboardModifiers modifiers)
{
    m_mouseDownLocation = p;
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        for (const auto &cell : m_viewNodes) {
            if (frameContains(cellFrame(*cell), p))
                cell->setValue(!highlighted(*cell));
        }
    } else if (!m_viewNodes.empty()) {
        int count = 0;
        bool onHighlighted = false;
        for (const auto &cell : m_viewNodes) {
            if (highlighted(*cell)) {
                ++count;
                onHighlighted = onHighlighted || frameContains(cellFrame(*cell), p);
            }
        }
        // A plain click on one of several highlighted cells keeps the group as it is. With cells
        // 2, 3 and 4 highlighted, a click on 3 changes nothing, while a click on 7 leaves only 7.
        if (onHighlighted && count > 1)
            return;
        for (const auto &cell : m_viewNodes) {
            if (frameContains(cellFrame(*cell), p))
                cell->setValue(!highlighted(*cell));
            else if (highlighted(*cell))
                cell->setValue(false);
        }
        postNamed(NotificationNames::kCancledOrBmarkedAllArray, NotificationNames::kCancledOrIphoneBmarkedAllArray, 0);
    }
    copyHighlightsToMarks();
    setFocus(Qt::MouseFocusReason);
    // From here on performKeyEquivalent handles Ctrl+A and the arrows; before the first such click
    // it refuses them.
    m_isAccpectKeyDown = true;
}

void SVThumShowView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF pos = event->position();
    // The y coordinate is flipped to match cellFrame: in a grid 600 high, Qt's y 60 becomes 540.
    mouseDownAt(QPointF(pos.x(), height() - pos.y()), event->modifiers());
}

// Runs when a cell's context menu is about to open. The sender is the menu, and a grid that owns
// no cell with this menu does nothing, so several grids can observe the same name. A null menu
// matches no cell either.
void SVThumShowView::refreshThumShowViewHandle(const Notification &notification)
{
    QMenu *menu = qobject_cast<QMenu *>(notification.senderObject());
    SVThumNodeView *owner = nullptr;
    for (const auto &cell : m_viewNodes) {
        if (cell->hasMenu(menu))
            owner = cell.get();
    }
    if (!owner)
        return;
    bool anyChecked = false;
    if (gridKind() == 0) {
        for (const auto &cell : m_viewNodes)
            anyChecked = anyChecked || recordChecked(*cell);
    } else {
        for (const SVThumbItem *record : m_thumAllArray)
            anyChecked = anyChecked || (record && record->thumbCheckState() != 0);
    }
    // The first action recovers the checked items, so it is enabled only if at least one is
    // checked.
    if (!menu->actions().isEmpty())
        menu->actions().first()->setEnabled(anyChecked);

    int count = 0;
    for (const auto &cell : m_viewNodes)
        count += highlighted(*cell) ? 1 : 0;
    // A menu opened on one of several highlighted cells applies to the whole group; otherwise the
    // cell it was opened on becomes the only one highlighted.
    if (highlighted(*owner) && count > 1)
        return;
    for (const auto &cell : m_viewNodes)
        cell->setValue(cell.get() == owner);
    copyHighlightsToMarks();
    update();
}

// The menu command doesn't say which grid it came from, so only a visible grid answers. It passes
// the request on under the name for its kind, with 1 for selecting all; the unselect handler sends
// 2.
void SVThumShowView::MenuSelectedAllArrayHandle(const Notification &)
{
    if (!isVisible())
        return;
    postNamed(NotificationNames::kCancledOrSelectedAllArray, NotificationNames::kCancledOrSelectedIphoneBmarkedAllArray, 1);
    update();
}

void SVThumShowView::MenuUnSelectedAllArrayHandle(const Notification &)
{
    if (!isVisible())
        return;
    postNamed(NotificationNames::kCancledOrSelectedAllArray, NotificationNames::kCancledOrSelectedIphoneBmarkedAllArray, 2);
    update();
}

// ---- Keyboard ----

QScrollArea *SVThumShowView::enclosingScrollArea() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            return area;
    }
    return nullptr;
}

// The result is in document coordinates. A scrolled document has a negative position, so one at
// (0, -300) in an 800 by 600 viewport shows the area from y 300 to 900, cut to the document's
// size.
QRectF SVThumShowView::visibleRect() const
{
    const QScrollArea *area = enclosingScrollArea();
    if (!area || !area->widget())
        return QRectF(rect());
    const QWidget *document = area->widget();
    const QRect viewport(-document->pos(), area->viewport()->size());
    return QRectF(viewport.intersected(document->rect()));
}

// Scrolls so that the grid's y-up point (x, topY) comes to the top left of the visible area.
void SVThumShowView::scrollToGridPoint(float x, float topY)
{
    QScrollArea *area = enclosingScrollArea();
    if (!area || !area->widget())
        return;
    // The y-up value is flipped before mapping: in a grid 2000 high, topY 1500 is 500 below its
    // top. The scroll bars limit values beyond their range.
    const QPoint inDocument = mapTo(area->widget(), QPoint(int(x), int(height() - topY)));
    area->horizontalScrollBar()->setValue(inDocument.x());
    area->verticalScrollBar()->setValue(inDocument.y());
}

// Highlights the cell under m_mouseDownLocation and clears the rest; if the point lies between
// cells, none is left highlighted.
void SVThumShowView::highlightUnderCursor()
{
    for (const auto &cell : m_viewNodes)
        cell->setValue(frameContains(cellFrame(*cell), m_mouseDownLocation));
    update();
}

// Moves the remembered click point by one column or row and scrolls to keep it in view. As y runs
// upwards, Up adds to it and Down subtracts. A step that would leave the grid is not made. False
// comes back only for Down on the lowest row, where the caller keeps the highlight as it is.
bool SVThumShowView::moveCursor(int key, bool vertical)
{
    float x = float(m_mouseDownLocation.x());
    float y = float(m_mouseDownLocation.y());
    const float w = float(width());
    const float ht = float(height());
    switch (key) {
    case Qt::Key_Left:
        if (x - kColumnStep > 0)
            x -= kColumnStep;
        break;
    case Qt::Key_Right:
        if (w > x + kColumnStep)
            x += kColumnStep;
        break;
    case Qt::Key_Up:
        if (!vertical)
            break;
        // Scrolling is needed only when the new point lies above the lowest screenful of the grid.
        if (y + kRowStep > float(visibleRect().height()))
            scrollToGridPoint(x, float(int(y + float(visibleRect().height()) - 90)));
        if (ht > y + kRowStep)
            y += kRowStep;
        break;
    case Qt::Key_Down:
        if (!vertical)
            break;
        if (y - kRowStep < 0)
            return false;
        if (ht > y - kRowStep)
            y -= kRowStep;
        // Scrolls once the point is more than one screenful below the top of the grid. With 600
        // visible and y 1000, the view's top goes to 1000 + 600 - 90 = 1510 and its bottom to 910,
        // which leaves the point 90 above the lower edge. Below y 300 it goes straight to the end
        // of the grid.
        if (ht - float(visibleRect().height()) > y)
            scrollToGridPoint(x, y - 300 < 0 ? 0.0f : float(int(y + float(visibleRect().height()) - 90)));
        break;
    default:
        break;
    }
    m_mouseDownLocation = QPointF(x, y);
    return true;
}

bool SVThumShowView::performKeyEquivalent(int key, Qt::KeyboardModifiers modifiers, const QString &)
{
    if (!m_isAccpectKeyDown)
        return false;
    if (isSelectAll(key, modifiers)) {
        for (const auto &cell : m_viewNodes)
            cell->setValue(true);
        postNamed(NotificationNames::kCancledOrBmarkedAllArray, NotificationNames::kCancledOrIphoneBmarkedAllArray, 1);
        update();
        return true;
    }
    if (!isArrow(key))
        return false;
    if (moveCursor(key, true))
        highlightUnderCursor();
    // An arrow counts as handled even when the point could not move, so the key does not go on to
    // a parent.
    return true;
}

void SVThumShowView::keyPressEvent(QKeyEvent *event)
{
    if (performKeyEquivalent(event->key(), event->modifiers(), event->text()))
        return;
    // Reached for these keys only while m_isAccpectKeyDown is false, since performKeyEquivalent
    // has otherwise handled them already.
    if (isSelectAll(event->key(), event->modifiers())) {
        for (const auto &cell : m_viewNodes)
            cell->setValue(true);
        postNamed(NotificationNames::kCancledOrBmarkedAllArray, NotificationNames::kCancledOrIphoneBmarkedAllArray, 1);
        update();
        return;
    }
    if (isArrow(event->key())) {
        moveCursor(event->key(), false);
        highlightUnderCursor();
        // The highlight has been updated, but the event is passed on so that a parent such as the
        // scroll area can still act on the arrow. That is why moveCursor was told not to move or
        // scroll vertically.
        event->ignore();
        return;
    }
    update();
}

bool SVThumShowView::event(QEvent *event)
{
    // A new parent means a new chain of ancestors to watch. Show is included because a change
    // higher up the chain sends no ParentChange to the grid itself.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        watchAncestors();
        showCellsInSight();
    }
    // Ctrl+A and the arrows come to the grid before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isSelectAll(key->key(), key->modifiers()) || isArrow(key->key())) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which then
            // arrives in keyPressEvent.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}
