/*
 * Turns one sector into guesses of where a partition starts, how long it is and which file system
 * it holds. guessFromSector passes the sector to a function per format, which checks the fields,
 * works out the start both as if the sector were the primary copy and as if it were a backup, and
 * reads the places where related structures should then stand. Each guess starts at score 1 and
 * gains a point per structure that agrees, and add clips it to the drive before storing it. The
 * functions share no state, and one sector can yield several guesses.
 */
#include "lostpart_filesystems.h"

#include "carve_window.h"
#include "common/inc/diskrecords.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr uint64_t kSector = 512;

// A short read counts as failure, so a predicted structure that cannot be read in full simply does
// not agree.
bool readAt(const ByteSource& drive, uint64_t pos, void* out, size_t length)
{
    return drive.read(pos, out, length) == static_cast<ssize_t>(length);
}

// Zero is refused separately, since the bit test alone would accept it. For 8, 8 & 7 is 0; for 6,
// 6 & 5 is 4.
bool isPowerOfTwo(uint64_t v) { return v && !(v & (v - 1)); }

// Drops a start that is off the sector grid or past the drive, then any guess left with fewer than
// 64 sectors. On a drive of 1000 sectors, a guess at 900 claiming 500 is kept with 100.
void add(std::vector<PartitionGuess>* out, uint64_t startByte, uint64_t bytes, int32_t type, int score, const ByteSource& drive)
{
    if (startByte % kSector || startByte >= drive.size())
        return;
    // A volume running past the end of a cut-short image keeps what the image holds.
    bytes = std::min(bytes, (drive.size() - startByte) / kSector * kSector);
    if (bytes < 64 * kSector)
        return;
    out->push_back({startByte / kSector, bytes / kSector, type, score});
}

// FAT12/16/32 boot sector.
struct FatBoot {
    uint16_t bytesPerSector = 0, reserved = 0, backupSector = 0;
    uint8_t fats = 0, media = 0;
    uint64_t totalSectors = 0;
    bool fat32 = false;
    uint32_t serial = 0;

    // Fields may already be filled in when this returns false, so *b is usable only after true.
    static bool parse(const uint8_t* s, FatBoot* b)
    {
        if (s[510] != 0x55 || s[511] != 0xAA || !(s[0] == 0xEB || s[0] == 0xE9))
            return false;
        b->bytesPerSector = le16(s + 11);
        const uint8_t spc = s[13];
        b->reserved = le16(s + 14);
        b->fats = s[16];
        b->media = s[21];
        const uint16_t rootEntries = le16(s + 17);
        const uint16_t fat16Size = le16(s + 22);
        // A zero in the 16-bit sector count means that the 32-bit field holds it.
        b->totalSectors = le16(s + 19) ? le16(s + 19) : le32(s + 32);
        if (!(b->bytesPerSector == 512 || b->bytesPerSector == 1024 || b->bytesPerSector == 2048 || b->bytesPerSector == 4096)
            || !isPowerOfTwo(spc) || b->reserved == 0 || b->fats == 0 || b->fats > 2 || !(b->media == 0xF0 || b->media >= 0xF8)
            || b->totalSectors == 0)
            return false;
        // FAT32 has no fixed root directory and keeps its FAT size in a wider field, so both of
        // these are zero; on FAT12/16 both must be set.
        b->fat32 = rootEntries == 0 && fat16Size == 0;
        if (b->fat32) {
            if (le32(s + 36) == 0 || (s[66] != 0x29 && s[66] != 0x28))
                return false;
            b->backupSector = le16(s + 50);
            b->serial = le32(s + 67);
        } else {
            if (fat16Size == 0 || rootEntries == 0)
                return false;
            // Without the 0x29 mark there is no serial to read, and copies are then told apart by
            // size and reserved count only.
            b->serial = s[38] == 0x29 ? le32(s + 39) : 0;
        }
        return true;
    }
};

void guessFat(const ByteSource& drive, uint64_t pos, const uint8_t* s, std::vector<PartitionGuess>* out)
{
    FatBoot b;
    if (!FatBoot::parse(s, &b))
        return;
    const uint64_t bytes = b.totalSectors * b.bytesPerSector;
    // The first FAT follows the reserved sectors, and its first entry repeats the media byte
    // followed by set bits. FAT32 entries use 28 bits, so the top four are masked out.
    auto fatAgrees = [&](uint64_t start) {
        uint8_t f[4];
        if (!readAt(drive, start + uint64_t(b.reserved) * b.bytesPerSector, f, 4) || f[0] != b.media || f[1] != 0xFF)
            return false;
        return b.fat32 ? (f[2] == 0xFF && (f[3] & 0x0F) == 0x0F) : true;
    };
    // The sector at pos is excluded here, as it would always agree with itself.
    auto bootAgrees = [&](uint64_t at) {
        std::array<uint8_t, 512> other{};
        FatBoot o;
        return at != pos && readAt(drive, at, other.data(), other.size()) && FatBoot::parse(other.data(), &o)
            && o.totalSectors == b.totalSectors && o.serial == b.serial && o.reserved == b.reserved;
    };
    const int32_t type = b.fat32 ? FileSystemFat32 : FileSystemFat16;
    add(out, pos, bytes, type, 1 + fatAgrees(pos) + (b.fat32 && b.backupSector && bootAgrees(pos + uint64_t(b.backupSector) * b.bytesPerSector)), drive);
    const uint64_t back = uint64_t(b.backupSector) * b.bytesPerSector;
    // The same sector read as the backup: with 512-byte sectors and backupSector 6, a hit at
    // sector 2054 gives a start at 2048. The backup must lie inside the reserved area, and pos >=
    // back keeps the start from wrapping below zero.
    if (b.fat32 && b.backupSector && b.backupSector < b.reserved && pos >= back)
        add(out, pos - back, bytes, type, 1 + fatAgrees(pos - back) + bootAgrees(pos - back), drive);
}

