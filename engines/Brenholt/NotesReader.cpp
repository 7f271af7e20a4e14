// Notes: the older notes.sqlite (ZNOTE with ZNOTEBODY) and the newer NoteStore.sqlite
// (ZICCLOUDSYNCINGOBJECT with compressed ZICNOTEDATA). Times count seconds from 2001.
#include "NoteBody.h"
#include "Readers.h"
#include "Text.h"

namespace brenholt {

namespace {

const std::vector<StoreLocation> kOldNotes = {{"HomeDomain", "Library/Notes/notes.sqlite"}};
const std::vector<StoreLocation> kNoteStore = {{"AppDomainGroup-group.com.apple.notes", "NoteStore.sqlite"}};

std::string firstColumn(const std::set<std::string> &have, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (have.count(name))
            return "o." + std::string(name);
    return "NULL";
}

class NotesReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &context) override
    {
        old_ = context.openStore(kOldNotes);
        if (old_ && !(old_->hasTable("ZNOTE") && old_->hasTable("ZNOTEBODY")))
            old_.reset();
        store_ = context.openStore(kNoteStore);
        if (store_ && !(store_->hasTable("ZICCLOUDSYNCINGOBJECT") && store_->hasTable("ZICNOTEDATA")))
            store_.reset();
        return (old_ ? uint64_t(queryCount(*old_, "SELECT count(*) FROM ZNOTE")) : 0) +
               (store_ ? uint64_t(queryCount(*store_, "SELECT count(*) FROM ZICNOTEDATA")) : 0);
    }

    bool read(ScanContext &, RecordEmitter &emitter) override
    {
        if (old_) {
            const std::set<std::string> have = old_->columns("ZNOTE");
            Statement q(*old_, "SELECT " + firstColumn(have, {"ZTITLE"}) + ", " +
                                   firstColumn(have, {"ZMODIFICATIONDATE", "ZCREATIONDATE"}) +
                                   ", b.ZCONTENT FROM ZNOTE o LEFT JOIN ZNOTEBODY b ON b.ZOWNER = o.Z_PK ORDER BY o.Z_PK");
            while (q.step())
                if (!emitter.emit(note(q.text(0), q, q.text(2))))
                    return false;
        }
        if (store_) {
            const std::set<std::string> have = store_->columns("ZICCLOUDSYNCINGOBJECT");
            Statement q(*store_, "SELECT " + firstColumn(have, {"ZTITLE1", "ZTITLE"}) + ", " +
                                     firstColumn(have, {"ZMODIFICATIONDATE1", "ZMODIFICATIONDATE", "ZCREATIONDATE1"}) +
                                     ", d.ZDATA FROM ZICNOTEDATA d JOIN ZICCLOUDSYNCINGOBJECT o ON o.Z_PK = d.ZNOTE"
                                     " ORDER BY d.Z_PK");
            while (q.step())
                if (!emitter.emit(note(q.text(0), q, noteDocumentText(q.blob(2)))))
                    return false;
        }
        return true;
    }

private:
    static RecordBuilder note(const std::string &title, const Statement &q, const std::string &body)
    {
        RecordBuilder record(kRecordNote);
        record.setText(kAttrNoteTitle, title);
        if (!q.isNull(1))
            record.setText(kAttrStartDate, formatLocal(fromAppleTime(q.real(1))));
        record.setLongText(kAttrNoteBody, body);
        return record;
    }

    std::unique_ptr<Database> old_;
    std::unique_ptr<Database> store_;
};

}  // namespace

std::unique_ptr<RecordReader> makeNotesReader() { return std::make_unique<NotesReader>(); }

}  // namespace brenholt
