#pragma once

#include "disk/SVDeviceSource.h"
#include "disk/SVPartitionRows.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// A flat list of the disk page: rows of Node read from the device source, fixed columns with
// identifiers (sorting, drawing) apart from their titles. Subclasses fill the rows and say
// what a cell shows.
template <class Node>
class SVDeviceListModel : public QAbstractTableModel
{
public:
    using Rows = std::vector<std::shared_ptr<Node>>;

    const Rows &rows() const { return m_rows; }
    Node *nodeAt(int row) const
    {
        return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_identifiers.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        const Node *node = nodeAt(index.row());
        if (node && role == Qt::TextAlignmentRole)
            return deviceRowTextAlignment();
        if (!node || role != Qt::DisplayRole)
            return {};
        return cellText(*node, index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        return deviceListHeaderData(m_identifiers, m_titles, section, orientation, role);
    }

protected:
    SVDeviceListModel(std::shared_ptr<SVDeviceSource> source, QStringList identifiers, QStringList titles,
                      QObject *parent)
        : QAbstractTableModel(parent), m_source(source ? std::move(source) : std::make_shared<SVDeviceSource>()),
          m_identifiers(std::move(identifiers)), m_titles(std::move(titles))
    {
    }

    // The display text of column of node; none past the last column.
    virtual QVariant cellText(const Node &node, int column) const = 0;

    SVDeviceSource &source() const { return *m_source; }
    // Replaces the rows, as a rebuild or a sort does.
    void setRows(Rows rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void appendRow(std::shared_ptr<Node> node)
    {
        const int row = int(m_rows.size());
        beginInsertRows({}, row, row);
        m_rows.push_back(std::move(node));
        endInsertRows();
    }
    void removeAll()
    {
        if (m_rows.empty())
            return;
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }

private:
    std::shared_ptr<SVDeviceSource> m_source;
    QStringList m_identifiers;
    QStringList m_titles;
    Rows m_rows;
};
