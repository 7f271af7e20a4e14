// The browser page's tri-state checks: the category and root checks of the tree with their
// icons, the record checks of the tables and the thumbnail grid, the count and size of what is
// checked, and the state of the Recover button.
#pragma once

#include "backup/SVRecordNode.h"

#include <QString>

#include <atomic>
#include <cstdint>

class ListInfoTableView;
class SVFilmNode;
class SVIphoneScanViewController;
class SVIphoneTreeNode;
struct Notification;

class SVBrowserChecks
{
public:
    explicit SVBrowserChecks(SVIphoneScanViewController &page);

    // Named image of a kind's check icon for a state; empty outside the table.
    static QString checkIconName(int kind, int state);
    void changeNodeIcon(SVIphoneTreeNode *node, int state);
    void outlineViewSetObjectValue(SVIphoneTreeNode *node, const QString &column);
    void CheckTreeSubNodeState(SVIphoneTreeNode *node, uint8_t state);
    void CheckListAndTreeState(SVIphoneTreeNode *category);
    void ChangeTreeNodeState();
    void handleClickFilmNode(const Notification *notification);
    void bMarkedItemBSelected(const SVRecordNodeList &records, SVFilmNode *clicked);
    // 1 checks, 2 unchecks every record of the grid's category; other commands only recount.
    void checkAllFilms(int command);
    void checkMarkedFilms(bool check);
    bool tableViewSetObjectValue(ListInfoTableView *table, int row, bool checked);

    // Counts what is checked; Recover can be pressed when anything is.
    void recount();
    void resetCounts();
    qint64 selectFilesNum() const { return m_count; }
    qint64 selectFilesSize() const { return m_size; }

    // The Recover button shows its pressed face while a recovery it started runs.
    bool recoveryFlag() const { return m_recovering; }
    void setRecoveryFlag(bool recovering) { m_recovering = recovering; }

private:
    SVIphoneScanViewController &m_page;
    std::atomic<qint64> m_count{0};
    std::atomic<qint64> m_size{0};
    bool m_recovering = false;
};
