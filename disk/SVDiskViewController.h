#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class SVFilterOptWindowController;

// The disk page: partition list, disk tree, drive list and lost partitions.
class SVDiskViewController : public QObject
{
    Q_OBJECT
public:
    SVDiskViewController();
    ~SVDiskViewController() override;

    // Shows the page inside parent with the list of mode 0, 1 or 2.
    void showView(QWidget *parent, int scanType);
    QWidget *view() const { return m_view; }
    void refreshDeviceList(int scanType);
    // Called by the lost-partition thread when the search has ended.
    void partitionProgressFinish();
    // None until the window was first opened.
    SVFilterOptWindowController *GetFilterOptWindowController() const { return filterOptWindowController.get(); }

protected:
    std::shared_ptr<SVFilterOptWindowController> filterOptWindowController;

private:
    QPointer<QWidget> m_view;
};
