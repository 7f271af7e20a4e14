// Filing of library records under their categories, conversations and bookmark folders.
#include "backup/SVIphoneTreeController.h"

#include "backup/SVBookmarkIntake.h"
#include "backup/SVCallIntake.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactIntake.h"
#include "backup/SVMediaIntake.h"
#include "backup/SVMessageIntake.h"
#include "backup/SVOrganizerIntake.h"
#include "backup/SVRecordText.h"
#include "platform/Localization.h"

void SVIphoneTreeController::addTreeNode(const CustomParamPtr &param)
{
    if (!param || !param->param)
        return;
    // The cast is unchecked, so param->param must point to an IfileInfo. Reading and filing both
    // happen within this call.
    addTreeNode(param, readRecord(*static_cast<IfileInfo *>(param->param), deviceVersion()));
}

SVRecordIntake SVIphoneTreeController::readRecord(IfileInfo &info, const QString &deviceVersion)
{
    SVRecordIntake intake;
    SVRecordReader record(info);
    intake.code = record.recordType();
    // The media kind is read for photos only, where it helps to choose the category; other records
    // pass 0.
    const int mediaKind = intake.code == kRecordPhoto ? lowInt(record.number(kAttrMediaKind)) : 0;
    intake.kind = categoryKindOfRecord(intake.code, mediaKind);
    // A record type without a category returns with kind below 0 and no node, and addTreeNode then
    // leaves the tree alone.
    if (intake.kind < 0)
        return intake;
    switch (intake.code) {
    case kRecordPhoto: {
        const SVPhotoIntake photo = readPhotoRecord(record, intake.size);
        intake.node = photo.film;
        // A photo that is not kept still carries its node, because addFilesNode takes the device
        // path from it.
        intake.kept = photo.kept;
        break;
    }
    case kRecordAttachment:
    case kRecordVoicemail:
    case kRecordVoiceMemo:
        intake.node = readMediaFileRecord(record, intake.code, intake.size);
        break;
    case kRecordMessage:
        intake.node = readMessageRecord(record, deviceVersion, intake.size);
        break;
    case kRecordContact:
        intake.node = readContactRecord(record, intake.size);
        break;
    case kRecordCalendarEvent:
        intake.node = readCalendarRecord(record, intake.size);
        break;
    case kRecordNote:
        intake.node = readNoteRecord(record, intake.size);
        break;
    case kRecordReminder:
        intake.node = readReminderRecord(record, intake.size);
        break;
    case kRecordCall:
        intake.node = readCallRecord(record, intake.size);
        break;
    case kRecordBookmark: {
        const SVBookmarkIntake bookmark = readBookmarkRecord(record, intake.size);
        intake.node = bookmark.bookmark;
        // Passed on beside the node, since it decides whether a history folder has to exist.
        intake.isHistory = bookmark.isHistory;
        break;
    }
    // A code that has a category but no reader leaves the node null. Its category is still
    // created, but nothing is filed in it.
    default:
        break;
    }
    return intake;
}

void SVIphoneTreeController::addTreeNode(const CustomParamPtr &param, const SVRecordIntake &intake)
{
    if (!param || !param->param || intake.kind < 0)
        return;
    pFileInfo = static_cast<IfileInfo *>(param->param);
    // There is one category per kind; the first record of a kind creates it.
    const auto found = std::find_if(SubNodeArray.begin(), SubNodeArray.end(),
                                    [&intake](const auto &c) { return c->TreeNodeType() == intake.kind; });
    SVIphoneTreeNodePtr category = found != SubNodeArray.end() ? *found : nullptr;
    if (!category) {
        category = makeCategory(intake.kind);
        // Both lists hold the same node, so records filed later show up through either.
        SubNodeArrayBackup.push_back(category);
        showCategory(category);
    }
    // The category must already be in SubNodeArray at this point, because messageHandle looks it
    // up there. The total is recounted afterwards, once the record is in.
    addFilesNode(category, intake);
    doAllFileCount();
    pFileInfo = nullptr;
}

void SVIphoneTreeController::fileTableRecord(SVIphoneTreeNode &category, const SVBaseNodePtr &record)
{
    // Table records get a link back to their category; the media records in addFilesNode are added
    // without one.
    record->setPParentNode(&category);
    category.addFileChildren(record);
}

