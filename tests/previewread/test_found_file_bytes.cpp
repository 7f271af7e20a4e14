#include "FakeFoundFile.h"

#include "app/SVAppController.h"
#include "disk/SVFoundFileBytes.h"
#include "platform/Bundle.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Sets the controller's scan operator, which only a scan start sets.
struct SVAppControllerTestAccess
{
    static void setScanOperator(SVAppController &app, IScanOperator *op) { app.pScanoperate = op; }
};

namespace {

using Status = SVFoundFileBytes::Status;

// A step of 7 alone repeats after 256 bytes, so i / 251 shifts later blocks: byte 0 is 0 but byte
// 256 is 1. A chunk put in the wrong place then shows in the comparison.
QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

class FoundFileBytes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        app = std::make_unique<SVAppController>();
        SVAppControllerTestAccess::setScanOperator(*app, &engine);
    }
    // Declared before app, so it outlives the controller that holds its address.
    FakeScanOperator engine;
    FakeFileInfo file;
    std::unique_ptr<SVAppController> app;
};

struct ReadCase {
    const char *what;
    int dataSize;        // bytes the engine can deliver
    uint64_t fileSize;   // bytes the file is said to hold
    uint32_t piece;
    int64_t shortAt;
    Status status;
};

TEST_F(FoundFileBytes, EngineReadsAreAssembledInOrderAndShortFilesRefused)
{
    const ReadCase cases[] = {
        {"one read", 5000, 5000, 1u << 30, -1, Status::Read},
        {"pieces of 777", 5000, 5000, 777, -1, Status::Read},
        {"half a read then the rest", 5000, 5000, 1000, 2000, Status::Read},
        {"fewer bytes then nothing", 3000, 5000, 1000, -1, Status::Short},
        {"nothing at all", 0, 10, 1000, -1, Status::Short},
    };
    // The cases share one engine and one record, so each pass sets all four inputs again.
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        engine.access.data = counting(c.dataSize);
        engine.access.piece = c.piece;
        engine.access.shortAt = c.shortAt;
        file.size = c.fileSize;
        const SVFoundFileBytes::Result result = SVFoundFileBytes::readWhole(&file, c.fileSize);
        EXPECT_EQ(result.status, c.status);
        // A short read drops what did arrive: 3000 of 5000 bytes gives an empty array, not a
        // partial file.
        if (c.status == Status::Read)
            EXPECT_EQ(result.bytes, engine.access.data);
        else
            EXPECT_TRUE(result.bytes.isEmpty());
    }
}

TEST_F(FoundFileBytes, UnopenedFileAndUnreadableLiveFile)
{
    engine.openResult = 1;
    EXPECT_EQ(SVFoundFileBytes::readWhole(&file, 10).status, Status::NotOpened);

    // From here the record counts as a live file, read by its path. openResult still makes the
    // engine refuse, so a good read cannot have come from there.
    file.existing = 1;
    file.fullPath = L"/nonexistent/dir/file.jpg";
    EXPECT_EQ(SVFoundFileBytes::readWhole(&file, 10).status, Status::Unreadable);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("live.bin"));
    QFile live(path);
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    live.write("live bytes");
    live.close();
    file.fullPath = path.toStdWString();
    // The size passed is 3, yet all 10 bytes come back: for a live file the disk content decides
    // the length.
    const SVFoundFileBytes::Result result = SVFoundFileBytes::readWhole(&file, 3);
    EXPECT_EQ(result.status, Status::Read);
    EXPECT_EQ(result.bytes, QByteArray("live bytes"));
    EXPECT_EQ(engine.opens, 1);
}
}
