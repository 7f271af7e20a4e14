/*
 * Checks the export writers one by one, without a backup, a tree or a run. Pages, CSV and plain
 * text are given their content through add calls and then written into a folder, while the vCard
 * writer turns one contact node into a complete card. Results are compared as exact bytes or text,
 * since encoding, byte order mark and line ends are part of what is checked. The writers treat an
 * existing file differently: CSV replaces it, a page goes to TXT.html instead, and creatFile
 * refuses.
 */
#include "ExportFixtures.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVCsvWriter.h"
#include "backup/SVHtmlWriter.h"
#include "backup/SVTextWriter.h"
#include "backup/SVVCardWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Builds one detail row of a contact. The kind selects the vCard property and the label its type
// or its item group.
SVContactNodeInfoPtr row(int kind, const QString &label, const QString &value)
{
    auto info = std::make_shared<SVContactNodeInfo>();
    info->setNNodeFlag(kind);
    info->setStrNodeName(label);
    info->setStrNodeValue(value);
    return info;
}

} // namespace

TEST(HtmlWriter, EscapesEveryMarkupCharacter)
{
    // An ampersand from the text is escaped once, and those that belong to the new references stay
    // as they are: "<" gives "&lt;" and not "&amp;lt;".
    EXPECT_EQ(htmlEscape(QStringLiteral("<script>alert(\"x\" & 'y')</script>")),
              QStringLiteral("&lt;script&gt;alert(&quot;x&quot; &amp; &#39;y&#39;)&lt;/script&gt;"));
    // Slashes stay, so the path keeps its parts. The apostrophe becomes %27 and so cannot end an
    // attribute in single quotes.
    EXPECT_EQ(htmlPath(QStringLiteral("/a b/c'<d>.jpg")), QStringLiteral("/a%20b/c%27%3Cd%3E.jpg"));
}

TEST(HtmlWriter, LineBreakerCutsEveryHundredUnits)
{
    const QString a99(99, QLatin1Char('a'));
    EXPECT_EQ(InsertEnterKey(a99), a99);
    const QString a100(100, QLatin1Char('a'));
    // Exactly 100 units already get a break, even with nothing after it; 99 get none.
    EXPECT_EQ(InsertEnterKey(a100), a100 + QStringLiteral("<br>"));
    const QString a250 = QString(100, QLatin1Char('x')) + QString(100, QLatin1Char('y')) + QString(50, QLatin1Char('z'));
    // Breaks fall after units 100 and 200; the remaining 50 are short of a full piece and end
    // without one.
    EXPECT_EQ(InsertEnterKey(a250), QString(100, QLatin1Char('x')) + QStringLiteral("<br>") + QString(100, QLatin1Char('y'))
                                        + QStringLiteral("<br>") + QString(50, QLatin1Char('z')));
    // Escapes per piece: no "<br>" inside a reference, no escape split.
    const QString amp = QString(99, QLatin1Char('a')) + QStringLiteral("&b");
    // The ampersand is unit 100, so the cut comes right after it. Units are counted before
    // escaping: the five characters of "&amp;" count as one.
    EXPECT_EQ(InsertEnterKey(amp), QString(99, QLatin1Char('a')) + QStringLiteral("&amp;<br>b"));
}

TEST(HtmlWriter, LineBreakerKeepsSurrogatePairsWhole)
{
    // This character takes two UTF-16 units. After 99 letters its halves are units 100 and 101, so
    // a cut at 100 would split it; the break moves back to 99 instead.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const QString text = QString(99, QLatin1Char('a')) + pair + QStringLiteral("tail");
    const QString broken = InsertEnterKey(text);
    EXPECT_EQ(broken, QString(99, QLatin1Char('a')) + QStringLiteral("<br>") + pair + QStringLiteral("tail"));
    // These bytes are U+FFFD in UTF-8, which half a surrogate pair turns into when it is encoded.
    EXPECT_FALSE(broken.toUtf8().contains("\xEF\xBF\xBD"));
}