void guessNtfs(const ByteSource& drive, uint64_t pos, const uint8_t* s, std::vector<PartitionGuess>* out)
{
    if (std::memcmp(s + 3, "NTFS    ", 8) != 0)
        return;
    const uint16_t bps = le16(s + 11);
    const uint8_t spc = s[13];
    const uint64_t total = le64(s + 0x28), mft = le64(s + 0x30), serial = le64(s + 0x48);
    if (!(bps == 512 || bps == 1024 || bps == 2048 || bps == 4096) || !isPowerOfTwo(spc) || total == 0)
        return;
    const uint64_t volumeBytes = total * bps;
    // The boot sector gives the first MFT cluster, and an MFT record begins with "FILE".
    auto mftAgrees = [&](uint64_t start) {
        char f[4];
        return readAt(drive, start + mft * spc * bps, f, 4) && std::memcmp(f, "FILE", 4) == 0;
    };
    auto bootAgrees = [&](uint64_t at) {
        uint8_t o[512];
        return at != pos && readAt(drive, at, o, sizeof o) && std::memcmp(o + 3, "NTFS    ", 8) == 0 && le64(o + 0x28) == total && le64(o + 0x48) == serial;
    };
    // The partition holds the volume and the backup boot sector after it.
    add(out, pos, volumeBytes + bps, FileSystemNtfs, 1 + mftAgrees(pos) + bootAgrees(pos + volumeBytes), drive);
    // Read as the backup, the sector stands right behind the volume. With 512-byte sectors and a
    // total of 204799, a hit at sector 206847 gives a start at 2048 and a partition of 204800
    // sectors.
    if (pos >= volumeBytes)
        add(out, pos - volumeBytes, volumeBytes + bps, FileSystemNtfs, 1 + mftAgrees(pos - volumeBytes) + bootAgrees(pos - volumeBytes), drive);
}

void guessExfat(const ByteSource& drive, uint64_t pos, const uint8_t* s, std::vector<PartitionGuess>* out)
{
    if (std::memcmp(s + 3, "EXFAT   ", 8) != 0)
        return;
    const uint8_t bpsShift = s[108], spcShift = s[109];
    // Allows sectors of 512 to 4096 bytes and clusters up to 2^25 bytes, 32 MiB; with bpsShift 9,
    // spcShift may reach 16.
    if (bpsShift < 9 || bpsShift > 12 || spcShift > 25 - bpsShift)
        return;
    const uint64_t bps = 1ull << bpsShift;
    const uint64_t length = le64(s + 72), fatOffset = le32(s + 80);
    const uint32_t serial = le32(s + 100);
    // The first two FAT entries have fixed values in exFAT, so they can be compared whole.
    auto fatAgrees = [&](uint64_t start) {
        uint8_t f[8];
        return readAt(drive, start + fatOffset * bps, f, 8) && le32(f) == 0xFFFFFFF8u && le32(f + 4) == 0xFFFFFFFFu;
    };
    auto bootAgrees = [&](uint64_t at) {
        uint8_t o[512];
        return at != pos && readAt(drive, at, o, sizeof o) && std::memcmp(o + 3, "EXFAT   ", 8) == 0 && le64(o + 72) == length && le32(o + 100) == serial;
    };
    // The backup boot region starts at sector 12 of the volume, counted in its own sector size:
    // with 512 bytes, a hit at sector 2060 gives a start at 2048.
    const uint64_t backup = 12 * bps;
    add(out, pos, length * bps, FileSystemExFat, 1 + fatAgrees(pos) + bootAgrees(pos + backup), drive);
    if (pos >= backup)
        add(out, pos - backup, length * bps, FileSystemExFat, 1 + fatAgrees(pos - backup) + bootAgrees(pos - backup), drive);
}

