/*
 * Gives the results benchmarks found files without any disk behind them. The constructor derives
 * the name and the path from the two numbers once, and the getters then answer from those strings,
 * the folder number or constants.
 */
#pragma once

#include "common/inc/ifileinfo.h"

#include <cwchar>
#include <string>

// One found file of the results benchmarks: "IMG_<n>.jpg" in folder <folder> of 100 top
// folders, 12345 bytes plus the folder number.
class BenchFile final : public IFileInfo
{
public:
    BenchFile(int folder, int n) : m_folder(folder)
    {
        m_name = L"IMG_" + std::to_wstring(n) + L".jpg";
        // Folder 205 with n 7 gives /Vol/dir5/sub205/IMG_7.jpg, so folders 5, 105 and 205 share
        // one top folder.
        m_path = L"/Vol/dir" + std::to_wstring(folder % 100) + L"/sub" + std::to_wstring(folder) + L"/" + m_name;
    }
    uint64_t GetFileSize() override { return 12345 + uint64_t(m_folder); }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return 1500000000; }
    uint32_t GetModifyTime() override { return 1600000000; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    const wchar_t *GetFileName() override { return m_name.c_str(); }
    int Reserved8() override { return 0; }
    int IsExistingFile() override { return 0; }
    int Reserved10() override { return 0; }
    int Reserved11() override { return 0; }
    int GetValidity() override { return 50; }
    int Reserved13() override { return 0; }
    int Reserved14() override { return 0; }
    int GetDirectoryKey() override { return m_folder; }
    // *length is the buffer's capacity in wchar_t, terminator included. If the path doesn't fit,
    // the result is 1 and the buffer stays untouched.
    int GetFullPath(wchar_t *buffer, uint32_t *length) override
    {
        if (m_path.size() + 1 > *length)
            return 1;
        std::wmemcpy(buffer, m_path.c_str(), m_path.size() + 1);
        return 0;
    }

private:
    int m_folder;
    std::wstring m_name;
    std::wstring m_path;
};