TEST(HtmlWriter, PagesAreUtf16WithMarkBookmarksUtf8WithoutMark)
{
    QTemporaryDir dir;
    SVHtmlController page;
    page.initMessageHtmlHeader(QStringLiteral("T"), kKindNotes);
    page.addHtmlContent(QStringLiteral("<tr><td>\u00e9</td></tr>"));
    ASSERT_TRUE(page.writeHtmlInPath(dir.path(), kKindNotes));
    const QByteArray notes = readBytes(dir.path() + QStringLiteral("/Notes.html"));
    // FF FE is the mark of little-endian UTF-16.
    ASSERT_TRUE(notes.startsWith("\xFF\xFE"));
    // Only the header and one row were added: the closing table and html tags come from the
    // writing.
    EXPECT_EQ(readUtf16Page(dir.path() + QStringLiteral("/Notes.html")),
              QStringLiteral("<html><head><title>T</title></head><table style = \"word-break:break-all;word-wrap:break-word;\" "
                             "border = 0 cellspacing=1 cellpadding=0>\n<tr><td>\u00e9</td></tr></table></html>"));
    // TXT.html is the name a page has before it gets its final one, so none may remain after a
    // successful rename.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/TXT.html")));

    SVHtmlController bookmarks;
    bookmarks.initMessageHtmlHeader(QStringLiteral("B"), kKindSafariBookmark);
    ASSERT_TRUE(bookmarks.writeHtmlInPath(dir.path(), kKindSafariBookmark));
    const QByteArray file = readBytes(dir.path() + QStringLiteral("/Bookmark.html"));
    // The file starts with the doctype itself, so there is no mark in front of it.
    EXPECT_TRUE(file.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<HTML>\n"));
    EXPECT_TRUE(file.endsWith("<Title>B</Title>\n</HTML>"));
}

TEST(HtmlWriter, TakenPageNameLeavesTxtHtmlAndNeverReplaces)
{
    QTemporaryDir dir;
    QFile old(dir.path() + QStringLiteral("/Contacts.html"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    SVHtmlController page;
    page.initMessageHtmlHeader(QStringLiteral("T"), kKindContacts);
    // A taken name is no failure: the call still returns true and the page stays in TXT.html.
    ASSERT_TRUE(page.writeHtmlInPath(dir.path(), kKindContacts));
    EXPECT_EQ(readBytes(dir.path() + QStringLiteral("/Contacts.html")), QByteArray("old"));
    EXPECT_TRUE(readUtf16Page(dir.path() + QStringLiteral("/TXT.html")).startsWith(QStringLiteral("<html><head><title>T")));
    // A third page replaces the TXT.html of the second, and still not the taken page.
    SVHtmlController third;
    third.initMessageHtmlHeader(QStringLiteral("3"), kKindContacts);
    EXPECT_TRUE(third.writeHtmlInPath(dir.path(), kKindContacts));
    EXPECT_TRUE(readUtf16Page(dir.path() + QStringLiteral("/TXT.html")).startsWith(QStringLiteral("<html><head><title>3")));
    EXPECT_EQ(readBytes(dir.path() + QStringLiteral("/Contacts.html")), QByteArray("old"));
    // Contacts.html and TXT.html are the two. Hidden files are listed too, so that a leftover
    // temporary file would be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no temporary file left
}

TEST(HtmlWriter, ChatHeaderCarriesTheTitleTwiceEscaped)
{
    SVHtmlController page;
    page.initMessageHtmlHeader(QStringLiteral("A&B"), kKindMessages);
    const QString text = page.content();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>A&amp;B</title><style>body{")));
    // The header ends inside two open div elements, so the messages added next land in the content
    // block.
    EXPECT_TRUE(text.endsWith(QStringLiteral("</style></head><body><h1>A&amp;B</h1><div id='container'><div class='content'>")));
    EXPECT_TRUE(text.contains(QStringLiteral(".triangle-isosceles3:after{")));
}

TEST(CsvWriter, HeaderOnlyFileIsUtf16WithMark)
{
    QTemporaryDir dir;
    SVCSVController csv;
    // Nothing was added, and the file still gets its row of column names.
    ASSERT_TRUE(csv.writeCSVInPath(dir.path()));
    const QString header = QStringLiteral("First Name,Mobile Phone,iPhone Phone,Home Phone,Work Phone,Main Phone,Other Phone,"
                                          "Home Email,Work Email,Other Email,Home URL,Company,Department,Job Title,Street,Note\n");
    QByteArray expected("\xFF\xFE", 2);
    // utf16() gives the units in the machine's byte order, which matches the mark on a
    // little-endian machine. size() counts units, hence two bytes for each.
    expected += QByteArray(reinterpret_cast<const char *>(header.utf16()), header.size() * 2);
    EXPECT_EQ(readBytes(dir.path() + QStringLiteral("/Contacts.csv")), expected);
    // 15 commas separate 16 columns.
    EXPECT_EQ(header.count(QLatin1Char(',')), 15);
}

TEST(CsvWriter, ExistingFileIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Contacts.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than the new content, so writing over it without truncating would leave a tail of
    // this letter.
    old.write(QByteArray(100000, 'o'));
    old.close();
    SVCSVController csv;
    csv.addCSVContent(QStringLiteral("Ann,1\n"));
    ASSERT_TRUE(csv.writeCSVInPath(dir.path()));
    const QByteArray written = readBytes(path);
    EXPECT_TRUE(written.startsWith("\xFF\xFE"));
    // In UTF-16 a zero byte follows each ASCII letter, so two such bytes in a row can only come
    // from the old file.
    EXPECT_FALSE(written.contains("oo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Contacts.csv")});
}

TEST(TextWriter, RecordsSeparatedByBlankLinesRenamedByKind)
{
    QTemporaryDir dir;
    SVRtfController text;
    text.addRtfContent(QStringLiteral("one"));
    text.addRtfContent(QStringLiteral("tw\u00f6"));
    ASSERT_TRUE(text.writeRtfInPath(dir.path(), kKindNotes));
    // The blank line follows each record, the last one included. The kind gives the file name, and
    // the text is UTF-8 without a mark.
    EXPECT_EQ(readBytes(dir.path() + QStringLiteral("/Notes.txt")), QStringLiteral("one\n\ntw\u00f6\n\n").toUtf8());
}

TEST(VCardWriter, NineLinesForTheSimpleContact)
{
    SVContactNode contact;
    contact.setStrName(QStringLiteral("Ann Lee"));
    contact.setStrCompany(QStringLiteral("Acme"));
    // The line break turns into a space in the card, as a raw one would end the NOTE line early.
    contact.setNote(QStringLiteral("line one\nline two"));
    contact.addFileInfoChildren(row(kContactInfoEmail, QStringLiteral("_$!<Home>!$_"), QStringLiteral("ann@example.org")));
    contact.addFileInfoChildren(row(kContactInfoPhone, QStringLiteral("Mobile"), QStringLiteral("+1 555 0100")));
    SVVcfController writer;
    // N and FN both carry the whole name; it is not split into family and given name.
    EXPECT_EQ(writer.cardText(contact), QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ann Lee\r\nFN:Ann Lee\r\nORG:Acme\r\n"
                                                       "NOTE:line one line two\r\n"
                                                       "EMAIL;type=INTERNET;type=HOME;type=pref:ann@example.org\r\n"
                                                       "TEL;type=CELL;type=VOICE;type=pref:+1 555 0100\r\nEND:VCARD\r\n"));
}

TEST(VCardWriter, ItemGroupsCountAcrossRowKindsAndLabelForms)
{
    SVContactNode contact;
    contact.setStrName(QStringLiteral("B"));
    // "school" is no known type, so the row gets an item group with the label on a second line.
    // The group number runs on over all row kinds.
    contact.addFileInfoChildren(row(kContactInfoEmail, QStringLiteral("school"), QStringLiteral("b@school")));
    contact.addFileInfoChildren(row(kContactInfoEmail, QStringLiteral("_$!<Other>!$_"), QStringLiteral("b@other")));
    // A separator writes no line and uses up no number: the groups before and after it are item2
    // and item3.
    contact.addFileInfoChildren(row(kContactInfoSeparator, QString(), QString()));
    // The line break in the address becomes a semicolon, which puts street and town into separate
    // ADR fields.
    contact.addFileInfoChildren(row(kContactInfoAddress, QStringLiteral("Work"), QStringLiteral("1 Main St\nSpringfield")));
    // "HomePage" gets a group and its label in the marked form, while "home" on the next row
    // becomes a plain type without a group.
    contact.addFileInfoChildren(row(kContactInfoWebPage, QStringLiteral("HomePage"), QStringLiteral("http://b.example")));
    contact.addFileInfoChildren(row(kContactInfoWebPage, QStringLiteral("home"), QStringLiteral("http://home.example")));
    // "HOME FAX" and "Home" become types and need no group; "car" does not and takes item5.
    contact.addFileInfoChildren(row(kContactInfoPhone, QStringLiteral("HOME FAX"), QStringLiteral("1")));
    contact.addFileInfoChildren(row(kContactInfoPhone, QStringLiteral("Home"), QStringLiteral("2")));
    contact.addFileInfoChildren(row(kContactInfoPhone, QStringLiteral("car"), QStringLiteral("3")));
    contact.addFileInfoChildren(row(kContactInfoInstantMessage, QStringLiteral("chat"), QStringLiteral("bee (Jabber)")));
    contact.addFileInfoChildren(row(kContactInfoInstantMessage, QStringLiteral("work"), QStringLiteral("(X)")));
    // CR LF counts as one line break and leaves a single space, "C D".
    contact.addFileInfoChildren(row(kContactInfoList34, QStringLiteral("spouse"), QStringLiteral("C\r\nD")));
    SVVcfController writer;
    const QString text = writer.cardText(contact);
    // Company and note are not set, yet their lines are written with nothing after the colon.
    EXPECT_EQ(text, QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:B\r\nFN:B\r\nORG:\r\nNOTE:\r\n"
                                   "item1.EMAIL;type=INTERNET:b@school\r\nitem1.X-ABLabel:school\r\n"
                                   "item2.EMAIL;type=INTERNET:b@other\r\nitem2.X-ABLabel:_$!<Other>!$_\r\n"
                                   "item3.ADR;type=WORK;type=pref:;;1 Main St;Springfield\r\nitem3.X-ABADR:us\r\n"
                                   "item4.URL;type=pref:http://b.example\r\nitem4.X-ABLabel:_$!<HomePage>!$_\r\n"
                                   "URL;type=HOME:http://home.example\r\n"
                                   "TEL;type=HOME;type=FAX:1\r\nTEL;type=HOME;type=VOICE:2\r\n"
                                   "item5.TEL:3\r\nitem5.X-ABLabel:car\r\n"
                                   "item6.IMPP;X-SERVICE-TYPE=(Jabber:xmpp:bee\r\nitem6.X-ABLabel:chat\r\n"
                                   "X-AIM;type=WORK:\r\nIMPP;X-SERVICE-TYPE=AIM;type=WORK::(X\r\n"
                                   "item7.TEL:C D\r\nitem7.X-ABLabel:spouse\r\nEND:VCARD\r\n"));
    // Every line ends in CR LF and holds no other line break; nothing is folded.
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) << line.toStdString();
    // The next contact starts again at item 1.
    SVContactNode next;
    // The same writer is used again, so a group counter kept from the card before would show here
    // as item8.
    next.addFileInfoChildren(row(kContactInfoPhone, QStringLiteral("x"), QStringLiteral("9")));
    EXPECT_TRUE(writer.cardText(next).contains(QStringLiteral("item1.TEL:9\r\n")));
}

