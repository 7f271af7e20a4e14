/*
 * Pins down which notifications the custom buttons and search fields post, under which names, at
 * which moment and with which sender. Each test creates its widgets, attaches a NotificationLog,
 * feeds in synthetic events and compares the log with the expected sequence. Counters on the
 * ordinary Qt signals run alongside, because the buttons are meant to speak through notifications
 * and never through clicked. The log has to exist before the events are sent, since it records
 * only what is posted afterwards.
 */
#include "EventHelpers.h"
#include "NotificationLog.h"

#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVIphoneSearchField.h"
#include "ui/SVSearchField.h"

#include <gtest/gtest.h>

namespace {
// Tests listen to all seven names at once, so a post under the wrong name shows up as an
// unexpected entry instead of going unnoticed.
const QStringList kButtonNames = {"MybuttonMouseEntered", "MybuttonMouseExited", "MybuttonMouseDown",
                                  "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp",
                                  "Disk_MyChangedButtonMouseDowned", "Disk_MyChangedButtonMouseUp"};

// An enter event carries local, window and global positions; the first two are simply set equal
// here.
void sendEnter(QWidget *w)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &event);
}

void sendLeave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}
}

// Only enter, left press and leave produce entries. The left release and everything from the right
// and middle buttons must stay silent.
TEST(SVButton, PostsEnterExitAndLeftPressWithItselfAsObjectAndNeverClicks)
{
    SVButton button;
    SVButton other;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // Shares the counter with clicked, so a final zero rules out both signals.
    QObject::connect(&button, &QPushButton::pressed, [&] { ++clicks; });
    NotificationLog log(kButtonNames);

    sendEnter(&button);
    sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton);
    sendMouse(&button, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(&button, QEvent::MouseButtonRelease, Qt::RightButton);
    sendMouse(&button, QEvent::MouseButtonPress, Qt::MiddleButton);
    sendLeave(&button);

    EXPECT_EQ(log.names(), QStringList({"MybuttonMouseEntered", "MybuttonMouseDown", "MybuttonMouseExited"}));
    // The sender matters because a listener has nothing else in the notification's name to tell
    // one button from another.
    for (const auto &e : log.entries)
        EXPECT_EQ(e.object, &button) << e.name.toStdString();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button.autoDefault());
}

// Space and Return normally activate a push button, so both classes must swallow them without a
// click or a notification.
TEST(SVButton, KeysDoNotClick)
{
    SVButton button;
    SVChangeBtn change("Stop", 0);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(&change, &QPushButton::clicked, [&] { ++clicks; });
    NotificationLog log(kButtonNames);
    for (QWidget *w : {static_cast<QWidget *>(&button), static_cast<QWidget *>(&change)}) {
        typeKey(w, Qt::Key_Space, Qt::NoModifier, " ");
        typeKey(w, Qt::Key_Return, Qt::NoModifier, "\r");
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.entries.empty());
}

// A button gets the Disk_ names only when its title matches one of two strings exactly and its tag
// is not 100. Tags 0, 7 and -100 all qualify. A lower-case title, a trailing space, another title
// or an empty one gives the plain names.
TEST(SVChangeBtn, RoutingTable)
{
    struct Case
    {
        const char *title;
        int tag;
        const char *pressed;
        const char *released;
    };
    const Case cases[] = {
        {"Filter Options", 0, "Disk_MyChangedButtonMouseDowned", "Disk_MyChangedButtonMouseUp"},
        {"Refresh Drives", 0, "Disk_MyChangedButtonMouseDowned", "Disk_MyChangedButtonMouseUp"},
        {"Refresh Drives", 7, "Disk_MyChangedButtonMouseDowned", "Disk_MyChangedButtonMouseUp"},
        {"Refresh Drives", -100, "Disk_MyChangedButtonMouseDowned", "Disk_MyChangedButtonMouseUp"},
        {"Filter Options", 100, "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"},
        {"Refresh Drives", 100, "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"},
        {"refresh drives", 0, "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"},
        {"Filter Options ", 0, "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"},
        {"Stop", 0, "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"},
        {"Pause", 100, "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"},
        {"", 0, "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + std::to_string(c.tag));
        SVChangeBtn button(c.title, c.tag);
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
        NotificationLog log(kButtonNames);

        // The right button goes first; if it posted anything, the log would hold more than the two
        // expected names.
        sendMouse(&button, QEvent::MouseButtonPress, Qt::RightButton);
        sendMouse(&button, QEvent::MouseButtonRelease, Qt::RightButton);
        sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton);

        EXPECT_EQ(log.names(), QStringList({c.pressed, c.released}));
        for (const auto &e : log.entries)
            EXPECT_EQ(e.object, &button);
        EXPECT_EQ(clicks, 0);
        // The static lookup must agree with what the button really posted for the same title and
        // tag.
        EXPECT_EQ(SVChangeBtn::namesFor(c.title, c.tag).pressed, c.pressed);
    }
}

