#pragma once

#include <QByteArray>
#include <QString>

// The plain text of the documents the list preview draws as a page: RTF by its own small
// reader, DOCX from the archive's main part, XML property lists as they stand. Any thread.
namespace SVDocumentText {

// Text in bytes with a byte-order mark (UTF-8, UTF-16 LE/BE, UTF-32) decoded by it; else
// UTF-8 when valid; else 8-bit Latin-1. Empty for empty bytes.
QString decodeText(const QByteArray &bytes);

QString rtfText(const QByteArray &rtf);
QString docxText(const QByteArray &docx);

// By lower-case suffix (doc, docx, rtf, plist); empty when none can be read.
QString documentText(const QByteArray &bytes, const QString &suffix);
}
