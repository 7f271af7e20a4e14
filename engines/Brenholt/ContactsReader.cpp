// Contacts: ABPerson with its multi-values (AddressBook.sqlitedb) and pictures
// (AddressBookImages.sqlitedb).
#include <charconv>
#include <map>

#include "Readers.h"
#include "Text.h"

namespace brenholt {

namespace {

const std::vector<StoreLocation> kBook = {{"HomeDomain", "Library/AddressBook/AddressBook.sqlitedb"}};
const std::vector<StoreLocation> kImages = {{"HomeDomain", "Library/AddressBook/AddressBookImages.sqlitedb"}};

// Multi-value property of the address book -> list id, and the word its labels carry so that
// the application can tell the contact's main number, address and page.
struct ListKind {
    int property;
    int listId;
    const char *word;
};
const ListKind kLists[] = {
    {3, kAttrPhoneNumber, "Phone"},  {4, kAttrEmailList, "Email"},   {22, kAttrUrlList, "Page"},
    {5, kAttrAddressList, nullptr},  {13, kAttrInstantMessageList, nullptr}, {12, kAttrDateList, nullptr},
    {46, kAttrSocialList, nullptr},  {23, kAttrRelatedList, nullptr},
};
constexpr int kDateProperty = 12;

const ListKind *listKind(int64_t property)
{
    for (const ListKind &k : kLists)
        if (k.property == property)
            return &k;
    return nullptr;
}

// "_$!<Mobile>!$_" -> "Mobile"
std::string cleanLabel(const std::string &label)
{
    if (startsWith(label, "_$!<") && endsWith(label, ">!$_") && label.size() >= 8)
        return label.substr(4, label.size() - 8);
    return label;
}

std::string rowLabel(const ListKind &kind, const std::string &raw)
{
    const std::string label = cleanLabel(raw);
    if (!kind.word || toLower(label).find(toLower(kind.word)) != std::string::npos)
        return label;
    return label.empty() ? kind.word : label + " " + kind.word;
}

std::string dayOf(const std::string &appleSeconds)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(appleSeconds.data(), appleSeconds.data() + appleSeconds.size(), value);
    (void)end;
    return ec == std::errc() && !appleSeconds.empty() ? formatUtcDay(fromAppleTime(value)) : appleSeconds;
}

std::string column(const std::set<std::string> &have, const char *name)
{
    return have.count(name) ? std::string(name) : std::string("NULL");
}

struct Row {
    int listId;
    std::string label;
    std::string value;
};

class ContactsReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &context) override
    {
        book_ = context.openStore(kBook);
        if (!book_ || !book_->hasTable("ABPerson"))
            return 0;
        loadRows();
        images_ = context.openStore(kImages);
        const std::set<std::string> have = book_->columns("ABPerson");
        Statement q(*book_, "SELECT ROWID, " + column(have, "First") + ", " + column(have, "Last") + " FROM ABPerson");
        uint64_t count = 0;
        while (q.step()) {
            ++count;
            const auto it = rows_.find(q.integer(0));
            if (it == rows_.end())
                continue;
            for (const Row &r : it->second)
                if (r.listId == kAttrPhoneNumber || r.listId == kAttrEmailList)
                    context.names.add(r.value, q.text(1), q.text(2));
        }
        return count;
    }

    bool read(ScanContext &, RecordEmitter &emitter) override
    {
        if (!book_ || !book_->hasTable("ABPerson"))
            return true;
        const std::set<std::string> have = book_->columns("ABPerson");
        static const std::pair<const char *, int> kTexts[] = {
            {"First", kAttrFirstName},     {"Last", kAttrLastName},       {"Middle", kAttrMiddleName},
            {"Organization", kAttrCompany}, {"Department", kAttrDepartment}, {"JobTitle", kAttrJobTitle},
            {"Note", kAttrContactNote},    {"Prefix", kAttrNamePrefix},   {"Suffix", kAttrNameSuffix},
            {"Birthday", kAttrBirthday},
        };
        std::string sql = "SELECT ROWID";
        for (const auto &[name, id] : kTexts)
            sql += ", " + column(have, name);
        Statement q(*book_, sql + " FROM ABPerson ORDER BY ROWID");
        std::unique_ptr<Statement> photo;
        if (images_ && images_->hasTable("ABFullSizeImage"))
            photo = std::make_unique<Statement>(*images_, "SELECT data FROM ABFullSizeImage WHERE record_id = ?1");
        else if (images_ && images_->hasTable("ABThumbnailImage"))
            photo = std::make_unique<Statement>(*images_, "SELECT data FROM ABThumbnailImage WHERE record_id = ?1 ORDER BY format DESC");
        while (q.step()) {
            const int64_t person = q.integer(0);
            RecordBuilder record(kRecordContact);
            for (size_t i = 0; i < std::size(kTexts); ++i) {
                if (q.isNull(int(i) + 1))
                    continue;
                const std::string text = q.text(int(i) + 1);
                record.setText(kTexts[i].second, kTexts[i].second == kAttrBirthday ? dayOf(text) : text);
            }
            if (const auto it = rows_.find(person); it != rows_.end())
                for (const Row &r : it->second)
                    record.addListRow(r.listId, r.label, r.value);
            if (photo && photo->ok()) {
                photo->reset();
                photo->bind(1, person);
                if (photo->step() && !photo->isNull(0))
                    record.setBinary(kAttrPhoto, photo->bytes(0));
            }
            if (!emitter.emit(record))
                return false;
        }
        return true;
    }

private:
    void loadRows()
    {
        if (!book_->hasTable("ABMultiValue"))
            return;
        const bool labels = book_->hasTable("ABMultiValueLabel");
        const bool entries = book_->hasTable("ABMultiValueEntry") && book_->hasTable("ABMultiValueEntryKey");
        std::map<int64_t, std::string> parts;  // multi-value UID -> joined entries (addresses, profiles)
        if (entries) {
            Statement e(*book_, "SELECT e.parent_id, e.value FROM ABMultiValueEntry e "
                                "LEFT JOIN ABMultiValueEntryKey k ON k.ROWID = e.key ORDER BY e.parent_id, e.key");
            while (e.step()) {
                const std::string value = e.text(1);
                if (value.empty())
                    continue;
                std::string &joined = parts[e.integer(0)];
                joined += (joined.empty() ? "" : ", ") + value;
            }
        }
        Statement q(*book_, std::string("SELECT mv.UID, mv.record_id, mv.property, ") +
                                (labels ? "l.value" : "NULL") + ", mv.value FROM ABMultiValue mv " +
                                (labels ? "LEFT JOIN ABMultiValueLabel l ON l.ROWID = mv.label " : "") +
                                "ORDER BY mv.record_id, mv.UID");
        while (q.step()) {
            const ListKind *kind = listKind(q.integer(2));
            if (!kind)
                continue;
            std::string value = q.text(4);
            if (q.isNull(4))
                value = parts.count(q.integer(0)) ? parts[q.integer(0)] : std::string();
            else if (kind->property == kDateProperty)
                value = dayOf(value);
            rows_[q.integer(1)].push_back({kind->listId, rowLabel(*kind, q.text(3)), value});
        }
    }

    std::unique_ptr<Database> book_;
    std::unique_ptr<Database> images_;
    std::map<int64_t, std::vector<Row>> rows_;
};

}  // namespace

std::unique_ptr<RecordReader> makeContactsReader() { return std::make_unique<ContactsReader>(); }

}  // namespace brenholt
