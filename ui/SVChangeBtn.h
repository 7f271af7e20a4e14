#pragma once

#include <QPushButton>
#include <QString>

// Title button with a pressed and a released image. Press and release are reported only
// by notifications on the default centre (object the button); which names it posts follows
// from its untranslated English title and its tag, so the shown (localized) text never
// changes the routing. No focus, no highlight, no clicked().
class SVChangeBtn : public QPushButton
{
    Q_OBJECT
public:
    struct Names
    {
        QString pressed;
        QString released;
    };
    // "Filter Options" and "Refresh Drives" (exact) with a tag other than 100 belong to the
    // disk page and get the "Disk_" names; everything else the plain ones.
    static Names namesFor(const QString &englishTitle, int tag);

    explicit SVChangeBtn(QWidget *parent = nullptr);
    SVChangeBtn(const QString &englishTitle, int tag, QWidget *parent = nullptr);

    // Shows L(englishTitle) and keeps the English text for routing.
    void setTitle(const QString &englishTitle);
    // The bundle's named image stretched behind the title, which keeps the whole width.
    void setFaceImage(const QString &imageName);
    QString title() const { return m_title; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QString m_title;
    int m_tag = 0;
};
