/*
 * Builds one HTML page of the chosen conversations and saves the media their parts carry.
 * recoverMessageFiles walks the records, and MessagePage turns the head message and then those
 * from getContents into HTML fragments, which collect in the SVHtmlController. directionOf picks
 * the bubble style, and the body takes either the iMessage or the SMS route. Media files and the
 * icon for failed messages are written while the fragments are built, but the page comes last, so
 * a run ended at a checkpoint leaves its media behind without a page.
 */
#include "backup/SVExportMessages.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVExportContext.h"
#include "backup/SVExportFile.h"
#include "backup/SVExportNames.h"
#include "backup/SVHtmlWriter.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecordText.h"

#include <QDir>
#include <QFileInfo>

namespace {

enum class Direction { Received, Sent, Failed };

// An iMessage is judged by its type code: a prefix of 12 or 77 means received, so "12" and "12289"
// both match, exactly "5" means failed, and anything else counts as sent. SMS has the opposite
// default: "Received" and "Send" must match exactly, and anything else counts as failed.
Direction directionOf(const SVMessageNode &message)
{
    if (message.isImessageFlag()) {
        const QString code = presentText(message.imessageType());
        if (code.startsWith(QLatin1String("12")) || code.startsWith(QLatin1String("77")))
            return Direction::Received;
        return code == QLatin1String("5") ? Direction::Failed : Direction::Sent;
    }
    if (message.type() == QLatin1String("Received"))
        return Direction::Received;
    return message.type() == QLatin1String("Send") ? Direction::Sent : Direction::Failed;
}

const char *const kFailedIcon = "<img src='media/sendFail.png'  style='left:225px;position:absolute;vertical-align:middle'/>";

// Makes the HTML of one message at a time. One object must serve the whole export, because the
// taken media names and the icon flag carry over between messages. It keeps a reference to the
// context, which must outlive it.
class MessagePage
{
public:
    MessagePage(const SVExportContext &context)
        : m_context(context), m_mediaFolder(context.categoryFolder + QStringLiteral("/media")), m_mediaNames(m_mediaFolder)
    {
    }

    QString message(const SVMessageNode &message, bool head)
    {
        QString text;
        if (head) {
            const QString email = message.isImessageFlag() ? presentText(message.imessageEmail()) : QString();
            // One arg call takes all three texts, so a "%2" inside a name is not replaced by the
            // phone number.
            text += QStringLiteral("<p><h3>Name: %1 &nbsp;&nbsp;Phone: %2 &nbsp;&nbsp;Email: %3</h3><hr/><p>")
                        .arg(htmlEscape(presentText(message.strName())), htmlEscape(presentText(message.strPhone())),
                             htmlEscape(email));
        }
        text += QStringLiteral("<p class='date'>Date: %1 <p>").arg(htmlEscape(presentText(message.date())));
        const Direction direction = directionOf(message);
        if (message.isImessageFlag())
            text += imessageBody(message, direction);
        else
            text += smsBody(message, direction);
        return text;
    }

private:
    // Must run before a fragment refers to media/sendFail.png. After one success later calls
    // return at once; a failed copy leaves the flag unset, so the next failed message tries again
    // and may count another failure.
    void failedIcon()
    {
        if (m_iconReady)
            return;
        m_context.makeFolder(m_mediaFolder);
        m_iconReady = copyBundleImage(QStringLiteral("sendFail"), m_mediaFolder);
        if (!m_iconReady)
            m_context.noteFailure();
    }

    // Refers to an image by its path and copies nothing, so the page shows it only while the
    // source file stays in place.
    QString picture(const QString &source, Direction direction)
    {
        const QString src = htmlPath(source);
        switch (direction) {
        case Direction::Received: return QStringLiteral("<p><img src='%1'/></p>").arg(src);
        case Direction::Sent: return QStringLiteral("<p class='imgdic'><img src='%1'/></p>").arg(src);
        case Direction::Failed:
            failedIcon();
            return QStringLiteral("<p class='imgdic'><img src='%1' style='vertical-align:middle'/><img src='media/sendFail.png' "
                                  "style='vertical-align:middle'/></p>")
                .arg(src);
        }
        return {};
    }

