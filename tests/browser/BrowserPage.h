// The browser page shown in the main window, and records filed into it as the library's scan
// thread would hand them over.
#pragma once

#include "BrowserHarness.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "iPhoneHeaderFile/BackupCodes.h"
#include "platform/NotificationCenter.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <deque>

inline QString sizeText(qint64 bytes)
{
    // The QString copies the text, so the result stays valid after this buffer is gone.
    char buffer[100] = {};
    return QString::fromUtf8(SVAppController::size_to_unit(uint64_t(bytes), buffer));
}

class BrowserPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.isValid());
        browser = std::make_unique<BrowserApp>();
        browser->window->showIPhoneScanView();
        page = browser->page();
        ASSERT_NE(page, nullptr);
        tree = page->getiPhoneTreeController();
    }
    // Destroys the page while the records, the panel script and the bundle still exist. Left to
    // the member destructors, the records would go first, since they are declared after the
    // browser.
    void TearDown() override { browser.reset(); }

    TestRecord &record(int type)
    {
        records.emplace_back(type);
        return records.back();
    }
    void voicemail(qint64 size) { mediaFile(kRecordVoicemail, size); }
    void mediaFile(int type, qint64 size)
    {
        const QString name = QStringLiteral("vm%1.amr").arg(records.size());
        QFile file(files.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'v'));
        file.close();
        record(type).text(kAttrFileName, name.toStdWString()).text(kAttrFilePath, files.filePath(name).toStdWString());
        file_(records.back());
    }
    void contact(const std::wstring &first)
    {
        file_(record(kRecordContact).text(kAttrFirstName, first));
    }
    void file_(TestRecord &r)
    {
        Notification n;
        n.name = QStringLiteral("Operate_Iphone_File");
        n.userInfo = sinkUserInfo(0, 0, &r);
        page->handleIphoneFileOnMainThread(n);
    }
    SVIphoneTreeNode *category(int kind) const
    {
        for (const SVIphoneTreeNodePtr &c : tree->getSubNodeArray())
            if (c->TreeNodeType() == kind)
                return c.get();
        return nullptr;
    }
    void select(SVIphoneTreeNode *node)
    {
        const QModelIndex index = PageAccess::treeOutline(*page)->indexForNode(node);
        ASSERT_TRUE(index.isValid());
        PageAccess::treeView(*page)->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    // A click on a tree row's check image.
    void clickCheck(SVIphoneTreeNode *node)
    {
        bSelected = true;
        page->outlineViewSetObjectValue(node, QStringLiteral("nodeName"));
    }
    void finish()
    {
        page->handleScanFinishOnMainThread();
        browser->app->setIScanFinish(true);
    }
    // A click on the check box of the grid's cell i.
    void clickBox(size_t i) { PageAccess::thumShowView(*page)->viewNodes()[i]->titleBox()->click(); }
    QList<QWidget *> shownKindViews() const
    {
        QList<QWidget *> shown;
        const SVIphoneScanViewController &p = *page;
        for (QWidget *view : {PageAccess::filmView(p), PageAccess::contactView(p), PageAccess::messageView(p),
                              PageAccess::callHistoryView(p), PageAccess::calendarView(p), PageAccess::noteView(p),
                              PageAccess::reminderView(p), PageAccess::bookMarkView(p)})
            if (!view->isHidden())
                shown.append(view);
        return shown;
    }

    BrowserBundle bundle;
    PanelScript panels;
    std::unique_ptr<BrowserApp> browser;
    SVIphoneScanViewController *page = nullptr;
    std::shared_ptr<SVIphoneTreeController> tree;
    // A deque, because emplace_back leaves references to earlier elements valid; a vector could
    // move records whose addresses were already handed out.
    std::deque<TestRecord> records;
    QTemporaryDir files;
};
