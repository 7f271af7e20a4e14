#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Keeps the disk page filling the view it is shown in and each placed child at its frame in
// the page's y-up points: the window is taller while a scan runs than on the wizard, and a
// page left at the old height would show its buttons off their frames.
class SVDiskPageLayout : public QObject
{
public:
    // A child's y-up frame for a page of the given size.
    using Frame = std::function<QRect(const QSize &pageSize)>;

    explicit SVDiskPageLayout(QWidget *page);

    // Puts widget (a child of the page) at its frame now and after every resize of the page.
    void place(QWidget *widget, const QRect &yUpFrame);
    void place(QWidget *widget, Frame frame);
    // The page takes its parent's size.
    void fillParent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(QWidget *widget, const Frame &frame) const;

    QWidget *m_page;
    QHash<QWidget *, Frame> m_frames;
};
