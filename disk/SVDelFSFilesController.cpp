/*
 * Runs a filter window with size and date conditions on one tab and a checkable table of file
 * types on the other. The check marks live in the nodes of fileInfoController; the table model
 * only chooses which leaves to show, so a mark survives a change of group. User actions change
 * controls or marks and then re-evaluate the Apply button, while initData sets every control
 * directly. filterText finally joins the active conditions into one string, or gives none when a
 * part cannot be made.
 */
#include "disk/SVDelFSFilesController.h"

#include "disk/SVFileInfoController.h"
#include "disk/SVFilterText.h"

#include "platform/Localization.h"
#include "platform/Panels.h"
#include "ui/SVCheckCell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kDateArrowRoom = 40;
}

SVFilterTypeTable::SVFilterTypeTable(SVFileInfoController *types, QObject *parent)
    : QAbstractTableModel(parent), m_types(types)
{
    showAll();
}

void SVFilterTypeTable::showAll()
{
    beginResetModel();
    // The copy shares its leaf nodes with AllArray, so a mark set through a row is seen by
    // isValidSelType and filterText.
    m_shown = m_types->AllArray;
    endResetModel();
}

// Shows the leaves of the group whose suffix equals word; with no match the table is empty. The
// model reset also clears the view's row selection, so Select and Unselect act only on rows marked
// since the last change of group.
void SVFilterTypeTable::showGroup(const QString &word)
{
    beginResetModel();
    m_shown.clear();
    for (const SVFileInfoNode::Ptr &group : m_types->rootNodes())
        if (group->fileSuffix() == word)
            m_shown = group->children();
    endResetModel();
}

void SVFilterTypeTable::refresh()
{
    // With no rows the last index would have row -1 and be invalid, so nothing is emitted.
    if (!m_shown.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

SVFileInfoNode *SVFilterTypeTable::leafAt(int row) const
{
    // An invalid QModelIndex has row -1 and gives null here, which data and setData rely on.
    return row >= 0 && row < rowCount() ? m_shown[size_t(row)].get() : nullptr;
}

int SVFilterTypeTable::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent answers 0, as Qt expects of a flat model.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int SVFilterTypeTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SVFilterTypeTable::data(const QModelIndex &index, int role) const
{
    const SVFileInfoNode *leaf = leafAt(index.row());
    if (!leaf)
        return {};
    // A state other than 1 shows as unchecked.
    if (index.column() == CheckColumn && role == Qt::CheckStateRole)
        return leaf->isSelect() == 1 ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == SuffixColumn)
        return leaf->fileSuffix();
    if (index.column() == FullNameColumn)
        return leaf->fileFullName();
    return {};
}

QVariant SVFilterTypeTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const titles[] = {"", "Type", "Name"};
    return section >= 0 && section < ColumnCount ? L(QLatin1String(titles[section])) : QVariant();
}

bool SVFilterTypeTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    SVFileInfoNode *leaf = leafAt(index.row());
    if (!leaf || index.column() != CheckColumn || role != Qt::CheckStateRole)
        return false;
    // The value arrives as a Qt::CheckState number: 2 checks the leaf, while 0 and the partial
    // state 1 uncheck it.
    if (Qt::CheckState(value.toInt()) == Qt::Checked)
        m_types->selectNode(leaf);
    else
        m_types->unselectNode(leaf);
    emit dataChanged(index, index);
    // Only this path emits checkClicked; Select and Unselect change marks without setData and
    // therefore update Apply themselves.
    emit checkClicked();
    return true;
}

Qt::ItemFlags SVFilterTypeTable::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == CheckColumn ? base | Qt::ItemIsUserCheckable : base;
}

