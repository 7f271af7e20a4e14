/*
 * Exports the chosen contacts in three forms during one pass. Each contact gets its own vCard file
 * at once, while its table rows and CSV line are collected in memory and written after the loop. A
 * run ended by the checkpoint therefore leaves the vCards and pictures made so far, but no CSV or
 * HTML file. File errors are noted in the context and do not stop the pass.
 */
#include "backup/SVExportContacts.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVCsvWriter.h"
#include "backup/SVExportContext.h"
#include "backup/SVExportFile.h"
#include "backup/SVExportNames.h"
#include "backup/SVHtmlWriter.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVRecordText.h"
#include "backup/SVVCardWriter.h"

#include <QStringList>

namespace {

// Same order as the phone and e-mail columns in the header row of SVCSVController; changing one
// alone puts values under the wrong heading.
const char *const kCsvLabels[] = {"Mobile Phone", "iPhone Phone", "Home Phone", "Work Phone", "Main Phone",
                                  "Other Phone",  "Home Email",   "Work Email", "Other Email"};

// Tries names until the folder's register accepts one. A second "Ann" becomes "Ann 2.vcf"; a
// contact with neither name nor company at index 4 starts at "unknown 5.vcf" and counts up from
// there.
QString vcardName(const SVContactNode &contact, int position, SVFolderNames &names)
{
    const QString text = !presentText(contact.strName()).isEmpty() ? contact.strName() : presentText(contact.strCompany());
    if (text.isEmpty()) {
        for (int n = position + 1;; ++n) {
            const QString name = QStringLiteral("unknown %1.vcf").arg(n);
            if (names.take(name))
                return name;
        }
    }
    const QString stem = safeFileComponent(text);
    QString name = fitFileName(stem, QStringLiteral(".vcf"));
    for (int n = 2; !names.take(name); ++n)
        name = fitFileName(stem, QStringLiteral(" %1.vcf").arg(n));
    return name;
}

// Job title and department share a line as "Engineer - Sales", or either stands alone; with both
// empty the line is left out. The company follows in the same small type.
QString nameCell(const SVContactNode &contact)
{
    QString cell = QStringLiteral("<span><font size =4>")
        + htmlEscape(joinNonEmpty({contact.strPreName(), contact.strName(), contact.strSuffixName()}))
        + QStringLiteral("</font></span><br><span><font size =1>");
    const QString job = presentText(contact.jobTitle());
    const QString department = presentText(contact.department());
    if (!job.isEmpty()) {
        cell += htmlEscape(job);
        cell += department.isEmpty() ? QStringLiteral("<br>") : QStringLiteral(" - %1<br>").arg(htmlEscape(department));
    } else if (!department.isEmpty()) {
        cell += htmlEscape(department) + QStringLiteral("<br>");
    }
    cell += htmlEscape(presentText(contact.strCompany()));
    return cell + QStringLiteral("</font></span>");
}

// Label and value are inserted as given, so the caller prepares them for HTML. The single arg call
// keeps a "%1" within a contact's text from being replaced.
QString labelRow(const QString &label, const QString &value)
{
    return QStringLiteral("<tr align=left><th width=\"130\" %1>%2</th><th width=\"450\" %3>%4</th></tr>")
        .arg(QLatin1String(ConstHtmlStyleLeftBottom), label, QLatin1String(ConstHtmlStyleRightBottom_contant), value);
}

// Cells are written without quotes, so a comma inside one would start a new column: "Smith, Ann"
// becomes "Smith_ Ann".
QString csvColumn(const QString &text)
{
    QString value = presentText(text);
    return value.replace(QLatin1Char(','), QLatin1Char('_'));
}

QString csvLine(const SVContactNode &contact)
{
    // Sized up front with empty strings, so a missing label still yields its cell and the later
    // columns stay in place.
    QStringList labelled(std::size(kCsvLabels));
    QString street;
    for (const SVContactNodeInfoPtr &row : contact.fileInfoChildren()) {
        const QString label = presentText(row->strNodeName());
        bool known = false;
        for (size_t k = 0; k < std::size(kCsvLabels); ++k) {
            // When a label occurs twice, the later row wins; the same goes for addresses below.
            if (label == QLatin1String(kCsvLabels[k])) {
                labelled[qsizetype(k)] = presentText(row->strNodeValue());
                known = true;
            }
        }
        if (!known && label.contains(QLatin1String("Address"), Qt::CaseInsensitive))
            street = presentText(row->strNodeValue());
    }
    QString note = presentText(contact.note());
    note.remove(QLatin1Char('\n'));
    QStringList columns{csvColumn(contact.strName())};
    for (const QString &value : labelled)
        columns << csvColumn(value);
    columns << csvColumn(contact.strHomePage()) << csvColumn(contact.strCompany()) << csvColumn(contact.department())
            << csvColumn(contact.jobTitle()) << csvColumn(street) << csvColumn(note);
    // Line breaks inside the cells are removed before the closing one is added, which keeps a
    // contact on one line.
    return columns.join(QLatin1Char(',')).remove(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

// Returns 0 when the pass is complete, even if files failed, and -1 when the checkpoint ends the
// run.
int recoverContactFiles(const SVIphoneTreeNode &category, const SVExportContext &context)
{
    SVCSVController csv;
    SVHtmlController html;
    html.initMessageHtmlHeader(exportTitle(context, "MainContacts"), kKindContacts);
    const QString htmlFolder = context.categoryFolder + QStringLiteral("/HTML");
    const QString csvFolder = context.categoryFolder + QStringLiteral("/CSV");
    const QString vcfFolder = context.categoryFolder + QStringLiteral("/VCF");
    const QString imageFolder = htmlFolder + QStringLiteral("/Image");
    context.makeFolder(htmlFolder);
    context.makeFolder(csvFolder);
    SVFolderNames vcfNames(vcfFolder);
    bool placeholderCopied = false;

    const SVRecordNodeList &records = category.fileChildren();
    for (int i = 0; i < int(records.size()); ++i) {
        const auto *contact = dynamic_cast<const SVContactNode *>(records[size_t(i)].get());
        if (!contact || !context.choice.chosen(i, *contact))
            continue;
        if (!context.checkpoint())
            return -1;

        // Made inside the loop, so the folder is asked for only once a contact has been chosen.
        context.makeFolder(vcfFolder);
        SVVcfController vcard;
        if (!vcard.creatFile(*contact, vcfFolder + QLatin1Char('/') + vcardName(*contact, i, vcfNames)))
            context.noteFailure();

        context.makeFolder(imageFolder);
        // Contacts without a picture share one placeholder file, copied when the first of them
        // turns up.
        QString picture = QStringLiteral("ContactFace.png");
        if (!contact->imageData().isEmpty()) {
            picture = QStringLiteral("%1.png").arg(*context.photoIndex);
            context.writeFile(imageFolder + QLatin1Char('/') + picture, contact->imageData());
        } else if (!placeholderCopied) {
            // Set before the copy, so a failed copy is noted once and not tried again for each
            // contact.
            placeholderCopied = true;
            if (!copyBundleImage(QStringLiteral("ContactFace"), imageFolder))
                context.noteFailure();
        }
        // Advances for contacts without a picture too: if the first such contact meets index 7,
        // the next contact's picture is 8.png. The counter lives in the context, outside this
        // call.
        ++*context.photoIndex;

        html.addHtmlContent(QStringLiteral("<tr align=center><th width=\"130\" %1><IMG src=Image/%2></th><th width=\"450\" %3>%4</th></tr>")
                                .arg(QLatin1String(ConstHtmlStyleLeftTop), picture, QLatin1String(ConstHtmlStyleRightTop),
                                     nameCell(*contact)));
        QString lastRow;
        if (!presentText(contact->birthday()).isEmpty()) {
            lastRow = labelRow(QStringLiteral("Birthday"), htmlEscape(contact->birthday()));
            html.addHtmlContent(lastRow);
        }
        for (const SVContactNodeInfoPtr &row : contact->fileInfoChildren()) {
            if (row->nNodeFlag() == kContactInfoSeparator)
                continue;
            lastRow = QStringLiteral("<tr align=left><th width=\"130\" %1>%2</th><th  width=\"450\" %3>%4</th></tr>")
                          .arg(QLatin1String(ConstHtmlStyleLeftBottom), htmlEscape(presentText(row->strNodeName())),
                               QLatin1String(ConstHtmlStyleRightBottom_contant), htmlEscape(presentText(row->strNodeValue())));
            html.addHtmlContent(lastRow);
        }
        if (!presentText(contact->note()).isEmpty()) {
            lastRow = labelRow(QStringLiteral("Note"), InsertEnterKey(contact->note()));
            html.addHtmlContent(lastRow);
        }
        // Closes this contact's table and opens the one for the next; the last record needs no new
        // table.
        if (i != int(records.size()) - 1)
            html.addHtmlContent(QStringLiteral("</table><p></p><p></p><table style = \"word-break:break-all;word-wrap:break-word;\">"));
        csv.addCSVContent(csvLine(*contact));

        // The amount reported for a contact is the length of its last row alone. One without rows
        // reports the length of this line, which is not put into the page.
        if (lastRow.isEmpty())
            lastRow = QStringLiteral("Name: %1 Company: %2 ").arg(presentText(contact->strName()), presentText(contact->strCompany()));
        context.addWritten(lastRow.size());
    }
    // The two files are independent: a failed CSV is noted and the HTML page is still written.
    if (!csv.writeCSVInPath(csvFolder))
        context.noteFailure();
    if (!html.writeHtmlInPath(htmlFolder, kKindContacts))
        context.noteFailure();
    return 0;
}
