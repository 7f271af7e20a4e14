// A media record (camera roll, photo stream, message attachment, voice memo, voicemail).
#pragma once

#include "backup/SVNodeField.h"
#include "backup/SVRecordNode.h"

#include <QString>
#include <cstdint>

class SVIphoneTreeNode;

class SVFilmNode : public SVRecordNode
{
    SV_FIELD(SVIphoneTreeNode *, pParentNode, setPParentNode, nullptr)  // not owned
    SV_FIELD(QString, filmName, setFilmName)
    SV_FIELD(QString, filmPath, setFilmPath)
    SV_FIELD(int, filmType, setFilmType, -1)   // photos: kind number 6 or 7; others: record code
    SV_FIELD(uint8_t, isSelect, setIsSelect, 0)
    SV_FIELD(int64_t, size, setSize, 0)
    SV_FIELD(uint8_t, bMarked, setBMarked, 0)
};

using SVFilmNodePtr = std::shared_ptr<SVFilmNode>;
