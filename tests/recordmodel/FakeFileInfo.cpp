/*
 * Implements a fake library record whose attributes come from tables filled by the test. The
 * chained setters store values by attribute id or append list entries, and the Get functions later
 * copy text and numbers out or hand over pointers into the record's own storage. Those pointers
 * stay owned by the record, so it must outlive their use, and setting the same long text or binary
 * id again invalidates the earlier pointer. The Get functions return 0 for success and -1 for a
 * missing entry.
 */
#include "FakeFileInfo.h"

#include <algorithm>
#include <cstring>

// Takes each wchar_t value as it is, with no decoding or checks, so invalid code points pass
// through to the code under test.
std::vector<uint32_t> units(const std::wstring &text)
{
    return std::vector<uint32_t>(text.begin(), text.end());
}

namespace {

// Cuts the text to leave room for the terminator, so the field is zero-terminated whatever the
// input length.
void copyField(wchar_t (&field)[kBackupTextChars], const std::wstring &text)
{
    const size_t n = std::min(text.size(), size_t(kBackupTextChars - 1));
    std::copy_n(text.begin(), n, field);
    field[n] = 0;
}

} // namespace

FakeFileInfo &FakeFileInfo::text(int id, const std::wstring &value) { return rawText(id, units(value)); }

FakeFileInfo &FakeFileInfo::rawText(int id, const std::vector<uint32_t> &value)
{
    texts_[id] = value;
    return *this;
}

// Goes into its own table, which GetFileAttribute looks at before the wide texts; for an id set
// both ways the narrow bytes win.
FakeFileInfo &FakeFileInfo::narrow(int id, const std::string &bytes)
{
    narrow_[id] = bytes;
    return *this;
}

FakeFileInfo &FakeFileInfo::number(int id, uint64_t value)
{
    numbers_[id] = value;
    return *this;
}

FakeFileInfo &FakeFileInfo::longText(int id, const std::vector<uint32_t> &value, long length)
{
    auto text = std::make_unique<LongText>();
    text->chars.assign(value.begin(), value.end());
    // The terminator goes in before data() is taken below, since push_back may move the buffer. It
    // is not part of the length.
    text->chars.push_back(0);
    // A given length is stored unchecked, so a test can state one that disagrees with the
    // characters.
    text->data.length = length < 0 ? value.size() : uint64_t(length);
    text->data.text = text->chars.data();
    longTexts_[id] = std::move(text);
    return *this;
}

FakeFileInfo &FakeFileInfo::longText(int id, const std::wstring &value) { return longText(id, units(value)); }

FakeFileInfo &FakeFileInfo::row(int list, const std::wstring &label, const std::wstring &value)
{
    auto r = std::make_unique<SContactNumberData>();
    // Clears the fields this function does not set.
    std::memset(r.get(), 0, sizeof *r);
    copyField(r->label, label);
    copyField(r->value, value);
    lists_[list].push_back(std::move(r));
    return *this;
}

FakeFileInfo &FakeFileInfo::part(int partId, const std::wstring &type, const std::wstring &location,
                                 const std::wstring &attachment, const QByteArray *content)
{
    auto p = std::make_unique<Part>();
    p->piece = std::make_unique<SMSmeg_piecesData>();
    // Also leaves the content pointer null, which is how a part without content differs from one
    // with an empty array: the latter gets a block of size 0.
    std::memset(p->piece.get(), 0, sizeof *p->piece);
    copyField(p->piece->contentType, type);
    copyField(p->piece->fileName, location);
    copyField(p->piece->attachPic, attachment);
    p->piece->partId = partId;
    // Keeps the row id apart from the part id: part 2 gets id 200, so mixing up the two shows.
    p->piece->id = partId * 100;
    if (content) {
        p->bytes = *content;
        p->content = std::make_unique<SBinaryData>();
        p->content->size = uint64_t(p->bytes.size());
        // The non-const data() gives p->bytes its own buffer if it was shared with the caller's
        // array. Moving the owning pointer into parts_ does not move that buffer.
        p->content->bytes = reinterpret_cast<unsigned char *>(p->bytes.data());
        p->piece->content = p->content.get();
    }
    parts_.push_back(std::move(p));
    return *this;
}

FakeFileInfo &FakeFileInfo::binary(int id, const QByteArray &bytes)
{
    auto &entry = binaries_[id];
    // The array is stored in the map before its address is taken below; map entries stay in place
    // when others are added.
    entry.first = bytes;
    entry.second = std::make_unique<SBinaryData>();
    entry.second->size = uint64_t(entry.first.size());
    entry.second->bytes = reinterpret_cast<unsigned char *>(entry.first.data());
    return *this;
}

int FakeFileInfo::GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number)
{
    // A null buffer selects the number table; such reads are not logged in capacities.
    if (!buf) {
        const auto it = numbers_.find(id);
        if (it == numbers_.end() || !number)
            return -1;
        *number = it->second;
        return 0;
    }
    // Logged before the lookup, so a request for an absent text is recorded too.
    capacities[id] = capacity;
    if (const auto it = narrow_.find(id); it != narrow_.end()) {
        // Fills the whole capacity when the text is that long: no terminator then.
        const size_t n = std::min(it->second.size(), size_t(std::max(capacity, 0)));
        std::memcpy(buf, it->second.data(), n);
        if (n < size_t(capacity))
            reinterpret_cast<char *>(buf)[n] = 0;
        return 0;
    }
    const auto it = texts_.find(id);
    if (it == texts_.end())
        return -1;
    // Capacity is in bytes. With 4-byte wide characters, 1040 gives room for 260, that is 259
    // characters and the terminator.
    const size_t room = size_t(capacity) / sizeof(wchar_t);
    if (room == 0)
        return -1;
    const size_t n = std::min(it->second.size(), room - 1);
    for (size_t i = 0; i < n; ++i)
        buf[i] = wchar_t(it->second[i]);
    buf[n] = 0;
    return 0;
}

int FakeFileInfo::GetContactList(int id, wchar_t *, int, uint64_t *, void *out)
{
    auto *list = static_cast<std::vector<SContactNumberData *> *>(out);
    const auto it = lists_.find(id);
    if (it == lists_.end())
        return -1;
    // Appends without clearing, in the order the rows were added.
    for (auto &r : it->second)
        list->push_back(r.get());
    return 0;
}

// Ignores the id and succeeds even when the record has no parts, leaving the caller's list as it
// was.
int FakeFileInfo::GetPiecesList(int, wchar_t *, int, uint64_t *, void *out)
{
    auto *list = static_cast<std::vector<SMSmeg_piecesData *> *>(out);
    for (auto &p : parts_)
        list->push_back(p->piece.get());
    return 0;
}

int FakeFileInfo::GetBinaryData(int id, wchar_t *, int, uint64_t *, void *out)
{
    const auto it = binaries_.find(id);
    if (it == binaries_.end())
        return -1;
    *static_cast<SBinaryData **>(out) = it->second.second.get();
    return 0;
}

int FakeFileInfo::GetLongText(int id, wchar_t *, int, uint64_t *, void *out)
{
    const auto it = longTexts_.find(id);
    if (it == longTexts_.end())
        return -1;
    *static_cast<SWideTextData **>(out) = &it->second->data;
    return 0;
}
