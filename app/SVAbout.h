#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The about window's content: two fixed images and two text panels that scroll upward in
// turns, one point every 0.04 seconds, pausing while the pointer is over the view. Frames
// are kept with the origin at the bottom left, y up, and converted when applied.
class SVAbout : public QWidget
{
    Q_OBJECT
public:
    // Builds the panels for a view of the given size.
    explicit SVAbout(const QSize &size, QWidget *parent = nullptr);
    ~SVAbout() override;

    void initData();
    void startLocation();
    void mytimer_hander();
    void openLink();
    void openProductLink();

    // The address a link opens for the information-file value of its key.
    static QString linkAddress(const QVariant &value, const QString &builtInMode);

    QRectF fieldOneFrame() const { return m_fieldOneFrame; }
    QRectF fieldTwoFrame() const { return m_fieldTwoFrame; }
    bool fieldOneHidden() const;
    bool fieldTwoHidden() const;
    bool timerActive() const;
    QPushButton *homeLink() const { return link; }
    QPushButton *productLink() const { return link2; }
    QLabel *creditsField() const { return fieldTwo; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend struct SVAboutTestAccess;

    QPushButton *makeLink(const QString &title, qreal y);
    QLabel *makeText(QWidget *parent, const QString &text);
    void applyFrames();
    void removePanels();

    QLabel *imgView1 = nullptr;
    QLabel *imgView2 = nullptr;
    QPushButton *link = nullptr;
    QPushButton *link2 = nullptr;
    QLabel *titleInfo = nullptr;
    QLabel *copyRight = nullptr;
    QLabel *fieldTwo = nullptr;
    QTimer *timer = nullptr;
    QWidget *fieldOne = nullptr;
    QString homePage;
    QString productPage;
    QRectF m_fieldOneFrame;
    QRectF m_fieldTwoFrame;
};
