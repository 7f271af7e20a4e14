// A plain-text export file (save type 0), collected in memory and written once.
#pragma once

#include <QString>

class SVRtfController
{
public:
    SVRtfController() { setRtfHeader(); }
    void setRtfHeader() { strRtfContent.clear(); }
    // The record's text and a blank line.
    void addRtfContent(const QString &text) { strRtfContent += text + QStringLiteral("\n\n"); }
    void setRtfEnder() {}
    // folder/TXT.txt in UTF-8, renamed to the kind's name unless that name is taken.
    bool writeRtfInPath(const QString &folder, int kind);
    const QString &content() const { return strRtfContent; }
    static QString fileNameOfKind(int kind);

private:
    QString strRtfContent;
};
