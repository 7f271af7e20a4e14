// The disk engine's fuzz findings, kept under fuzz_corpus/: each image is listed, scanned for
// deleted files and every found file read back, as the fuzz target does. A finding that comes
// back crashes this test, or holds it until CTest's time limit.
#include "engine_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList corpus()
{
    const QDir dir(QStringLiteral(SALVANE_TEST_SOURCE_DIR "/kssalvanelib/fuzz_corpus"));
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

TEST(FuzzCorpus, EveryFindingScansAndReadsBackWithoutHarm)
{
    const QStringList images = corpus();
    ASSERT_FALSE(images.isEmpty());
    IRecoveryManagement* engine = loadEngine();
    ASSERT_NE(engine, nullptr);
    QTemporaryDir dir;
    for (const QString& original : images) {
        SCOPED_TRACE(original.toStdString());
        // A copy, so that the kept finding is never the source of a scan.
        const QString image = dir.filePath(QFileInfo(original).fileName());
        ASSERT_TRUE(QFile::copy(original, image));
        const QByteArray before = fileSha256(image);
        for (IDevice* device : devicesOfImages(engine, {image})) {
            if (device->GetDeviceKind() != 2)
                continue;
            IFileManager* fm = nullptr;
            IScanOperator* op = nullptr;
            if (engine->CreateScanOperator(device, ScanKindDeletedFiles, &fm, &op) != 0)
                continue;
            RecordingSink sink;
            EXPECT_EQ(op->RunScan(&sink), 0);
            for (IFileInfo* file : sink.files) {
                IFileAccess* access = nullptr;
                if (op->OpenFile(file, &access) != 0)
                    continue;
                std::vector<char> buffer(4096);
                uint64_t offset = 0;
                uint32_t got = 0;
                while (offset < (1u << 20) && access->ReadData(buffer.data(), uint32_t(buffer.size()), offset, &got) == 0 && got > 0)
                    offset += got;
                EXPECT_LE(offset, file->GetFileSize());
            }
        }
        EXPECT_EQ(fileSha256(image), before);
    }
}

} // namespace
