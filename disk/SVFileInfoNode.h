#pragma once

#include <QString>

// One selectable file type of the scan-options window.
class SVFileInfoNode
{
public:
    int isSelect() const { return isSelect_; }
    void setIsSelect(int select) { isSelect_ = select; }
    // The FileType.plist suffix entry: "JPG", or a pair such as "HTM/HTML".
    QString fileSuffix() const { return fileSuffix_; }
    void setFileSuffix(const QString &suffix) { fileSuffix_ = suffix; }

private:
    int isSelect_ = 0;
    QString fileSuffix_;
};
