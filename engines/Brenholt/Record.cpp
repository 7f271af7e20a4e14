#include "Record.h"

#include <cstring>

#include "Text.h"

namespace brenholt {

void Record::setText(int id, std::string utf8) { values_.push_back({id, Kind::Text, std::move(utf8)}); }

void Record::setNarrowText(int id, std::string utf8) { values_.push_back({id, Kind::Narrow, std::move(utf8)}); }

void Record::setNumber(int id, uint64_t value) { values_.push_back({id, Kind::Number, {}, value}); }

void Record::setLongText(int id, std::string utf8) { values_.push_back({id, Kind::LongText, std::move(utf8)}); }

void Record::setBinary(int id, std::vector<unsigned char> bytes)
{
    values_.push_back({id, Kind::Binary, std::string(bytes.begin(), bytes.end())});
}

void Record::addListRow(int id, std::string label, std::string value)
{
    rows_.push_back({id, std::move(label), std::move(value)});
}

void Record::addPart(MessagePart part) { parts_.push_back(std::move(part)); }

const Record::Value *Record::value(int id, Kind kind) const
{
    for (const Value &v : values_)
        if (v.id == id && v.kind == kind)
            return &v;
    return nullptr;
}

int Record::GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number)
{
    if (!buf) {
        const Value *v = value(id, Kind::Number);
        if (!v || !number || capacity != 0)
            return -1;
        *number = v->number;
        return 0;
    }
    if (const Value *v = value(id, Kind::Text)) {
        copyWide(toWide(v->text), buf, capacity / int(sizeof(wchar_t)));
        return 0;
    }
    if (const Value *v = value(id, Kind::Narrow)) {
        copyNarrow(v->text, reinterpret_cast<char *>(buf), capacity);
        return 0;
    }
    return -1;
}

int Record::GetContactList(int id, wchar_t *, int, uint64_t *, void *out)
{
    if (!out)
        return -1;
    auto *list = static_cast<std::vector<SContactNumberData *> *>(out);
    for (auto &[servedId, served] : servedRows_) {
        if (servedId == id) {
            for (auto &row : served)
                list->push_back(row.get());
            return 0;
        }
    }
    std::vector<std::unique_ptr<SContactNumberData>> served;
    for (const Row &r : rows_) {
        if (r.id != id)
            continue;
        auto row = std::make_unique<SContactNumberData>();
        std::memset(row.get(), 0, sizeof *row);
        copyWide(toWide(r.label), row->label, kBackupTextChars);
        copyWide(toWide(r.value), row->value, kBackupTextChars);
        list->push_back(row.get());
        served.push_back(std::move(row));
    }
    servedRows_.emplace_back(id, std::move(served));
    return 0;
}

int Record::GetPiecesList(int id, wchar_t *, int, uint64_t *, void *out)
{
    if (!out || id != kAttrMessageParts || type_ != kRecordMessage)
        return -1;
    auto *list = static_cast<std::vector<SMSmeg_piecesData *> *>(out);
    if (servedParts_.empty()) {
        for (const MessagePart &p : parts_) {
            auto piece = std::make_unique<SMSmeg_piecesData>();
            std::memset(piece.get(), 0, sizeof *piece);
            if (p.hasContent) {
                auto content = std::make_unique<SBinaryData>();
                content->size = p.content.size();
                content->bytes = const_cast<unsigned char *>(p.content.data());
                piece->content = content.get();
                servedContents_.push_back(std::move(content));
            }
            copyWide(toWide(p.fileName), piece->fileName, kBackupTextChars);
            copyWide(toWide(p.contentType), piece->contentType, kBackupTextChars);
            copyWide(toWide(p.attachPic), piece->attachPic, kBackupTextChars);
            piece->partId = p.partId;
            piece->id = p.id;
            servedParts_.push_back(std::move(piece));
        }
    }
    for (auto &piece : servedParts_)
        list->push_back(piece.get());
    return 0;
}

int Record::GetBinaryData(int id, wchar_t *, int, uint64_t *, void *out)
{
    const Value *v = value(id, Kind::Binary);
    if (!out || !v)
        return -1;
    if (!servedBinary_) {
        servedBinary_ = std::make_unique<SBinaryData>();
        servedBinary_->size = v->text.size();
        servedBinary_->bytes = reinterpret_cast<unsigned char *>(const_cast<char *>(v->text.data()));
    }
    *static_cast<SBinaryData **>(out) = servedBinary_.get();
    return 0;
}

int Record::GetLongText(int id, wchar_t *, int, uint64_t *, void *out)
{
    const Value *v = value(id, Kind::LongText);
    if (!out || !v)
        return -1;
    for (auto &[servedId, served] : servedTexts_) {
        if (servedId == id) {
            *static_cast<SWideTextData **>(out) = &served->head;
            return 0;
        }
    }
    auto served = std::make_unique<ServedText>();
    served->chars = toWide(v->text);
    served->head.length = served->chars.size();
    served->head.text = served->chars.data();
    *static_cast<SWideTextData **>(out) = &served->head;
    servedTexts_.emplace_back(id, std::move(served));
    return 0;
}

}  // namespace brenholt
