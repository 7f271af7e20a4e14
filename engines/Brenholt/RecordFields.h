// The compact form of a record's values: one byte string per record, each value written as
// its attribute id, its kind and its length (variable-length numbers) followed by its bytes.
// Texts stay UTF-8 as the store gave them; wide forms are made only when asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brenholt {

enum class FieldKind : uint8_t { Text, Narrow, Number, LongText, Binary, ListRow, Part };

struct MessagePart {
    std::string fileName;
    std::string contentType;
    std::string attachPic;   // absolute path inside the backup, or empty
    int32_t partId = 0;
    int32_t id = 0;
    std::string content;
    bool hasContent = false;
};

// A part as stored: its texts and bytes point into the record's values.
struct PartView {
    std::string_view fileName;
    std::string_view contentType;
    std::string_view attachPic;
    std::string_view content;
    int32_t partId = 0;
    int32_t id = 0;
    bool hasContent = false;
};

// Collects the values of one record while a reader makes it.
class RecordBuilder {
public:
    explicit RecordBuilder(int type);

    int type() const { return type_; }
    const std::string &bytes() const { return bytes_; }
    // Bit n set: a value of id n was added (ids from 0 to 63; others set no bit).
    uint64_t idsPresent() const { return idsPresent_; }

    void setText(int id, std::string_view utf8);
    // Served as 8-bit text in the buffer's bytes.
    void setNarrowText(int id, std::string_view utf8);
    void setNumber(int id, uint64_t value);
    void setLongText(int id, std::string_view utf8);
    void setBinary(int id, std::string_view bytes);
    void addListRow(int id, std::string_view label, std::string_view value);
    void addPart(const MessagePart &part);

private:
    void add(int id, FieldKind kind, std::string_view payload);

    int type_;
    uint64_t idsPresent_ = 0;
    std::string bytes_;
    std::string scratch_;
};

struct Field {
    int id = 0;
    FieldKind kind = FieldKind::Text;
    std::string_view payload;
};

// Walks the values written by RecordBuilder, in the order they were added.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view bytes) : rest_(bytes) {}
    bool next(Field &field);
    size_t remaining() const { return rest_.size(); }

private:
    std::string_view rest_;
};

void appendVarint(std::string &out, uint64_t value);
// Reads a number written by appendVarint from the front of in; 0 when it is cut short.
uint64_t takeVarint(std::string_view &in);

uint64_t numberOf(const Field &field);
// (label, value) of a ListRow field.
std::pair<std::string_view, std::string_view> listRowOf(const Field &field);
PartView partOf(const Field &field);

}  // namespace brenholt
