// The browser page's category on show and its status line: which category and kind the tree
// has chosen (its name readable from any thread), whether table selections refresh the detail
// pane, and the line under the page with what was found and what is checked.
#pragma once

#include "platform/Guarded.h"

#include <QString>

#include <atomic>

class QLabel;
class SVIphoneTreeNode;

class SVBrowserCategories
{
public:
    // The status line comes with the page's view.
    void attachStatusLine(QLabel *line) { m_statusLine = line; }

    // The tree chose node (nullptr: no row). A search keeps the name of the category it started
    // from. True when the node is to be shown.
    bool choose(SVIphoneTreeNode *node, bool searching);

    int PhoneFileType() const { return m_kind; }
    void setPhoneFileType(int kind) { m_kind = kind; }
    SVIphoneTreeNode *selectTreeNode() const { return m_category; }
    void setSelectTreeNode(SVIphoneTreeNode *node) { m_category = node; }
    QString selectTreeNodeString() const { return m_name.get(); }
    void setSelectTreeNodeString(const QString &name) { m_name.set(name); }
    bool bChange() const { return m_change; }
    void setBChange(bool change) { m_change = change; }

    // What the scan or search found; read by the main window's close check on any thread.
    qint64 findFilesNum() const { return m_foundCount; }
    qint64 findFilesSize() const { return m_foundSize; }
    void setFound(qint64 count, qint64 size);

    void setSizeStatusLine(const char *format, qint64 size, qint64 count);
    void clearStatusLine();
    // The checked records against all found; only the found ones when nothing is checked.
    void showSelection(qint64 count, qint64 size);

private:
    QLabel *m_statusLine = nullptr;
    int m_kind = -1;
    SVIphoneTreeNode *m_category = nullptr;  // not owned
    Guarded<QString> m_name;
    std::atomic<bool> m_change{false};
    std::atomic<qint64> m_foundCount{0};
    std::atomic<qint64> m_foundSize{0};
};
