/*
 * Checks which answer the stop question gives for each way a user can respond: 0 for Cancel and 1
 * for Stop, with -1 while it is still open. Most tests run the real modal loop through runWith,
 * which queues the user's action before the loop starts and arms a timeout. One test installs a
 * panel responder instead, so the alert answers without being shown. The others cover default
 * button and focus, the key notification and placement.
 */
#include "EventHelpers.h"
#include "NotificationLog.h"

#include "platform/Panels.h"
#include "ui/SVAlert.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Runs the alert for real; `act` plays the user once the modal run has started. A guard
// answers Stop if the alert is still open much later, so a broken answer fails instead of
// hanging.
int runWith(SVAlert &alert, const std::function<void(SVAlert &)> &act, bool *stuck)
{
    *stuck = false;
    // A zero timer fires only when an event loop runs, here the one inside run(), so the action
    // finds the alert open. With the alert as context, the action is dropped if the alert is
    // destroyed first.
    QTimer::singleShot(0, &alert, [&alert, act] { act(alert); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &alert, [&alert, stuck] {
        *stuck = true;
        alert.clickStopButton();
    });
    // The guard is a local, so returning from here destroys it and cancels the timeout; it can't
    // write to stuck later.
    guard.start(20000);
    return alert.run();
}

// Sends both halves of the stroke because the alert answers Return on release, and a button is
// clicked by Space on release after a press.
void pressAndRelease(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    sendKey(target, QEvent::KeyPress, key, modifiers, text);
    sendKey(target, QEvent::KeyRelease, key, modifiers, text);
}
}

TEST(SVAlert, AnswerTable)
{
    struct Case
    {
        const char *what;
        std::function<void(SVAlert &)> act;
        int answer;
    };
    const Case cases[] = {
        {"click Cancel", [](SVAlert &a) { a.cancelButton()->click(); }, 0},
        {"click Stop", [](SVAlert &a) { a.stopButton()->click(); }, 1},
        {"Return on Cancel", [](SVAlert &a) { pressAndRelease(a.focusWidget(), Qt::Key_Return, Qt::NoModifier, "\r"); }, 0},
        {"Return with Stop focused",
         [](SVAlert &a) {
             // Focus on Stop must not change what Return means: the answer is still 0. Space,
             // further down, does press the focused button and gives 1.
             a.stopButton()->setFocus();
             pressAndRelease(a.stopButton(), Qt::Key_Return, Qt::NoModifier, "\r");
         },
         0},
        {"keypad Enter",
         [](SVAlert &a) { pressAndRelease(a.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier, QString(QChar(3))); }, 0},
        {"Escape", [](SVAlert &a) { pressAndRelease(a.focusWidget(), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))); }, 0},
        {"close button", [](SVAlert &a) { a.close(); }, 0},
        {"Space on focused Stop",
         [](SVAlert &a) {
             a.stopButton()->setFocus();
             pressAndRelease(a.stopButton(), Qt::Key_Space, Qt::NoModifier, " ");
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh alert for each case keeps one answer from leaking into the next.
        SVAlert alert("Are you sure to stop?", "Cancel", "Stop");
        bool stuck = false;
        EXPECT_EQ(runWith(alert, c.act, &stuck), c.answer);
        EXPECT_FALSE(stuck);
        EXPECT_EQ(alert.stateTag(), c.answer);
        EXPECT_FALSE(alert.isVisible());
    }
}

TEST(SVAlert, OpensWithCancelDefaultAndFocusedAndStateMinusOne)
{
    SVAlert alert("<b>not markup</b>", "Keep going", "Stop now");
    bool stuck = false;
    // Each value starts out wrong, so the test fails if the action never runs and nothing is
    // recorded.
    bool cancelDefault = false, cancelFocused = false, stopDefault = true;
    int openState = 0;
    runWith(alert, [&](SVAlert &a) {
        cancelDefault = a.cancelButton()->isDefault();
        // Both flags must be off: in a dialog, Qt lets a focused autoDefault button take over
        // Return.
        stopDefault = a.stopButton()->isDefault() || a.stopButton()->autoDefault();
        cancelFocused = a.focusWidget() == a.cancelButton();
        openState = a.stateTag();
        // Something has to answer, or the modal run would last until the guard fires.
        a.cancelButton()->click();
    }, &stuck);
    EXPECT_TRUE(cancelDefault);
    EXPECT_FALSE(stopDefault);
    EXPECT_TRUE(cancelFocused);
    EXPECT_EQ(openState, -1);
    EXPECT_EQ(alert.cancelButton()->text(), "Keep going");
    EXPECT_EQ(alert.stopButton()->text(), "Stop now");
}

