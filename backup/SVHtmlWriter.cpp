#include "backup/SVHtmlWriter.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVExportFile.h"

#include <QUrl>

const char *const ConstHtmlStyleLeftTop =
    "style=\"BORDER-top:rgb(0,0,0) 1px groove; BORDER-bottom:rgb(0,0,0) 1px groove; BORDER-left: rgb(0,0,0) 1px groove; BORDER-right: rgb(0,0,0) 1px groove\"";
const char *const ConstHtmlStyleRightTop =
    "style=\"BORDER-top:rgb(0,0,0) 1px groove; BORDER-bottom:rgb(0,0,0) 1px groove; BORDER-right: rgb(0,0,0) 1px groove\"";
const char *const ConstHtmlStyleLeftBottom =
    "style=\"BORDER-left: rgb(0,0,0) 1px groove; BORDER-bottom:rgb(0,0,0) 1px groove; BORDER-right: rgb(0,0,0) 1px groove\"";
const char *const ConstHtmlStyleRightBottom =
    "style=\"BORDER-bottom:rgb(0,0,0) 1px groove; BORDER-right: rgb(0,0,0) 1px groove\"";
const char *const ConstHtmlStyleRightBottom_contant =
    "style=\"font-weight:lighter;font-style:normal; BORDER-bottom:rgb(0,0,0) 1px groove; BORDER-right: rgb(0,0,0) 1px groove\"";

namespace {

const char *const kChatStyle =
    "body{padding:0;margin:0;font:1em/1.4 Helvetica, Cambria, Georgia, sans-serif;color:#333;font-size:12px;background:#fff;}"
    ".date{text-align:center;}"
    "#container{width:500px;padding:0 0 50px;margin:0 auto;}"
    "h1{font-size:18px;text-align:center;font-weight:bold;}"
    "h3{font-size:14px;font-weight:bold;font-style:normal;text-align:left;color:#272727;}"
    ".triangle-isosceles{background:#f3f3f3;word-break:break-all;width:200px;position:relative;padding:10px;margin:1em 0 3em;"
    "background:-webkit-gradient(linear, 0 0, 0 100%, from(#f3f3f3), to(#dedede));"
    "background:-moz-linear-gradient(#f3f3f3, #dedede);background:-o-linear-gradient(#f3f3f3, #dedede);"
    "background:linear-gradient(#f3f3f3, #dedede);"
    "-webkit-border-radius:10px;-moz-border-radius:10px;border-radius:10px;}"
    ".triangle-isosceles:after{content:\"\";position:absolute;bottom:-15px;left:30px;border-width:15px 15px 0;"
    "border-style:solid;border-color:#dedede transparent;display:block;width:0;}"
    ".content{width:400px;position:relative;z-index:1;}"
    ".triangle-isosceles2{background:#addc53;word-break:break-all;width:200px;left:170px;position:relative;padding:10px;margin:1em 0 3em;"
    "background:-webkit-gradient(linear, 0 0, 0 100%, from(#addc53), to(#8eca35));"
    "background:-moz-linear-gradient(#addc53, #8eca35);background:-o-linear-gradient(#addc53, #8eca35);"
    "background:linear-gradient(#addc53, #8eca35);"
    "-webkit-border-radius:10px;-moz-border-radius:10px;border-radius:10px;}"
    ".triangle-isosceles2:after{content:\"\";position:absolute;bottom:-15px;right:30px;border-width:15px 15px 0;"
    "border-style:solid;border-color:#8eca35 transparent;display:block;width:0;}"
    ".triangle-isosceles3{background:#a0cff8;word-break:break-all;width:200px;left:170px;position:relative;padding:10px;margin:1em 0 3em;"
    "background:-webkit-gradient(linear, 0 0, 0 100%, from(#a0cff8), to(#87bfef));"
    "background:-moz-linear-gradient(#a0cff8, #87bfef);background:-o-linear-gradient(#a0cff8, #87bfef);"
    "background:linear-gradient(#a0cff8, #87bfef);"
    "-webkit-border-radius:10px;-moz-border-radius:10px;border-radius:10px;}"
    ".triangle-isosceles3:after{content:\"\";position:absolute;bottom:-15px;right:30px;border-width:15px 15px 0;"
    "border-style:solid;border-color:#87bfef transparent;display:block;width:0;}"
    "hr{height:1px;border:0;border-bottom:1px dotted #cccccc;margin:0;}"
    ".imgdic{left:170px;position:relative;}";

} // namespace

