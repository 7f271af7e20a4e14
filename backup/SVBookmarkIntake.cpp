/*
 * Builds a bookmark node from a record, choosing a readable title first because the size estimate
 * counts the title as shown, not as stored.
 */
#include "backup/SVBookmarkIntake.h"

#include "platform/Localization.h"

QString bookmarkTitle(const QString &title, const QString &address, int type)
{
    QString shown = title;
    if (shown == QLatin1String("com.apple.ReadingList"))
        shown = L("Reading List");
    // A folder without a title keeps it empty; the address is consulted for other types only.
    if (!shown.isEmpty() || type == kBookmarkFolder)
        return shown;
    const QStringList parts = address.split(QLatin1Char('/'));
    const bool web = address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://"));
    // Splitting a web address at slashes gives the scheme, an empty part and then the host, hence
    // index 2. value() yields an empty string when the part is missing.
    const QString part = web ? parts.value(2) : parts.value(0);
    return part.isEmpty() ? L("Untitled") : part;
}

SVBookmarkIntake readBookmarkRecord(SVRecordReader &record, int64_t &foundSize)
{
    const uint64_t id = record.number(kAttrBookmarkId);
    const uint64_t parent = record.number(kAttrBookmarkParent);
    const uint64_t type = record.number(kAttrBookmarkType);
    const QString title = record.text(kAttrBookmarkTitle, 260, 1040);
    const QString address = record.narrowText(kAttrBookmarkUrl, 1024);

    SVBookmarkIntake intake;
    intake.isHistory = type == ~uint64_t(0);
    intake.bookmark = std::make_shared<SVBookmarkNode>();
    SVBookmarkNode &bookmark = *intake.bookmark;
    bookmark.setBookmarkid(intake.isHistory ? -1 : lowInt(id));
    bookmark.setBookmarkparent(intake.isHistory ? -1 : lowInt(parent));
    bookmark.setBookmarktype(lowInt(type));
    bookmark.setStrTitle(bookmarkTitle(title, address, lowInt(type)));
    bookmark.setStrURL(address);
    // A 12-character title and a 30-character address give 62.
    const int64_t estimate = bookmark.strTitle().size() + bookmark.strURL().size() + 20;
    bookmark.setSize(estimate);
    foundSize += estimate;
    return intake;
}
