#pragma once

#include <QPainterPath>
#include <QWidget>

class QLabel;

// Root view of a thumbnail cell, 140 x 140: holds the image view and the check box and draws
// the cell's highlight, a grey rounded frame, while Value is set.
class SVPreGroudView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSide = 140;

    explicit SVPreGroudView(QWidget *parent = nullptr);

    bool Value() const { return m_value; }
    void setValue(bool value);
    QLabel *imgView() const { return m_imgView; }
    void setImgView(QLabel *view) { m_imgView = view; }

    // The highlight's outline in the view's Qt coordinates.
    static QPainterPath highlightPath();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_imgView = nullptr;    // a child, owned by the view
    bool m_value = false;
};
