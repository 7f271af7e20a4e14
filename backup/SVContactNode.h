// A contact record.
#pragma once

#include "backup/SVBaseNode.h"
#include "backup/SVContactNodeInfo.h"

#include <QByteArray>
#include <QString>

// The phone, e-mail and home page each hold one value picked from the labelled rows; the row it
// came from stays in fileInfoChildren as well.
class SVContactNode : public SVBaseNode
{
    SV_FIELD(QString, strName, setStrName)
    SV_FIELD(QString, strCompany, setStrCompany)
    SV_FIELD(QString, jobTitle, setJobTitle)
    SV_FIELD(QString, department, setDepartment)
    SV_FIELD(QString, note, setNote)
    SV_FIELD(QString, birthday, setBirthday)
    SV_FIELD(QByteArray, imageData, setImageData)    // 70 x 70 PNG, or null
    SV_FIELD(QString, strRightString, setStrRightString)
    SV_FIELD(QString, strPhone, setStrPhone)
    SV_FIELD(QString, strEmail, setStrEmail)
    SV_FIELD(QString, strHomePage, setStrHomePage)
    SV_FIELD(QString, strPreName, setStrPreName)
    SV_FIELD(QString, strSuffixName, setStrSuffixName)

public:
    // Gives the list itself, so edits through it change the node directly.
    SVContactNodeInfoList &fileInfoChildren() { return fileInfoChildren_; }
    const SVContactNodeInfoList &fileInfoChildren() const { return fileInfoChildren_; }
    void setFileInfoChildren(const SVContactNodeInfoList &rows);
    void addFileInfoChildren(const SVContactNodeInfoPtr &row);

private:
    // Rows in the order they were added, separators included. Copying the list copies pointers, so
    // both lists then share the rows.
    SVContactNodeInfoList fileInfoChildren_;
};

using SVContactNodePtr = std::shared_ptr<SVContactNode>;