// ext2/3/4: the superblock says which block group holds it, so a backup gives the start too.
void guessExt(const ByteSource& drive, uint64_t pos, const uint8_t* s, std::vector<PartitionGuess>* out)
{
    if (le16(s + 56) != 0xEF53)
        return;
    const uint32_t logBlock = le32(s + 24);
    if (logBlock > 6)
        return;
    const uint64_t blockSize = 1024ull << logBlock;
    const uint32_t perGroup = le32(s + 32), firstData = le32(s + 20);
    // One bitmap block of 8 * blockSize bits maps a whole group, so 1 KiB blocks need 8192 per
    // group. The first data block is 1 with 1 KiB blocks and 0 with larger ones.
    if (perGroup != 8 * blockSize || le32(s) == 0 || firstData > 1 || (blockSize == 1024) != (firstData == 1) || le32(s + 76) > 1)
        return;
    const bool wide = (le32(s + 0x60) & 0x80) != 0;
    // The high half of the block count is meaningful only when the 64-bit feature bit is set.
    const uint64_t blocks = le32(s + 4) | (wide ? uint64_t(le32(s + 0x150)) << 32 : 0);
    const uint16_t group = le16(s + 90);
    uint8_t uuid[16];
    std::memcpy(uuid, s + 0x68, 16);
    // The primary stands at byte 1024 whatever the block size; a backup opens its group. Group 1
    // with 4 KiB blocks gives 32768 * 4096, 128 MiB; with 1 KiB blocks, (8192 + 1) * 1024.
    const uint64_t offset = group == 0 ? 1024 : (uint64_t(group) * perGroup + firstData) * blockSize;
    if (pos < offset || group * uint64_t(perGroup) >= blocks)
        return;
    const uint64_t start = pos - offset;
    auto superblockAt = [&](uint64_t at) {
        uint8_t o[512];
        return at != pos && readAt(drive, at, o, sizeof o) && le16(o + 56) == 0xEF53 && le32(o + 4) == le32(s + 4) && std::memcmp(o + 0x68, uuid, 16) == 0;
    };
    // Another copy agrees: the primary or one of the first backups (sparse groups 1, 3, 5, 7).
    bool confirmed = false;
    // Groups past the volume's end are skipped, and the first match ends the search, so an ext
    // guess scores 2 at most.
    for (const uint64_t other : {0, 1, 3, 5, 7}) {
        if (other == group || other * perGroup >= blocks)
            continue;
        confirmed = superblockAt(start + (other == 0 ? 1024 : (other * perGroup + firstData) * blockSize));
        if (confirmed)
            break;
    }
    add(out, start, blocks * blockSize, FileSystemUnknown, 1 + confirmed, drive);
}

// HFS+ and HFSX: the volume header stands 1024 bytes into the volume, its alternate 1024
// bytes before the volume's end.
void guessHfs(const ByteSource& drive, uint64_t pos, const uint8_t* s, std::vector<PartitionGuess>* out)
{
    const bool plus = s[0] == 'H' && s[1] == '+' && be16(s + 2) == 4;
    const bool x = s[0] == 'H' && s[1] == 'X' && be16(s + 2) == 5;
    if (!plus && !x)
        return;
    const uint32_t blockSize = be32(s + 40);
    const uint64_t bytes = uint64_t(be32(s + 44)) * blockSize;
    if (blockSize < 512 || !isPowerOfTwo(blockSize) || bytes < 2048)
        return;
    const int32_t type = x ? FileSystemHfsx : FileSystemHfsPlus;
    auto headerAt = [&](uint64_t at) {
        uint8_t o[512];
        return at != pos && readAt(drive, at, o, sizeof o) && std::memcmp(o, s, 4) == 0 && be32(o + 44) == be32(s + 44) && be32(o + 40) == blockSize;
    };
    // The header looks the same in both places, so it is first taken as the primary. Only when no
    // alternate confirms that is it tried as the alternate.
    bool placed = false;
    if (pos >= 1024) {
        const uint64_t start = pos - 1024;
        const bool alternate = headerAt(start + bytes - 1024);
        add(out, start, bytes, type, 1 + alternate, drive);
        placed = alternate;
    }
    if (!placed && pos + 1024 >= bytes) {
        // For a volume of 204800 sectors, an alternate at sector 206846 gives 206846 + 2 - 204800
        // = 2048. This guess is added only if the primary is found there, hence the fixed score of
        // 2.
        const uint64_t start = pos + 1024 - bytes;
        if (headerAt(start + 1024))
            add(out, start, bytes, type, 2, drive);
    }
}

} // namespace

void guessFromSector(const ByteSource& drive, uint64_t pos, const uint8_t* sector, std::vector<PartitionGuess>* out)
{
    // The three boot sector formats end in this signature; ext superblocks and HFS+ headers do not
    // need it, so those are tried on each sector.
    if (sector[510] == 0x55 && sector[511] == 0xAA) {
        guessNtfs(drive, pos, sector, out);
        guessExfat(drive, pos, sector, out);
        guessFat(drive, pos, sector, out);
    }
    guessExt(drive, pos, sector, out);
    guessHfs(drive, pos, sector, out);
}
