// Fills the browser's detail pane from one record: the contact card, or the title and note rows
// of an event, a note or a reminder.
#pragma once

#include <QString>

class InfoListScrollView;
class SVContactCardView;
class SVContactNode;
class SVRecordNode;

class SVRecordDetailPane
{
public:
    SVRecordDetailPane(SVContactCardView *card, InfoListScrollView *calendar, InfoListScrollView *notes,
                       InfoListScrollView *reminders);

    // The header of a contact card, and where its name ends (the rest is set smaller).
    struct ContactHeader {
        QString text;
        int nameLength = 0;
    };
    static ContactHeader contactHeader(const SVContactNode &contact);
    // 15 points a line, lines = trunc(1 + L / 18) of the display length L, at least 86.
    static int contactHeaderHeight(int displayLength);

    void showContact(const SVContactNode &contact);
    // Kinds 9, 10 and 11; any other record changes nothing.
    void showTitleAndNote(int kind, const SVRecordNode &record);

private:
    SVContactCardView *m_card;
    InfoListScrollView *m_calendar;
    InfoListScrollView *m_notes;
    InfoListScrollView *m_reminders;
};
