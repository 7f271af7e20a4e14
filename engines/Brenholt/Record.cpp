/*
 * Answers the application's queries on one record by walking its packed fields and, for lists,
 * parts, binaries and long texts, building the structures it expects. Those structures go into
 * Served, which is made on first need and owns them, so callers receive bare pointers and must not
 * free them. Repeated requests get the same objects until forgetServed drops them. Each getter
 * returns 0 or -1, and an exception also ends as -1.
 */
#include "Record.h"

#include <algorithm>
#include <cstring>

#include "Text.h"

namespace brenholt {

std::string_view Record::fieldBytes() const
{
    // The length is read from at most ten bytes; the fields follow it.
    std::string_view head(reinterpret_cast<const char *>(values_), 10);
    const uint64_t size = takeVarint(head);
    return std::string_view(head.data(), size);
}

// Searches from findFrom_ and wraps round once, so values asked for in written order are found in
// a few steps and other orders still work. When several fields share id and kind, successive calls
// can return different ones. A miss leaves findFrom_ alone, though field may then hold the last
// value walked.
bool Record::find(int id, FieldKind kind, Field &field)
{
    // The bit tells only that some value of this id exists, whatever its kind, so a set bit still
    // needs the walk. Ids outside 0 to 63 have no bit and must be searched for; shifting by them
    // would be undefined.
    if (id >= 0 && id < 64 && !(idsPresent_ >> id & 1))
        return false;
    const std::string_view all = fieldBytes();
    const size_t from = std::min<size_t>(findFrom_, all.size());
    // From the end of the last value found to the end, then from the start up to there.
    const std::string_view parts[] = {all.substr(from), all.substr(0, from)};
    for (const std::string_view part : parts) {
        FieldCursor cursor(part);
        while (cursor.next(field)) {
            if (field.id == id && field.kind == kind) {
                // Offset in all just past the value found. It has to be a boundary between fields,
                // since both parts are parsed from their first byte. With 100 bytes, from at 40
                // and 15 left unread in the first part, it becomes 40 + 60 - 15 = 85.
                findFrom_ = uint32_t(part.data() - all.data() + part.size() - cursor.remaining());
                return true;
            }
        }
    }
    return false;
}

Record::Served &Record::served()
{
    if (!served_)
        served_ = std::make_unique<Served>();
    return *served_;
}

int Record::GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number)
try {
    Field f;
    if (!buf) {
        // A null buf asks for a number, and capacity must then be 0.
        if (!number || capacity != 0 || !find(id, FieldKind::Number, f))
            return -1;
        *number = numberOf(f);
        return 0;
    }
    if (find(id, FieldKind::Text, f)) {
        // capacity counts bytes but copyWide is given wide characters: 256 bytes are 64 characters
        // where wchar_t takes four. The narrow copy below passes the byte count as it is.
        copyWide(f.payload, buf, capacity / int(sizeof(wchar_t)));
        return 0;
    }
    if (find(id, FieldKind::Narrow, f)) {
        copyNarrow(f.payload, reinterpret_cast<char *>(buf), capacity);
        return 0;
    }
    return -1;
} catch (...) {
    return -1;
}

int Record::GetContactList(int id, wchar_t *, int, uint64_t *, void *out)
try {
    if (!out)
        return -1;
    auto *list = static_cast<std::vector<SContactNumberData *> *>(out);
    Served &s = served();
    // An id served before gets its earlier rows again, even if there were none; a record without
    // such rows still answers 0. The caller's list is appended to, not cleared.
    for (auto &[servedId, rows] : s.rows) {
        if (servedId == id) {
            for (auto &row : rows)
                list->push_back(row.get());
            return 0;
        }
    }
    std::vector<std::unique_ptr<SContactNumberData>> rows;
    FieldCursor cursor = fields();
    Field f;
    while (cursor.next(f)) {
        if (f.id != id || f.kind != FieldKind::ListRow)
            continue;
        const auto [label, value] = listRowOf(f);
        auto row = std::make_unique<SContactNumberData>();
        std::memset(row.get(), 0, sizeof *row);
        copyWide(label, row->label, kBackupTextChars);
        copyWide(value, row->value, kBackupTextChars);
        rows.push_back(std::move(row));
    }
    // Kept before they are handed out: a list that fails part way holds no freed row.
    s.rows.emplace_back(id, std::move(rows));
    for (auto &row : s.rows.back().second)
        list->push_back(row.get());
    return 0;
} catch (...) {
    return -1;
}

