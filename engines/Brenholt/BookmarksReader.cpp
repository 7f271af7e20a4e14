// Browser bookmarks and folders (Library/Safari/Bookmarks.db) and history (History.db).
// The top-level folder (id 0) is reported too, so every bookmark has a folder to sit in.
#include "Readers.h"
#include "Text.h"

namespace brenholt {

namespace {

const std::vector<StoreLocation> kBookmarks = {{"HomeDomain", "Library/Safari/Bookmarks.db"}};
const std::vector<StoreLocation> kHistory = {{"AppDomain-com.apple.mobilesafari", "Library/Safari/History.db"},
                                             {"HomeDomain", "Library/Safari/History.db"}};

// Stored as the type of history entries, which sets them apart from the rows of the bookmarks
// table.
constexpr uint64_t kAllBits = ~uint64_t(0);
constexpr int64_t kRootFolder = 0;

bool hasColumns(const std::set<std::string> &have, std::initializer_list<const char *> needed)
{
    for (const char *name : needed)
        if (!have.count(name))
            return false;
    return true;
}

// parent: null for a folder without one.
RecordBuilder bookmark(int64_t id, const int64_t *parent, uint64_t type, const std::string &title, const std::string &url)
{
    // Leaving the parent attribute out differs from storing 0, since 0 is the id of the top-level
    // folder.
    RecordBuilder record(kRecordBookmark);
    record.setNumber(kAttrBookmarkId, uint64_t(id));
    if (parent)
        record.setNumber(kAttrBookmarkParent, uint64_t(*parent));
    record.setNumber(kAttrBookmarkType, type);
    record.setText(kAttrBookmarkTitle, title);
    record.setNarrowText(kAttrBookmarkUrl, url);
    return record;
}

// Works in two steps that share the open databases: prepare opens and checks them, then read
// queries whichever remain. Either store may be absent without affecting the other.
class BookmarksReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &context) override
    {
        bookmarks_ = context.openStore(kBookmarks);
        // A store lacking one of these columns is dropped here, because the queries in read name
        // them all.
        if (bookmarks_ && !hasColumns(bookmarks_->columns("bookmarks"), {"id", "parent", "type", "title", "url"}))
            bookmarks_.reset();
        history_ = context.openStore(kHistory);
        if (history_ && !hasColumns(history_->columns("history_items"), {"id", "url"}))
            history_.reset();
        // The extra 1 stands for the top-level folder: 5 bookmark rows without an id 0 make read
        // emit 6 records.
        return (bookmarks_ ? uint64_t(queryCount(*bookmarks_, "SELECT count(*) + 1 FROM bookmarks")) : 0) +
               (history_ ? uint64_t(queryCount(*history_, "SELECT count(*) FROM history_items")) : 0);
    }

    bool read(ScanContext &, RecordEmitter &emitter) override
    {
        if (bookmarks_) {
            Statement root(*bookmarks_, "SELECT 1 FROM bookmarks WHERE id = ?1");
            root.bind(1, kRootFolder);
            // Emits the top-level folder only if the table has no row with id 0, which would
            // otherwise be reported twice. A false result from emit ends the whole read.
            if (!root.step() && !emitter.emit(bookmark(kRootFolder, nullptr, kBookmarkFolder, {}, {})))
                return false;
            Statement q(*bookmarks_, "SELECT id, parent, type, title, url FROM bookmarks ORDER BY id");
            while (q.step()) {
                const int64_t parent = q.integer(1);
                // A NULL parent is passed as a null pointer, so that it is not mistaken for a
                // parent of 0.
                if (!emitter.emit(bookmark(q.integer(0), q.isNull(1) ? nullptr : &parent, uint64_t(q.integer(2)), q.text(3), q.text(4))))
                    return false;
            }
        }
        if (history_) {
            const bool visits = history_->hasTable("history_visits");
            // An address can have many visits, so the title comes from the latest one. Without the
            // visits table a NULL takes its place, which keeps the column numbers the same for the
            // loop below.
            Statement q(*history_, std::string("SELECT i.id, i.url, ") +
                                       (visits ? "(SELECT v.title FROM history_visits v WHERE v.history_item = i.id "
                                                 "ORDER BY v.visit_time DESC LIMIT 1)"
                                               : "NULL") +
                                       " FROM history_items i ORDER BY i.id");
            // Becomes all one bits when stored as unsigned, so history entries do carry a parent
            // attribute, but one that differs from the top-level folder's 0.
            const int64_t noParent = -1;
            while (q.step())
                if (!emitter.emit(bookmark(q.integer(0), &noParent, kAllBits, q.text(2), q.text(1))))
                    return false;
        }
        return true;
    }

private:
    std::unique_ptr<Database> bookmarks_;
    std::unique_ptr<Database> history_;
};

}  // namespace

// The class is local to its source file, so other code can create the reader only through this
// function.
std::unique_ptr<RecordReader> makeBookmarksReader() { return std::make_unique<BookmarksReader>(); }

}  // namespace brenholt
