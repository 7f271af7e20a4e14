#include "platform/NotificationNames.h"

#include <QSet>
#include <gtest/gtest.h>

// Observers registered under these texts before they had names: a rename would silence them.
TEST(NotificationNames, KeepTheirTextsAndNoTwoShareOne)
{
    const struct {
        QString name;
        const char *text;
    } rows[] = {
        {NotificationNames::kMybuttonMouseEntered, "MybuttonMouseEntered"},
        {NotificationNames::kMybuttonMouseExited, "MybuttonMouseExited"},
        {NotificationNames::kMybuttonMouseDown, "MybuttonMouseDown"},
        {NotificationNames::kMyChangedButtonMouseDowned, "MyChangedButtonMouseDowned"},
        {NotificationNames::kMyChangedButtonMouseUp, "MyChangedButtonMouseUp"},
        {NotificationNames::kDiskMyChangedButtonMouseDowned, "Disk_MyChangedButtonMouseDowned"},
        {NotificationNames::kDiskMyChangedButtonMouseUp, "Disk_MyChangedButtonMouseUp"},
        {NotificationNames::kMoveViewControl, "MoveViewControl"},
        {NotificationNames::kKeyNotification, "Key_Notification"},
        {NotificationNames::kPressEnterKey, "PressEnterKey"},
        {NotificationNames::kControlTextDidChange, "NSControlTextDidChangeNotification"},
        {NotificationNames::kViewBoundsDidChange, "NSViewBoundsDidChangeNotification"},
        {NotificationNames::kWindowDidResize, "NSWindowDidResizeNotification"},
        {NotificationNames::kOperateProgress, "OperateProgress"},
        {NotificationNames::kOperatePartition, "OperatePartition"},
        {NotificationNames::kOperateSaveScan, "OperateSaveScan"},
        {NotificationNames::kOperateFindFile, "OperateFindFile"},
        {NotificationNames::kOperateScanSector, "OperateScanSector"},
        {NotificationNames::kOperateFindAPar, "OperateFindAPar"},
        {NotificationNames::kScanStartToRefreshView, "ScanStartToRefreshView"},
        {NotificationNames::kOperateIphoneDevice, "Operate_Iphone_Device"},
        {NotificationNames::kOperateIphoneFile, "Operate_Iphone_File"},
        {NotificationNames::kOperateIphoneProgress, "Operate_Iphone_Progress"},
        {NotificationNames::kOperateClickFilmNode, "Operate_Click_FilmNode"},
        {NotificationNames::kThumSelectShowButton, "ThumSelectShowButton"},
        {NotificationNames::kRefreshThumShowView, "refreshThumShowView"},
        {NotificationNames::kMenuSelectedAllArray, "MenuSelectedAllArray"},
        {NotificationNames::kMenuUnSelectedAllArray, "MenuUnSelectedAllArray"},
        {NotificationNames::kCancledOrBmarkedAllArray, "CancledOrBmarkedAllArray"},
        {NotificationNames::kCancledOrIphoneBmarkedAllArray, "CancledOrIphoneBmarkedAllArray"},
        {NotificationNames::kCancledOrSelectedAllArray, "CancledOrSelectedAllArray"},
        {NotificationNames::kCancledOrSelectedIphoneBmarkedAllArray, "CancledOrSelectedIphoneBmarkedAllArray"},
        {NotificationNames::kRecoverySelectedItems, "recoverySelectedItems"},
        {NotificationNames::kRecoveryIphoneSelectedItems, "recoveryIphoneSelectedItems"},
        {NotificationNames::kRecoveryMarkedItems, "recoveryMarkedItems"},
        {NotificationNames::kRecoveryIphoneMarkedItems, "recoveryIphoneMarkedItems"},
        {NotificationNames::kSelectMarkedItem, "selectMarkedItem"},
        {NotificationNames::kSelectIphoneMarkedItem, "selectIphoneMarkedItem"},
        {NotificationNames::kUnSelectedMarkedItem, "UnSelectedMarkedItem"},
        {NotificationNames::kUnSelectedIphoneMarkedItem, "UnSelectedIphoneMarkedItem"},
        {NotificationNames::kIphoneShowMenuFull, "IPHONE_SHOWMENU_FULL"},
        {NotificationNames::kIphoneShowMenuPart, "IPHONE_SHOWMENU_PART"},
        {NotificationNames::kSenderChildMessage, "sender_ChildMessage"},
    };
    QSet<QString> seen;
    for (const auto &row : rows) {
        EXPECT_EQ(row.name, QString::fromLatin1(row.text));
        EXPECT_FALSE(seen.contains(row.name)) << row.text;
        seen.insert(row.name);
    }
}
