#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// One view of the tour: what brings it up, when it is ready to be taken, and what ends it
// (a dialog answered, a sheet closed) before the next view starts.
struct GalleryStep
{
    QString name;                          // the PNG's name; empty: nothing is taken
    std::function<void()> action;          // run from the event loop: it may open a modal dialog
    std::function<bool()> ready = [] { return true; };
    std::function<void()> after = [] {};
    int timeoutMs = 120000;
    // Polls it stays ready before it is taken; a sheet that a short run closes soon gets one.
    int settlePolls = 6;
};

// Runs the steps in order, each view taken from the screen once it is ready and has been
// painted, so that sheets and questions show with their window; then quits the application.
class GalleryRun : public QObject
{
    Q_OBJECT
public:
    explicit GalleryRun(const QString &folder);

    void add(GalleryStep step);
    // Runs step after the current one (and after the others inserted by it so far): views
    // known only once a scan has ended.
    void insertNext(GalleryStep step);
    void start();
    QStringList taken() const { return m_taken; }
    QStringList missed() const { return m_missed; }

private:
    void begin(int index);
    void poll();
    void take(const QString &name);
    void takeUnexpected(const GalleryStep &step);
    void finish();

    QString m_folder;
    QList<GalleryStep> m_steps;
    QStringList m_taken;
    QStringList m_missed;
    QTimer m_poll;
    int m_current = -1;
    int m_insertAt = 0;
    int m_waited = 0;
    int m_readyPolls = 0;
    int m_unexpected = 0;
};

// The active modal dialog answered by its button of this title (a localization key); closed
// as by Escape when the key is empty or no button has it.
void answerModal(const QString &key);
// The active file dialog ended in folder, with name chosen (empty: the name it proposes).
void answerFileDialog(const QString &folder, const QString &name = {});