    // Text bubble of an SMS or multimedia message (green when sent).
    QString smsBubble(const QString &text, Direction direction, bool blankBeforeIcon = true)
    {
        // Callers pass raw text; escaping it before the call as well would make the entities
        // visible on the page.
        const QString t = htmlEscape(text);
        switch (direction) {
        case Direction::Received: return QStringLiteral("<p class='triangle-isosceles'> %1 </p>").arg(t);
        case Direction::Sent: return QStringLiteral("<p class='triangle-isosceles2'> %1 </p>").arg(t);
        case Direction::Failed:
            failedIcon();
            return QStringLiteral("<p class='triangle-isosceles2'> %1%2%3</p>")
                .arg(t, blankBeforeIcon ? QStringLiteral(" ") : QString(), QLatin1String(kFailedIcon));
        }
        return {};
    }

    QString imessageText(const QString &text, Direction direction)
    {
        const QString t = htmlEscape(text);
        switch (direction) {
        case Direction::Received: return QStringLiteral("<p class='triangle-isosceles'> %1 </p>").arg(t);
        case Direction::Sent: return QStringLiteral("<p class='triangle-isosceles3'> %1 </p>").arg(t);
        case Direction::Failed:
            failedIcon();
            return QStringLiteral("<p class='triangle-isosceles3'>%1 %2</p>").arg(t, QLatin1String(kFailedIcon));
        }
        return {};
    }

    // Splits the content at the attachment markers and draws the pieces in order, each as its own
    // paragraph. "Hi||attach:a/b" gives "Hi" and "a/b"; content that begins with a marker gives an
    // empty first piece, which is skipped.
    QString imessageBody(const SVMessageNode &message, Direction direction)
    {
        const QString content = presentText(message.content());
        if (!content.contains(QLatin1String("||attach")))
            return content.isEmpty() ? QString() : imessageText(content, direction);
        QString body;
        const QStringList pieces = content.split(QStringLiteral("||attach:"));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QString &piece = pieces[i];
            if (piece.isEmpty())
                continue;
            // A piece counts as an attachment when its last path component has exactly 40
            // characters, and its path is then taken relative to devicePath. "a/photo.jpg" ends in
            // a 9-character component and so becomes a text bubble.
            if (lastPathComponent(piece).size() == 40)
                body += picture(QDir::cleanPath(m_context.devicePath + QLatin1Char('/') + piece), direction);
            else
                body += imessageText(piece, direction);
        }
        return body;
    }

    // Saves a part under media/ with a unique safe name; the path written, or empty.
    QString savePart(const SVMessagePieces &part)
    {
        // The folder is made on demand, so an export with no saved parts and no failed messages
        // does not create it.
        m_context.makeFolder(m_mediaFolder);
        const QString safe = safeFileComponent(part.mpLoc());
        const qsizetype dot = safe.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? safe.left(dot) : safe;
        const QString extension = dot > 0 ? safe.mid(dot) : QString();
        QString name = safe;
        // When "a.jpg" is taken, the next such part becomes "a 2.jpg" and the one after it "a
        // 3.jpg". The extension belongs to the tail, so shortening a long name cuts the stem.
        for (int n = 2; !m_mediaNames.take(name); ++n)
            name = fitFileName(stem, QStringLiteral(" %1").arg(n) + extension);
        const QString path = m_mediaFolder + QLatin1Char('/') + name;
        // The name stays taken even if the write fails, so a later part of the same name still
        // gets a number.
        return m_context.writeFile(path, part.mpContent()) ? path : QString();
    }