TEST(VCardWriter, PhotoIsPngBase64OnOneLine)
{
    // Lengths 1, 2 and 3 cover the three ways a base64 group can end, 4 starts a second group, and
    // 1000 bytes give 4 * 334 = 1336 characters, which must still stand on one line.
    for (const int size : {1, 2, 3, 4, 1000}) {
        QByteArray photo(size, '\0');
        // Random bytes are no real picture: the writer encodes the image data as it is, without
        // looking into it.
        for (char &c : photo)
            c = char(QRandomGenerator::global()->bounded(256));
        SVContactNode contact;
        contact.setImageData(photo);
        SVVcfController writer;
        const QString text = writer.cardText(contact);
        const QString expected = QStringLiteral("PHOTO;ENCODING=b;TYPE=PNG:") + QString::fromLatin1(photo.toBase64()) + QStringLiteral("\r\n");
        EXPECT_TRUE(text.contains(expected)) << size;
        EXPECT_EQ(QString::fromLatin1(photo.toBase64()).size(), 4 * ((size + 2) / 3));
    }
    char out[8] = {};
    const unsigned char one[] = {0xFF};
    // 0xFF splits into the six-bit values 63 and 48, which are "/" and "w"; two "=" fill the group
    // of four. The result is the number of characters written.
    EXPECT_EQ(SVVcfController::baseEncode(one, 1, out, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", true), 4);
    EXPECT_EQ(QByteArray(out, 4), QByteArray("/w=="));
    // Without padding only the two characters that carry data are counted.
    EXPECT_EQ(SVVcfController::baseEncode(one, 1, out, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", false), 2);
    // No input gives no output, not even padding.
    EXPECT_EQ(SVVcfController::baseEncode(one, 0, out, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", true), 0);
    SVContactNode none;
    SVVcfController writer;
    // A contact without image data gets no PHOTO line at all, unlike company and note.
    EXPECT_FALSE(writer.cardText(none).contains(QStringLiteral("PHOTO")));
}

TEST(VCardWriter, WritesUtf8NeverOverAnExistingFile)
{
    QTemporaryDir dir;
    SVContactNode contact;
    contact.setStrName(QStringLiteral("Zo\u00eb"));
    SVVcfController writer;
    const QString path = dir.path() + QStringLiteral("/Zoe.vcf");
    ASSERT_TRUE(writer.creatFile(contact, path));
    EXPECT_TRUE(readBytes(path).contains(QStringLiteral("N:Zo\u00eb\r\n").toUtf8()));
    contact.setStrName(QStringLiteral("Other"));
    // The path is taken by the first card, so the call reports false instead of replacing it.
    EXPECT_FALSE(writer.creatFile(contact, path));
    // The second card holds no "Zo", so finding it shows that the first file is still there.
    EXPECT_TRUE(readBytes(path).contains("Zo"));
}
