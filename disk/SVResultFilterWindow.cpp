/*
 * Builds and runs the modal window for the size condition, and starts a filter run from it.
 * Derived windows add their own conditions and supply filterText and initData. Apply closes the
 * window and goes through HandleFilter, which has the text made, empties the results page and
 * starts the filter thread. Cancel resets the controls, while the close box keeps their values for
 * the next showing. The controls live in m_mainWindow, so buildWindow has to run before anything
 * else touches them.
 */
#include "disk/SVResultFilterWindow.h"

#include "disk/SVFilterText.h"
#include "disk/SVScanViewController.h"

#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/Panels.h"
#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "ui/SVSearchField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The button that ends a window shown to a test responder.
enum WindowButton { CancelButton = 0, ApplyButton = 1 };

// Largest number the value field accepts, in whichever unit is chosen, not in bytes.
constexpr qint64 kLargestValue = 1000;
constexpr int kWindowMargin = 11;
constexpr int kBarPadding = 6;

} // namespace

SVResultFilterWindow::~SVResultFilterWindow()
{
    // The QPointer is null if the dialog's Qt parent has already deleted it, and deleting null
    // does nothing. The dialog's child widgets go with it.
    delete m_mainWindow;
}

SVScanViewController *SVResultFilterWindow::resultsPage()
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    // Null while there is no main window; callers have to check.
    return window ? window->GetScanViewController() : nullptr;
}

