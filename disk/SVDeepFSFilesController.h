#pragma once

#include "disk/SVResultFilterWindow.h"

// The filter window of raw-scan results: a condition on size only.
class SVDeepFSFilesController : public SVResultFilterWindow
{
    Q_OBJECT
public:
    SVDeepFSFilesController();

    std::optional<std::wstring> filterText() override;
    void initData() override;
    // The size check box.
    void actDeepClickCheckBox();
    // The size part, or none with an empty value field.
    std::optional<std::wstring> GetDeepFilterString() const { return sizeFilterPart(); }
};
