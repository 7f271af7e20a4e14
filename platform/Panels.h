#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Alerts and open/save panels behind one seam. In the program they are window-modal
// dialogs; in tests a responder answers each request at once and nothing blocks.
struct PanelRequest
{
    // Window: one of the program's own modal windows, shown while the responder answers with
    // the index of the button that ends it (any other answer: its close box).
    enum Kind { Alert, Question, OpenFile, SaveFile, ChooseFolder, Window };
    Kind kind = Alert;
    QString title;
    QString message;
    QStringList buttons;        // Alert / Question: button titles, first = default
    QString directory;          // panels: starting folder
    QString proposedName;       // SaveFile
    QStringList nameFilters;    // OpenFile, e.g. "Scan result (*.res)"
};

namespace Panels {
using Responder = std::function<QVariant(const PanelRequest &)>;

// Test seam. Alert/Question answers are int (button index), panels answer a path (QString,
// empty = cancelled). Pass nullptr to go back to real dialogs.
void setResponder(Responder responder);
bool hasResponder();
QVariant answer(const PanelRequest &request);   // the responder's answer; only when hasResponder()

// The single-button alert: the localized message with the button "Ok".
void showAlert(QWidget *parent, const QString &message, const QString &button = QString());
// A question with the localized message and buttons (first = default); answers the index of
// the chosen button, the last one when the dialog is closed otherwise.
int question(QWidget *parent, const QString &message, const QStringList &buttons);
QString openFile(QWidget *parent, const QString &title, const QString &directory, const QStringList &nameFilters);
QString saveFile(QWidget *parent, const QString &title, const QString &directory, const QString &proposedName);
QString chooseFolder(QWidget *parent, const QString &title, const QString &directory);
// Centres one of the program's own windows over its parent (else the screen) and runs it
// modally until its buttons close it. A test responder is asked instead while the window shows:
// its answer is returned (the index of the button that ends it; any other: the close box).
std::optional<int> runWindow(QDialog *window, const QStringList &buttons);
}
