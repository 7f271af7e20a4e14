#pragma once

#include "disk/SVScanInfoTreeNode.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>

// The file list of the disk results: a snapshot of the entries of the folder chosen in the
// tree. Columns: check, name, size, created, modified, validity.
class SVRightTableController : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { CheckColumn, NameColumn, SizeColumn, CreatedColumn, ModifiedColumn, ValidityColumn, ColumnCount };

    explicit SVRightTableController(QObject *parent = nullptr);

    void setContent(const SVScanInfoListNodeList &entries);
    void removeAll();
    const SVScanInfoListNodeList &content() const { return content_; }
    SVScanInfoListNode *entryAt(int row) const;

    void setHeaderTitle(int column, const QString &title);
    // The check boxes may be used (after a run, or while it is paused).
    void setCheckColumnEnabled(bool enabled);
    bool checkColumnEnabled() const { return checkEnabled_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A click in a row's check box goes to handler (the page's check edit).
    void setCheckHandler(std::function<bool(int row)> handler) { checkHandler_ = std::move(handler); }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    SVScanInfoListNodeList content_;
    QString titles_[ColumnCount];
    bool checkEnabled_ = false;
    std::function<bool(int row)> checkHandler_;
};
