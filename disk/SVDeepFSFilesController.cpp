/*
 * Builds a filter window around the size box alone and turns its state into filter text, with the
 * search part added at the end.
 */
#include "disk/SVDeepFSFilesController.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

SVDeepFSFilesController::SVDeepFSFilesController()
{
    buildWindow(QStringLiteral("Filter"), nullptr);
    layOutWindow(m_sizeBox);
    m_mainWindow->resize(420, 150);
    connect(sizeCheckBox, &QCheckBox::clicked, this, &SVDeepFSFilesController::actDeepClickCheckBox);
    initData();
}

void SVDeepFSFilesController::actDeepClickCheckBox()
{
    const bool on = sizeCheckBox->isChecked();
    enableSizeControls(on);
    // Without the size condition there is nothing to validate, so Apply is available at once.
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
        // No size part means no filter text at all, not a filter without the size.
        const std::optional<std::wstring> size = GetDeepFilterString();
        if (!size)
            return std::nullopt;
        text += *size;
    }
    return text + searchPart();
}