// Routing depends on the title given at construction, so translating the visible text must not
// send the press to other listeners.
TEST(SVChangeBtn, RoutesByEnglishTitleWhateverItShows)
{
    SVChangeBtn button("Refresh Drives", 0);
    button.setText("Laufwerke aktualisieren");
    NotificationLog log(kButtonNames);
    sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(log.names(), QStringList({"Disk_MyChangedButtonMouseDowned"}));
    EXPECT_EQ(button.title(), "Refresh Drives");

    // The tag is read when each event is posted: the press has already gone out under the Disk_
    // name, while the release after this change uses the plain one.
    button.setTag(100);
    sendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(log.names(), QStringList({"Disk_MyChangedButtonMouseDowned", "MyChangedButtonMouseUp"}));
}

// Qt delivers the second press of a double click as MouseButtonDblClick, so a handler for plain
// presses alone would miss it. SVChangeBtn yields four entries, two presses and two releases,
// while SVButton yields two because it posts nothing on release.
TEST(SVChangeBtn, DoubleClickIsTwoPressesAndTwoReleases)
{
    SVChangeBtn button("Stop", 0);
    SVButton image;
    NotificationLog log(kButtonNames);
    for (QWidget *w : {static_cast<QWidget *>(&button), static_cast<QWidget *>(&image)}) {
        sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton);
    }
    EXPECT_EQ(log.names(), QStringList({"MyChangedButtonMouseDowned", "MyChangedButtonMouseUp",
                                        "MyChangedButtonMouseDowned", "MyChangedButtonMouseUp",
                                        "MybuttonMouseDown", "MybuttonMouseDown"}));
}

// The post belongs to the release: after the press the log must still be empty, and after the
// release it holds one entry for Return or keypad Enter and none for other keys.
TEST(SVSearchField, EnterKeysPostOnceOnReleaseOnly)
{
    struct Case
    {
        const char *what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int posts;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QString(QChar(3)), 1},
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SVSearchField field;
        NotificationLog log({"PressEnterKey"});
        sendKey(&field, QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_TRUE(log.entries.empty()) << "posted on press";
        sendKey(&field, QEvent::KeyRelease, c.key, c.modifiers, c.text);
        // Stops this test on a wrong count; the cast matches the signed posts column.
        ASSERT_EQ(int(log.entries.size()), c.posts);
        for (const auto &e : log.entries)
            EXPECT_FALSE(e.hasObject);
    }
}

// Holding the key down sends repeated press and release pairs, none of which may post. The final
// release without the repeat flag does post, even though no ordinary press came before it.
TEST(SVSearchField, AutoRepeatPostsNothing)
{
    SVSearchField field;
    NotificationLog log({"PressEnterKey"});
    for (int i = 0; i < 3; ++i) {
        sendKey(&field, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        sendKey(&field, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
    }
    EXPECT_TRUE(log.entries.empty());
    sendKey(&field, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", false);
    EXPECT_EQ(log.entries.size(), 1u);
}

// Each typed letter posts one text change with the field as its object, and letters post no
// PressEnterKey.
TEST(SVSearchField, LettersEditAndPostTextChangeButCodeDoesNot)
{
    SVSearchField field;
    NotificationLog log({"PressEnterKey", "NSControlTextDidChangeNotification"});
    typeKey(&field, Qt::Key_J, Qt::NoModifier, "j");
    typeKey(&field, Qt::Key_P, Qt::NoModifier, "p");
    EXPECT_EQ(field.text(), "jp");
    EXPECT_EQ(log.names(), QStringList({"NSControlTextDidChangeNotification", "NSControlTextDidChangeNotification"}));
    EXPECT_EQ(log.entries.front().object, &field);

    // Changes made by code stay silent, so the count remains at the two typed letters.
    field.clear();
    field.setText("from code");
    EXPECT_EQ(log.entries.size(), 2u);
}

// Unlike SVSearchField, this field posts none of the three notifications, not even for Return.
// Searching relies on textEdited, which Qt emits for user edits but not for clear(), so typing x
// gives a single search.
TEST(SVIphoneSearchField, PostsNothingAndSearchesOnlyOnUserEdits)
{
    SVIphoneSearchField field;
    NotificationLog log({"PressEnterKey", "Key_Notification", "NSControlTextDidChangeNotification"});
    QStringList searches;
    QObject::connect(&field, &QLineEdit::textEdited, [&](const QString &t) { searches << t; });

    typeKey(&field, Qt::Key_X, Qt::NoModifier, "x");
    typeKey(&field, Qt::Key_Return, Qt::NoModifier, "\r");
    typeKey(&field, Qt::Key_Enter, Qt::KeypadModifier, QString(QChar(3)));
    field.clear();

    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(searches, QStringList({"x"}));
    EXPECT_TRUE(field.text().isEmpty());
}
