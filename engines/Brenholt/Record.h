// One record found in a backup, served to the application through IfileInfo. Values are kept
// in UTF-8; the wide forms the application asks for are made on request and kept with the
// record, so every pointer handed out stays valid until the scan's memory is released.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "iPhoneHeaderFile/iPhoneLibInterface.h"

namespace brenholt {

struct MessagePart {
    std::string fileName;
    std::string contentType;
    std::string attachPic;   // absolute path inside the backup, or empty
    int32_t partId = 0;
    int32_t id = 0;
    std::vector<unsigned char> content;
    bool hasContent = false;
};

class Record final : public IfileInfo {
public:
    explicit Record(int type) : type_(type) {}

    void setText(int id, std::string utf8);
    // Served as 8-bit text in the buffer's bytes.
    void setNarrowText(int id, std::string utf8);
    void setNumber(int id, uint64_t value);
    void setLongText(int id, std::string utf8);
    void addListRow(int id, std::string label, std::string value);
    void addPart(MessagePart part);
    void setBinary(int id, std::vector<unsigned char> bytes);

    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetRecordType() override { return type_; }
    int GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number) override;
    int GetContactList(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;
    int GetPiecesList(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;
    int GetBinaryData(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;
    int GetLongText(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) override;

private:
    enum class Kind : uint8_t { Text, Narrow, Number, LongText, Binary };
    struct Value {
        int id;
        Kind kind;
        std::string text;
        uint64_t number = 0;
    };
    struct Row {
        int id;
        std::string label;
        std::string value;
    };
    struct ServedText {
        SWideTextData head;
        std::wstring chars;
    };

    const Value *value(int id, Kind kind) const;

    int type_;
    std::vector<Value> values_;
    std::vector<Row> rows_;
    std::vector<MessagePart> parts_;

    std::vector<std::pair<int, std::vector<std::unique_ptr<SContactNumberData>>>> servedRows_;
    std::vector<std::unique_ptr<SMSmeg_piecesData>> servedParts_;
    std::vector<std::unique_ptr<SBinaryData>> servedContents_;
    std::vector<std::pair<int, std::unique_ptr<ServedText>>> servedTexts_;
    std::unique_ptr<SBinaryData> servedBinary_;
};

}  // namespace brenholt
