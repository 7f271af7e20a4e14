// Files 100,000 messages in 2,000 conversations and 20,000 other records through the category
// tree, as a scan does, and reports the filing rate and the peak memory. A second run with four
// times the conversations shows that grouping does not grow with their square.
#include "backup/SVCategoryKinds.h"
#include "backup/SVIphoneTreeController.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"

#include <QGuiApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// A record that serves a few texts, numbers and one long text.
class BenchRecord final : public IfileInfo
{
public:
    explicit BenchRecord(int type) : type_(type) {}
    // The setters return the record so that calls can be chained; setting an id again replaces its
    // value.
    BenchRecord &text(int id, std::wstring value) { texts_[id] = std::move(value); return *this; }
    BenchRecord &number(int id, uint64_t value) { numbers_[id] = value; return *this; }
    BenchRecord &longText(int id, std::wstring value)
    {
        // The text is stored before its address is taken, because SWideTextData points into the
        // string held by long_. Moving a record keeps the map nodes and so the pointers; a copied
        // record would still point at the text of its source.
        long_[id] = std::move(value);
        data_[id] = SWideTextData{long_[id].size(), long_[id].data()};
        return *this;
    }

    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetRecordType() override { return type_; }
    // A null buffer asks for a number, any other for text. The result is 0 when the id is present
    // and -1 when it is not, and in the latter case neither output is written.
    int GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number) override
    {
        if (!buf) {
            const auto it = numbers_.find(id);
            if (it == numbers_.end())
                return -1;
            *number = it->second;
            return 0;
        }
        const auto it = texts_.find(id);
        if (it == texts_.end())
            return -1;
        // The capacity is in bytes and has to hold at least one wchar_t, or the subtraction wraps.
        // With 4-byte characters, 64 bytes give room for 15 characters and the closing zero;
        // longer text is cut.
        const size_t n = std::min(it->second.size(), size_t(capacity) / sizeof(wchar_t) - 1);
        std::copy_n(it->second.begin(), n, buf);
        buf[n] = 0;
        return 0;
    }
    int GetContactList(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetPiecesList(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetBinaryData(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    // Hands out a pointer to the record's own entry rather than a copy, so it is valid only while
    // the record lives.
    int GetLongText(int id, wchar_t *, int, uint64_t *, void *out) override
    {
        const auto it = data_.find(id);
        if (it == data_.end())
            return -1;
        *static_cast<SWideTextData **>(out) = &it->second;
        return 0;
    }

private:
    int type_;
    std::map<int, std::wstring> texts_;
    std::map<int, uint64_t> numbers_;
    std::map<int, std::wstring> long_;
    std::map<int, SWideTextData> data_;
};

// Message i of conversation c: SMS in chat c, and every third one an iMessage of the same
// number in chat c + conversations, which joins by the number rule.
BenchRecord message(int i, int conversations)
{
    // Chat numbers start at 1. With 2,000 conversations, message 4 is an SMS in chat 5, while
    // message 3 is an iMessage in chat 3 + 1 + 2,000 = 2,004 that belongs with the SMS messages of
    // chat 4.
    const int c = i % conversations;
    const bool imessage = i % 3 == 0;
    BenchRecord r(kRecordMessage);
    // The SMS form drops the leading +1 and the iMessage handle keeps it: 5551000003 against
    // +15551000003. Joining the two chats therefore depends on the numbers being matched despite
    // the prefix.
    const std::wstring number = L"+1555" + std::to_wstring(1000000 + c);
    r.number(kAttrRowId, uint64_t(i)).number(kAttrChatId, uint64_t(imessage ? c + 1 + conversations : c + 1))
        .number(kAttrIsGroupChat, 0).number(kAttrIsIMessage, imessage ? 1 : 0)
        .text(kAttrPhoneNumber, imessage ? L"" : number.substr(2)).text(kAttrDirection, i % 2 ? L"2" : L"3")
        .text(kAttrFirstName, L"Name").text(kAttrLastName, std::to_wstring(c)).text(kAttrDate, L"2012-11-20 09:15")
        .longText(kAttrBody, L"message body number " + std::to_wstring(i));
    // An iMessage has an empty phone number, which is present and reads as empty text, so its
    // number can be found through the handle alone.
    if (imessage)
        r.text(kAttrIMessageHandle, number);
    return r;
}

// Sets the same fields whatever the record type, which avoids a branch for each type.
BenchRecord other(int i)
{
    static const int codes[] = {kRecordContact, kRecordCall, kRecordNote, kRecordBookmark,
                                kRecordReminder, kRecordCalendarEvent};
    const int code = codes[i % 6];
    BenchRecord r(code);
    r.text(kAttrFirstName, L"First").text(kAttrLastName, L"Last " + std::to_wstring(i))
        .text(kAttrPhoneNumber, L"555" + std::to_wstring(i)).text(kAttrDate, L"2012-01-01 10:00")
        .text(kAttrDirection, L"5").number(kAttrDuration, uint64_t(i % 400)).text(kAttrStartDate, L"2012-01-01")
        .text(kAttrBookmarkTitle, L"Page " + std::to_wstring(i)).number(kAttrBookmarkType, 0)
        .number(kAttrPriority, 5).number(kAttrStatus, 1).longText(kAttrTitle, L"Title")
        .longText(kAttrNoteBody, L"<div>note " + std::to_wstring(i) + L"</div>");
    return r;
}

// Totals of one run: seconds covers just the time spent inside addTreeNode, and heads is the
// number of entries directly under the messages category at the end.
struct Run {
    double seconds = 0;
    long records = 0;
    int64_t heads = 0;
};

Run fileAll(int messages, int conversations, int others)
{
    SVIphoneTreeController tree;
    Run run;
    // Takes the record by value, so it lives until the lambda returns. The parameter object holds
    // a plain pointer to it, which must not be used after addTreeNode.
    const auto file = [&](BenchRecord record) {
        auto param = std::make_shared<CustomParam>(static_cast<IfileInfo *>(&record));
        // The clock starts once the record and its parameter exist, so that building test data
        // does not lower the filing rate.
        const auto start = std::chrono::steady_clock::now();
        tree.addTreeNode(param);
        run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++run.records;
    };
    // With 100,000 messages and 20,000 others the step is 120,000 / 20,000 = 6, so positions 0, 6,
    // 12 and so on go to other(). The inner max avoids a division by zero when others is 0.
    for (int i = 0; i < messages + others; ++i) {
        // Other records are spread over the scan.
        if (i % ((messages + others) / std::max(others, 1)) == 0 && run.records - messages < others)
            file(other(i));
        else
            file(message(i, conversations));
    }
    for (const auto &category : tree.getSubNodeArray())
        if (category->TreeNodeType() == kKindMessages)
            run.heads = int64_t(category->fileChildren().size());
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // The final 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);

    const Run main = fileAll(100000, 2000, 20000);
    rusage usage{};
    // Read before the second run, because the peak of a process does not fall again and would
    // otherwise include the wider tree.
    getrusage(RUSAGE_SELF, &usage);
    const Run wide = fileAll(100000, 8000, 0);

    std::printf("record_intake: %ld records (%lld conversations) in %.3f s: %.0f records/s\n", main.records,
                static_cast<long long>(main.heads), main.seconds, main.records / main.seconds);
    std::printf("record_intake: 100000 messages in %lld conversations: %.0f records/s\n",
                static_cast<long long>(wide.heads), wide.records / wide.seconds);
    // Linux reports ru_maxrss in KiB, so one division gives MiB.
    std::printf("record_intake: peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
