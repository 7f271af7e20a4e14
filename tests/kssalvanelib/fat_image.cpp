/*
 * Builds FAT images with known deleted files by running mkfs.fat and mtools on ordinary files.
 * makeFatImage formats a bare volume and makeMbrImage a drive with two partitions; both then let
 * populate copy, delete and overwrite files in a fixed order. The FatImage they fill keeps the
 * names, bytes and times that a scan's results can be compared with. A failing tool makes the
 * result false.
 */
#include "fat_image.h"

#include "engine_fixture.h"

#include <QFile>

namespace {

const QString kMkfsFat = "/usr/sbin/mkfs.fat";
const QString kMcopy = "/usr/bin/mcopy";
const QString kMdel = "/usr/bin/mdel";
const QString kMmd = "/usr/bin/mmd";

// FAT32 keeps a hint where the next free cluster is; without it the newer file is written
// from the first free cluster on, over the deleted victim.
bool forgetNextFreeHint(const QString& imagePath)
{
    QFile f(imagePath);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray boot = f.read(512);
    // Bytes 48 and 49 of a FAT32 boot sector give the FSInfo sector, low byte first, and the hint
    // lies 492 bytes into it. With bytes 1 and 0 the write goes to 1 * 512 + 492 = 1004. Four 0xFF
    // bytes mean that the hint is unknown.
    const int fsInfoSector = static_cast<unsigned char>(boot[48]) | (static_cast<unsigned char>(boot[49]) << 8);
    return f.seek(fsInfoSector * 512 + 492) && f.write(QByteArray(4, static_cast<char>(0xFF))) == 4;
}

bool populate(const QString& folder, const QString& target, bool fat32, FatImage* out)
{
    out->files = {
        {"::/keep.txt", "keep.txt", QByteArray("still here\n").repeated(50), 1262347200, false},
        {"::/sub/Long Name Photo.jpg", "Long Name Photo.jpg", randomBytes(10000, 1), 1588334400, true},
        {"::/notes.txt", "_otes.txt", QByteArray("a line of notes\n").repeated(190), 1614859200, true},
        {"::/sub/deep/tiny.dat", "_iny.dat", randomBytes(700, 2), 1420113600, true},
    };
    out->victimBytes = randomBytes(6000, 3);
    if (!runTool(kMmd, {"-i", target, "::/sub"}) || !runTool(kMmd, {"-i", target, "::/sub/deep"}))
        return false;
    int n = 0;
    for (const FatFixtureFile& f : out->files) {
        const QString local = folder + QString("/src%1").arg(n++);
        writeFile(local, f.bytes, f.modified);
        if (!runTool(kMcopy, {"-m", "-i", target, local, f.imagePath}))
            return false;
    }
    // Victim and newer file are both 6000 bytes, so they need the same number of clusters: six of
    // 1024 bytes on FAT16. The newer file can then cover the victim completely.
    writeFile(folder + "/victim", out->victimBytes, 1500000000);
    if (!runTool(kMcopy, {"-m", "-i", target, folder + "/victim", "::/Victim File.bin"})
        || !runTool(kMdel, {"-i", target, "::/Victim File.bin"}))
        return false;
    if (fat32 && !forgetNextFreeHint(target))
        return false;
    writeFile(folder + "/newer", randomBytes(6000, 4), 1500000000);
    if (!runTool(kMcopy, {"-m", "-i", target, folder + "/newer", "::/sub/newer.bin"}))
        return false;
    // These deletions come last. Done earlier, they would free clusters that the newer file could
    // take, and the deleted files would no longer read back whole.
    for (const FatFixtureFile& f : out->files)
        if (f.deleted && !runTool(kMdel, {"-i", target, f.imagePath}))
            return false;
    return true;
}

} // namespace

bool fatToolsPresent()
{
    return toolsPresent({kMkfsFat, kMcopy, kMdel, kMmd});
}

bool makeFatImage(const QString& folder, int fatBits, FatImage* out)
{
    out->path = folder + QString("/fat%1.img").arg(fatBits);
    out->label = fatBits == 16 ? "TESTVOL" : "VOL32";
    // Sizes are in KiB. 40000 KiB with one sector per cluster leaves more than the 65525 clusters
    // that FAT32 calls for, while 8192 KiB with two stays in the range of FAT16.
    const QString kib = fatBits == 16 ? "8192" : "40000";
    if (!runTool(kMkfsFat, {"-F", QString::number(fatBits), "-s", fatBits == 16 ? "2" : "1", "-n", out->label, "-C", out->path, kib}))
        return false;
    return populate(folder, out->path, fatBits == 32, out);
}

bool makeMbrImage(const QString& folder, FatImage* out)
{
    out->path = folder + "/mbr.img";
    out->label = "PARTONE";
    QFile f(out->path);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(20 * 1024 * 1024))
        return false;
    QByteArray mbr(512, '\0');
    // Fills one 16-byte entry of the partition table at byte 446. Start and count are sectors, low
    // byte first: 18432 is 0x4800 and is stored as 00 48 00 00.
    const auto entry = [&mbr](int i, unsigned char type, quint32 start, quint32 count) {
        char* e = mbr.data() + 446 + 16 * i;
        e[4] = static_cast<char>(type);
        for (int k = 0; k < 4; ++k) {
            e[8 + k] = static_cast<char>((start >> (8 * k)) & 0xFF);
            e[12 + k] = static_cast<char>((count >> (8 * k)) & 0xFF);
        }
    };
    // The partitions touch, as 2048 + 16384 = 18432. The second ends at sector 34816 of 40960,
    // which leaves 6144 sectors free.
    entry(0, 0x06, 2048, 16384);
    entry(1, 0x0b, 18432, 16384);
    mbr[510] = static_cast<char>(0x55);
    mbr[511] = static_cast<char>(0xAA);
    if (f.write(mbr) != 512)
        return false;
    // Closing writes out the buffered table before mkfs.fat opens the same file.
    f.close();
    if (!runTool(kMkfsFat, {"-F", "16", "-s", "2", "-n", out->label, "--offset", "2048", out->path, "8192"})
        || !runTool(kMkfsFat, {"-F", "32", "-s", "1", "-n", "PARTTWO", "--offset", "18432", out->path, "8192"}))
        return false;
    // The suffix tells mtools where the volume starts: 2048 sectors of 512 bytes are 1 MiB.
    return populate(folder, out->path + "@@1M", false, out);
}
