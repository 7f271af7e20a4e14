// The browser's detail pane: the record on show chosen from the table's selection and handed
// to the contact card, the title and note lists or the conversation.
#include "backup/SVIphoneScanViewController.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVConversationStack.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecordDetailPane.h"
#include "backup/SVRecordTableModel.h"
#include "ui/SVContactCardView.h"

// Shows the record highlighted in the current table in the pane that suits its kind.
// tableViewClick takes the topmost highlighted row, checks it against the model's content and
// hands the record to the detail pane or the conversation. Both helpers are built on first use
// from the page's widgets and then kept, so those widgets must exist by the first call.
SVRecordDetailPane &SVIphoneScanViewController::detailPane()
{
    if (!m_detailPane)
        m_detailPane = std::make_shared<SVRecordDetailPane>(static_cast<SVContactCardView *>(contactInfoView),
                                                            calenderInfoScrollView, noteInfoScrollView, RemindersInfoScrollView);
    return *m_detailPane;
}

// Built over bubbleView and smsArray, the same pair that RemoveAllBubble empties, so both work on
// one set of messages and bubbles.
SVConversationStack &SVIphoneScanViewController::conversationStack()
{
    if (!m_conversation)
        m_conversation = std::make_shared<SVConversationStack>(bubbleView, smsArray);
    return *m_conversation;
}

void SVIphoneScanViewController::tableViewClick()
{
    if (!bIsShowPanel)
        return;
    ListInfoTableView *table = GetCurrentTablew();
    SVRecordTableModel *controller = GetCurrentArrayController();
    if (!table || !controller)
        return;
    const QList<int> rows = GetSelectedRowArray(table, -1);
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    const SVRecordNodeList &content = controller->content();
    if (row < 0 || size_t(row) >= content.size() || !content[size_t(row)])
        return;
    const SVRecordNode &record = *content[size_t(row)];
    switch (PhoneFileType()) {
    case kKindContacts:
        if (const auto *contact = dynamic_cast<const SVContactNode *>(&record))
            detailPane().showContact(*contact);
        break;
    case kKindCalendar:
    case kKindNotes:
    case kKindReminders:
        detailPane().showTitleAndNote(PhoneFileType(), record);
        break;
    case kKindMessages:
        if (const auto *head = dynamic_cast<const SVMessageNode *>(&record))
            conversationStack().showConversation(*head, treeController->devicePath(), [this] { RemoveAllBubble(); });
        break;
    default:
        break;
    }
}

void SVIphoneScanViewController::handleRefreshBubble(int index)
{
    if (bubbleView)
        conversationStack().handleRefreshBubble(index);
}
