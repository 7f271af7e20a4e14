#include "GalleryRun.h"

#include "platform/Localization.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

namespace {

constexpr int kPollMs = 100;
// Polls a view stays ready before it is taken: late paints and queued layouts land first.
constexpr int kSettlePolls = 6;

// The part of the screen the program's visible windows cover.
QRect windowsArea()
{
    QRect area;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized())
            area |= w->frameGeometry();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? area & screen->geometry() : area;
}

} // namespace

GalleryRun::GalleryRun(const QString &folder) : m_folder(folder)
{
    QDir().mkpath(folder);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &GalleryRun::poll);
}

void GalleryRun::add(GalleryStep step)
{
    m_steps.append(std::move(step));
}

void GalleryRun::insertNext(GalleryStep step)
{
    m_steps.insert(m_insertAt++, std::move(step));
}

void GalleryRun::start()
{
    QTimer::singleShot(0, this, [this] { begin(0); });
}

void GalleryRun::begin(int index)
{
    if (index >= m_steps.size()) {
        finish();
        return;
    }
    m_current = index;
    m_insertAt = index + 1;
    m_waited = 0;
    m_readyPolls = 0;
    std::fprintf(stderr, "gallery: %s\n", qPrintable(m_steps[index].name.isEmpty() ? QStringLiteral("(step)") : m_steps[index].name));
    m_poll.start();
    // Queued, so that a modal dialog it opens runs its loop while the poll goes on.
    if (m_steps[index].action)
        QTimer::singleShot(0, this, m_steps[index].action);
}

void GalleryRun::poll()
{
    const GalleryStep &step = m_steps[m_current];
    m_waited += kPollMs;
    if (!step.ready()) {
        m_readyPolls = 0;
        if (m_waited < step.timeoutMs)
            return;
        std::fprintf(stderr, "gallery: %s not ready in time\n", qPrintable(step.name));
        if (!step.name.isEmpty())
            m_missed << step.name;
    } else if (++m_readyPolls < kSettlePolls) {
        return;
    } else if (!step.name.isEmpty()) {
        take(step);
    }
    m_poll.stop();
    step.after();
    const int next = m_current + 1;
    QTimer::singleShot(kPollMs * kSettlePolls, this, [this, next] { begin(next); });
}

void GalleryRun::take(const GalleryStep &step)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = windowsArea();
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString file = step.name + QStringLiteral(".png");
    if (shot.save(m_folder + u'/' + file))
        m_taken << step.name;
    else
        m_missed << step.name;
}

void GalleryRun::finish()
{
    m_poll.stop();
    QApplication::exit(m_missed.isEmpty() ? 0 : 1);
}

void answerModal(const QString &key)
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    const QString title = L(key).trimmed();
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text().remove(u'&').trimmed() == title) {
            button->click();
            return;
        }
    }
    dialog->reject();
}

void answerFileDialog(const QString &path)
{
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    }
}
