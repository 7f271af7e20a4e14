// The text of one exported page, collected in memory and written once at the end of an
// export; also the page pieces the exporters share.
#pragma once

#include <QString>

extern const char *const ConstHtmlStyleLeftTop;
extern const char *const ConstHtmlStyleRightTop;
extern const char *const ConstHtmlStyleLeftBottom;
extern const char *const ConstHtmlStyleRightBottom;
extern const char *const ConstHtmlStyleRightBottom_contant;

// Record text made safe for a page: & < > " ' as character references.
QString htmlEscape(const QString &text);
// A file path for src attributes: percent-encoded, then escaped.
QString htmlPath(const QString &path);
// The escaped text cut into pieces of 100 UTF-16 units, each full piece followed by "<br>";
// a piece never ends between the two halves of a surrogate pair. Texts under 100 units are
// only escaped.
QString InsertEnterKey(const QString &text);

class SVHtmlController
{
public:
    // Starts the page of the kind (6 chat, 5 contacts, 14 bookmarks, other tables).
    void initMessageHtmlHeader(const QString &title, int kind);
    void addHtmlContent(const QString &text) { strHtmlContent += text; }
    // Appends the ender, writes folder/TXT.html (bookmarks UTF-8, other pages UTF-16LE with
    // byte-order mark) and renames it to the kind's name unless that name is taken. False when
    // nothing could be written.
    bool writeHtmlInPath(const QString &folder, int kind);

    const QString &content() const { return strHtmlContent; }
    // The kind's page file name ("TXT.html" for kinds without one).
    static QString fileNameOfKind(int kind);

private:
    QString strHtmlContent;
};
