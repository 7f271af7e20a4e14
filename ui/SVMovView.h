#pragma once

#include <QString>
#include <QWidget>

class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

// Movie preview: the video with a small play/pause and position bar. Never shows a context
// menu; right clicks are swallowed, left clicks and keys work as usual.
class SVMovView : public QWidget
{
    Q_OBJECT
public:
    explicit SVMovView(QWidget *parent = nullptr);

    // Shows the movie file (paused at its start) and keeps it until the next one.
    void setMovie(const QString &path);
    QString movie() const { return m_path; }
    QMediaPlayer *player() const { return m_player; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void swallowMenusOf(QWidget *widget);
    void togglePlaying();

    QString m_path;
    QVideoWidget *m_video = nullptr;
    QMediaPlayer *m_player = nullptr;
    QToolButton *m_playButton = nullptr;
    QSlider *m_position = nullptr;
};