TEST(SVAlert, ReturnPostsKeyNotificationOnReleaseAndOnlyTheOpenAlertAnswers)
{
    NotificationLog log({"Key_Notification"});
    SVAlert idle("idle", "Cancel", "Stop");
    // Starts at 1 because Return answers 0; if this alert reacted to the notification, its state
    // would visibly change.
    idle.setStateTag(1);
    {
        // This alert is answered by a click and destroyed before the second one opens. The single
        // log entry at the end also shows that the click posted no key notification.
        SVAlert first("first", "Cancel", "Stop");
        bool stuck = false;
        EXPECT_EQ(runWith(first, [](SVAlert &a) { a.stopButton()->click(); }, &stuck), 1);
    }
    SVAlert second("second", "Cancel", "Stop");
    bool stuck = false;
    bool postedOnPress = true;
    runWith(second, [&](SVAlert &a) {
        sendKey(a.focusWidget(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        // Sampled between press and release to show that the press alone posts nothing.
        postedOnPress = !log.entries.empty();
        sendKey(a.focusWidget(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    }, &stuck);
    EXPECT_FALSE(postedOnPress);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(second.stateTag(), 0);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_FALSE(log.entries.front().hasObject);
    // An alert not on show ignores the notification.
    EXPECT_EQ(idle.stateTag(), 1);
}

TEST(SVAlert, AutoRepeatedReturnDoesNotAnswer)
{
    SVAlert alert("repeat", "Cancel", "Stop");
    bool stuck = false;
    int answer = runWith(alert, [](SVAlert &a) {
        // An ignored repeat leaves the alert open for the Stop click, giving 1. If the repeat
        // counted as Return, the answer would be 0.
        sendKey(a.focusWidget(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
        a.stopButton()->click();
    }, &stuck);
    EXPECT_EQ(answer, 1);
}

TEST(SVAlert, ResponderAnswersAtOnceWithoutShowing)
{
    struct Case
    {
        QVariant reply;
        int answer;
    };
    // Only a reply of 1 means Stop. Out-of-range numbers such as -1 and 2, and an invalid variant,
    // fall back to Cancel.
    const Case cases[] = {{0, 0}, {1, 1}, {-1, 0}, {2, 0}, {QVariant(), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toString().toStdString());
        PanelRequest seen;
        Panels::setResponder([&](const PanelRequest &r) {
            seen = r;
            return c.reply;
        });
        SVAlert alert("Stop the scan?", "Cancel", "Stop");
        EXPECT_EQ(alert.run(), c.answer);
        EXPECT_EQ(alert.stateTag(), c.answer);
        EXPECT_FALSE(alert.isVisible());
        EXPECT_EQ(seen.kind, PanelRequest::Question);
        EXPECT_EQ(seen.message, "Stop the scan?");
        EXPECT_EQ(seen.buttons, QStringList({"Cancel", "Stop"}));
    }
    // The responder is shared by the whole process and captures loop locals by reference, so it
    // must be removed before other tests open an alert.
    Panels::setResponder(nullptr);
}

TEST(SVAlert, QuestionIsCentredOverTheMainWindowNotTheScreen)
{
    QMainWindow window;
    window.resize(600, 400);
    // Placed near the screen's corner so the two centres differ: on a 1920 by 1080 screen the
    // window's centre lies near (330, 240), the screen's at (960, 540).
    window.move(window.screen()->availableGeometry().topLeft() + QPoint(30, 40));
    window.show();
    const QRect client(window.mapToGlobal(QPoint(0, 0)), window.size());
    // The second pass gives no parent, so the alert has to find the main window by itself.
    for (QWidget *parent : {static_cast<QWidget *>(&window), static_cast<QWidget *>(nullptr)}) {
        SVAlert alert("Are you sure to stop?", "Cancel", " Stop ", parent);
        // Far outside the tolerance of 2, so an action that never ran can't pass.
        QPoint offset(1000, 1000);
        bool stuck = false;
        runWith(alert, [&](SVAlert &a) {
            offset = a.frameGeometry().center() - client.center();
            a.cancelButton()->click();
        }, &stuck);
        EXPECT_LE(offset.manhattanLength(), 2) << (parent ? "with" : "without") << " a parent";
    }
}
