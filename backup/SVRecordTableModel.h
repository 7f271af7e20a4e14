// The content of one record table: a snapshot of a category's record list, taken on the main
// thread, so the table never sees a list grow while the scan files more records. Column 0 is
// the record's check box, column 1 its row number, then the kind's named columns.
#pragma once

#include "backup/SVRecordColumns.h"

#include <QAbstractTableModel>

#include <functional>

class SVRecordTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kCheckColumn = 0;
    static constexpr int kNumberColumn = 1;
    static constexpr int kFirstNamedColumn = 2;

    // Decides a check edit of a row (true: the edit stands); the model then redraws the checks.
    using CheckEditor = std::function<bool(int row, bool checked)>;

    explicit SVRecordTableModel(int kind, QObject *parent = nullptr);

    int kind() const { return m_kind; }
    const SVRecordColumnList &columns() const { return m_columns; }
    void setCheckEditor(CheckEditor editor) { m_checkEditor = std::move(editor); }

    // Replaces the content by a copy of the list (empty list: no rows).
    void setContent(const SVRecordNodeList &records);
    const SVRecordNodeList &content() const { return m_records; }
    SVRecordNode *recordAt(int row) const;
    // The check boxes changed outside the table.
    void checksChanged();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;

private:
    int m_kind;
    const SVRecordColumnList &m_columns;
    QStringList m_titles;
    SVRecordNodeList m_records;
    CheckEditor m_checkEditor;
};
