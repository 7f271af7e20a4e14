#include "GalleryRun.h"

#include "platform/Localization.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

namespace {

constexpr int kPollMs = 100;
// Polls between one step and the next: the last one's dialogs close and its window settles.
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
        if (QApplication::activeModalWidget()) {
            takeUnexpected(step);
            return;
        }
        if (m_waited < step.timeoutMs)
            return;
        std::fprintf(stderr, "gallery: %s not ready in time\n", qPrintable(step.name));
        if (!step.name.isEmpty())
            m_missed << step.name;
    } else if (++m_readyPolls < step.settlePolls) {
        return;
    } else if (!step.name.isEmpty()) {
        take(step.name);
    }
    m_poll.stop();
    step.after();
    const int next = m_current + 1;
    QTimer::singleShot(kPollMs * kSettlePolls, this, [this, next] { begin(next); });
}

void GalleryRun::take(const QString &name)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = windowsArea();
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (shot.save(m_folder + u'/' + name + QStringLiteral(".png")))
        m_taken << name;
    else
        m_missed << name;
}

// A dialog the step did not ask for (an error, most likely): taken under the step's name and
// closed, and the step waits on.
void GalleryRun::takeUnexpected(const GalleryStep &step)
{
    const QString name = (step.name.isEmpty() ? QStringLiteral("step-%1").arg(m_current) : step.name)
        + QStringLiteral("-unexpected-%1").arg(++m_unexpected);
    std::fprintf(stderr, "gallery: %s\n", qPrintable(name));
    take(name);
    m_missed << name;
    answerModal({});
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
    if (key.isEmpty()) {
        dialog->reject();
        return;
    }
    const QString title = L(key).trimmed();
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text().remove(u'&').trimmed() == title) {
            button->click();
            return;
        }
    }
    dialog->reject();
}

void answerFileDialog(const QString &folder, const QString &name)
{
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
        dialog->setDirectory(folder);
        // Typed as a whole path, as a person would: the panel's listing of the folder may not
        // have been read yet, so a chosen row could not be found.
        if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); field && !name.isEmpty())
            field->setText(QDir(folder).filePath(name));
        static_cast<QDialog *>(dialog)->accept();
    }
}