    QString smsBody(const SVMessageNode &message, Direction direction)
    {
        // Null and empty content differ: null goes to the parts, empty does so only if there are
        // parts, and non-empty content is shown alone with the parts ignored.
        const bool useParts = message.content().isNull() || (message.content().isEmpty() && !message.getMessagePieces().empty());
        if (!useParts)
            return message.content().isEmpty() ? QString() : smsBubble(message.content(), direction);
        QString body;
        for (const SVMessagePiecesPtr &part : message.getMessagePieces()) {
            const QString loc = presentText(part->mpLoc());
            // A part without content has nothing to save but may still name a picture in
            // mpAttachPic; with both null it adds nothing.
            if (part->mpContent().isNull()) {
                if (part->mpAttachPic().isNull())
                    continue;
                // The suffix is compared in lower case, so a location "a.OGG" too appears as text
                // in a bubble instead of an image.
                if (!loc.isEmpty() && QFileInfo(loc).suffix().toLower() == QLatin1String("ogg"))
                    body += smsBubble(loc, direction);
                else if (!part->mpAttachPic().isEmpty())
                    body += picture(part->mpAttachPic(), direction);
                continue;
            }
            // Types are matched by lower-case prefix, so "Image/JPEG" and "image/png" take the
            // same branch. A part of another type, such as application/smil, is neither shown nor
            // saved.
            const QString type = presentText(part->mpType()).toLower();
            if (type.startsWith(QLatin1String("text"))) {
                const QString text = QString::fromUtf8(part->mpContent());
                if (!text.isEmpty())
                    body += smsBubble(text, direction, false);
            } else if (type.startsWith(QLatin1String("image"))) {
                if (loc.isEmpty())
                    continue;
                const QString path = savePart(*part);
                const QString src = htmlPath(path);
                switch (direction) {
                case Direction::Received: body += QStringLiteral("<p class='triangle-isosceles'><img src='%1'/></p>").arg(src); break;
                case Direction::Sent: body += QStringLiteral("<p class='triangle-isosceles2'><img src='%1'/></p>").arg(src); break;
                case Direction::Failed:
                    failedIcon();
                    body += QStringLiteral("<p class='triangle-isosceles2'><img src='%1'/><img src='media/sendFail.png' "
                                           "style='left:225px;position:absolute;vertical-align:middle'/></p>")
                                .arg(src);
                }
            } else if (type.startsWith(QLatin1String("audio"))) {
                if (loc.isEmpty())
                    continue;
                body += smsBubble(loc, direction, false);
                // The bubble shows the part's own location, not the saved name, so the returned
                // path is not needed; writeFile has already counted a failure.
                savePart(*part);
            }
        }
        return body;
    }

    const SVExportContext &m_context;
    QString m_mediaFolder;
    // Must stay declared after m_mediaFolder: members are initialised in declaration order, and
    // this one is built from that string.
    SVFolderNames m_mediaNames;
    bool m_iconReady = false;
};

} // namespace

int recoverMessageFiles(const SVIphoneTreeNode &category, const SVExportContext &context)
{
    SVHtmlController html;
    html.initMessageHtmlHeader(exportTitle(context, "MainMessages"), kKindMessages);
    MessagePage page(context);
    const SVRecordNodeList &records = category.fileChildren();
    for (int i = 0; i < int(records.size()); ++i) {
        // Records of another type fail the cast and are skipped. The index passed to chosen is the
        // position among all records, skipped ones included.
        const auto *head = dynamic_cast<const SVMessageNode *>(records[size_t(i)].get());
        if (!head || !context.choice.chosen(i, *head))
            continue;
        // Checked once per conversation, so one that has begun is completed before the run can
        // end.
        if (!context.checkpoint())
            return -1;
        const QString first = page.message(*head, true);
        html.addHtmlContent(first);
        // Counts UTF-16 units of HTML, not bytes on disk; saved media are not added.
        context.addWritten(first.size());
        for (const SVMessageNodePtr &message : head->getContents()) {
            const QString text = page.message(*message, false);
            html.addHtmlContent(text);
            context.addWritten(text.size());
        }
        html.addHtmlContent(QStringLiteral("<hr/>"));
    }
    // A page that cannot be written is counted as a failure and the result is still 0, as -1 is
    // kept for a run that must end.
    if (!html.writeHtmlInPath(context.categoryFolder, kKindMessages))
        context.noteFailure();
    return 0;
}
