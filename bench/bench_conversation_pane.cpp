// Conversation pane of the backup browser: a conversation of 10,000 messages (texts of several
// lengths, iMessages among them, every fiftieth a picture) clicked offscreen and scrolled to its
// end one screen at a time. Reports the time to the first screen, the longest main-thread stall
// of one screen's scroll, and the peak memory of the process.
#include "BenchArgs.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVMessageNode.h"
#include "tests/common/ShownBrowserPage.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kMessages = 10'000;
// Messages 50, 100, 150 and so on are pictures, which makes 200 of them at full size.
constexpr int kPictureEvery = 50;

// Writes a single picture that all picture messages share, so the path is valid only as long as
// dir exists.
QString writePicture(const QTemporaryDir &dir)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(60, 110, 200));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(160, 120, 320, 240));
    // Painting has to be finished before the image is saved.
    painter.end();
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    image.save(path, "JPG", 85);
    return path;
}

// Everything about a message follows from i alone, so each run builds the same conversation.
SVMessageNodePtr message(int i, const QString &picture)
{
    auto node = std::make_shared<SVMessageNode>();
    node->setRowId(i);
    // The minutes wrap at 60: message 75 is stamped 10:15, the same as message 15.
    node->setDate(QStringLiteral("06-01-2012 10:%1").arg(i % 60, 2, 10, QLatin1Char('0')));
    node->setType(i % 2 ? QStringLiteral("Send") : QStringLiteral("Received"));
    node->setIsImessageFlag(i % 7 == 0);
    node->setImessageType(QStringLiteral("3"));
    // A picture message carries one piece and returns without content text. It also takes back the
    // iMessage flag, which matters for multiples of both 7 and 50, such as message 350.
    if (i % kPictureEvery == 0) {
        auto part = std::make_shared<SVMessagePieces>();
        part->setMpType(QStringLiteral("image/jpeg"));
        part->setMpLoc(QStringLiteral("IMG_%1.JPG").arg(i));
        part->setMpAttachPic(picture);
        node->setIsImessageFlag(false);
        node->addMessagePieces(part);
        return node;
    }
    QString text = QStringLiteral("Message %1: ").arg(i);
    // Gives 3 to 42 repeated words, so neighbouring messages differ in length: i = 39 gives 42
    // words and i = 40 gives 3.
    for (int words = 0; words < 3 + i % 40; ++words)
        text += QStringLiteral("engine ");
    node->setContent(text);
    return node;
}
}

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int messages = kMessages / benchargs::divisorOf(argc, argv);
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString picture = writePicture(dir);
    ShownBrowserPage shown(QSize(1100, 750));
    SVIphoneScanViewController &page = shown.page;

    auto category = std::make_shared<SVIphoneTreeNode>();
    category->setTreeNodeType(kKindMessages);
    category->setNodeName(QStringLiteral("Messages"));
    SVMessageNodePtr head = message(1, picture);
    for (int i = 2; i <= messages; ++i)
        head->addMessageContent(message(i, picture));
    category->addFileChildren(head);
    page.getiPhoneTreeController()->setDevicePath(dir.path());
    page.getiPhoneTreeController()->addTreeNodeBySearch(category);
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    const QModelIndex index = page.getiPhoneTreeController()->indexForNode(category.get());
    PageAccess::treeView(page)->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    PageAccess::bubbleView(page)->viewport()->repaint();
    const qint64 firstScreenMs = timer.elapsed();
    const long shownKiB = benchargs::peakKiB();

    QScrollBar *bar = PageAccess::bubbleView(page)->verticalScrollBar();
    const int screen = PageAccess::bubbleView(page)->viewport()->height();
    const auto allShown = [&page] {
        return std::all_of(PageAccess::smsArray(page).begin(), PageAccess::smsArray(page).end(), [](const SVMessageNodePtr &m) { return m->isLoad(); });
    };
    qint64 longest = 0;
    int screens = 0;
    while (bar->value() < bar->maximum() || !allShown()) {
        timer.restart();
        bar->setValue(bar->value() + screen);
        QApplication::processEvents();
        PageAccess::bubbleView(page)->viewport()->repaint();
        longest = std::max(longest, timer.elapsed());
        ++screens;
    }

    std::printf("conversation_pane: %d messages, %d pixels per screen\n", messages, screen);
    std::printf("  first screen: %lld ms (the head and 52 messages placed, target < 100 ms)\n",
                static_cast<long long>(firstScreenMs));
    std::printf("  scroll to the end: %d screens, longest main-thread stall %lld ms per screen (target < 50 ms)\n", screens,
                static_cast<long long>(longest));
    std::printf("  document height: %d pixels, %zu views\n", PageAccess::bubbleView(page)->widget()->height(),
                size_t(PageAccess::bubbleView(page)->widget()->children().size()));
    std::printf("  peak memory: %ld MiB after the click, %ld MiB at the end (target < 200 MiB)\n", shownKiB / 1024,
                benchargs::peakKiB() / 1024);
    return 0;
}
