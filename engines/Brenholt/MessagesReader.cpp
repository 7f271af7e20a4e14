// Messages and their attachments (Library/SMS/sms.db), in the newer schema (message, handle,
// chat, attachment) and the older one (message with address and flags, msg_pieces).
#include <map>

#include "Readers.h"
#include "Text.h"

namespace brenholt {

namespace {

const std::vector<StoreLocation> kMessages = {{"HomeDomain", "Library/SMS/sms.db"}};

constexpr const char *kReceived = "2";
constexpr const char *kSent = "3";
constexpr int64_t kGroupChatStyle = 43;
constexpr int64_t kSentMadridFlag = 0x4;

std::string column(const std::set<std::string> &have, const char *name, const char *table = "")
{
    return have.count(name) ? std::string(table) + name : std::string("NULL");
}

void setNames(const ScanContext &context, RecordBuilder &record, const std::string &handle)
{
    if (const auto *name = context.names.find(handle)) {
        record.setText(kAttrFirstName, name->first);
        record.setText(kAttrLastName, name->second);
    }
}

class MessagesReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &context) override
    {
        db_ = context.openStore(kMessages);
        if (!db_ || !db_->hasTable("message"))
            return 0;
        const std::set<std::string> have = db_->columns("message");
        newSchema_ = have.count("handle_id") && db_->hasTable("handle");
        uint64_t count = uint64_t(queryCount(*db_, "SELECT count(*) FROM message"));
        if (newSchema_ && db_->hasTable("attachment") && db_->hasTable("message_attachment_join"))
            loadAttachments(context);
        else if (!newSchema_ && db_->hasTable("msg_pieces"))
            loadPieces();
        return count + attachmentFiles_.size();
    }

    bool read(ScanContext &context, RecordEmitter &emitter) override
    {
        if (!db_ || !db_->hasTable("message"))
            return true;
        if (!(newSchema_ ? readNew(context, emitter) : readOld(context, emitter)))
            return false;
        for (const auto &[name, path] : attachmentFiles_) {
            RecordBuilder record(kRecordAttachment);
            record.setText(kAttrFileName, name);
            record.setText(kAttrFilePath, path);
            if (!emitter.emit(record))
                return false;
        }
        return true;
    }

private:
    void loadAttachments(const ScanContext &context)
    {
        const std::set<std::string> have = db_->columns("attachment");
        Statement q(*db_, "SELECT j.message_id, a.ROWID, " + column(have, "filename", "a.") + ", " +
                              column(have, "mime_type", "a.") + ", " + column(have, "transfer_name", "a.") +
                              " FROM message_attachment_join j JOIN attachment a ON a.ROWID = j.attachment_id"
                              " ORDER BY j.message_id, a.ROWID");
        while (q.step()) {
            const std::string deviceName = q.text(2);
            const std::string path = context.mediaPath(deviceName);
            MessagePart part;
            part.id = int32_t(q.integer(1));
            part.contentType = q.text(3);
            part.fileName = q.isNull(4) ? lastComponent(deviceName) : q.text(4);
            part.attachPic = path;
            std::vector<MessagePart> &list = parts_[q.integer(0)];
            part.partId = int32_t(list.size());
            list.push_back(std::move(part));
            if (!path.empty())
                attachmentFiles_.emplace_back(deviceName, path);
        }
    }

    void loadPieces()
    {
        const std::set<std::string> have = db_->columns("msg_pieces");
        Statement q(*db_, "SELECT message_id, ROWID, " + column(have, "part_id") + ", " + column(have, "content_type") +
                              ", " + column(have, "content_loc") + ", " + column(have, "data") +
                              " FROM msg_pieces ORDER BY message_id, ROWID");
        while (q.step()) {
            MessagePart part;
            part.id = int32_t(q.integer(1));
            part.partId = int32_t(q.integer(2));
            part.contentType = q.text(3);
            part.fileName = q.text(4);
            part.hasContent = !q.isNull(5);
            part.content = q.bytes(5);
            parts_[q.integer(0)].push_back(std::move(part));
        }
    }

    bool finishMessage(const ScanContext &context, RecordEmitter &emitter, RecordBuilder &record,
                       int64_t rowId, const std::string &handle, bool iMessage, const char *direction)
    {
        setNames(context, record, handle);
        record.setText(kAttrPhoneNumber, handle);
        record.setText(kAttrDirection, direction);
        record.setNumber(kAttrIsIMessage, iMessage ? 1 : 0);
        const auto parts = parts_.find(rowId);
        if (iMessage) {
            record.setText(kAttrIMessageHandle, handle);
            record.setText(kAttrIMessageDirection, direction);
            if (parts != parts_.end() && !parts->second.empty())
                record.setText(kAttrIMessageAttachment, parts->second.front().attachPic);
        }
        if (parts != parts_.end())
            for (const MessagePart &p : parts->second)
                record.addPart(p);
        return emitter.emit(record);
    }

