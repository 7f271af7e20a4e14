#include "backup/SVRecordSort.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVRecordColumns.h"
#include "backup/SVRecordTableModel.h"
#include "ui/SVAppServices.h"

#include <QHeaderView>

#include <algorithm>
#include <array>
#include <functional>

uint8_t SortFlag[kSortColumnCount] = {};
uint8_t SortColumArray[kSortColumnCount] = {};

namespace {

constexpr int kDurationIndex = 5;
constexpr int kContactNameIndex = 6;

using KeyText = std::function<QString(const SVRecordNode &)>;

// The text each sort index compares, taken from the columns that carry the index.
const std::array<KeyText, kSortColumnCount> &keyTexts()
{
    // Built on first use and then kept. Where several columns carry one index, the last one
    // visited supplies the text; an index without a column keeps an empty function, which keyOf
    // tests before calling.
    static const std::array<KeyText, kSortColumnCount> texts = [] {
        std::array<KeyText, kSortColumnCount> byIndex;
        for (const int kind : {kKindContacts, kKindMessages, kKindCallHistory, kKindCalendar, kKindNotes,
                               kKindReminders, kKindSafariBookmark})
            for (const SVRecordColumn &column : recordColumnsOfKind(kind))
                if (column.sortIndex >= 0 && column.sortIndex < kSortColumnCount)
                    byIndex[size_t(column.sortIndex)] = column.text;
        return byIndex;
    }();
    return texts;
}

// What a record is ordered by: dates without a full key (rank 0) before full dates (rank 1).
struct SortKey
{
    // Keys that are not dates keep rank 1, so rank only separates short dates from full ones.
    int rank = 1;
    QString text;
    int64_t number = 0;
};

SortKey keyOf(const SVRecordNode &record, int index)
{
    SortKey key;
    if (index == kDurationIndex) {
        const auto *call = dynamic_cast<const SVCallHistoryNode *>(&record);
        key.number = call ? call->durationValue() : 0;
        return key;
    }
    const KeyText &text = keyTexts()[size_t(index)];
    key.text = text ? text(record) : QString();
    if (index <= kLastDateSortIndex) {
        const QString date = ConvertDateTome(key.text);
        if (date.isNull())
            key.rank = 0;
        else
            key.text = date;
    } else if (index == kContactNameIndex) {
        key.text = key.text.toLower();
    }
    return key;
}

// Below 0 when a orders before b ascending, above 0 after, 0 for equal keys.
int compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    // Number and text never compete: duration keys have no text, and the others leave number at 0.
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return QString::compare(a.text, b.text, Qt::CaseSensitive);
}

// Reduces order to -1, 0 or 1 and turns it round unless the column's direction is 1: an order of 7
// gives 1 ascending and -1 descending.
int directed(int order, int index)
{
    const int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
    return SortColumArray[index] == 1 ? sign : -sign;
}

} // namespace

QString ConvertDateTome(const QString &text)
{
    // Only the length is checked. "12-31-2023 08:15" becomes "2023-12-31 08:15"; anything after
    // the 16th character is dropped, so texts differing only there are equal.
    if (text.size() < 16)
        return {};
    return QStringLiteral("%1-%2-%3 %4").arg(text.mid(6, 4), text.mid(0, 2), text.mid(3, 2), text.mid(11, 5));
}

int sortObjectsByDateTime(const SVRecordNode &a, const SVRecordNode &b)
{
    // The lowest flagged index wins; with no flag set, all records are equal.
    const uint8_t *flagged = std::find(std::begin(SortFlag), std::end(SortFlag), 1);
    if (flagged == std::end(SortFlag))
        return 0;
    const int index = int(flagged - std::begin(SortFlag));
    return directed(compareKeys(keyOf(a, index), keyOf(b, index)), index);
}

void sortRecordsByColumn(SVRecordNodeList &records, int index)
{
    if (index < 0 || index >= kSortColumnCount)
        return;
    // Each key is made once, not once per comparison.
    std::vector<std::pair<SortKey, SVRecordNodePtr>> keyed;
    keyed.reserve(records.size());
    // std::move is only a cast here: the pointer is taken inside emplace_back, after keyOf has
    // read the record. Entries must not be null.
    for (SVRecordNodePtr &record : records)
        keyed.emplace_back(keyOf(*record, index), std::move(record));
    // The direction is part of the comparison instead of a reversal afterwards, so equal records
    // keep their order when sorting descending too.
    std::stable_sort(keyed.begin(), keyed.end(), [index](const auto &a, const auto &b) {
        return directed(compareKeys(a.first, b.first), index) < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        records[i] = std::move(keyed[i].second);
}

SVRecordSort::SVRecordSort(SVIphoneScanViewController &page) : m_page(page)
{
    for (ListInfoTableView *table : m_page.recordTables())
        watch(table);
}

void SVRecordSort::watch(ListInfoTableView *table)
{
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(true);
    QObject::connect(header, &QHeaderView::sectionClicked, header,
                     [this, table](int column) { m_page.tableViewDidClickTableColumn(table, column); });
    // The header has no veto: a refused move is undone as soon as it is made.
    QObject::connect(header, &QHeaderView::sectionMoved, header, [this, header](int, int from, int to) {
        // Moving a section back emits sectionMoved again, and the flag keeps that second signal
        // from being judged as a new move. A refused move from 3 to 1 is undone by moveSection(1,
        // 3).
        if (m_undoingMove || m_page.tableViewShouldReorderColumn(from, to))
            return;
        m_undoingMove = true;
        header->moveSection(to, from);
        m_undoingMove = false;
    });
}

bool SVRecordSort::shouldReorderColumn(int column, int newIndex)
{
    return column > 1 && newIndex > 1;
}

void SVRecordSort::didClickTableColumn(ListInfoTableView *table, int column)
{
    const std::vector<ListInfoTableView *> tables = m_page.recordTables();
    if (!table || std::find(tables.begin(), tables.end(), table) == tables.end())
        return;
    const auto *model = qobject_cast<const SVRecordTableModel *>(table->model());
    const int named = column - SVRecordTableModel::kFirstNamedColumn;
    const int index = model && named >= 0 && size_t(named) < model->columns().size()
                          ? model->columns()[size_t(named)].sortIndex : -1;
    if (index >= 0 && index < kSortColumnCount) {
        SortFlag[index] = 1;
        SortColumArray[index] = SortColumArray[index] == 0 ? 1 : 0;
        if (SVRecordTableModel *controller = m_page.GetCurrentArrayController()) {
            controller->setContent({});
            if (SVIphoneTreeNode *category = m_page.selectTreeNode()) {
                sortRecordsByColumn(category->fileChildren(), index);
                controller->setContent(category->fileChildren());
            }
            if (SVAppServices *app = SVAppServices::GetAppControllor())
                app->setNTalbeViewCount(controller->rowCount());
        }
        SortFlag[index] = 0;
    }
    if (ListInfoTableView *shown = m_page.GetCurrentTablew()) {
        shown->clearSelection();
        if (shown->model() && shown->model()->rowCount() > 0)
            shown->selectionModel()->select(shown->model()->index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}
