// One labelled attribute row of a contact, or a separator row between two lists.
#pragma once

#include "backup/SVNodeField.h"

#include <QString>
#include <memory>
#include <vector>

// Row kinds of SVContactNodeInfo::nNodeFlag; 6 and 7 are unused.
enum EnumContactInfoType : int {
    kContactInfoSeparator = 1,
    kContactInfoEmail = 2,           // list 29
    kContactInfoAddress = 3,         // list 57
    kContactInfoPhone = 4,           // list 7
    kContactInfoWebPage = 5,         // list 30
    kContactInfoInstantMessage = 8,  // list 37
    kContactInfoList35 = 9,
    kContactInfoList36 = 10,
    kContactInfoList34 = 11,
};

class SVContactNodeInfo
{
    SV_FIELD(int, nNodeFlag, setNNodeFlag, 0)
    SV_FIELD(QString, strNodeName, setStrNodeName)
    SV_FIELD(QString, strNodeValue, setStrNodeValue)
};

using SVContactNodeInfoPtr = std::shared_ptr<SVContactNodeInfo>;
using SVContactNodeInfoList = std::vector<SVContactNodeInfoPtr>;
