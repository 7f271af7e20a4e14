#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class SVIphoneDeviceNode;

// The backup list page: the backups the library finds, one row each.
class SVIphoneDiskViewController : public QObject
{
    Q_OBJECT
public:
    SVIphoneDiskViewController();
    ~SVIphoneDiskViewController() override;

    // Shows the page inside parent (every entry into the backup mode).
    void showView(QWidget *parent);
    QWidget *view() const { return m_view; }
    // The entry being scanned, none before the first scan.
    std::shared_ptr<SVIphoneDeviceNode> getScanDeviceNode() const { return pScanDeviceNode; }

private:
    QPointer<QWidget> parentView_;
    QPointer<QWidget> m_view;
    std::shared_ptr<SVIphoneDeviceNode> pScanDeviceNode;
};
