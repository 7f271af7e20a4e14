/*
 * Frees a discarded results tree and then hands a list of files to a callback, both in short
 * slices of the event loop's time. start takes over the old tree and runs the first slice itself;
 * a slice that uses up its time arms a zero-interval single-shot timer, so pending events get
 * their turn before the next. Files are placed only once nothing old is left, and cancel stops the
 * placing but not the freeing.
 */
#include "disk/SVFilterRebuild.h"

#include <QElapsedTimer>

SVFilterRebuild::SVFilterRebuild(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SVFilterRebuild::placeSlice);
}

void SVFilterRebuild::start(SVScanInfoTreeNodeList oldTree, const std::vector<CustomParamPtr> &files, Place place, Done done)
{
    cancel();
    m_oldFolders.insert(m_oldFolders.end(), std::make_move_iterator(oldTree.begin()), std::make_move_iterator(oldTree.end()));
    m_files = &files;
    m_next = 0;
    m_place = std::move(place);
    m_done = std::move(done);
    m_running = true;
    // This slice runs inside the call, so with little work done can run before start returns.
    placeSlice();
}

void SVFilterRebuild::cancel()
{
    m_running = false;
    // The old tree goes on being freed in slices.
    if (m_oldFolders.empty() && m_oldFiles.empty())
        m_timer.stop();
    m_files = nullptr;
    m_place = nullptr;
    m_done = nullptr;
}

bool SVFilterRebuild::freeSome()
{
    // A folder gives up its entries and sub-folders before it goes, so no single step frees
    // a whole subtree.
    constexpr size_t kFilesPerStep = 512;
    if (!m_oldFiles.empty()) {
        // 1200 entries go in steps of 512, 512 and 176, from the back.
        m_oldFiles.resize(m_oldFiles.size() - std::min(kFilesPerStep, m_oldFiles.size()));
        return true;
    }
    if (m_oldFolders.empty())
        return false;
    SVScanInfoTreeNodePtr folder = std::move(m_oldFolders.back());
    m_oldFolders.pop_back();
    m_oldFiles.swap(folder->fileChildren());
    SVScanInfoTreeNodeList &children = folder->children();
    m_oldFolders.insert(m_oldFolders.end(), std::make_move_iterator(children.begin()), std::make_move_iterator(children.end()));
    children.clear();
    return true;
}

void SVFilterRebuild::placeSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (freeSome()) {
        if (clock.elapsed() >= kSliceMs) {
            m_timer.start();
            return;
        }
    }
    if (!m_running)
        return;
    while (m_next < m_files->size()) {
        // The clock is read every few files: one file costs microseconds.
        for (int i = 0; i < 64 && m_next < m_files->size(); ++i)
            m_place((*m_files)[m_next++]);
        if (clock.elapsed() >= kSliceMs && m_next < m_files->size()) {
            m_timer.start();
            return;
        }
    }
    // Moved out first because cancel clears m_done; the walk has ended by the time it runs, so
    // done may call start again.
    const Done done = std::move(m_done);
    cancel();
    if (done)
        done();
}
