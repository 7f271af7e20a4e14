/*
 * Serves a flat list of file entries to a Qt table view. The entries are shared with their folder,
 * so a check changed elsewhere shows on the next repaint without a new setContent. Cell reads go
 * through entryAt, which answers null for a row outside the list, and data then returns an empty
 * value. Check clicks are not stored here: setData passes the row to the handler, which edits the
 * entry itself.
 */
#include "disk/SVRightTableController.h"

#include "disk/SVScanInfoListNode.h"
#include "platform/Fonts.h"

SVRightTableController::SVRightTableController(QObject *parent) : QAbstractTableModel(parent) {}

void SVRightTableController::setContent(const SVScanInfoListNodeList &entries)
{
    // A new folder was chosen: the whole list is another one.
    beginResetModel();
    content_ = entries;
    // The reset makes attached views drop their selection and model indexes, so a caller that
    // wants a highlight must set it afterwards.
    endResetModel();
}

void SVRightTableController::removeAll()
{
    // beginRemoveRows takes an inclusive last row: three entries give 0 to 2, while an empty list
    // would give the invalid range 0 to -1.
    if (content_.empty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(content_.size()) - 1);
    content_.clear();
    endRemoveRows();
}

SVScanInfoListNode *SVRightTableController::entryAt(int row) const
{
    return row >= 0 && size_t(row) < content_.size() ? content_[size_t(row)].get() : nullptr;
}

void SVRightTableController::setHeaderTitle(int column, const QString &title)
{
    if (column < 0 || column >= ColumnCount || titles_[column] == title)
        return;
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void SVRightTableController::setCheckColumnEnabled(bool enabled)
{
    if (checkEnabled_ == enabled)
        return;
    checkEnabled_ = enabled;
    // Views learn of the new flags only through this signal. An empty list has no last row to
    // name, so nothing is sent.
    if (!content_.empty())
        emit dataChanged(index(0, CheckColumn), index(int(content_.size()) - 1, CheckColumn));
}

int SVRightTableController::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(content_.size());
}

int SVRightTableController::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SVRightTableController::data(const QModelIndex &index, int role) const
{
    const SVScanInfoListNode *entry = entryAt(index.row());
    if (!entry)
        return {};
    if (role == Qt::FontRole)
        return uiFont(11);
    // Only state 1 draws a tick. The check column answers no other role from here on, so it shows
    // no text.
    if (index.column() == CheckColumn)
        return role == Qt::CheckStateRole ? QVariant(entry->isSelected() == 1 ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (index.column() == ValidityColumn && role == Qt::DecorationRole) {
        const QImage icon = entry->valiIcon();
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return entry->nodeName();
    case SizeColumn:
        return entry->nodeSizeString();
    case CreatedColumn:
        // The time text ends with a line feed, which would otherwise become part of the cell's
        // text.
        return entry->createTime().trimmed();
    case ModifiedColumn:
        return entry->modifyTime().trimmed();
    case ValidityColumn:
        return entry->validaty();
    default:
        return {};
    }
}

QVariant SVRightTableController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return titles_[section];
    if (role == Qt::FontRole)
        return uiFont(11);
    return {};
}

Qt::ItemFlags SVRightTableController::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == CheckColumn) {
        flags |= Qt::ItemIsUserCheckable;
        if (!checkEnabled_)
            flags &= ~Qt::ItemIsEnabled;
    }
    return flags;
}

bool SVRightTableController::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || index.column() != CheckColumn || !entryAt(index.row()) || !checkHandler_)
        return false;
    // The incoming value is ignored, since the handler works out the new state from the entry.
    // Only the clicked cell is announced here; other rows changed by the same click rely on the
    // handler's own repaint.
    const bool changed = checkHandler_(index.row());
    if (changed)
        emit dataChanged(index, index, {Qt::CheckStateRole});
    return changed;
}
