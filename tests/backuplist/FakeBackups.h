// In-process backups for the list page's entry tests: each getter copies its text.
#pragma once

#include "iPhoneHeaderFile/iPhoneLibInterface.h"

#include <cwchar>
#include <string>

struct FakeBackupTexts
{
    std::wstring name = L"Phone";
    std::wstring time = L"2012-11-20 09:15";
    std::wstring serial = L"SN0001";
    std::wstring product = L"iPhone4,1";
    std::wstring system = L"6.0.1";
    std::wstring itunes = L"11.0";
    std::wstring encrypt = L"0";
    std::wstring state = L"3";
    std::wstring folder = L"/backups/SN0001";
    int timeResult = 1;         // not 0: the time is local already
};

class FakeBackup final : public IiPhoneDevice
{
public:
    explicit FakeBackup(FakeBackupTexts texts) : m_texts(std::move(texts)) {}
    virtual ~FakeBackup() = default;

    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetSerialNumber(wchar_t *buf, int capacity) override { return fill(buf, capacity, m_texts.serial); }
    int GetDeviceName(wchar_t *buf, int capacity) override { return fill(buf, capacity, m_texts.name); }
    int GetBackupTime(wchar_t *buf, int capacity) override
    {
        fill(buf, capacity, m_texts.time);
        return m_texts.timeResult;
    }
    int GetBackupFolder(wchar_t *buf, int capacity) override
    {
        if (m_texts.folder.size() >= size_t(capacity))
            return -1;
        return fill(buf, capacity, m_texts.folder);
    }
    int GetProductType(wchar_t *buf, int capacity) override { return fill(buf, capacity, m_texts.product); }
    int GetiOSVersion(wchar_t *buf, int capacity) override { return fill(buf, capacity, m_texts.system); }
    void reservedSlot8() override {}
    void reservedSlot9() override {}
    void reservedSlot10() override {}
    int GetEncryptFlag(wchar_t *buf, int capacity) override { return fill(buf, capacity, m_texts.encrypt); }
    int GetBackupState(wchar_t *buf, int capacity) override { return fill(buf, capacity, m_texts.state); }
    int GetiTunesVersion(wchar_t *buf, int capacity) override { return fill(buf, capacity, m_texts.itunes); }

private:
    static int fill(wchar_t *buf, int capacity, const std::wstring &text)
    {
        if (capacity > 0) {
            std::wcsncpy(buf, text.c_str(), size_t(capacity - 1));
            buf[capacity - 1] = 0;
        }
        return 0;
    }
    FakeBackupTexts m_texts;
};
