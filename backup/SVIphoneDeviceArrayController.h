#pragma once

#include "platform/CustomParam.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class SVIphoneDeviceNode;

using SVIphoneDeviceNodePtr = std::shared_ptr<SVIphoneDeviceNode>;

// The backups of the list page, newest first, as table rows. Entries are built on the main
// thread from the library's backup objects.
class SVIphoneDeviceArrayController : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColumnName, ColumnDate, ColumnSerialNumber, ColumnModel, ColumnSystemVersion,
                  ColumnITunesVersion, ColumnCount };
    using Comparator = std::function<bool(const SVIphoneDeviceNode &, const SVIphoneDeviceNode &)>;

    explicit SVIphoneDeviceArrayController(QObject *parent = nullptr);

    // Identifier of a column: "Name", "Date", "Serial Number", "Model", "iOS Version",
    // "iTunes Version".
    static QString columnIdentifier(int column);

    // Builds one entry from the backup in param (nothing without one) and keeps the list
    // newest first.
    void addIphoneDevice(const CustomParamPtr &param);
    // Localized model name of a product type, null when unknown; the model code goes to
    // *code only on a match.
    static QString GetDevcieType(const QString &productType, int32_t *code);

    int32_t nDeviceCount() const { return nDeviceCount_; }
    void setNDeviceCount(int32_t count) { nDeviceCount_ = count; }

    const QList<SVIphoneDeviceNodePtr> &arrangedObjects() const { return content; }
    SVIphoneDeviceNodePtr objectAtRow(int row) const;
    void removeAllObjects();
    // Reorders the rows (lessThan gives the new order), keeping the table's selection with
    // its entries.
    void sortContent(const Comparator &lessThan);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<SVIphoneDeviceNodePtr> content;
    int32_t nDeviceCount_ = 0;
};