void SVIphoneTreeController::addFilesNode(const SVIphoneTreeNodePtr &category, const SVRecordIntake &intake)
{
    // The size is added before anything is turned away, so a photo that is not kept raises the
    // found size but not the found count.
    haveFindFilesSize_ += intake.size;
    if (!intake.node)
        return;
    switch (intake.code) {
    case kRecordPhoto: {
        // The casts in this switch are unchecked and rely on readRecord having paired each code
        // with its node type, so an intake's code and node must not be changed separately.
        const auto film = std::static_pointer_cast<SVFilmNode>(intake.node);
        // Each photo overwrites the path, kept or not, so it ends as the folder of the last photo
        // filed.
        setDevicePath(folderOfPath(film->filmPath()));
        if (intake.kept)
            category->addFileChildren(film);
        break;
    }
    case kRecordAttachment:
    case kRecordVoicemail:
    case kRecordVoiceMemo:
        category->addFileChildren(intake.node);
        break;
    case kRecordMessage: {
        const auto message = std::static_pointer_cast<SVMessageNode>(intake.node);
        message->setPParentNode(category.get());
        // The message is not added to the category here; the grouping takes it from messageHandle
        // and files it under a conversation.
        messageHandle(message);
        break;
    }
    case kRecordContact:
    case kRecordCalendarEvent:
    case kRecordNote:
    case kRecordReminder:
    case kRecordCall:
        fileTableRecord(*category, std::static_pointer_cast<SVBaseNode>(intake.node));
        break;
    case kRecordBookmark: {
        const auto bookmark = std::static_pointer_cast<SVBookmarkNode>(intake.node);
        // Makes sure the history folder exists before the item itself is filed below.
        if (intake.isHistory)
            bookMarkHandle(bookmark, true);
        const int type = bookmark->bookmarktype();
        // Leaves and history items become children of the category and count in its title. The
        // rest go to bookMarkHandle, which stores folders and ignores other types.
        if (type == kBookmarkLeaf || type == kBookmarkHistory)
            fileTableRecord(*category, bookmark);
        else
            bookMarkHandle(bookmark, false);
        break;
    }
    default:
        return;
    }
    // Comes after filing, as the title takes its count from the children.
    refreshTheTreeNodeName(*category);
}

int SVIphoneTreeController::messageHandle(const SVMessageNodePtr &message)
{
    if (!message)
        return -1;
    const auto found = std::find_if(SubNodeArray.begin(), SubNodeArray.end(),
                                    [](const auto &c) { return c->TreeNodeType() == kKindMessages; });
    // Through addTreeNode the category exists by now; a direct call before any message category
    // was made returns -1 and files nothing.
    if (found == SubNodeArray.end())
        return -1;
    // The grouping keeps its state from one message to the next, and initData resets it so that a
    // new tree starts without the old conversations.
    grouping_.file(*found, message);
    return 0;
}

int SVIphoneTreeController::bookMarkHandle(const SVBookmarkNodePtr &bookmark, bool hasHistory)
{
    if (!bookmark)
        return -1;
    if (bookmark->bookmarktype() == kBookmarkFolder)
        bookMarkFoldNode.push_back(bookmark);
    if (!hasHistory)
        return 0;
    // The history folder is recognised by its parent of -1, not by its title. The one made below
    // has that parent, so the next history item finds it and adds no second one.
    const bool historyExists = std::any_of(bookMarkFoldNode.begin(), bookMarkFoldNode.end(),
                                           [](const auto &f) { return f->bookmarkparent() == -1; });
    if (!historyExists) {
        auto history = std::make_shared<SVBookmarkNode>();
        history->setBookmarkid(-1);
        history->setBookmarkparent(-1);
        history->setBookmarktype(kBookmarkFolder);
        history->setStrTitle(L("history"));
        bookMarkFoldNode.push_back(history);
    }
    return 0;
}

SVBookmarkNodeList &SVIphoneTreeController::getBookMarkFoldNode()
{
    // The first call may add to the list; later calls find the folder with id 0 and change
    // nothing. If the list is emptied, the next call adds the folder again.
    const bool hasTopLevel = std::any_of(bookMarkFoldNode.begin(), bookMarkFoldNode.end(),
                                         [](const auto &f) { return f->bookmarkid() == 0; });
    if (!hasTopLevel) {
        auto root = std::make_shared<SVBookmarkNode>();
        root->setBookmarkid(0);
        // The folder is its own parent, so a walk up through the parents has to stop at id 0.
        root->setBookmarkparent(0);
        root->setBookmarktype(kBookmarkFolder);
        root->setStrTitle(QStringLiteral("root"));
        bookMarkFoldNode.push_back(root);
    }
    // This is the stored list itself, not a copy, so changes made by the caller stay in the tree.
    return bookMarkFoldNode;
}
