/*
 * Serves a list of records to a table view, taking the cell texts from the kind's column functions
 * and the check marks from the records. The list copies pointers, not records, so a check changed
 * elsewhere shows as soon as checksChanged asks for a redraw. A click on a check box goes through
 * setData to the check editor, which decides on it; the model itself changes no record.
 */
#include "backup/SVRecordTableModel.h"

#include "backup/SVBaseNode.h"

SVRecordTableModel::SVRecordTableModel(int kind, QObject *parent)
    : QAbstractTableModel(parent), m_kind(kind), m_columns(recordColumnsOfKind(kind))
{
    // Empty titles for the check and number columns, so that a title's position equals its column
    // number.
    m_titles = {QString(), QString()};
    for (const SVRecordColumn &column : m_columns)
        m_titles.append(column.identifier);
}

void SVRecordTableModel::setContent(const SVRecordNodeList &records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
}

SVRecordNode *SVRecordTableModel::recordAt(int row) const
{
    return row >= 0 && size_t(row) < m_records.size() ? m_records[size_t(row)].get() : nullptr;
}

void SVRecordTableModel::checksChanged()
{
    // With no rows the last index would be row -1, so nothing is emitted.
    if (!m_records.empty())
        emit dataChanged(index(0, kCheckColumn), index(rowCount() - 1, kCheckColumn), {Qt::CheckStateRole});
}

int SVRecordTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_records.size());
}

int SVRecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kFirstNamedColumn + int(m_columns.size());
}

QVariant SVRecordTableModel::data(const QModelIndex &index, int role) const
{
    const SVRecordNode *record = recordAt(index.row());
    if (!record)
        return {};
    if (index.column() == kCheckColumn) {
        if (role != Qt::CheckStateRole)
            return {};
        // A record that is not an SVBaseNode has no check state and shows as unchecked.
        const auto *base = dynamic_cast<const SVBaseNode *>(record);
        return base && base->isSelected() ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (index.column() == kNumberColumn)
        return index.row() + 1;
    const int named = index.column() - kFirstNamedColumn;
    if (named < 0 || size_t(named) >= m_columns.size())
        return {};
    return m_columns[size_t(named)].text(*record);
}

bool SVRecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != kCheckColumn || !recordAt(index.row()) || !m_checkEditor)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // A refused edit leaves the display alone; an accepted one redraws the whole check column, not
    // just this row.
    if (!m_checkEditor(index.row(), checked))
        return false;
    checksChanged();
    return true;
}

Qt::ItemFlags SVRecordTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kCheckColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant SVRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_titles.size())
        return {};
    return m_titles.at(section);
}

bool SVRecordTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_titles.size())
        return false;
    // Titles are the model's own copy, so a new one leaves the column list of the kind unchanged.
    m_titles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