SVDelFSFilesController::SVDelFSFilesController() : fileInfoController(std::make_unique<SVFileInfoController>())
{
    // The nodes have to exist before the table is made, because its constructor copies AllArray
    // straight away.
    fileInfoController->addNode();
    m_typeTable = new SVFilterTypeTable(fileInfoController.get(), this);

    // Build order: the window and its size box live on the first tab.
    auto *conditions = new QWidget;
    buildWindow(QStringLiteral("Filter"), conditions);
    tabView = new QTabWidget(m_mainWindow);
    tabView->addTab(conditions, L("Size and Date"));

    delDateCheckBox = new QCheckBox(L("File Date"), conditions);
    delDateComboBox = new QComboBox(conditions);
    // filterText compares the current text with "Modified Date", so these items stay untranslated,
    // unlike the labels passed through L.
    delDateComboBox->addItems({QStringLiteral("Created Date"), QStringLiteral("Modified Date")});
    delStartDatePicker = new QDateEdit(conditions);
    delEndDatePicker = new QDateEdit(conditions);
    for (QDateEdit *picker : {delStartDatePicker, delEndDatePicker}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Room for the whole date beside the pop-up arrow.
        picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + kDateArrowRoom);
    }
    auto *dateBox = new QWidget(conditions);
    auto *dateLayout = new QGridLayout(dateBox);
    dateLayout->addWidget(delDateCheckBox, 0, 0);
    dateLayout->addWidget(delDateComboBox, 0, 1);
    dateLayout->addWidget(new QLabel(L("from"), dateBox), 1, 0, Qt::AlignRight);
    dateLayout->addWidget(delStartDatePicker, 1, 1);
    dateLayout->addWidget(new QLabel(L("to"), dateBox), 1, 2);
    dateLayout->addWidget(delEndDatePicker, 1, 3);
    dateLayout->setColumnStretch(4, 1);
    auto *conditionsLayout = new QVBoxLayout(conditions);
    conditionsLayout->addWidget(m_sizeBox);
    conditionsLayout->addWidget(dateBox);
    conditionsLayout->addStretch(1);

    auto *types = new QWidget;
    fileTypeComBox = new QComboBox(types);
    // comboBoxSelectionDidChange looks these texts up literally; a changed or translated title
    // would fall through to showing all types.
    fileTypeComBox->addItems({QStringLiteral("Display All"), QStringLiteral("Photo"), QStringLiteral("Audio"),
                              QStringLiteral("Video"), QStringLiteral("Document"), QStringLiteral("Email"),
                              QStringLiteral("Archive")});
    tableView = new QTableView(types);
    tableView->setModel(m_typeTable);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tableView->verticalHeader()->hide();
    tableView->verticalHeader()->setDefaultSectionSize(20);
    tableView->horizontalHeader()->setSectionsMovable(false);
    tableView->horizontalHeader()->setSectionsClickable(false);
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->setColumnWidth(SVFilterTypeTable::CheckColumn, 28);
    // The view does not take ownership of a column delegate, so the delegate is given the view as
    // its parent to be deleted with it.
    tableView->setItemDelegateForColumn(SVFilterTypeTable::CheckColumn, new SVCheckCell(tableView));
    markAllButton = new QPushButton(L("Select All"), types);
    selectButton = new QPushButton(L("Select"), types);
    unselectButton = new QPushButton(L("Unselect"), types);
    auto *typeButtons = new QHBoxLayout;
    typeButtons->addWidget(fileTypeComBox);
    typeButtons->addStretch(1);
    for (QPushButton *button : {markAllButton, selectButton, unselectButton}) {
        // Push buttons in a dialog are auto-default otherwise, and Enter could trigger one of
        // these.
        button->setAutoDefault(false);
        typeButtons->addWidget(button);
    }
    auto *typesLayout = new QVBoxLayout(types);
    typesLayout->addLayout(typeButtons);
    typesLayout->addWidget(tableView);
    tabView->addTab(types, L("File Types"));

    layOutWindow(tabView);
    m_mainWindow->resize(520, 420);

    // clicked and activated fire for user actions only, not for setChecked or setCurrentIndex.
    // That lets initData reset the controls without running these handlers, and is why it sets the
    // enabled states and the table content itself.
    connect(sizeCheckBox, &QCheckBox::clicked, this, &SVDelFSFilesController::actDelClickSizeCheckBox);
    connect(delDateCheckBox, &QCheckBox::clicked, this, &SVDelFSFilesController::actDelClickDateCheckBox);
    connect(fileTypeComBox, &QComboBox::activated, this, &SVDelFSFilesController::comboBoxSelectionDidChange);
    connect(markAllButton, &QPushButton::clicked, this, &SVDelFSFilesController::MarkAll);
    connect(selectButton, &QPushButton::clicked, this, &SVDelFSFilesController::Select);
    connect(unselectButton, &QPushButton::clicked, this, &SVDelFSFilesController::Unselect);
    connect(m_typeTable, &SVFilterTypeTable::checkClicked, this, &SVDelFSFilesController::updateApply);
    // Comes last, since it touches controls from both tabs and the Apply button.
    initData();
}

// Defined here, where SVFileInfoController is a complete type, as the unique_ptr needs in order to
// delete it.
SVDelFSFilesController::~SVDelFSFilesController() = default;

void SVDelFSFilesController::prepareToShow()
{
    tableView->clearSelection();
    tableView->selectRow(0);
}

bool SVDelFSFilesController::isValidSelType() const
{
    // Looks at all leaves, not just the group on display, so a mark in a hidden group counts too.
    return std::any_of(fileInfoController->AllArray.begin(), fileInfoController->AllArray.end(),
                       [](const SVFileInfoNode::Ptr &leaf) { return leaf->isSelect() == 1; });
}

