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
    pFileInfo = static_cast<IfileInfo *>(param->param);
    SVRecordReader record(*pFileInfo);
    const int code = record.recordType();
    const int mediaKind = code == kRecordPhoto ? lowInt(record.number(kAttrMediaKind)) : 0;
    const int kind = categoryKindOfRecord(code, mediaKind);
    if (kind >= 0) {
        const auto found = std::find_if(SubNodeArray.begin(), SubNodeArray.end(),
                                        [kind](const auto &c) { return c->TreeNodeType() == kind; });
        SVIphoneTreeNodePtr category = found != SubNodeArray.end() ? *found : nullptr;
        if (!category) {
            category = makeCategory(kind);
            SubNodeArrayBackup.push_back(category);
            showCategory(category);
        }
        addFilesNode(category);
        doAllFileCount();
    }
    pFileInfo = nullptr;
}

void SVIphoneTreeController::fileTableRecord(SVIphoneTreeNode &category, const SVBaseNodePtr &record)
{
    record->setPParentNode(&category);
    category.addFileChildren(record);
}

void SVIphoneTreeController::addFilesNode(const SVIphoneTreeNodePtr &category)
{
    SVRecordReader record(*pFileInfo);
    const int code = record.recordType();
    switch (code) {
    case kRecordPhoto: {
        const SVPhotoIntake photo = readPhotoRecord(record, haveFindFilesSize_);
        setDevicePath(folderOfPath(photo.film->filmPath()));
        if (photo.kept)
            category->addFileChildren(photo.film);
        break;
    }
    case kRecordAttachment:
    case kRecordVoicemail:
    case kRecordVoiceMemo:
        category->addFileChildren(readMediaFileRecord(record, code, haveFindFilesSize_));
        break;
    case kRecordMessage: {
        const SVMessageNodePtr message = readMessageRecord(record, deviceVersion_, haveFindFilesSize_);
        message->setPParentNode(category.get());
        messageHandle(message);
        break;
    }
    case kRecordContact:
        fileTableRecord(*category, readContactRecord(record, haveFindFilesSize_));
        break;
    case kRecordCalendarEvent:
        fileTableRecord(*category, readCalendarRecord(record, haveFindFilesSize_));
        break;
    case kRecordNote:
        fileTableRecord(*category, readNoteRecord(record, haveFindFilesSize_));
        break;
    case kRecordReminder:
        fileTableRecord(*category, readReminderRecord(record, haveFindFilesSize_));
        break;
    case kRecordCall:
        fileTableRecord(*category, readCallRecord(record, haveFindFilesSize_));
        break;
    case kRecordBookmark: {
        const SVBookmarkIntake intake = readBookmarkRecord(record, haveFindFilesSize_);
        if (intake.isHistory)
            bookMarkHandle(intake.bookmark, true);
        const int type = intake.bookmark->bookmarktype();
        if (type == kBookmarkLeaf || type == kBookmarkHistory)
            fileTableRecord(*category, intake.bookmark);
        else
            bookMarkHandle(intake.bookmark, false);
        break;
    }
    default:
        return;
    }
    refreshTheTreeNodeName(*category);
}

int SVIphoneTreeController::messageHandle(const SVMessageNodePtr &message)
{
    if (!message)
        return -1;
    const auto found = std::find_if(SubNodeArray.begin(), SubNodeArray.end(),
                                    [](const auto &c) { return c->TreeNodeType() == kKindMessages; });
    if (found == SubNodeArray.end())
        return -1;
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
    const bool hasTopLevel = std::any_of(bookMarkFoldNode.begin(), bookMarkFoldNode.end(),
                                         [](const auto &f) { return f->bookmarkid() == 0; });
    if (!hasTopLevel) {
        auto root = std::make_shared<SVBookmarkNode>();
        root->setBookmarkid(0);
        root->setBookmarkparent(0);
        root->setBookmarktype(kBookmarkFolder);
        root->setStrTitle(QStringLiteral("root"));
        bookMarkFoldNode.push_back(root);
    }
    return bookMarkFoldNode;
}
