#pragma once

#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"
#include "platform/CustomParam.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// Walks the found files in slices of the main thread's time, handing each to place (which
// tests it and puts it into the results tree), so the window stays responsive on millions of
// files. A new rebuild or a cancel ends the one before.
class SVFilterRebuild : public QObject
{
    Q_OBJECT
public:
    using Place = std::function<void(const CustomParamPtr &)>;
    using Done = std::function<void()>;
    explicit SVFilterRebuild(QObject *parent = nullptr);

    // Frees the old tree, then walks files (which must outlive the walk, and may only shrink);
    // done runs after the last file.
    void start(SVScanInfoTreeNodeList oldTree, const std::vector<CustomParamPtr> &files, Place place, Done done);
    // Drops the files not placed yet; the old tree still goes in slices.
    void cancel();
    bool isRunning() const { return m_running; }
    // Time the main thread gives one slice.
    static constexpr int kSliceMs = 15;

private:
    void placeSlice();
    // Frees part of the old tree; false once it is all gone.
    bool freeSome();

    SVScanInfoTreeNodeList m_oldFolders;
    SVScanInfoListNodeList m_oldFiles;
    const std::vector<CustomParamPtr> *m_files = nullptr;
    size_t m_next = 0;
    Place m_place;
    Done m_done;
    QTimer m_timer;
    bool m_running = false;
};
