#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QWidget>

class QCheckBox;

// Root view of a thumbnail cell, 140 x 140: holds the check box, draws the cell's picture
// centred in its image area, and the cell's highlight, a grey rounded frame, while Value is set.
// The grid keeps views only for the cells in sight and hands them from cell to cell as it
// scrolls (SVThumNodeView::attachView).
class SVPreGroudView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSide = 140;
    // Where the picture goes, inside the highlight frame (Qt coordinates).
    static constexpr QRect kImageArea{15, 21, 112, 78};
    // The check box, below the highlight frame (Qt coordinates).
    static constexpr QRect kCheckBoxArea{4, 119, 134, 20};

    explicit SVPreGroudView(QWidget *parent = nullptr);

    QCheckBox *titleBox() const { return m_titleBox; }

    bool Value() const { return m_value; }
    void setValue(bool value);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);

    // The highlight's outline in the view's Qt coordinates.
    static QPainterPath highlightPath();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *m_titleBox;
    QImage m_image;
    bool m_value = false;
};
