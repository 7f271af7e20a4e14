/*
 * Shows the file-type tree in a QTreeView and turns commands on its selected rows into state
 * changes of the model. The two cell delegates get their pictures from the icon names held by the
 * nodes. Signals of the model, the selection and the expansion state all lead to
 * outlineViewSelectionDidChange(), which reports through scanEnabledChanged() whether a visited
 * row is checked. Row walks go down from the first group with indexBelow(), so the leaves of a
 * collapsed group are not visited.
 */
#include "disk/SVFileTypeOutline.h"

#include "disk/SVFileInfoController.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "ui/SVImageAndTextCell.h"

#include <QHeaderView>
#include <QTreeView>

#include <vector>

SVFileTypeOutline::SVFileTypeOutline(SVFileInfoController *model, QWidget *parent)
    : QObject(parent), m_model(model), m_view(new QTreeView(parent)), m_rootNodeCell(new SVImageAndTextCell(m_view)),
      m_fileSuffixCell(new SVImageAndTextCell(m_view))
{
    // The model goes in first: the header has no sections to size without it, and setModel()
    // replaces the selection model that is connected further down.
    m_view->setModel(model);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setIndentation(kIndentation);
    m_view->setHeaderHidden(true);
    m_view->setUniformRowHeights(true);
    m_view->setFont(uiFont(QStringLiteral("Lucida Grande"), 12));
    // Rows tall enough for the 16-point check images.
    m_view->setStyleSheet(QStringLiteral("QTreeView::item { height: 20px; }"));
    m_view->header()->setStretchLastSection(true);
    m_view->header()->resizeSection(SVFileInfoController::RootNodeColumn, kRootNodeWidth);
    m_view->header()->resizeSection(SVFileInfoController::FileSuffixColumn, kFileSuffixWidth);
    m_view->setItemDelegateForColumn(SVFileInfoController::RootNodeColumn, m_rootNodeCell);
    m_view->setItemDelegateForColumn(SVFileInfoController::FileSuffixColumn, m_fileSuffixCell);

    auto track = [this](SVImageAndTextCell &, const QModelIndex &index) {
        const SVFileInfoNode *node = m_model->nodeFor(index);
        imageAndTextFlag = node && node->isLeaf() ? 3 : 2;
    };
    m_rootNodeCell->setShouldTrackCell(track);
    m_fileSuffixCell->setShouldTrackCell(track);
    m_rootNodeCell->setWillDisplayCell([this](SVImageAndTextCell &cell, const QModelIndex &index) {
        const SVFileInfoNode *node = m_model->nodeFor(index);
        // One cell object serves its whole column, so each row must set its own image, if only an
        // empty one.
        cell.setImage(node ? Bundle::pixmapNamed(node->isSelectIcon()) : QPixmap());
    });
    m_fileSuffixCell->setWillDisplayCell([this](SVImageAndTextCell &cell, const QModelIndex &index) {
        const SVFileInfoNode *node = m_model->nodeFor(index);
        cell.setImage(node ? Bundle::pixmapNamed(node->image()) : QPixmap());
    });

    connect(m_model, &SVFileInfoController::checkClicked, this, [this] {
        outlineViewSelectionDidChange();
        m_view->viewport()->update();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { outlineViewSelectionDidChange(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { outlineViewSelectionDidChange(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });
    // Collapsing and expanding change which rows are shown, and so the Start Scan check.
    connect(m_view, &QTreeView::expanded, this, [this] { outlineViewSelectionDidChange(); });
    connect(m_view, &QTreeView::collapsed, this, [this] { outlineViewSelectionDidChange(); });
}

SVFileInfoNode *SVFileTypeOutline::rowNode(int row) const
{
    QModelIndex index = m_model->index(0, 0);
    for (int at = 0; at < row && index.isValid(); ++at)
        index = m_view->indexBelow(index);
    return m_model->nodeFor(index);
}

bool SVFileTypeOutline::hasCheckedRow() const
{
    // Only state 1 counts. A collapsed group in state -2 hides its checked leaves from this walk
    // and adds nothing until it is expanded.
    QModelIndex index = m_model->index(0, 0);
    for (int row = 0; row < kVisitedRows && index.isValid(); ++row, index = m_view->indexBelow(index))
        if (m_model->nodeFor(index)->isSelect() == 1)
            return true;
    return false;
}

void SVFileTypeOutline::outlineViewSelectionDidChange()
{
    emit scanEnabledChanged(hasCheckedRow());
}

template <class Action> void SVFileTypeOutline::visitSelectedRows(Action action)
{
    // The rows are taken first: a state change redraws, it does not move rows.
    std::vector<SVFileInfoNode *> chosen;
    const QItemSelectionModel *selection = m_view->selectionModel();
    QModelIndex index = m_model->index(0, 0);
    for (int row = 0; row < kVisitedRows && index.isValid(); ++row, index = m_view->indexBelow(index))
        if (selection->isRowSelected(index.row(), index.parent()))
            chosen.push_back(m_model->nodeFor(index));
    // A group is acted on before its own leaves, as the walk ran top down. The raw pointers stay
    // valid because selectNode() and unselectNode() change states and do not rebuild the tree.
    for (SVFileInfoNode *node : chosen)
        action(node);
}

void SVFileTypeOutline::MarkAll()
{
    // Only the selection changes here; the check states wait for Select() or Unselect().
    m_view->selectAll();
}

void SVFileTypeOutline::Select()
{
    visitSelectedRows([this](SVFileInfoNode *node) { m_model->selectNode(node); });
    // Sent after the signals of the state changes and so has the last word: any selection enables
    // the scan, also one that lies wholly below the visited rows.
    if (m_view->selectionModel()->hasSelection())
        emit scanEnabledChanged(true);
    m_view->viewport()->update();
}

void SVFileTypeOutline::Unselect()
{
    visitSelectedRows([this](SVFileInfoNode *node) { m_model->unselectNode(node); });
    outlineViewSelectionDidChange();
    m_view->viewport()->update();
}

void SVFileTypeOutline::selectFirstRow()
{
    m_view->clearSelection();
    const QModelIndex first = m_model->index(0, 0);
    // The Rows flag extends the selection over all columns, which isRowSelected() needs to count
    // the row later.
    if (first.isValid())
        m_view->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->viewport()->update();
}
