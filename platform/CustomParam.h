#pragma once

#include <QMetaType>
#include <memory>

// Carries one engine or library object pointer inside a notification. Not owned: the
// engines own their objects; this never frees what it holds.
class CustomParam
{
public:
    CustomParam() = default;
    explicit CustomParam(void *p) : param(p) {}
    void *param = nullptr;
};

using CustomParamPtr = std::shared_ptr<CustomParam>;
Q_DECLARE_METATYPE(CustomParamPtr)
