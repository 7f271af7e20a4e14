#include "backup/SVRecordDetailPane.h"

#include "backup/SVCalendarNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVRecordText.h"
#include "backup/SVReminidresNode.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "ui/InfoListScrollView.h"
#include "ui/SVAppServices.h"
#include "ui/SVContactCardView.h"
#include "ui/SVInfoPanel.h"
#include "ui/SVPictureView.h"
#include "ui/SVPlainTextField.h"

#include <QScrollArea>

#include <algorithm>

// The pointers are stored unchecked. showContact needs a card with its child views in place, while
// a null list makes showTitleAndNote return without effect for that kind.
SVRecordDetailPane::SVRecordDetailPane(SVContactCardView *card, InfoListScrollView *calendar, InfoListScrollView *notes,
                                       InfoListScrollView *reminders)
    : m_card(card), m_calendar(calendar), m_notes(notes), m_reminders(reminders)
{
}

SVRecordDetailPane::ContactHeader SVRecordDetailPane::contactHeader(const SVContactNode &contact)
{
    // With a joined name of "Ann Lee", job "Clerk", department "Sales" and company "Mill", the
    // text is "Ann Lee", "Clerk - Sales" and "Mill" on three lines, and nameLength is 7.
    ContactHeader header;
    const QString name = joinNonEmpty({contact.strPreName(), contact.strName(), contact.strSuffixName()});
    if (!name.isEmpty())
        header.text = name + QLatin1Char('\n');
    // The count leaves out the line break after the name. Without a name it is 0, and the whole
    // header takes the smaller font.
    header.nameLength = int(name.size());
    const QString job = presentText(contact.jobTitle());
    const QString department = presentText(contact.department());
    // An empty job adds nothing here, and the department then stands alone; the dash appears when
    // both are present.
    header.text += job;
    if (!job.isEmpty() && !department.isEmpty())
        header.text += QStringLiteral(" - ") + department;
    else if (job.isEmpty())
        header.text += department;
    if (!presentText(contact.strCompany()).isEmpty())
        header.text += QLatin1Char('\n') + contact.strCompany();
    return header;
}

int SVRecordDetailPane::contactHeaderHeight(int displayLength)
{
    // Up to length 89 the result is at most 5 lines, or 75 points, so the minimum of 86 applies.
    // Length 90 gives 6 lines and 90 points.
    const int lines = int(1 + double(displayLength) / 18);
    return std::max(15 * lines, 86);
}

void SVRecordDetailPane::showContact(const SVContactNode &contact)
{
    InfoListScrollView *list = m_card->contactInfoScrollView;
    list->InitData(90);
    if (!presentText(contact.birthday()).isEmpty())
        list->AddItem(QStringLiteral("Birthday"), contact.birthday());
    for (const SVContactNodeInfoPtr &row : contact.fileInfoChildren()) {
        if (row->nNodeFlag() == kContactInfoSeparator)
            list->addLineSpace(true);
        else
            list->AddItem(row->strNodeName(), row->strNodeValue());
    }

    const ContactHeader header = contactHeader(contact);
    const SVAppServices *app = SVAppServices::GetAppControllor();
    const int length = app ? app->GetStringLength(header.text) : int(header.text.size());
    SVPlainTextField *field = m_card->contactInfoName;
    field->setBackground(paneColour());
    field->setGeometry(0, 0, 142, contactHeaderHeight(length));
    field->show();
    field->setText(header.text);
    field->setTailFont(header.nameLength, uiFont(9));
    QScrollArea *headerView = m_card->contactInfoNameScrollView;
    QPalette pane = headerView->palette();
    pane.setColor(QPalette::Window, paneColour());
    headerView->setPalette(pane);
    headerView->viewport()->setPalette(pane);
    headerView->viewport()->setAutoFillBackground(true);

    QImage face = QImage::fromData(contact.imageData());
    if (face.isNull())
        face = Bundle::imageNamed(QStringLiteral("ContactFace"));
    m_card->addressFace->setImage(face);
    m_card->addressFace->show();

    if (!presentText(contact.note()).isEmpty()) {
        list->addLineSpace(false);
        list->AddItem(QStringLiteral("Note"), contact.note());
    }
}

void SVRecordDetailPane::showTitleAndNote(int kind, const SVRecordNode &record)
{
    InfoListScrollView *list = nullptr;
    QString title;
    QString note;
    // The record's class and the kind must agree. A calendar record passed with the notes kind,
    // for example, matches no branch, and the function returns before touching a view.
    if (const auto *event = dynamic_cast<const SVCalendarNode *>(&record); event && kind == kKindCalendar) {
        list = m_calendar;
        title = event->titles();
        note = event->notes();
    } else if (const auto *entry = dynamic_cast<const SVNoteNode *>(&record); entry && kind == kKindNotes) {
        list = m_notes;
        title = entry->strTitle();
        note = entry->notes();
    } else if (const auto *reminder = dynamic_cast<const SVReminidresNode *>(&record); reminder && kind == kKindReminders) {
        list = m_reminders;
        title = reminder->strTitle();
        note = reminder->strNote();
    }
    if (!list)
        return;
    list->InitData(70);
    list->AddItem(QStringLiteral("Title: "), title);
    list->AddItem(QStringLiteral("Note: "), note);
}
