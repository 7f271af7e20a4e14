/*
 * Wires a media player to a video area, a button and a slider. The button and the slider send
 * commands to the player, and the player's signals in turn update the icon and the slider, so the
 * controls also follow changes they did not cause, such as reaching the end. Right clicks are
 * stopped twice: by an event filter on the children and by the view's own handlers.
 */
#include "ui/SVMovView.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

SVMovView::SVMovView(QWidget *parent)
    : QWidget(parent), m_video(new QVideoWidget(this)), m_player(new QMediaPlayer(this)),
      m_playButton(new QToolButton(this)), m_position(new QSlider(Qt::Horizontal, this))
{
    m_player->setVideoOutput(m_video);
    m_playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_playButton->setAutoRaise(true);
    // The slider cannot move until the player reports a duration.
    m_position->setRange(0, 0);

    connect(m_playButton, &QToolButton::clicked, this, &SVMovView::togglePlaying);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        const bool playing = state == QMediaPlayer::PlayingState;
        m_playButton->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    });
    // Durations are 64-bit milliseconds and the slider takes an int, so longer values are capped
    // at INT_MAX, about 24 days.
    connect(m_player, &QMediaPlayer::durationChanged, this,
            [this](qint64 duration) { m_position->setRange(0, int(qMin<qint64>(duration, INT_MAX))); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // While the user drags the handle, playback must not pull it away.
        if (!m_position->isSliderDown())
            m_position->setValue(int(qMin<qint64>(position, INT_MAX)));
    });
    // sliderMoved fires for drags but not for setValue, so position updates from the player do not
    // come back as seeks.
    connect(m_position, &QSlider::sliderMoved, m_player, [this](int position) { m_player->setPosition(position); });

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_playButton);
    bar->addWidget(m_position, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_video, 1);
    layout->addLayout(bar);

    setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events reach a child before its parent, so the handlers of this class alone would not
    // cover the child areas.
    for (QWidget *child : {static_cast<QWidget *>(m_video), static_cast<QWidget *>(m_playButton),
                           static_cast<QWidget *>(m_position)})
        swallowMenusOf(child);
}

void SVMovView::swallowMenusOf(QWidget *widget)
{
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->installEventFilter(this);
}

void SVMovView::setMovie(const QString &path)
{
    m_path = path;
    // Nothing here starts playback; a new movie waits for the button.
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(path));
}

void SVMovView::togglePlaying()
{
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    else
        m_player->play();
}

bool SVMovView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Other buttons pass on, so the slider and play button keep working.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            return true;
        break;
    case QEvent::ContextMenu:
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SVMovView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void SVMovView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