void SVDelFSFilesController::updateApply()
{
    const bool size = sizeCheckBox->isChecked();
    // With the size condition on, its value alone decides: an invalid value disables Apply even if
    // a date or types are checked. With it off, a date condition or at least one checked type is
    // enough.
    applyButton->setEnabled(size ? isValidValue() : delDateCheckBox->isChecked() || isValidSelType());
}

void SVDelFSFilesController::actDelClickSizeCheckBox()
{
    enableSizeControls(sizeCheckBox->isChecked());
    updateApply();
}

void SVDelFSFilesController::actDelClickDateCheckBox()
{
    const bool on = delDateCheckBox->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{delDateComboBox, delStartDatePicker, delEndDatePicker})
        control->setEnabled(on);
    updateApply();
}

void SVDelFSFilesController::comboBoxSelectionDidChange()
{
    // Pairs each combo title with the suffix word of its group. They differ only for "Photo",
    // which selects the group "Image"; a title not listed here, such as "Display All", shows every
    // leaf.
    static const std::pair<const char *, const char *> groups[] = {
        {"Photo", "Image"}, {"Audio", "Audio"}, {"Video", "Video"}, {"Document", "Document"},
        {"Email", "Email"}, {"Archive", "Archive"},
    };
    const QString kind = fileTypeComBox->currentText();
    for (const auto &[title, word] : groups)
        if (kind == QLatin1String(title)) {
            m_typeTable->showGroup(QLatin1String(word));
            return;
        }
    m_typeTable->showAll();
}

void SVDelFSFilesController::MarkAll()
{
    // Highlights the rows shown but checks nothing; the marks change when Select or Unselect
    // follows.
    tableView->selectAll();
}

void SVDelFSFilesController::markSelectedRows(int state)
{
    // selectedRows gives one index per fully selected row, so each leaf is handled once even
    // though a row has several columns.
    for (const QModelIndex &row : tableView->selectionModel()->selectedRows())
        if (SVFileInfoNode *leaf = m_typeTable->leafAt(row.row()))
            state == 1 ? fileInfoController->selectNode(leaf) : fileInfoController->unselectNode(leaf);
    // One refresh after the loop repaints the marks, in place of a signal for each row.
    m_typeTable->refresh();
}

void SVDelFSFilesController::Select()
{
    markSelectedRows(1);
    if (!fileInfoController->rootNodes().empty())
        applyButton->setEnabled(!sizeCheckBox->isChecked() || isValidValue());
}

void SVDelFSFilesController::Unselect()
{
    markSelectedRows(0);
    // The last checked type may just have gone, so the whole Apply rule is evaluated again.
    updateApply();
}

// Puts the window into its starting state: no size or date condition, today in both date fields,
// and every type checked. The constructor calls it once, after all controls are built.
void SVDelFSFilesController::initData()
{
    tabView->setCurrentIndex(0);
    resetSizeControls();
    delDateCheckBox->setChecked(false);
    delDateComboBox->setCurrentIndex(0);
    delStartDatePicker->setDate(QDate::currentDate());
    delEndDatePicker->setDate(QDate::currentDate());
    fileTypeComBox->setCurrentIndex(0);
    m_typeTable->showAll();
    // Matches the date box unchecked above; actDelClickDateCheckBox enables these controls again
    // when the user checks it.
    for (QWidget *control : std::initializer_list<QWidget *>{delDateComboBox, delStartDatePicker, delEndDatePicker})
        control->setEnabled(false);
    // Runs over AllArray rather than the rows shown, and leaves already at 1 are passed over, so
    // selectNode is called just for those that change.
    for (const SVFileInfoNode::Ptr &leaf : fileInfoController->AllArray)
        if (leaf->isSelect() != 1)
            fileInfoController->selectNode(leaf.get());
    m_typeTable->refresh();
    applyButton->setEnabled(true);
}

// Joins the parts in the order size, date, types, search. An unchecked size or date condition adds
// nothing, while the type and search parts are asked for each time.
std::optional<std::wstring> SVDelFSFilesController::filterText()
{
    std::wstring text;
    if (sizeCheckBox->isChecked()) {
        const std::optional<std::wstring> size = GetDelSizeFilterString();
        if (!size)
            return std::nullopt;
        text += *size;
    }
    if (delDateCheckBox->isChecked())
        text += SVFilterText::datePart(delDateComboBox->currentText() == QLatin1String("Modified Date"),
                                       delStartDatePicker->date(), delEndDatePicker->date());
    const std::optional<std::wstring> types = SVFilterText::typePart(fileInfoController->AllArray);
    // The empty result stops the whole filter, even when size and date parts were already built.
    if (!types) {
        // Cut short, the part would filter by a suffix nobody checked.
        Panels::showAlert(m_mainWindow->parentWidget(),
                          QStringLiteral("Too many file types are checked. Check fewer types, or all of them."));
        return std::nullopt;
    }
    return text + *types + searchPart();
}