void SVResultFilterWindow::buildWindow(const QString &title, QWidget *sizeParent)
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    m_mainWindow = new QDialog(window ? window->window() : nullptr);
    m_mainWindow->setWindowTitle(L(title));
    m_mainWindow->setWindowModality(Qt::WindowModal);

    filterImageView = new QLabel(m_mainWindow);
    setLabelImage(filterImageView, QStringLiteral("secondBottom"));

    m_sizeBox = new QWidget(sizeParent ? sizeParent : m_mainWindow);
    sizeCheckBox = new QCheckBox(L("File Size"), m_sizeBox);
    mlComboBox = new QComboBox(m_sizeBox);
    mlComboBox->addItems({QStringLiteral("more than"), QStringLiteral("less than")});
    valueText = new QLineEdit(m_sizeBox);
    valueText->setFixedWidth(80);
    unitComboBox = new QComboBox(m_sizeBox);
    unitComboBox->addItems({QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB")});
    auto *sizeLayout = new QGridLayout(m_sizeBox);
    sizeLayout->addWidget(sizeCheckBox, 0, 0);
    sizeLayout->addWidget(mlComboBox, 0, 1);
    sizeLayout->addWidget(valueText, 0, 2);
    sizeLayout->addWidget(unitComboBox, 0, 3);
    // The empty fifth column takes the spare width, which keeps the controls together on the left.
    sizeLayout->setColumnStretch(4, 1);

    applyButton = new QPushButton(L("Apply"), m_mainWindow);
    cancelButton = new QPushButton(L("Cancel"), m_mainWindow);
    // No default button: Return in the value field never applies a half-typed value.
    for (QPushButton *button : {applyButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Reaches only widgets that exist inside the dialog by now; those a derived class adds later
    // need their own font.
    for (QWidget *control : m_mainWindow->findChildren<QWidget *>())
        control->setFont(uiFont(11));
    connect(applyButton, &QPushButton::clicked, this, &SVResultFilterWindow::actApply);
    connect(cancelButton, &QPushButton::clicked, this, &SVResultFilterWindow::actCancel);
    // textEdited reports the user's typing only, so filling the field by setText does not come
    // back here.
    connect(valueText, &QLineEdit::textEdited, this, &SVResultFilterWindow::controlTextDidChange);
    // "more than" and "KB", the same start values that resetSizeControls restores.
    mlComboBox->setCurrentIndex(0);
    unitComboBox->setCurrentIndex(1);
}

void SVResultFilterWindow::layOutWindow(QWidget *conditions)
{
    // The picture label doubles as the bottom strip: its layout takes over the two buttons as
    // children. It is added without margins, so it spans the full width, and the conditions get
    // all spare height.
    auto *buttons = new QHBoxLayout(filterImageView);
    buttons->setContentsMargins(kWindowMargin, kBarPadding, kWindowMargin, kBarPadding);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(applyButton);
    auto *layout = new QVBoxLayout(m_mainWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kWindowMargin);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, 0);
    content->addWidget(conditions);
    layout->addLayout(content, 1);
    layout->addWidget(filterImageView);
}

void SVResultFilterWindow::showView()
{
    if (!m_mainWindow)
        return;
    prepareToShow();
    // The answer is an index into these titles, so their order must match WindowButton: 0 is
    // Cancel, 1 is Apply.
    const std::optional<int> answer = Panels::runWindow(m_mainWindow, {L("Cancel"), L("Apply")});
    if (!answer)
        return;
    // Apply while its button is disabled ends in the last branch: the window closes, nothing is
    // filtered and the values stay.
    if (*answer == ApplyButton && applyButton->isEnabled())
        actApply();
    else if (*answer == CancelButton)
        actCancel();
    else
        windowShouldClose();
}

void SVResultFilterWindow::actApply()
{
    // The dialog is closed first, so that the results page does not change under an open modal
    // window.
    m_mainWindow->done(QDialog::Accepted);
    HandleFilter();
}

void SVResultFilterWindow::actCancel()
{
    m_mainWindow->done(QDialog::Rejected);
    initData();
}

bool SVResultFilterWindow::windowShouldClose()
{
    m_mainWindow->done(QDialog::Rejected);
    return true;
}

// "more than" accepts 0, but "less than 0" could match no file. So "0" is valid with the first
// option, while with the second the field is emptied and the answer is false. Callers must expect
// the text to change.
bool SVResultFilterWindow::isValidValue()
{
    if (valueText->text().isEmpty())
        return false;
    const qint64 value = SVFilterText::fieldInteger(valueText->text());
    if (mlComboBox->currentText() == QLatin1String("more than"))
        return value >= 0;
    if (mlComboBox->currentText() == QLatin1String("less than")) {
        if (value > 0)
            return true;
        valueText->clear();
    }
    return false;
}

void SVResultFilterWindow::controlTextDidChange()
{
    // Judged before the cap below, which cannot change the outcome: 1500 becomes 1000, and both
    // are valid with either option.
    applyButton->setEnabled(isValidValue());
    if (SVFilterText::fieldInteger(valueText->text()) > kLargestValue) {
        const QSignalBlocker block(valueText);
        valueText->setText(QString::number(kLargestValue));
        // Toward a larger unit.
        unitComboBox->setFocus();
    }
}

void SVResultFilterWindow::resetSizeControls()
{
    sizeCheckBox->setChecked(false);
    valueText->clear();
    mlComboBox->setCurrentIndex(0);
    unitComboBox->setCurrentIndex(1);
    // The size controls follow the check box, which was just cleared. Apply is enabled again
    // because an unused size condition needs no value.
    enableSizeControls(false);
    applyButton->setEnabled(true);
}

void SVResultFilterWindow::enableSizeControls(bool on)
{
    mlComboBox->setEnabled(on);
    valueText->setEnabled(on);
    unitComboBox->setEnabled(on);
    if (on)
        valueText->setFocus();
}

std::optional<std::wstring> SVResultFilterWindow::sizeFilterPart() const
{
    // The unit goes over as its index, 0 for B up to 3 for GB, so the order of the items in
    // buildWindow matters.
    return SVFilterText::sizePart(valueText->text(), mlComboBox->currentText(), unitComboBox->currentIndex());
}

std::wstring SVResultFilterWindow::searchPart()
{
    const SVScanViewController *page = resultsPage();
    return SVFilterText::namePart(page && page->GetSearchField() ? page->GetSearchField()->text() : QString());
}

void SVResultFilterWindow::HandleFilter()
{
    SVScanViewController *page = resultsPage();
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (!page || !app)
        return;
    // Built before the page is emptied: if a condition cannot be written, the results stay on
    // screen untouched.
    const std::optional<std::wstring> text = filterText();
    if (!text)
        return;
    page->ReleaseAllUIMemory();
    page->changeToProgressView();
    app->startFilterScanFilesThread(SVFilterText::handOver(*text));
}
