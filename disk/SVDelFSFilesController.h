#pragma once

#include "disk/SVFileInfoNode.h"
#include "disk/SVResultFilterWindow.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

class QDateEdit;
class QTabWidget;
class QTableView;
class SVFileInfoController;

// The types the deleted-file filter window lists: every leaf, or the leaves of one group,
// each with its check box.
class SVFilterTypeTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { CheckColumn, SuffixColumn, FullNameColumn, ColumnCount };
    explicit SVFilterTypeTable(SVFileInfoController *types, QObject *parent = nullptr);

    // The kind box: every type, or the types of one group ("Photo" stands for the Image group).
    void showAll();
    void showGroup(const QString &word);
    void refresh();
    SVFileInfoNode *leafAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // After a type's check box was clicked.
    void checkClicked();

private:
    SVFileInfoController *m_types;
    std::vector<SVFileInfoNode::Ptr> m_shown;
};

// The filter window of deleted-file results: size, created or modified dates and file types.
class SVDelFSFilesController : public SVResultFilterWindow
{
    Q_OBJECT
public:
    SVDelFSFilesController();
    ~SVDelFSFilesController() override;

    std::optional<std::wstring> filterText() override;
    void initData() override;
    void actDelClickSizeCheckBox();
    void actDelClickDateCheckBox();
    // Some leaf of every type is checked.
    bool isValidSelType() const;
    void comboBoxSelectionDidChange();
    void MarkAll();
    void Select();
    void Unselect();
    // The size part, or none with an empty value field.
    std::optional<std::wstring> GetDelSizeFilterString() const { return sizeFilterPart(); }
    SVFileInfoController *GetFileInfoController() const { return fileInfoController.get(); }

    QCheckBox *delDateCheckBox = nullptr;
    QComboBox *delDateComboBox = nullptr;
    QDateEdit *delStartDatePicker = nullptr;
    QDateEdit *delEndDatePicker = nullptr;
    QTabWidget *tabView = nullptr;
    QTableView *tableView = nullptr;
    QComboBox *fileTypeComBox = nullptr;
    QPushButton *markAllButton = nullptr;
    QPushButton *selectButton = nullptr;
    QPushButton *unselectButton = nullptr;

protected:
    void prepareToShow() override;

private:
    // Apply after a check-box change: (size on and a valid value) or (size off and a date or a type).
    void updateApply();
    void markSelectedRows(int state);

    std::unique_ptr<SVFileInfoController> fileInfoController;
    SVFilterTypeTable *m_typeTable = nullptr;
};
