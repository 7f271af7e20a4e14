// Exports 10,000 photos (1 GB) and 100,000 messages the way a recovery run does. The copy
// throughput is compared with `cp -r` of the same files in the same run (at least 80 % of it),
// and the messages page must be written in under 10 seconds.
#include "backup/SVCategoryKinds.h"
#include "backup/SVExportContext.h"
#include "backup/SVExportMedia.h"
#include "backup/SVExportMessages.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecoveryControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include <unistd.h>

namespace {

constexpr int kPhotos = 10000;
constexpr qint64 kPhotoSize = 100 * 1000;  // 10,000 x 100 kB = 1 GB
constexpr int kConversations = 10000;
// Counts the head node too, so the loop in main() adds only nine messages to it.
constexpr int kMessagesPerConversation = 10;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The context keeps a pointer to control, so control must outlive it. The folder is created here
// with its missing parents, before the timed export reaches it.
SVExportContext contextFor(const QString &folder, SVRecoveryControl &control)
{
    SVExportContext context;
    context.categoryFolder = folder;
    context.deviceName = QStringLiteral("Bench");
    context.devicePath = folder;
    context.control = &control;
    QDir().mkpath(folder);
    return context;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString sources = dir.path() + QStringLiteral("/sources");
    QDir().mkpath(sources);

    auto roll = std::make_shared<SVIphoneTreeNode>();
    roll->setTreeNodeType(kKindCameraRoll);
    QByteArray bytes(kPhotoSize, '\0');
    // 131 is odd, so the bytes run through all 256 values before the pattern repeats; byte 2, for
    // example, is 262 & 0xFF = 6.
    for (qint64 i = 0; i < kPhotoSize; ++i)
        bytes[i] = char((i * 131) & 0xFF);
    for (int i = 0; i < kPhotos; ++i) {
        // Five digits over the full index keep the source paths unique, although the film names
        // set below are not.
        const QString path = sources + QStringLiteral("/IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the sources\n");
            return 2;
        }
        auto film = std::make_shared<SVFilmNode>();
        // Photos 0 and 5000 are both named IMG_0000.JPG, so the export meets two different sources
        // with one name in the same category folder.
        film->setFilmName(QStringLiteral("IMG_%1.JPG").arg(i % 5000, 4, 10, QLatin1Char('0')));  // half the names repeat
        film->setFilmPath(path);
        film->setSize(kPhotoSize);
        film->setIsSelect(1);
        roll->addFileChildren(film);
    }

    // Both copies start with the sources written back, so that neither pays for the other's.
    ::sync();
    auto start = std::chrono::steady_clock::now();
    QProcess cp;
    // cp-copy does not exist yet, so cp creates it as the copy of sources instead of placing
    // sources inside it.
    cp.start(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), sources, dir.path() + QStringLiteral("/cp-copy")});
    // -1 turns off QProcess's default limit of 30 seconds, which a slow disk could exceed with 1
    // GB to copy.
    cp.waitForFinished(-1);
    const double cpSeconds = secondsSince(start);

    SVRecoveryControl control([](const QString &message) { std::fprintf(stderr, "alert: %s\n", qPrintable(message)); });
    control.reset(dir.path());
    ::sync();
    // The clock starts only after the second sync, so data cp left unwritten is not charged to the
    // export.
    start = std::chrono::steady_clock::now();
    const int mediaResult = recoverFilmFiles(*roll, contextFor(dir.path() + QStringLiteral("/export/Camera Roll"), control));
    const double exportSeconds = secondsSince(start);
    const double totalMB = double(kPhotos) * double(kPhotoSize) / 1e6;
    // Above 1 means the export beat cp. With cp at 2.0 s and the export at 2.5 s the ratio is 0.8,
    // which just meets the target.
    const double ratio = cpSeconds / exportSeconds;
    std::printf("photos: %d files, %.0f MB; cp -r %.2f s (%.0f MB/s), export %.2f s (%.0f MB/s), %.0f %% of cp\n", kPhotos,
                totalMB, cpSeconds, totalMB / cpSeconds, exportSeconds, totalMB / exportSeconds, 100.0 * ratio);

    auto messages = std::make_shared<SVIphoneTreeNode>();
    messages->setTreeNodeType(kKindMessages);
    for (int c = 0; c < kConversations; ++c) {
        // The head node is both the conversation, with its name and phone, and its first message;
        // the later messages hang below it and carry only type, date and content.
        auto head = std::make_shared<SVMessageNode>();
        head->setIsSelected(1);
        head->setStrName(QStringLiteral("Person %1").arg(c));
        head->setStrPhone(QStringLiteral("+1 555 %1").arg(c));
        head->setType(QStringLiteral("Received"));
        head->setDate(QStringLiteral("03-04-2026 14:03"));
        // The angle brackets and the ampersand are special in HTML, as are the quotes in the
        // messages below, so the page's text is not all plain characters.
        head->setContent(QStringLiteral("Hello <there> & welcome, conversation %1").arg(c));
        for (int m = 1; m < kMessagesPerConversation; ++m) {
            auto message = std::make_shared<SVMessageNode>();
            // Odd m is sent and even m received, so the directions alternate from the received
            // head onwards.
            message->setType(m % 2 ? QStringLiteral("Send") : QStringLiteral("Received"));
            message->setDate(QStringLiteral("03-04-2026 14:%1").arg(m, 2, 10, QLatin1Char('0')));
            message->setContent(QStringLiteral("Message %1 of the conversation, with 'quotes' and \"more\".").arg(m));
            head->addMessageContent(message);
        }
        messages->addFileChildren(head);
    }
    // Started after the tree is complete, so building 100,000 message nodes is not part of the
    // measured time.
    start = std::chrono::steady_clock::now();
    const int messageResult = recoverMessageFiles(*messages, contextFor(dir.path() + QStringLiteral("/export/Messages"), control));
    const double messageSeconds = secondsSince(start);
    std::printf("messages: %d in %d conversations, page %lld bytes written in %.2f s\n",
                kConversations * kMessagesPerConversation, kConversations,
                QFile(dir.path() + QStringLiteral("/export/Messages/Messages.html")).size(), messageSeconds);

    // Both results must be 0 and the shared control must have counted no failure, so a fast but
    // incomplete export does not pass. The exit status is 0 for a pass, 1 for a miss and 2 when
    // the sources could not be written.
    const bool ok = mediaResult == 0 && messageResult == 0 && control.failures() == 0 && ratio >= 0.8 && messageSeconds < 10.0;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
