#pragma once

#include <QRectF>
#include <QWidget>

// The program's progress bar: a rounded gray trough with a blue gradient bar whose length
// follows a fraction. A value of 0 or above 1 shows the trough alone.
class SVProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit SVProgressView(QWidget *parent = nullptr);

    // The bar in y-up view coordinates; null when only the trough is drawn.
    static QRectF barRect(float value, qreal width, qreal height);

    void setProgressValue(float value);
    float progressValue() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_value = 0;
};
