// The list page on its own (no application controller, so no library): hint, selection,
// header sorting, column moves, the refusal of encrypted backups and the scan button images.
#include "FakeBackups.h"
#include "PageHelpers.h"

#include "backup/SVIphoneDeviceArrayController.h"
#include "backup/SVIphoneDeviceNode.h"
#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "ui/SVButton.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>

namespace {

class BackupListPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        Panels::setResponder([this](const PanelRequest &request) {
            requests.push_back(request);
            return QVariant(0);
        });
        parent.resize(864, 403);
        page.showView(&parent);
        parent.show();
        ASSERT_TRUE(enumerationsEnded(page));
    }
    void TearDown() override { Panels::setResponder(nullptr); }

    void add(FakeBackupTexts texts)
    {
        FakeBackup &backup = backups.emplace_back(std::move(texts));
        page.handleIphoneDeviceOnMainThread(std::make_shared<CustomParam>(static_cast<IiPhoneDevice *>(&backup)));
    }
    // Three backups as a finished enumeration leaves them.
    void addThree()
    {
        FakeBackupTexts texts;
        texts.name = L"beta";
        texts.serial = L"S2";
        texts.time = L"2012-06-01 10:00";
        add(texts);
        texts.name = L"Alpha";
        texts.serial = L"S3";
        texts.time = L"2012-11-20 09:15";
        add(texts);
        texts.name = L"Gamma";
        texts.serial = L"S1";
        texts.time = L"2011-01-01 08:00";
        add(texts);
        page.handleFindIphoneDeviceFinishOnMainThread();
    }
    QStringList names() const
    {
        QStringList out;
        for (const SVIphoneDeviceNodePtr &node : page.getDeviceArrayController()->arrangedObjects())
            out << node->strDeviceName();
        return out;
    }
    int selectedRow() const
    {
        const QModelIndexList rows = page.getDiskTableView()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    void clickHeader(int column) { emit page.getDiskTableView()->horizontalHeader()->sectionClicked(column); }
    void post(const char *name) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name), objectVariant(page.scanBtn)); }
    bool scanImageIs(const char *name) const
    {
        const QImage expected = Bundle::imageNamed(QString::fromLatin1(name));
        const QImage shown = page.scanBtn->icon().pixmap(page.scanBtn->iconSize()).toImage();
        return !expected.isNull() && shown.convertToFormat(expected.format()) == expected;
    }

    QWidget parent;
    SVIphoneDiskViewController page;
    std::deque<FakeBackup> backups;
    std::vector<PanelRequest> requests;
};

} // namespace