QString htmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString htmlPath(const QString &path)
{
    return htmlEscape(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")));
}

QString InsertEnterKey(const QString &text)
{
    constexpr qsizetype kPiece = 100;
    if (text.size() < kPiece)
        return htmlEscape(text);
    QString out;
    qsizetype start = 0;
    while (text.size() - start >= kPiece) {
        qsizetype length = kPiece;
        if (text.at(start + length - 1).isHighSurrogate() && start + length < text.size()
            && text.at(start + length).isLowSurrogate())
            --length;
        out += htmlEscape(text.mid(start, length));
        out += QLatin1String("<br>");
        start += length;
    }
    out += htmlEscape(text.mid(start));
    return out;
}

void SVHtmlController::initMessageHtmlHeader(const QString &title, int kind)
{
    const QString t = htmlEscape(title);
    switch (kind) {
    case kKindMessages:
        strHtmlContent = QStringLiteral("<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>%1</title><style>")
                             .arg(t)
            + QLatin1String(kChatStyle)
            + QStringLiteral("</style></head><body><h1>%1</h1><div id='container'><div class='content'>").arg(t);
        break;
    case kKindContacts:
        strHtmlContent += QStringLiteral("<html><head><title>%1</title></head><p><font size=18>%1</p><table style = "
                                         "\"word-break:break-all;word-wrap:break-word;\" border = 0 cellspacing=1 cellpadding=0>\n")
                              .arg(t);
        break;
    case kKindSafariBookmark:
        strHtmlContent += QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<HTML>\n<META HTTP-EQUIV=\"Content-Type\" "
                                         "CONTENT=\"text/html; charset=UTF-8\">\n<Title>%1</Title>")
                              .arg(t);
        break;
    default:
        strHtmlContent += QStringLiteral("<html><head><title>%1</title></head><table style = "
                                         "\"word-break:break-all;word-wrap:break-word;\" border = 0 cellspacing=1 cellpadding=0>\n")
                              .arg(t);
    }
}

QString SVHtmlController::fileNameOfKind(int kind)
{
    switch (kind) {
    case kKindContacts: return QStringLiteral("Contacts.html");
    case kKindMessages: return QStringLiteral("Messages.html");
    case kKindCallHistory: return QStringLiteral("Call History.html");
    case kKindCalendar: return QStringLiteral("Calendar.html");
    case kKindNotes: return QStringLiteral("Notes.html");
    case kKindReminders: return QStringLiteral("Reminders.html");
    case kKindSafariBookmark: return QStringLiteral("Bookmark.html");
    default: return QStringLiteral("TXT.html");
    }
}

bool SVHtmlController::writeHtmlInPath(const QString &folder, int kind)
{
    if (kind == kKindMessages)
        strHtmlContent += QLatin1String("</div></div></body></html>");
    else if (kind == kKindSafariBookmark)
        strHtmlContent += QLatin1String("\n</HTML>");
    else
        strHtmlContent += QLatin1String("</table></html>");
    const QByteArray bytes = kind == kKindSafariBookmark ? strHtmlContent.toUtf8() : utf16LeWithBom(strHtmlContent);
    const QString temp = folder + QStringLiteral("/TXT.html");
    if (!replaceFile(temp, bytes))
        return false;
    moveNoReplace(temp, folder + QLatin1Char('/') + fileNameOfKind(kind));
    return true;
}
