/*
 * Lays out a filter window whose only condition is size, and turns its state into filter text. The
 * size check box governs both the size controls and the Apply button.
 */
#include "disk/SVDeepFSFilesController.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SVDeepFSFilesController::SVDeepFSFilesController()
{
    // Comes first, since the layout below uses the window, buttons and size box.
    buildWindow(QStringLiteral("Filter"), nullptr);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(applyButton);
    auto *layout = new QVBoxLayout(m_mainWindow);
    layout->addWidget(m_sizeBox);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(filterImageView);
    filterImageView->setFixedHeight(24);
    m_mainWindow->resize(420, 150);
    connect(sizeCheckBox, &QCheckBox::clicked, this, &SVDeepFSFilesController::actDeepClickCheckBox);
    initData();
}

void SVDeepFSFilesController::actDeepClickCheckBox()
{
    const bool on = sizeCheckBox->isChecked();
    enableSizeControls(on);
    // With the size condition off there is no value to check, so Apply is available.
    applyButton->setEnabled(!on || isValidValue());
}

void SVDeepFSFilesController::initData()
{
    resetSizeControls();
}

std::optional<std::wstring> SVDeepFSFilesController::filterText()
{
    std::wstring text;
    if (sizeCheckBox->isChecked()) {
        const std::optional<std::wstring> size = GetDeepFilterString();
        // A checked size without a value gives no filter at all, rather than one that ignores
        // size.
        if (!size)
            return std::nullopt;
        text += *size;
    }
    return text + searchPart();
}
