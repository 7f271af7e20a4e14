#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
struct Notification;

// The program's modal two-button question (Cancel and Stop, titles given by the caller).
// run() shows it and blocks until the user answers; stateTag() is then 1 for Stop and 0 for
// everything else: Cancel, Return or keypad Enter (released), Escape and the close button.
// Cancel is the default and focused button. With a Panels responder installed, run() takes
// the responder's answer to a Question at once and shows nothing.
class SVAlert : public QDialog
{
    Q_OBJECT
public:
    SVAlert(const QString &message, const QString &cancelTitle, const QString &stopTitle,
            QWidget *parent = nullptr);
    ~SVAlert() override;

    int run();
    int stateTag() const { return m_stateTag; }
    void setStateTag(int stateTag) { m_stateTag = stateTag; }

    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *stopButton() const { return m_stopButton; }

public slots:
    void clickCancelButton();
    void clickStopButton();
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void keyNotificationHandle(const Notification &notification);
    bool handleEnterKey(QEvent *event);
    void answer(int stateTag);

    QLabel *m_textField = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    int m_stateTag = 0;
};
