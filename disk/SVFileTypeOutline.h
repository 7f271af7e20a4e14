#pragma once

#include <QObject>

class QTreeView;
class QWidget;
class SVFileInfoController;
class SVFileInfoNode;
class SVImageAndTextCell;

// The outline view of the file-type check tree: its cells, the clicks on check images, and
// the Select All, Select and Unselect commands. Select, Unselect and the Start Scan check
// visit the first 64 rows as shown, not all rows.
class SVFileTypeOutline : public QObject
{
    Q_OBJECT
public:
    static constexpr int kVisitedRows = 64;
    // The outline's indentation and first column width put the check images where the
    // image-and-text cell's hit test looks for them (x 24 to 37 for groups, 86 to 99 for leaves).
    static constexpr int kIndentation = 20;
    static constexpr int kRootNodeWidth = 81;
    static constexpr int kFileSuffixWidth = 120;

    SVFileTypeOutline(SVFileInfoController *model, QWidget *parent);

    QTreeView *view() const { return m_view; }

    void MarkAll();
    void Select();
    void Unselect();
    // Whether one of the first 64 rows as shown is checked.
    bool hasCheckedRow() const;
    // The first 64 rows as shown; past the last row a slot is null.
    SVFileInfoNode *rowNode(int row) const;
    // After the options window closes: no selection but row 0.
    void selectFirstRow();

signals:
    void scanEnabledChanged(bool enabled);

private:
    void outlineViewSelectionDidChange();
    template <class Action> void visitSelectedRows(Action action);

    SVFileInfoController *m_model;
    QTreeView *m_view;
    SVImageAndTextCell *m_rootNodeCell;
    SVImageAndTextCell *m_fileSuffixCell;
};
