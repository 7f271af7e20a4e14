#pragma once

#include <QString>

// The name of every notification posted or observed, so a poster and its observers cannot drift
// apart by a letter. The texts are the names observers register and must stay as they are.
namespace NotificationNames {

// Buttons, keys and text fields.
inline const QString kMybuttonMouseEntered = QStringLiteral("MybuttonMouseEntered");
inline const QString kMybuttonMouseExited = QStringLiteral("MybuttonMouseExited");
inline const QString kMybuttonMouseDown = QStringLiteral("MybuttonMouseDown");
inline const QString kMyChangedButtonMouseDowned = QStringLiteral("MyChangedButtonMouseDowned");
inline const QString kMyChangedButtonMouseUp = QStringLiteral("MyChangedButtonMouseUp");
inline const QString kDiskMyChangedButtonMouseDowned = QStringLiteral("Disk_MyChangedButtonMouseDowned");
inline const QString kDiskMyChangedButtonMouseUp = QStringLiteral("Disk_MyChangedButtonMouseUp");
inline const QString kMoveViewControl = QStringLiteral("MoveViewControl");
inline const QString kKeyNotification = QStringLiteral("Key_Notification");
inline const QString kPressEnterKey = QStringLiteral("PressEnterKey");
inline const QString kControlTextDidChange = QStringLiteral("NSControlTextDidChangeNotification");
inline const QString kViewBoundsDidChange = QStringLiteral("NSViewBoundsDidChangeNotification");
inline const QString kWindowDidResize = QStringLiteral("NSWindowDidResizeNotification");

// The disk engine's reports and the results page's scan start.
inline const QString kOperateProgress = QStringLiteral("OperateProgress");
inline const QString kOperatePartition = QStringLiteral("OperatePartition");
inline const QString kOperateSaveScan = QStringLiteral("OperateSaveScan");
inline const QString kOperateFindFile = QStringLiteral("OperateFindFile");
inline const QString kOperateScanSector = QStringLiteral("OperateScanSector");
inline const QString kOperateFindAPar = QStringLiteral("OperateFindAPar");
inline const QString kScanStartToRefreshView = QStringLiteral("ScanStartToRefreshView");

// The backup library's reports.
inline const QString kOperateIphoneDevice = QStringLiteral("Operate_Iphone_Device");
inline const QString kOperateIphoneFile = QStringLiteral("Operate_Iphone_File");
inline const QString kOperateIphoneProgress = QStringLiteral("Operate_Iphone_Progress");

// Thumbnail cells, their menus and the list menus: a disk name and its backup twin.
// A backup cell's check box, the cell as object.
inline const QString kOperateClickFilmNode = QStringLiteral("Operate_Click_FilmNode");
inline const QString kThumSelectShowButton = QStringLiteral("ThumSelectShowButton");
inline const QString kRefreshThumShowView = QStringLiteral("refreshThumShowView");
inline const QString kMenuSelectedAllArray = QStringLiteral("MenuSelectedAllArray");
inline const QString kMenuUnSelectedAllArray = QStringLiteral("MenuUnSelectedAllArray");
inline const QString kCancledOrBmarkedAllArray = QStringLiteral("CancledOrBmarkedAllArray");
inline const QString kCancledOrIphoneBmarkedAllArray = QStringLiteral("CancledOrIphoneBmarkedAllArray");
inline const QString kCancledOrSelectedAllArray = QStringLiteral("CancledOrSelectedAllArray");
inline const QString kCancledOrSelectedIphoneBmarkedAllArray = QStringLiteral("CancledOrSelectedIphoneBmarkedAllArray");
inline const QString kRecoverySelectedItems = QStringLiteral("recoverySelectedItems");
inline const QString kRecoveryIphoneSelectedItems = QStringLiteral("recoveryIphoneSelectedItems");
inline const QString kRecoveryMarkedItems = QStringLiteral("recoveryMarkedItems");
inline const QString kRecoveryIphoneMarkedItems = QStringLiteral("recoveryIphoneMarkedItems");
inline const QString kSelectMarkedItem = QStringLiteral("selectMarkedItem");
inline const QString kSelectIphoneMarkedItem = QStringLiteral("selectIphoneMarkedItem");
inline const QString kUnSelectedMarkedItem = QStringLiteral("UnSelectedMarkedItem");
inline const QString kUnSelectedIphoneMarkedItem = QStringLiteral("UnSelectedIphoneMarkedItem");
inline const QString kIphoneShowMenuFull = QStringLiteral("IPHONE_SHOWMENU_FULL");
inline const QString kIphoneShowMenuPart = QStringLiteral("IPHONE_SHOWMENU_PART");

// Sent on the session bus by the preview helper.
inline const QString kSenderChildMessage = QStringLiteral("sender_ChildMessage");

} // namespace NotificationNames
