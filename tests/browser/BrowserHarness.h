// A bundle with the program's resources and the test backup library, an application controller
// with its main window, and the browser page they make; library records of the tests' own.
#pragma once

#include "tests/fakes/FakeEngineScripts.h"

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "backup/SVIphoneScanViewController.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"
#include "platform/Panels.h"

#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <string>

class SVIphoneNotify;
class SVIphoneDeviceNode;

// Reaches the controller's running backup sink, which only its scan thread sets.
struct SVAppControllerTestAccess
{
    static void setIphoneNotify(SVAppController &app, std::shared_ptr<SVIphoneNotify> sink);
};

class BrowserBundle
{
public:
    BrowserBundle();
    ~BrowserBundle();
    bool isValid() const { return m_valid; }
    QString folder() const { return m_dir.path(); }
    // The script of the library instance the controller loads.
    FakeBackupScript *backup();

private:
    QTemporaryDir m_dir;
    QString m_root;
    bool m_valid = false;
};

// Processes main-thread events until done() holds; gives up after a minute.
bool waitUntil(const std::function<bool()> &done);

// Questions and alerts answered by the test: each answer is taken in turn (Cancel when none is
// left); `during` runs while a question is open, inside its modal loop.
class PanelScript
{
public:
    PanelScript();
    ~PanelScript();
    QList<int> answers;
    std::function<void()> during;
    QList<PanelRequest> requests;
};

struct BrowserApp {
    std::unique_ptr<SVAppController> app;
    std::unique_ptr<SVMainWindowController> window;

    BrowserApp();
    ~BrowserApp();
    SVIphoneScanViewController *page() const { return window->GetiPhoneScanViewController(); }
    // As the backup list does: the scan thread, then the page.
    void startScan(const std::shared_ptr<SVIphoneDeviceNode> &node);
    bool settle() const;
};

// A library record with texts of the test's choosing.
class TestRecord final : public IfileInfo
{
public:
    explicit TestRecord(int type) : m_type(type) {}
    TestRecord &text(int id, const std::wstring &value)
    {
        m_texts[id] = value;
        return *this;
    }
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetRecordType() override { return m_type; }
    int GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number) override;
    int GetContactList(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetPiecesList(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetBinaryData(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetLongText(int, wchar_t *, int, uint64_t *, void *) override { return -1; }

private:
    int m_type;
    std::map<int, std::wstring> m_texts;
};
