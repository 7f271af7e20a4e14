#pragma once

#include <QDialog>

class FlashView;
class QLabel;
class QProgressBar;
class QPushButton;

// The sheet on show while a lost-partition search runs: the busy animation or the still image
// that stands in for it while the search is held, the percent text and bar, and Cancel.
class SVLostPartitionSearchSheet : public QDialog
{
public:
    explicit SVLostPartitionSearchSheet(QWidget *window);

    QWidget *customView() const { return m_customView; }
    FlashView *flashView() const { return m_flashView; }
    QLabel *movImg() const { return m_movImg; }
    QLabel *percentLabel() const { return m_percentLabel; }
    QProgressBar *progressor() const { return m_progressor; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void showPercent(const QString &text, int percent);
    void showAnimation();
    // The animation stops where it is; its frame stays on show as the still image.
    void showStillImage();

private:
    QWidget *m_customView;
    FlashView *m_flashView;
    QLabel *m_movImg;
    QLabel *m_percentLabel;
    QProgressBar *m_progressor;
    QPushButton *m_cancelButton;
};
