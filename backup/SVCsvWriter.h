// The contacts CSV file, collected in memory and written once.
#pragma once

#include <QString>

class SVCSVController
{
public:
    SVCSVController();
    void addCSVContent(const QString &text) { strCSVContent += text; }
    // folder/Contacts.csv in UTF-16LE with byte-order mark, never over an existing file.
    bool writeCSVInPath(const QString &folder) const;
    const QString &content() const { return strCSVContent; }

private:
    QString strCSVContent;
};
