/*
 * Streams a fixed HTML head, one linked figure per name in list order, and a closing tail into a
 * single page, reporting the outcome as a bool.
 */
#include "GalleryIndex.h"

#include <QFile>
#include <QTextStream>

bool writeGalleryIndex(const QString &folder, const QStringList &names)
{
    QFile file(folder + QStringLiteral("/index.html"));
    // Opening creates the file but not its folder, which the GalleryRun constructor has made by
    // then.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Salvane gallery</title>\n"
           "<style>body{font-family:sans-serif;margin:16px}"
           ".grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(460px,1fr));gap:16px}"
           "figure{margin:0}img{width:100%;border:1px solid #ccc}figcaption{font-size:13px;padding:4px 0}"
           "</style></head><body>\n<h1>Salvane gallery</h1>\n<div class=\"grid\">\n";
    // An empty list still yields a complete page with an empty grid.
    for (const QString &name : names) {
        // Quotes are escaped too, so a"b becomes a&quot;b and cannot end the attributes below.
        const QString escaped = name.toHtmlEscaped();
        out << "<figure><a href=\"" << escaped << ".png\"><img src=\"" << escaped << ".png\" alt=\"" << escaped
            << "\"></a><figcaption>" << escaped << "</figcaption></figure>\n";
    }
    out << "</div>\n</body></html>\n";
    return out.status() == QTextStream::Ok;
}
