#include "Panels.h"

#include "Guarded.h"
#include "Localization.h"
#include "MainThread.h"
#include "Sheets.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

Guarded<Panels::Responder> currentResponder;

Panels::Responder responder()
{
    return currentResponder.get();
}

// Answers from the responder when one is set, else shows the real dialog on the main thread.
QVariant ask(const PanelRequest &request, const std::function<QVariant()> &dialog)
{
    if (const auto r = responder())
        return r(request);
    QVariant result;
    // Capturing by reference works because the call returns only after the lambda has finished.
    runOnMainAndWait([&] { result = dialog(); });
    return result;
}

QString runFileDialog(QWidget *parent, const PanelRequest &request, QFileDialog::AcceptMode accept,
                      QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    // The native dialog needs a desktop; offscreen runs get Qt's own.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Blocks only the parent's window; without a parent, exec() makes the dialog
    // application-modal.
    if (parent)
        dialog.setWindowModality(Qt::WindowModal);
    Sheets::placeAsSheet(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string for an empty list, which callers read as cancelled.
    return dialog.selectedFiles().value(0);
}

} // namespace

namespace Panels {

void setResponder(Responder r)
{
    currentResponder.set(std::move(r));
}

bool hasResponder()
{
    return bool(responder());
}

// Calling an empty std::function would throw, so a responder removed since hasResponder() yields
// an invalid QVariant, which runWindow turns into -1.
QVariant answer(const PanelRequest &request)
{
    const auto r = responder();
    return r ? r(request) : QVariant();
}

// std::nullopt means the window really ran, so the return value carries no button index.
std::optional<int> runWindow(QDialog *window, const QStringList &buttons)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect over = parent ? parent->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
    // rect().center() is the offset from the window's own corner to its middle. A 400x200 window
    // over an 800x600 area at the origin moves to (399, 299) - (199, 99) = (200, 200).
    window->move(over.center() - window->rect().center());
    if (hasResponder()) {
        // Uses show() because exec() would block in its event loop before the responder could be
        // asked.
        window->show();
        PanelRequest request;
        request.kind = PanelRequest::Window;
        request.title = window->windowTitle();
        request.buttons = buttons;
        bool ok = false;
        const int index = answer(request).toInt(&ok);
        return ok ? index : -1;
    }
    window->raise();
    window->activateWindow();
    window->exec();
    return std::nullopt;
}

void showAlert(QWidget *parent, const QString &message, const QString &button)
{
    PanelRequest request;
    request.kind = PanelRequest::Alert;
    // Localized before ask(), so a responder sees the same text as the dialog.
    request.message = L(message);
    request.buttons = {button.isEmpty() ? L("Ok") : L(button)};
    ask(request, [&]() -> QVariant {
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Warning);
        // Keeps characters such as angle brackets in a message from being rendered as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(request.message);
        box.setDefaultButton(box.addButton(request.buttons.first(), QMessageBox::AcceptRole));
        if (parent)
            box.setWindowModality(Qt::WindowModal);
        Sheets::centreOverWindow(&box, parent);
        box.exec();
        return 0;
    });
}

// A responder answer that does not convert to int becomes 0, the first button.
int question(QWidget *parent, const QString &message, const QStringList &buttons)
{
    PanelRequest request;
    request.kind = PanelRequest::Question;
    request.message = L(message);
    for (const QString &button : buttons)
        request.buttons << L(button);
    return ask(request, [&]() -> QVariant {
               QMessageBox box(parent);
               box.setIcon(QMessageBox::Question);
               box.setTextFormat(Qt::PlainText);
               box.setText(request.message);
               QList<QAbstractButton *> added;
               for (const QString &title : request.buttons)
                   added << box.addButton(title, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
               if (!added.isEmpty()) {
                   box.setDefaultButton(static_cast<QPushButton *>(added.first()));
                   // Escape and the close box count as the last button.
                   box.setEscapeButton(added.last());
               }
               if (parent)
                   box.setWindowModality(Qt::WindowModal);
               box.exec();
               // Looked up in the list kept here, since the box may arrange its buttons by role
               // and platform.
               const qsizetype chosen = added.indexOf(box.clickedButton());
               // With three buttons an unmatched click gives 2; with an empty list the result is
               // -1.
               return int(chosen < 0 ? added.size() - 1 : chosen);
           }).toInt();
}

// The title is used as passed, unlike alert and question texts, which go through L().
QString openFile(QWidget *parent, const QString &title, const QString &directory, const QStringList &nameFilters)
{
    PanelRequest request;
    request.kind = PanelRequest::OpenFile;
    request.title = title;
    request.directory = directory;
    request.nameFilters = nameFilters;
    return ask(request, [&]() -> QVariant {
               return runFileDialog(parent, request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
           }).toString();
}

QString saveFile(QWidget *parent, const QString &title, const QString &directory, const QString &proposedName)
{
    PanelRequest request;
    request.kind = PanelRequest::SaveFile;
    request.title = title;
    request.directory = directory;
    request.proposedName = proposedName;
    return ask(request, [&]() -> QVariant {
               // AnyFile accepts a name that does not exist yet.
               return runFileDialog(parent, request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
           }).toString();
}

QString chooseFolder(QWidget *parent, const QString &title, const QString &directory)
{
    PanelRequest request;
    request.kind = PanelRequest::ChooseFolder;
    request.title = title;
    request.directory = directory;
    return ask(request, [&]() -> QVariant {
               return runFileDialog(parent, request, QFileDialog::AcceptOpen, QFileDialog::Directory);
           }).toString();
}

} // namespace Panels
