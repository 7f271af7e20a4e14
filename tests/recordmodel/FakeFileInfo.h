// A library record for tests: serves its attributes from tables and logs the capacities the
// application passed.
#pragma once

#include "iPhoneHeaderFile/iPhoneLibInterface.h"

#include <QByteArray>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Setters return the record itself so that calls can be chained. Copying is ruled out because the
// library structures inside point at buffers of the same object.
class FakeFileInfo final : public IfileInfo
{
public:
    explicit FakeFileInfo(int type) : type_(type) {}
    FakeFileInfo(const FakeFileInfo &) = delete;
    FakeFileInfo &operator=(const FakeFileInfo &) = delete;

    FakeFileInfo &text(int id, const std::wstring &value);
    FakeFileInfo &rawText(int id, const std::vector<uint32_t> &units);
    FakeFileInfo &narrow(int id, const std::string &bytes);
    // Numbers and texts are separate tables, so one id can hold both.
    FakeFileInfo &number(int id, uint64_t value);
    // length < 0: the text's own length.
    FakeFileInfo &longText(int id, const std::vector<uint32_t> &units, long length = -1);
    FakeFileInfo &longText(int id, const std::wstring &value);
    FakeFileInfo &row(int list, const std::wstring &label, const std::wstring &value);
    // The content bytes are kept by the record, so the array need not outlive the call; a null
    // pointer means no content.
    FakeFileInfo &part(int partId, const std::wstring &type, const std::wstring &location,
                       const std::wstring &attachment, const QByteArray *content = nullptr);
    FakeFileInfo &binary(int id, const QByteArray &bytes);

    // Capacity passed for each text id read.
    std::map<int, int> capacities;

    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetRecordType() override { return type_; }
    int GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number) override;
    int GetContactList(int id, wchar_t *, int, uint64_t *, void *out) override;
    int GetPiecesList(int id, wchar_t *, int, uint64_t *, void *out) override;
    int GetBinaryData(int id, wchar_t *, int, uint64_t *, void *out) override;
    int GetLongText(int id, wchar_t *, int, uint64_t *, void *out) override;

private:
    // data.text points into chars, so chars must not change once data is filled. The record holds
    // this behind a pointer to keep &data fixed.
    struct LongText {
        std::vector<wchar_t> chars;
        SWideTextData data{};
    };
    // A chain of pointers: piece->content is content, whose bytes field points into bytes. All
    // three must live and die together.
    struct Part {
        std::unique_ptr<SMSmeg_piecesData> piece;
        QByteArray bytes;
        std::unique_ptr<SBinaryData> content;
    };

    int type_;
    // Kept as 32-bit values rather than wide strings, so surrogates and values above U+10FFFF can
    // be stored for decoding tests.
    std::map<int, std::vector<uint32_t>> texts_;
    std::map<int, std::string> narrow_;
    std::map<int, uint64_t> numbers_;
    std::map<int, std::unique_ptr<LongText>> longTexts_;
    std::map<int, std::vector<std::unique_ptr<SContactNumberData>>> lists_;
    std::vector<std::unique_ptr<Part>> parts_;
    std::map<int, std::pair<QByteArray, std::unique_ptr<SBinaryData>>> binaries_;
};

std::vector<uint32_t> units(const std::wstring &text);