    bool readNew(const ScanContext &context, RecordEmitter &emitter)
    {
        const std::set<std::string> have = db_->columns("message");
        const bool chats = db_->hasTable("chat") && db_->hasTable("chat_message_join");
        const std::string sql =
            "SELECT m.ROWID, " + column(have, "text", "m.") + ", " + column(have, "date", "m.") + ", " +
            column(have, "is_from_me", "m.") + ", " + column(have, "service", "m.") + ", " +
            column(have, "subject", "m.") + ", h.id, " +
            (chats ? "j.chat_id, c.style, c.chat_identifier" : "NULL, NULL, NULL") +
            " FROM message m LEFT JOIN handle h ON h.ROWID = m.handle_id " +
            (chats ? "LEFT JOIN chat_message_join j ON j.message_id = m.ROWID LEFT JOIN chat c ON c.ROWID = j.chat_id " : "") +
            "ORDER BY m.ROWID";
        Statement q(*db_, sql);
        int64_t last = -1;
        while (q.step()) {
            const int64_t rowId = q.integer(0);
            if (rowId == last)  // a message joined to several chats is reported once
                continue;
            last = rowId;
            RecordBuilder record(kRecordMessage);
            record.setNumber(kAttrRowId, uint64_t(rowId));
            record.setNumber(kAttrChatId, uint64_t(q.integer(7)));
            record.setNumber(kAttrIsGroupChat, q.integer(8) == kGroupChatStyle ? 1 : 0);
            record.setText(kAttrDate, formatLocal(fromAppleTime(q.real(2))));
            if (!q.isNull(5))
                record.setText(kAttrSubject, q.text(5));
            if (!q.isNull(1))
                record.setLongText(kAttrBody, q.text(1));
            const std::string handle = q.isNull(6) ? q.text(9) : q.text(6);
            if (!finishMessage(context, emitter, record, rowId, handle, q.text(4) == "iMessage",
                               q.integer(3) ? kSent : kReceived))
                return false;
        }
        return true;
    }

    bool readOld(const ScanContext &context, RecordEmitter &emitter)
    {
        const std::set<std::string> have = db_->columns("message");
        Statement q(*db_, "SELECT ROWID, " + column(have, "text") + ", " + column(have, "date") + ", " +
                              column(have, "flags") + ", " + column(have, "address") + ", " + column(have, "subject") +
                              ", " + column(have, "group_id") + ", " + column(have, "is_madrid") + ", " +
                              column(have, "madrid_handle") + ", " + column(have, "madrid_flags") +
                              " FROM message ORDER BY ROWID");
        while (q.step()) {
            const int64_t rowId = q.integer(0);
            const bool iMessage = q.integer(7) == 1;
            RecordBuilder record(kRecordMessage);
            record.setNumber(kAttrRowId, uint64_t(rowId));
            record.setNumber(kAttrChatId, uint64_t(q.integer(6)));
            record.setNumber(kAttrIsGroupChat, 0);
            // Ordinary messages count seconds from 1970, the others from 2001.
            const time_t when = iMessage ? fromAppleTime(q.real(2)) : time_t(q.integer(2));
            record.setText(kAttrDate, formatLocal(when));
            if (!q.isNull(5))
                record.setText(kAttrSubject, q.text(5));
            if (!q.isNull(1))
                record.setLongText(kAttrBody, q.text(1));
            const std::string flags = q.text(3);
            const char *direction = iMessage ? ((q.integer(9) & kSentMadridFlag) ? kSent : kReceived)
                                             : (flags == kSent ? kSent : flags == kReceived ? kReceived : nullptr);
            std::string directionText = direction ? direction : flags;
            const std::string handle = iMessage ? q.text(8) : q.text(4);
            if (!finishMessage(context, emitter, record, rowId, handle, iMessage, directionText.c_str()))
                return false;
        }
        return true;
    }

    std::unique_ptr<Database> db_;
    bool newSchema_ = false;
    std::map<int64_t, std::vector<MessagePart>> parts_;
    std::vector<std::pair<std::string, std::string>> attachmentFiles_;  // (name in the store, path)
};

}  // namespace

std::unique_ptr<RecordReader> makeMessagesReader() { return std::make_unique<MessagesReader>(); }

}  // namespace brenholt
