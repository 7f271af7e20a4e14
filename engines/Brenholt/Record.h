// One record found in a backup, served to the application through IfileInfo. Its values sit in
// the scan's arena in the compact form of RecordFields.h; the wide forms the application asks
// for are made on request and kept with the record. What was handed out during the record's
// callback stays valid until the callback returns (the application copies it while it files the
// record); what is asked for later stays valid until the scan's memory is released.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RecordFields.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"

namespace brenholt {

class Record final : public IfileInfo {
public:
    // values: a length (as appendVarint writes it) followed by that many bytes of fields; they
    // must outlive the record. idsPresent: as RecordBuilder::idsPresent gives it.
    Record(int type, const unsigned char *values, uint64_t idsPresent)
        : values_(values), idsPresent_(idsPresent), type_(type)
    {
    }

    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetRecordType() override { return type_; }
    int GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number) override;
    int GetContactList(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;
    int GetPiecesList(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;
    int GetBinaryData(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;
    int GetLongText(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;

    // Drops the wide forms made so far: a scan of millions of records would otherwise keep a
    // second, wide copy of every text the application read.
    void forgetServed() { served_.reset(); }

private:
    struct ServedText {
        SWideTextData head;
        std::wstring chars;
    };
    // What was handed out, made on the first request for it.
    struct Served {
        std::vector<std::pair<int, std::vector<std::unique_ptr<SContactNumberData>>>> rows;
        bool partsMade = false;
        std::vector<std::unique_ptr<SMSmeg_piecesData>> parts;
        std::vector<std::unique_ptr<SBinaryData>> contents;
        std::vector<std::pair<int, std::unique_ptr<ServedText>>> texts;
        std::vector<std::pair<int, std::unique_ptr<SBinaryData>>> binaries;
    };

    std::string_view fieldBytes() const;
    FieldCursor fields() const { return FieldCursor(fieldBytes()); }
    bool find(int id, FieldKind kind, Field &field);
    Served &served();

    const unsigned char *values_;
    // Asking for what a record lacks is common (an unnamed sender, no subject): answered
    // without a walk.
    uint64_t idsPresent_;
    int type_;
    // Where the last value found ends: readers ask mostly in the order the values were written.
    uint32_t findFrom_ = 0;
    std::unique_ptr<Served> served_;
};

}  // namespace brenholt