TEST_F(BackupListPage, WithoutTheLibraryTheHintShowsItsDrawnImage)
{
    EXPECT_EQ(page.getDeviceArrayController()->rowCount(), 0);
    EXPECT_FALSE(page.scanBtn->isEnabled());
    ASSERT_FALSE(page.pBackupHint->isHidden());
    ASSERT_FALSE(page.pBackupHintStr->isHidden());
    EXPECT_EQ(page.pBackupHintStr->text(), L("No iTunes Backup"));

    const QImage image = page.pBackupHint->pixmap().toImage();
    ASSERT_EQ(image.size(), page.pBackupHint->size());
    const int w = image.width();
    const int h = image.height();
    EXPECT_EQ(qAlpha(image.pixel(10, h / 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(w / 2, 19)), 0);
    EXPECT_EQ(qAlpha(image.pixel(w - 19, h / 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(20, 20)), 0) << "the corner is rounded";
    EXPECT_NEAR(qAlpha(image.pixel(w / 2, h / 2)), 153, 1);
    EXPECT_NEAR(qAlpha(image.pixel(21, h / 2)), 153, 1);
    EXPECT_EQ(qRed(image.pixel(w / 2, h / 2)), 0);
}

TEST_F(BackupListPage, EachShowingHidesTheHintEmptiesTheListAndDisablesScan)
{
    addThree();
    ASSERT_TRUE(page.scanBtn->isEnabled());
    page.showView(&parent);
    EXPECT_TRUE(page.pBackupHint->isHidden());
    EXPECT_TRUE(page.pBackupHintStr->isHidden());
    EXPECT_EQ(page.getDeviceArrayController()->rowCount(), 0);
    EXPECT_FALSE(page.scanBtn->isEnabled());
    ASSERT_TRUE(enumerationsEnded(page));
}

TEST_F(BackupListPage, FinishSelectsTheNewestBackupAndEnablesScan)
{
    addThree();
    EXPECT_EQ(names(), (QStringList{"Alpha", "beta", "Gamma"}));
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(page.scanBtn->isEnabled());
    page.getDiskTableView()->clearSelection();
    EXPECT_FALSE(page.scanBtn->isEnabled());
}

TEST_F(BackupListPage, HeaderClicksSortEachColumnInItsOwnDirection)
{
    bNameFlag = bDateFlag = bSerialNumFlag = false;
    addThree();
    struct Step { int column; QStringList order; };
    const Step steps[] = {
        {SVIphoneDeviceArrayController::ColumnName, {"Alpha", "Gamma", "beta"}},        // case-sensitive
        {SVIphoneDeviceArrayController::ColumnName, {"beta", "Gamma", "Alpha"}},
        {SVIphoneDeviceArrayController::ColumnDate, {"Gamma", "beta", "Alpha"}},
        {SVIphoneDeviceArrayController::ColumnName, {"beta", "Gamma", "Alpha"}},        // as it was last
        {SVIphoneDeviceArrayController::ColumnSerialNumber, {"Gamma", "beta", "Alpha"}},
        {SVIphoneDeviceArrayController::ColumnSerialNumber, {"Alpha", "beta", "Gamma"}},
        {SVIphoneDeviceArrayController::ColumnModel, {"Alpha", "beta", "Gamma"}},        // not sortable
        {SVIphoneDeviceArrayController::ColumnDate, {"Gamma", "beta", "Alpha"}},
        {SVIphoneDeviceArrayController::ColumnDate, {"Alpha", "beta", "Gamma"}},
    };
    int n = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(n++);
        page.getDiskTableView()->selectRow(2);
        clickHeader(step.column);
        EXPECT_EQ(names(), step.order);
        EXPECT_EQ(selectedRow(), 0);
        EXPECT_TRUE(page.scanBtn->isEnabled());
    }
    EXPECT_TRUE(bNameFlag);
    EXPECT_TRUE(bDateFlag);
    EXPECT_TRUE(bSerialNumFlag);
    EXPECT_EQ(page.getDiskTableView()->model()->data(page.getDiskTableView()->model()->index(0, 0)).toString(),
              QStringLiteral("Alpha"));
}

TEST_F(BackupListPage, TheFirstThreeColumnsStayInPlace)
{
    struct Move { int from; int to; bool refused; };
    const Move moves[] = {
        {3, 1, true}, {3, 0, true}, {0, 4, true}, {2, 5, true}, {1, 2, true},
        {3, 4, false}, {5, 3, false},
    };
    QHeaderView *header = page.getDiskTableView()->horizontalHeader();
    for (const Move &move : moves) {
        SCOPED_TRACE(std::to_string(move.from) + " -> " + std::to_string(move.to));
        EXPECT_EQ(SVIphoneDiskViewController::isColumnMoveRefused(move.from, move.to), move.refused);
        for (int visual = 0; visual < header->count(); ++visual)
            header->moveSection(header->visualIndex(visual), visual);
        const int logical = header->logicalIndex(move.from);
        header->moveSection(move.from, move.to);
        EXPECT_EQ(header->visualIndex(logical), move.refused ? move.from : move.to);
        for (int visual = 0; visual < 3; ++visual)
            EXPECT_EQ(header->logicalIndex(visual), visual);
    }
}

TEST_F(BackupListPage, EncryptedBackupIsRefusedByScanAndDoubleClick)
{
    FakeBackupTexts texts;
    texts.encrypt = L"1";
    add(texts);
    page.handleFindIphoneDeviceFinishOnMainThread();
    ASSERT_EQ(selectedRow(), 0);
    ASSERT_TRUE(page.getDeviceArrayController()->objectAtRow(0)->bIsEncryption());

    post("MybuttonMouseDown");
    page.actDoubleScan(0, 0);
    page.actDoubleScan(-1, 0);
    page.actDoubleScan(0, -1);
    emit page.getDiskTableView()->doubleClicked(page.getDiskTableView()->model()->index(0, 3));

    ASSERT_EQ(requests.size(), 3u);
    for (const PanelRequest &request : requests) {
        EXPECT_EQ(request.kind, PanelRequest::Alert);
        EXPECT_EQ(request.message, L("NOSupportEncrypte"));
        EXPECT_EQ(request.buttons, QStringList{L("Close")});
    }
    EXPECT_FALSE(page.getScanDeviceNode());
    EXPECT_FALSE(page.view()->isHidden());
}

TEST_F(BackupListPage, NothingSelectedScansNothing)
{
    addThree();
    page.getDiskTableView()->clearSelection();
    page.actScan();
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(page.getScanDeviceNode());
    EXPECT_FALSE(page.view()->isHidden());
}

TEST_F(BackupListPage, ScanButtonImagesFollowThePointerWhileEnabled)
{
    EXPECT_TRUE(scanImageIs("itunescan1"));
    post("MybuttonMouseEntered");
    EXPECT_TRUE(scanImageIs("itunescan1")) << "disabled";
    post("MybuttonMouseDown");
    EXPECT_TRUE(scanImageIs("itunescan1")) << "disabled";

    addThree();
    post("MybuttonMouseEntered");
    EXPECT_TRUE(scanImageIs("itunescan2"));
    post("MybuttonMouseExited");
    EXPECT_TRUE(scanImageIs("itunescan1"));

    // Another button's notification leaves ours alone.
    SVButton other;
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseEntered"), objectVariant(&other));
    EXPECT_TRUE(scanImageIs("itunescan1"));
}

TEST_F(BackupListPage, TitlesAndPasswordWindowTexts)
{
    EXPECT_EQ(page.DiskTop->text(), L("WizardTop"));
    EXPECT_EQ(page.DiskTop->palette().color(QPalette::WindowText), QColor(77, 154, 219));
    EXPECT_EQ(page.DiskTop->font().pixelSize(), 18);
    EXPECT_EQ(page.DiskBottom->text(), L("WizardBottom"));
    EXPECT_EQ(page.DiskBottom->font().pixelSize(), 11);
    EXPECT_TRUE(page.getDiskTableView()->alternatingRowColors());
    EXPECT_FALSE(page.pBtnOK->isEnabled());
    EXPECT_TRUE(page.pPasswordEdit->text().isEmpty());
    EXPECT_EQ(page.PasswrodLable1->text(), L("EnterPasswordLabel1"));
    EXPECT_FALSE(page.EnterPasswordModel->isVisible());
}
