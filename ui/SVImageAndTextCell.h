#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>

// Row kinds shared between the tables' own code and the cell (main thread only): the kind of
// row about to be drawn or tracked (0 plain, 1 device row, 2 group row of a check tree, 3 leaf
// row of a check tree), and whether the last click tracked by a cell hit the check image.
extern int imageAndTextFlag;
extern bool bSelected;

// Text cell with a small image left of its text. The table gives the cell its image (and sets
// imageAndTextFlag) in the willDisplayCell hook just before each draw; for each left press the
// shouldTrackCell hook runs first, then the cell decides bSelected and hands the click to the
// model as setData(index, <current check state>, Qt::CheckStateRole): the model toggles the
// row only when bSelected is true. Geometry lives in the static functions below, in the
// view's y-down coordinates (a table is a flipped view).
class SVImageAndTextCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Hook = std::function<void(SVImageAndTextCell &cell, const QModelIndex &index)>;

    struct DrawLayout
    {
        bool drawsImage = false;
        QPointF imageTopLeft;
        QRectF textFrame;
        // Where the text sits in its frame: a device row's whole-row frame centres it on its icon.
        Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignTop;
    };

    static constexpr qreal kImageInset = 3;

    static QRectF imageRectForBounds(const QRectF &bounds, const QSizeF &imageSize, bool hasImage);
    static QRectF titleRectForBounds(const QRectF &bounds, const QSizeF &imageSize, bool hasImage);
    // Where the image and the text go for one draw; resets imageAndTextFlag to 0 when an
    // image is drawn. inBackupListTable: the backup list's device table (text of device rows
    // goes 30 points down).
    static DrawLayout layoutForDraw(const QRectF &frame, const QSizeF &imageSize, bool hasImage,
                                    bool inBackupListTable);
    // One click at view x; sets bSelected (and resets imageAndTextFlag on a check-image hit
    // of a group or leaf row). Always answers true.
    static bool trackMouse(qreal x, const QRectF &cellFrame, qreal imageWidth, bool hasImage);

    explicit SVImageAndTextCell(QObject *parent = nullptr);

    void setImage(const QPixmap &image) { m_image = image; }
    QPixmap image() const { return m_image; }
    bool isChangeColor() const { return m_isChangeColor; }
    void setIsChangeColor(bool isChangeColor) { m_isChangeColor = isChangeColor; }
    void setInBackupListTable(bool inBackupListTable) { m_inBackupListTable = inBackupListTable; }

    void setWillDisplayCell(Hook hook) { m_willDisplayCell = std::move(hook); }
    void setShouldTrackCell(Hook hook) { m_shouldTrackCell = std::move(hook); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    QSizeF imageSize() const;

    QPixmap m_image;
    bool m_isChangeColor = false;
    bool m_inBackupListTable = false;
    Hook m_willDisplayCell;
    Hook m_shouldTrackCell;
};
