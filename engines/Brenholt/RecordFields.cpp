/*
 * Packs a record's values into one byte string and reads them back without copying. RecordBuilder
 * sends its setters through add; FieldCursor splits the string into fields again, and numberOf,
 * listRowOf and partOf decode a payload by its kind. Writer and reader must agree on the layout,
 * so a change to one needs the same change in the other. Views handed out live only as long as the
 * bytes beneath them.
 */
#include "RecordFields.h"

#include "iPhoneHeaderFile/BackupCodes.h"

namespace brenholt {

namespace {

void appendPiece(std::string &out, std::string_view piece)
{
    appendVarint(out, piece.size());
    out.append(piece);
}

// substr cuts a length that runs past the end, and only the bytes actually taken are removed, so a
// truncated field yields a short piece instead of a read beyond the end.
std::string_view takePiece(std::string_view &in)
{
    const uint64_t size = takeVarint(in);
    const std::string_view piece = in.substr(0, size);
    in.remove_prefix(piece.size());
    return piece;
}

}  // namespace

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void appendVarint(std::string &out, uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(char(0x80 | (value & 0x7F)));
        value >>= 7;
    }
    out.push_back(char(value));
}

uint64_t takeVarint(std::string_view &in)
{
    uint64_t value = 0;
    // Shifts run from 0 to 63 in sevens, so at most ten bytes are taken, enough for 64 bits.
    for (int shift = 0; !in.empty() && shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        value |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
    return 0;
}

RecordBuilder::RecordBuilder(int type) : type_(type) { bytes_.reserve(256); }

void RecordBuilder::add(int id, FieldKind kind, std::string_view payload)
{
    if (id >= 0 && id < 64)
        idsPresent_ |= uint64_t(1) << id;
    // A negative id widens to ten bytes, and the cast to int in FieldCursor::next brings it back.
    appendVarint(bytes_, uint64_t(id));
    bytes_.push_back(char(kind));
    appendPiece(bytes_, payload);
}

void RecordBuilder::setText(int id, std::string_view utf8) { add(id, FieldKind::Text, utf8); }

void RecordBuilder::setNarrowText(int id, std::string_view utf8) { add(id, FieldKind::Narrow, utf8); }

void RecordBuilder::setLongText(int id, std::string_view utf8) { add(id, FieldKind::LongText, utf8); }

void RecordBuilder::setBinary(int id, std::string_view bytes) { add(id, FieldKind::Binary, bytes); }

void RecordBuilder::setNumber(int id, uint64_t value)
{
    scratch_.clear();
    appendVarint(scratch_, value);
    add(id, FieldKind::Number, scratch_);
}

void RecordBuilder::addListRow(int id, std::string_view label, std::string_view value)
{
    scratch_.clear();
    appendPiece(scratch_, label);
    scratch_.append(value);
    add(id, FieldKind::ListRow, scratch_);
}

// The order must match partOf. content comes last and so needs no length; the hasContent byte
// tells empty content from none. The casts to uint32_t keep a negative id to five bytes.
void RecordBuilder::addPart(const MessagePart &part)
{
    scratch_.clear();
    appendVarint(scratch_, uint32_t(part.partId));
    appendVarint(scratch_, uint32_t(part.id));
    scratch_.push_back(part.hasContent ? 1 : 0);
    appendPiece(scratch_, part.fileName);
    appendPiece(scratch_, part.contentType);
    appendPiece(scratch_, part.attachPic);
    scratch_.append(part.content);
    add(kAttrMessageParts, FieldKind::Part, scratch_);
}

bool FieldCursor::next(Field &field)
{
    if (rest_.empty())
        return false;
    field.id = int(takeVarint(rest_));
    if (rest_.empty())
        return false;
    field.kind = FieldKind(rest_.front());
    rest_.remove_prefix(1);
    field.payload = takePiece(rest_);
    return true;
}

uint64_t numberOf(const Field &field)
{
    std::string_view in = field.payload;
    return takeVarint(in);
}

std::pair<std::string_view, std::string_view> listRowOf(const Field &field)
{
    std::string_view in = field.payload;
    const std::string_view label = takePiece(in);
    return {label, in};
}

PartView partOf(const Field &field)
{
    std::string_view in = field.payload;
    PartView part;
    part.partId = int32_t(uint32_t(takeVarint(in)));
    part.id = int32_t(uint32_t(takeVarint(in)));
    part.hasContent = !in.empty() && in.front() != 0;
    // Removing a byte from an empty view would be undefined.
    in.remove_prefix(in.empty() ? 0 : 1);
    part.fileName = takePiece(in);
    part.contentType = takePiece(in);
    part.attachPic = takePiece(in);
    part.content = in;
    return part;
}

}  // namespace brenholt
