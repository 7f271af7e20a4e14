/*
 * Writes call history, calendar entries, notes and reminders as HTML tables, one page per
 * category. The public functions differ in their TableKind and in the function that turns a node
 * into cell texts; exportTable does the rest. It adds a title row and a heading row, then a row
 * for each chosen record, and writes the page after the last one, so a run ended at a checkpoint
 * returns -1 without a page. Cell functions must return texts ready for HTML, because row inserts
 * them unchanged.
 */
#include "backup/SVExportTables.h"

#include "backup/SVCalendarNode.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVExportContext.h"
#include "backup/SVHtmlWriter.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVRecordText.h"
#include "backup/SVReminidresNode.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace {

// The headings, the widths and the cell function's list must agree in number and order: row finds
// a width by cell position, so a column added to one of the three must be added to the others.
struct TableKind
{
    int kind;
    const char *categoryKey;
    std::vector<const char *> headings;
    std::vector<int> widths;
    bool lastCellBare;   // the last cell has no "&nbsp;"
    bool firstWidthBlank; // one more blank after the first cell's width (reminders)
};

QString plain(const QString &text)
{
    return htmlEscape(presentText(text));
}

QString broken(const QString &text)
{
    return InsertEnterKey(presentText(text));
}

QString row(const TableKind &table, const QStringList &values)
{
    QString out = QStringLiteral("<tr align=left>");
    for (qsizetype i = 0; i < values.size(); ++i) {
        const bool last = i == values.size() - 1;
        // In the reminders table the first cell gets width="200" with a blank here and a second
        // blank from the td pattern; later cells get just the one from the pattern.
        const QString width = QStringLiteral("width=\"%1\"%2")
                                  .arg(table.widths[size_t(i)])
                                  .arg(i == 0 && table.firstWidthBlank ? QStringLiteral(" ") : QString());
        // One arg call takes all four texts, so a cell text such as "100%2" is not mistaken for a
        // placeholder.
        out += QStringLiteral("<td %1 %2>%3%4</td>")
                   .arg(width, QLatin1String(i == 0 ? ConstHtmlStyleLeftBottom : ConstHtmlStyleRightBottom), values[i],
                        last && table.lastCellBare ? QString() : QStringLiteral("&nbsp;"));
    }
    return out + QStringLiteral("</tr>");
}

// Node is the record class of the category; records that fail the cast to it are skipped, as are
// those not chosen. The cells function is called for chosen records only.
template <class Node>
int exportTable(const SVIphoneTreeNode &category, const SVExportContext &context, const TableKind &table,
                const std::function<QStringList(const Node &)> &cells)
{
    SVHtmlController html;
    const QString title = exportTitle(context, table.categoryKey);
    html.initMessageHtmlHeader(title, table.kind);
    // The column count goes in first and the title last, so a "%1" in the device name stays as it
    // is. Five headings give colspan=5. The title is escaped here, while initMessageHtmlHeader
    // receives it raw.
    html.addHtmlContent(QStringLiteral("<tr><th align=center colspan=%1><font size=18>%2</th></tr>\n")
                            .arg(table.headings.size())
                            .arg(htmlEscape(title)));
    QString headings = QStringLiteral("<tr align=center>");
    for (size_t i = 0; i < table.headings.size(); ++i)
        headings += QStringLiteral("<th %1>%2</th>")
                        .arg(QLatin1String(i == 0 ? ConstHtmlStyleLeftTop : ConstHtmlStyleRightTop),
                             QLatin1String(table.headings[i]));
    html.addHtmlContent(headings + QStringLiteral("</tr>"));

    const SVRecordNodeList &records = category.fileChildren();
    for (int i = 0; i < int(records.size()); ++i) {
        const auto *node = dynamic_cast<const Node *>(records[size_t(i)].get());
        if (!node || !context.choice.chosen(i, *node))
            continue;
        if (!context.checkpoint())
            return -1;
        const QString line = row(table, cells(*node));
        html.addHtmlContent(line);
        // Counts the characters of the row's HTML; the title and heading rows are left out.
        context.addWritten(line.size());
    }
    // Also reached when no record was chosen, with just the title and heading rows added.
    if (!html.writeHtmlInPath(context.categoryFolder, table.kind))
        context.noteFailure();
    return 0;
}

} // namespace

int recoverCallHistoryFiles(const SVIphoneTreeNode &category, int, const SVExportContext &context)
{
    // Built on the first call and shared by later ones, so it must hold nothing that depends on
    // the run, such as the device name.
    static const TableKind table{kKindCallHistory, "MainCallHistory", {"Name", "Phone", "Date", "Type", "Duration"},
                                 {160, 160, 160, 160, 160}, false, false};
    return exportTable<SVCallHistoryNode>(category, context, table, [](const SVCallHistoryNode &n) {
        return QStringList{plain(n.strName()), plain(n.phoneNumber()), plain(n.dateTime()), plain(n.callType()),
                           plain(n.duration())};
    });
}

int recoverCalendarFiles(const SVIphoneTreeNode &category, int, const SVExportContext &context)
{
    static const TableKind table{kKindCalendar, "MainCalendar", {"Title", "Location", "Starts Date", "Ends Date", "Note"},
                                 {190, 190, 190, 190, 190}, false, false};
    return exportTable<SVCalendarNode>(category, context, table, [](const SVCalendarNode &n) {
        return QStringList{plain(n.titles()), plain(n.location()), plain(n.startdate()), plain(n.enddate()), broken(n.notes())};
    });
}

int recoverNoteFiles(const SVIphoneTreeNode &category, int, const SVExportContext &context)
{
    // The note is the last cell and, with lastCellBare set, ends without the non-breaking space
    // that the title and date cells get.
    static const TableKind table{kKindNotes, "MainNotes", {"Title", "Date", "Note"}, {200, 250, 450}, true, false};
    return exportTable<SVNoteNode>(category, context, table, [](const SVNoteNode &n) {
        return QStringList{plain(n.strTitle()), plain(n.datetime()), broken(n.notes())};
    });
}

int recoverRemindersFiles(const SVIphoneTreeNode &category, int, const SVExportContext &context)
{
    static const TableKind table{kKindReminders, "MainReminders",
                                 {"Title", "List", "Status", "Date", "Location", "Priority", "Note"},
                                 {200, 150, 150, 150, 150, 150, 400}, true, true};
    // The order here must follow the seven headings: a swapped pair would still build, but put
    // values under the wrong heading.
    return exportTable<SVReminidresNode>(category, context, table, [](const SVReminidresNode &n) {
        return QStringList{plain(n.strTitle()), plain(n.strType()),     plain(n.strStatus()),  plain(n.strDate()),
                           plain(n.strLocation()), plain(n.strPriority()), broken(n.strNote())};
    });
}
