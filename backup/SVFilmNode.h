// A media record (camera roll, photo stream, message attachment, voice memo, voicemail).
#pragma once

#include "backup/SVNodeField.h"
#include "backup/SVRecordNode.h"
#include "ui/SVThumbItem.h"

#include <QString>
#include <cstdint>

class SVIphoneTreeNode;

// As a thumbnail item its content is the backup file at filmPath.
class SVFilmNode : public SVRecordNode, public SVThumbItem
{
    SV_FIELD(SVIphoneTreeNode *, pParentNode, setPParentNode, nullptr)  // not owned
    SV_FIELD(QString, filmName, setFilmName)
    SV_FIELD(QString, filmPath, setFilmPath)
    SV_FIELD(int, filmType, setFilmType, -1)   // photos: kind number 6 or 7; others: record code
    SV_FIELD(uint8_t, isSelect, setIsSelect, 0)
    SV_FIELD(int64_t, size, setSize, 0)
    SV_FIELD(uint8_t, bMarked, setBMarked, 0)

public:
    QString thumbName() const override { return filmName(); }
    QString thumbSuffix() const override;
    int thumbKind() const override;
    qint64 thumbSize() const override { return size(); }
    int thumbCheckState() const override { return isSelect(); }
    bool thumbMarked() const override { return bMarked() != 0; }
    void setThumbMarked(bool marked) override { setBMarked(marked ? 1 : 0); }
    bool thumbScanOver() const override;
    QString thumbPath() const override { return filmPath(); }
};

using SVFilmNodePtr = std::shared_ptr<SVFilmNode>;
