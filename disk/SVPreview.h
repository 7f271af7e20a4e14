#pragma once

#include <QObject>
#include <QString>

#include <cstddef>

class QProcess;

// The bridge to the bundle's preview helper: a shared file mapped into memory, the helper
// started without arguments when the bundle holds it, and its "sender_ChildMessage" observed.
// The previews themselves are drawn in the application. Main thread.
class SVPreview : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kSharedFileSize = 41943044;   // 4 zero bytes, then the 40 MiB block
    static constexpr size_t kMappedSize = 20971520;

    SVPreview();
    ~SVPreview() override;

    void reverChildMessage();
    void killCurrentTask();
    // Blocks for n times 10 ms.
    static void mysleep(int n);
    // Removes the shared file (the mapping stays valid until the bridge goes).
    void removeSharedFile();

    static QString helperPath();
    bool bPreviewSuccess() const { return bPreviewSuccess_; }
    QProcess *task() const { return task_; }
    QString sharedFilePath() const { return sharedFilePath_; }
    void *pmap() const { return pmap_; }

private:
    void makeSharedFile();

    QProcess *task_ = nullptr;
    void *pmap_ = nullptr;
    QString sharedFilePath_;
    bool bPreviewSuccess_ = false;
};
