#include "disk/SVPreview.h"

#include "platform/Bundle.h"
#include "platform/DistributedNotifications.h"
#include "platform/NotificationNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

SVPreview::SVPreview()
{
    makeSharedFile();
    // Observed before the launch: a quick helper may post before the wait below is over.
    DistributedNotifications::addObserver(this, NotificationNames::kSenderChildMessage, [this] { reverChildMessage(); });
    const QString path = helperPath();
    if (QFileInfo(path).isReadable()) {
        task_ = new QProcess(this);
        task_->setProgram(path);
        task_->start();
        mysleep(5);
    }
}

SVPreview::~SVPreview()
{
    // The application ends the helper at quit; a bridge that goes earlier takes it along.
    if (task_ && task_->state() != QProcess::NotRunning) {
        task_->terminate();
        task_->waitForFinished(1000);
    }
    if (pmap_)
        munmap(pmap_, kMappedSize);
    removeSharedFile();
}

QString SVPreview::helperPath()
{
    return Bundle::rootPath() + QStringLiteral("/Contents/MacOS/Peekhold.app/Contents/MacOS/Peekhold");
}

void SVPreview::makeSharedFile()
{
    // Created exclusively, readable and writable by the user alone; the zero block is made by
    // extending the file, which reads back as zeros without writing 40 MiB.
    QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/SalvanePreview-XXXXXX"));
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    sharedFilePath_ = QFile::decodeName(name);
    if (ftruncate(fd, kSharedFileSize) == 0) {
        void *map = mmap(nullptr, kMappedSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED)
            pmap_ = map;
    }
    close(fd);
}

void SVPreview::reverChildMessage()
{
    bPreviewSuccess_ = true;
}

void SVPreview::killCurrentTask()
{
    mysleep(5);
    if (!task_)
        return;
    task_->terminate();
    task_->waitForFinished(1000);
    delete task_;
    task_ = nullptr;
}

void SVPreview::mysleep(int n)
{
    QThread::msleep(static_cast<unsigned long>(n) * 10);
}

void SVPreview::removeSharedFile()
{
    if (!sharedFilePath_.isEmpty())
        QFile::remove(sharedFilePath_);
    sharedFilePath_.clear();
}
