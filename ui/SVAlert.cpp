/*
 * Runs a modal question and reduces each way of ending it to a tag, 1 for Stop and 0 otherwise.
 * Clicks and Escape go straight to answer(), which stores the tag and ends the event loop that
 * run() waits in. Return and Enter take a detour: handleEnterKey() swallows them and posts a
 * notification on release, and the alert's own observer then acts as a Cancel click. The
 * constructor registers that observer and the destructor removes it.
 */
#include "ui/SVAlert.h"

#include "platform/Fonts.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Panels.h"
#include "platform/Sheets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
}

SVAlert::SVAlert(const QString &message, const QString &cancelTitle, const QString &stopTitle, QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
    m_textField = new QLabel(message, this);
    m_textField->setTextFormat(Qt::PlainText);
    m_textField->setWordWrap(true);
    m_textField->setFont(uiFont(QStringLiteral("Lucida Grande"), 13, true));
    m_textField->setMinimumWidth(320);

    m_cancelButton = new QPushButton(cancelTitle, this);
    m_stopButton = new QPushButton(stopTitle, this);
    // In a dialog an auto-default button becomes the default when it gets the focus; with this off
    // for both, Cancel stays the default even while Stop is focused.
    m_stopButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setDefault(true);
    connect(m_cancelButton, &QPushButton::clicked, this, &SVAlert::clickCancelButton);
    connect(m_stopButton, &QPushButton::clicked, this, &SVAlert::clickStopButton);
    // The focused button receives key events before the dialog does, so the filter has to catch
    // Enter there as well.
    m_cancelButton->installEventFilter(this);
    m_stopButton->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_stopButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textField);
    layout->addLayout(buttons);

    Sheets::centreOverWindow(this, parent);
    NotificationCenter::defaultCenter().addObserver(this, NotificationNames::kKeyNotification,
                                                    [this](const Notification &n) { keyNotificationHandle(n); });
}

SVAlert::~SVAlert()
{
    // The observer's lambda captures this, so a post after destruction would otherwise call into a
    // dead object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

int SVAlert::run()
{
    if (Panels::hasResponder()) {
        PanelRequest request;
        request.kind = PanelRequest::Question;
        request.message = m_textField->text();
        // The order fixes the meaning of the responder's answer: 0 is Cancel and 1 is Stop, so an
        // answer of 2 also counts as Cancel.
        request.buttons = {m_cancelButton->text(), m_stopButton->text()};
        // Only an explicit Stop stops: callers test the answer against non-zero.
        m_stateTag = Panels::answer(request).toInt() == 1 ? 1 : 0;
        return m_stateTag;
    }
    // -1 means unanswered while exec() runs; if the loop ends without passing through answer(),
    // the check after it turns that into 0.
    m_stateTag = -1;
    m_cancelButton->setFocus(Qt::OtherFocusReason);
    exec();
    if (m_stateTag == -1)
        m_stateTag = 0;
    return m_stateTag;
}

void SVAlert::answer(int stateTag)
{
    // Stored before done(), because done() makes exec() return and run() then reads the tag.
    m_stateTag = stateTag;
    done(stateTag);
}

void SVAlert::clickCancelButton()
{
    answer(0);
}

void SVAlert::clickStopButton()
{
    answer(1);
}

// Escape and the window's close button.
void SVAlert::reject()
{
    // Goes through answer() and not QDialog::reject(), so the tag is recorded along with the
    // dialog's result.
    answer(0);
}

// Return and Enter act on release, through "Key_Notification"; their presses must neither
// click the focused button nor reach the dialog's default-button handling.
bool SVAlert::handleEnterKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnterKey(key))
        return false;
    key->accept();
    // A held key can send repeated releases; those are swallowed without posting, and the final
    // one gives the answer.
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
        NotificationCenter::defaultCenter().post(NotificationNames::kKeyNotification);
    // Presses and repeats count as handled too, which keeps them from the button and from QDialog.
    return true;
}

bool SVAlert::eventFilter(QObject *watched, QEvent *event)
{
    if (handleEnterKey(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Covers keys that reach the dialog itself, outside the two filtered buttons; other keys, Escape
// among them, keep QDialog's handling.
void SVAlert::keyPressEvent(QKeyEvent *event)
{
    if (!handleEnterKey(event))
        QDialog::keyPressEvent(event);
}

void SVAlert::keyReleaseEvent(QKeyEvent *event)
{
    if (!handleEnterKey(event))
        QDialog::keyReleaseEvent(event);
}

// Every alert observes the name; only the one on show answers.
void SVAlert::keyNotificationHandle(const Notification &)
{
    if (isVisible() && QApplication::activeModalWidget() == this)
        clickCancelButton();
}