int Record::GetPiecesList(int id, wchar_t *, int, uint64_t *, void *out)
try {
    if (!out || id != kAttrMessageParts || type_ != kRecordMessage)
        return -1;
    auto *list = static_cast<std::vector<SMSmeg_piecesData *> *>(out);
    Served &s = served();
    // The flag, not an empty parts, marks the work as done, so a message without parts is walked
    // only once.
    if (!s.partsMade) {
        s.partsMade = true;
        FieldCursor cursor = fields();
        Field f;
        while (cursor.next(f)) {
            if (f.kind != FieldKind::Part)
                continue;
            const PartView p = partOf(f);
            auto piece = std::make_unique<SMSmeg_piecesData>();
            std::memset(piece.get(), 0, sizeof *piece);
            // Without content the pointer stays null from the memset, which tells missing content
            // from content of size 0.
            if (p.hasContent) {
                auto content = std::make_unique<SBinaryData>();
                content->size = p.content.size();
                // Points into the record's stored values without copying; a write through this
                // pointer would change the record itself.
                content->bytes = reinterpret_cast<unsigned char *>(const_cast<char *>(p.content.data()));
                piece->content = content.get();
                s.contents.push_back(std::move(content));
            }
            copyWide(p.fileName, piece->fileName, kBackupTextChars);
            copyWide(p.contentType, piece->contentType, kBackupTextChars);
            copyWide(p.attachPic, piece->attachPic, kBackupTextChars);
            piece->partId = p.partId;
            piece->id = p.id;
            s.parts.push_back(std::move(piece));
        }
    }
    for (auto &piece : s.parts)
        list->push_back(piece.get());
    return 0;
} catch (...) {
    return -1;
}

int Record::GetBinaryData(int id, wchar_t *, int, uint64_t *, void *out)
try {
    Field f;
    if (!out || !find(id, FieldKind::Binary, f))
        return -1;
    Served &s = served();
    for (auto &[servedId, binary] : s.binaries) {
        if (servedId == id) {
            *static_cast<SBinaryData **>(out) = binary.get();
            return 0;
        }
    }
    auto binary = std::make_unique<SBinaryData>();
    binary->size = f.payload.size();
    binary->bytes = reinterpret_cast<unsigned char *>(const_cast<char *>(f.payload.data()));
    s.binaries.emplace_back(id, std::move(binary));
    *static_cast<SBinaryData **>(out) = s.binaries.back().second.get();
    return 0;
} catch (...) {
    return -1;
}

int Record::GetLongText(int id, wchar_t *, int, uint64_t *, void *out)
try {
    Field f;
    if (!out || !find(id, FieldKind::LongText, f))
        return -1;
    Served &s = served();
    for (auto &[servedId, text] : s.texts) {
        if (servedId == id) {
            *static_cast<SWideTextData **>(out) = &text->head;
            return 0;
        }
    }
    // Allocated on its own because head.text points into chars: a short string may keep its
    // characters inside the object, so moving a ServedText when texts grows could leave that
    // pointer dangling. length counts wide characters without the terminator.
    auto text = std::make_unique<ServedText>();
    text->chars = toWide(f.payload);
    text->head.length = text->chars.size();
    text->head.text = text->chars.data();
    s.texts.emplace_back(id, std::move(text));
    *static_cast<SWideTextData **>(out) = &s.texts.back().second->head;
    return 0;
} catch (...) {
    return -1;
}

}  // namespace brenholt
