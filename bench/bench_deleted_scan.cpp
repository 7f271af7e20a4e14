// Makes a 1 GiB NTFS image holding 5,000 files of which 2,500 are deleted (written with the
// ntfs-3g library straight into the image file: no mount, no root), then times the disk
// engine (loaded from the bundle, driven through its interface) against The Sleuth Kit on the
// same image: the deleted-file listing against `fls -r -d`, and recovering every deleted file
// against `tsk_recover`. Usage: bench_deleted_scan [divisor] (file count and image size divided
// by it, for a quick run).
#include "bench/BenchArgs.h"
#include "common/inc/kssalvanelib.h"

#include <cstdarg>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Last: the ntfs-3g headers define min and max as macros.
extern "C" {
#include <ntfs-3g/types.h>
#include <ntfs-3g/attrib.h>
#include <ntfs-3g/dir.h>
#include <ntfs-3g/inode.h>
#include <ntfs-3g/unistr.h>
#include <ntfs-3g/volume.h>
}
#undef min
#undef max

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// File i goes into folder i % 50, which gives 100 files per folder at full size.
constexpr int kFolders = 50;
// The size of one read or write. Buffers handed to writeData must hold at least this much.
constexpr uint32_t kChunk = 1 << 20;
constexpr int kRounds = 3;

// Full-size defaults. main divides both by the divisor but does not let the image shrink below 32
// MiB.
struct Sizes {
    int files = 5000;
    uint64_t imageBytes = uint64_t(1) << 30;
};

// Every tenth file is small enough to live inside its file record; the others are 4 KiB to 199 KiB.
uint64_t sizeOfFile(int i)
{
    // File 20 gets 220 bytes. File 1 gets 4096 + 65 * 1024 = 70,656 bytes, as 104729 % 196 is 65.
    // The product is computed in int and stays near 524 million for the last of 5,000 files, well
    // within range.
    return i % 10 == 0 ? 200 + uint64_t(i % 500) : 4096 + uint64_t(i * 104729 % 196) * 1024;
}

// Odd numbers are deleted. Because the folder is i % 50, the folder number has the same parity as
// the file number: odd folders lose all their files and even ones keep all of theirs.
bool deletedFile(int i) { return i % 2 == 1; }

// File 7 is file00007.bin. Creation and deletion both build the name here, and deleting depends on
// the two being equal.
std::string nameOfFile(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "file%05d.bin", i);
    return name;
}

// Fills length bytes with a repeatable pseudo-random sequence, eight at a time; the last copy is
// shortened when length is not a multiple of eight. The buffer must already be large enough.
void fillPattern(std::vector<char>& buffer, size_t length, uint64_t seed)
{
    // The shifts below would leave a zero state at zero forever. Adding 1 prevents that for seed
    // 0, which starts at 1.
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (size_t i = 0; i < length; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::memcpy(buffer.data() + i, &x, std::min<size_t>(8, length - i));
    }
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The defaults describe a failure, so runTool can return early without filling anything in.
struct Ran {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
};

// Runs a program by full path with its arguments, its output into outputPath; a quiet one's
// messages are dropped too.
Ran runTool(const std::vector<std::string>& arguments, const std::string& outputPath, bool quiet = false)
{
    // The pointers borrow the strings in arguments, which outlive the call. The closing null is
    // required by posix_spawn.
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirection takes place in the child only, so this program's own output is unaffected.
    // An existing output file is emptied first.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Ran ran;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, hence the full paths. It returns the error number instead
    // of setting errno, so the message is made from the return value.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(spawned));
        return ran;
    }
    int status = 0;
    rusage usage{};
    // wait4 also reports the resource use of this one child. On Linux ru_maxrss is in KiB, which
    // is what peakKiB expects.
    if (wait4(pid, &status, 0, &usage) != pid)
        return ran;
    ran.seconds = secondsSince(start);
    ran.peakKiB = usage.ru_maxrss;
    // Death by a signal counts as a failure just like a nonzero exit status.
    ran.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ran.ok)
        std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    return ran;
}

// Returns an open inode that the caller has to close, or null on failure. The converted name is
// allocated by ntfs_mbstoucs and freed here on either outcome of ntfs_create.
ntfs_inode* createNode(ntfs_inode* folder, const std::string& name, mode_t type)
{
    ntfschar* uname = nullptr;
    const int length = ntfs_mbstoucs(name.c_str(), &uname);
    if (length < 0)
        return nullptr;
    ntfs_inode* node = ntfs_create(folder, const_cpu_to_le32(0), uname, u8(length), type);
    free(uname);
    return node;
}

// Writes the file's data in pieces and stops at the first failure. The attribute is closed either
// way; the inode stays open and belongs to the caller.
bool writeData(ntfs_inode* node, uint64_t size, uint64_t seed, std::vector<char>& buffer)
{
    ntfs_attr* data = ntfs_attr_open(node, AT_DATA, AT_UNNAMED, 0);
    if (!data)
        return false;
    bool ok = true;
    for (uint64_t offset = 0; ok && offset < size; offset += kChunk) {
        const size_t length = size_t(std::min<uint64_t>(kChunk, size - offset));
        // Adding the offset to the seed gives each piece its own pattern. The benchmark's files
        // are at most 199 KiB and so fit in a single piece.
        fillPattern(buffer, length, seed + offset);
        // A short write counts as a failure, since only the full length is accepted.
        ok = ntfs_attr_pwrite(data, s64(offset), s64(length), buffer.data()) == s64(length);
    }
    ntfs_attr_close(data);
    return ok;
}

// Opens both inodes again by number, because the handles from creation have been closed by then.
// Until ntfs_delete is called, this function has to close whatever it opened.
bool deleteNode(ntfs_volume* volume, u64 folderNumber, u64 nodeNumber, const std::string& name)
{
    ntfs_inode* folder = ntfs_inode_open(volume, folderNumber);
    ntfs_inode* node = folder ? ntfs_inode_open(volume, nodeNumber) : nullptr;
    ntfschar* uname = nullptr;
    // A length of -1 also stands for an inode that could not be opened, so one test below covers
    // each failure.
    const int length = node ? ntfs_mbstoucs(name.c_str(), &uname) : -1;
    if (length < 0) {
        if (node)
            ntfs_inode_close(node);
        if (folder)
            ntfs_inode_close(folder);
        return false;
    }
    // ntfs_delete closes both inodes whatever it returns.
    const bool ok = ntfs_delete(volume, nullptr, node, folder, uname, u8(length)) == 0;
    // The name still belongs to this function after the deletion, unlike the two inodes.
    free(uname);
    return ok;
}

// The library opens the image file itself; nothing is mounted. All files are written before any
// is deleted, so no deleted file's record or clusters are reused.
bool populateNtfs(const std::string& image, const Sizes& n)
{
    ntfs_volume* volume = ntfs_mount(image.c_str(), 0);
    if (!volume) {
        std::perror("ntfs_mount");
        return false;
    }
    std::vector<char> buffer(kChunk);
    // Record numbers in order of creation. The deletion loops rely on that order to find a file's
    // number again.
    std::vector<u64> folders, nodes;
    ntfs_inode* root = ntfs_inode_open(volume, FILE_root);
    bool ok = root != nullptr;
    for (int f = 0; ok && f < kFolders; ++f) {
        char name[16];
        std::snprintf(name, sizeof name, "dir%02d", f);
        ntfs_inode* folder = createNode(root, name, S_IFDIR);
        ok = folder != nullptr;
        if (!ok)
            break;
        folders.push_back(folder->mft_no);
        // Steps by the folder count, so dir03 receives files 3, 53, 103 and so on.
        for (int i = f; ok && i < n.files; i += kFolders) {
            ntfs_inode* node = createNode(folder, nameOfFile(i), S_IFREG);
            // A null node or a failed write both end the loops, but a node that was created is
            // still closed below.
            ok = node && writeData(node, sizeOfFile(i), uint64_t(i), buffer);
            if (node) {
                nodes.push_back(node->mft_no);
                // The call stands before && so that it runs even when ok is already false. Passing
                // the open folder lets the library update the file's index entry there without
                // opening the parent a second time.
                ok = ntfs_inode_close_in_dir(node, folder) == 0 && ok;
            }
        }
        ok = ntfs_inode_close_in_dir(folder, root) == 0 && ok;
    }
    if (root)
        ntfs_inode_close(root);
    // Counts through nodes in step with the same two loops that filled it. It advances for kept
    // files too; otherwise nodes[index] would no longer belong to file i.
    size_t index = 0;
    for (int f = 0; ok && f < kFolders; ++f)
        for (int i = f; ok && i < n.files; i += kFolders, ++index)
            if (deletedFile(i))
                ok = deleteNode(volume, folders[size_t(f)], nodes[index], nameOfFile(i));
    // Unmounting runs even after an earlier failure, and its own failure counts, because changes
    // may still be written out at this point.
    ok = ntfs_umount(volume, FALSE) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "writing the NTFS image failed: %s\n", std::strerror(errno));
    return ok;
}

// The image is written in a child process so that its memory does not count as the scan's.
bool makeImage(const std::string& image, const Sizes& n)
{
    {
        // Creates an empty file and then extends it. On file systems with sparse files the
        // unwritten part takes no disk space, so even 1 GiB is made at once.
        std::ofstream(image).close();
        fs::resize_file(image, n.imageBytes);
    }
    // -F is needed because the target is a plain file and not a block device; -Q skips clearing
    // the volume and checking it for bad sectors.
    if (!runTool({"/usr/sbin/mkntfs", "-F", "-Q", "-q", "-s", "512", "-L", "BENCHVOL", image}, "/dev/null", true).ok)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    // The child leaves through _exit, so it neither runs the parent's exit handlers nor prints a
    // second copy of output still waiting in the inherited stdio buffer.
    if (child == 0)
        _exit(populateNtfs(image, n) ? 0 : 1);
    int status = 0;
    // Succeeds only if the child ended by itself with status 0, which it returns when populateNtfs
    // succeeded.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

IRecoveryManagement* loadEngine()
{
    // The path starts from the executable's own folder, so the current folder does not matter.
    const std::string path = fs::read_symlink("/proc/self/exe").parent_path().string() +
                             "/../Salvane.app/Contents/MacOS/kssalvanelib.dylib";
    // The handle is not closed, since the returned engine runs code from this library until the
    // process ends.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), dlerror());
        return nullptr;
    }
    auto init = reinterpret_cast<InitKsSalvaneLibFunc>(dlsym(library, kInitKsSalvaneLibSymbol));
    IRecoveryManagement* engine = nullptr;
    // A missing symbol gives a null init, and the short circuit keeps it from being called.
    if (!init || init(&engine) != 0)
        return nullptr;
    return engine;
}

// Returns a device whose drive name is the image's file name, or null if the engine lists none.
// The environment variable is set only around the listing.
IDevice* partitionOfImage(IRecoveryManagement* engine, const std::string& image)
{
    setenv("SALVANE_DISK_IMAGES", image.c_str(), 1);
    IDevice* list[kMaxDeviceCount] = {};
    int count = 0;
    engine->GetDeviceList(list, &count);
    unsetenv("SALVANE_DISK_IMAGES");
    const std::string name = fs::path(image).filename().string();
    // name is a std::string, so the comparison is by characters and not by pointer.
    for (int i = 0; i < count; ++i)
        if (list[i]->GetDeviceKind() == 2 && name == list[i]->GetDriveName())
            return list[i];
    return nullptr;
}

// Gathers the found files of one scan; bench empties the list before starting the next.
class CountingSink final : public INotifySink {
public:
    // p is cast only for NotifyFoundFile; other notifications pass without being read.
    int OnStateChange(Notify n, unsigned long long, unsigned long long, void* p) override
    {
        if (n == NotifyFoundFile)
            files.push_back(static_cast<IFileInfo*>(p));
        return 0;
    }
    // Borrowed pointers. bench passes them to OpenFile on the operator of the last scan, the one
    // that reported them.
    std::vector<IFileInfo*> files;
};

// A file name for the recovered copy: the found name kept to plain characters, made unique by its index.
std::string recoveredName(IFileInfo* file, size_t index)
{
    // The index keeps equal names apart. Entry 12 named a/b becomes 12_a_b, and a null name leaves
    // just 12_.
    std::string name = std::to_string(index);
    name.push_back('_');
    // Characters outside printable ASCII become underscores, and so does the slash, which would
    // otherwise point into a subfolder.
    for (const wchar_t* c = file->GetFileName(); c && *c; ++c)
        name.push_back(*c >= 0x20 && *c < 0x7F && *c != L'/' ? char(*c) : '_');
    return name;
}

// Copies every found file out through the engine's reads; the bytes copied, or -1 on a failure.
int64_t recoverAll(IScanOperator* op, const std::vector<IFileInfo*>& files, const fs::path& folder)
{
    // One buffer serves all files, so memory use does not grow with the size of a file.
    std::vector<char> buffer(kChunk);
    int64_t total = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        IFileAccess* access = nullptr;
        // The result and the pointer are both checked. The first file that cannot be opened ends
        // the whole recovery with -1.
        if (op->OpenFile(files[i], &access) != 0 || !access)
            return -1;
        const int out = open((folder / recoveredName(files[i], i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0)
            return -1;
        uint64_t offset = 0;
        uint32_t got = 0;
        bool ok = true;
        // The offset moves by the bytes actually read, so reads shorter than a chunk are followed
        // correctly. A read of zero bytes ends the file.
        while (ok && access->ReadData(buffer.data(), kChunk, offset, &got) == 0 && got > 0) {
            ok = write(out, buffer.data(), got) == ssize_t(got);
            offset += got;
        }
        close(out);
        if (!ok)
            return -1;
        // By now the offset equals the number of bytes written for this file.
        total += int64_t(offset);
    }
    return total;
}

struct Listing {
    long lines = 0, files = 0;
};

Listing countListing(const std::string& path)
{
    Listing l;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        ++l.lines;
        // rfind with position 0 tests only the start of the line. fls prints the type from the
        // name entry and then the one from the file record: r/r is a regular file in both, and -/r
        // has no known type in the name entry.
        if (line.rfind("r/r", 0) == 0 || line.rfind("-/r", 0) == 0)
            ++l.files;
    }
    return l;
}

// Counts regular files at any depth and adds up their sizes; folders themselves are not counted.
std::pair<long, int64_t> filesUnder(const fs::path& folder)
{
    long count = 0;
    int64_t bytes = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            ++count;
            bytes += int64_t(e.file_size());
        }
    return {count, bytes};
}



// Reaching the limit exactly still counts as met: 1.1 s against 1.0 s with a target of 1.2 is met,
// 1.3 s is not.
const char* verdict(double ours, double theirs, double target) { return ours <= target * theirs ? "met" : "MISSED"; }

int bench(const fs::path& work, const Sizes& n)
{
    const std::string image = (work / "bench-ntfs.img").string();
    // The expected totals come from the same functions that shape the image, so the results can be
    // held against them without reading it.
    int deleted = 0;
    int64_t deletedBytes = 0;
    for (int i = 0; i < n.files; ++i)
        if (deletedFile(i)) {
            ++deleted;
            deletedBytes += int64_t(sizeOfFile(i));
        }
    std::printf("making a %.0f MiB NTFS image with %d files, %d of them deleted (%.1f MiB)\n",
                double(n.imageBytes) / 1048576.0, n.files, deleted, double(deletedBytes) / 1048576.0);
    const Clock::time_point buildStart = Clock::now();
    if (!makeImage(image, n))
        return 1;
    std::printf("made in %.1f s\n", secondsSince(buildStart));

    IRecoveryManagement* engine = loadEngine();
    IDevice* partition = engine ? partitionOfImage(engine, image) : nullptr;
    if (!partition) {
        std::fprintf(stderr, "the engine lists no partition for the image\n");
        return 1;
    }
    // Taken once the engine is loaded and the partition found, to show how much of the final peak
    // was there before the first scan.
    const long peakBefore = benchargs::peakKiB();

    // Each side runs kRounds times, alternating, and the best time counts: the first run of
    // either would otherwise pay for the page cache.
    double scanSeconds = 1e9, flsSeconds = 1e9, recoverSeconds = 1e9, tskSeconds = 1e9;
    // Declared outside the loop because recovery reads through the operator of the last round.
    IScanOperator* op = nullptr;
    CountingSink sink;
    const std::string listPath = (work / "fls.txt").string();
    long flsPeak = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Clock::time_point scanStart = Clock::now();
        IFileManager* fileManager = nullptr;
        op = nullptr;
        // Opening the scan is inside the measured time, as fls also has to open the image on each
        // run.
        if (engine->CreateScanOperator(partition, ScanKindDeletedFiles, &fileManager, &op) != 0 || !op) {
            std::fprintf(stderr, "the engine opened no scan of the image\n");
            return 1;
        }
        // Drops the previous round's pointers, so that the list matches the current operator and
        // the final count covers one scan only.
        sink.files.clear();
        const int scanResult = op->RunScan(&sink);
        scanSeconds = std::min(scanSeconds, secondsSince(scanStart));
        if (scanResult != 0)
            std::fprintf(stderr, "the scan returned %d\n", scanResult);
        const Ran fls = runTool({"/usr/bin/fls", "-r", "-d", image}, listPath);
        if (!fls.ok)
            return 1;
        flsSeconds = std::min(flsSeconds, fls.seconds);
        flsPeak = std::max(flsPeak, fls.peakKiB);
    }
    // Each fls run overwrites the same text file, so this counts the last round's output.
    const Listing listing = countListing(listPath);

    const fs::path ours = work / "ours", theirs = work / "theirs";
    int64_t recoveredBytes = 0;
    long tskPeak = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Both output folders are cleared before the clock starts, so each round writes into fresh
        // ones. Ours has to be created here because recoverAll opens files in it directly.
        fs::remove_all(ours);
        fs::remove_all(theirs);
        fs::create_directories(ours);
        const Clock::time_point recoverStart = Clock::now();
        recoveredBytes = recoverAll(op, sink.files, ours);
        // Only the best time is kept across rounds, while recoveredBytes holds the total of the
        // last one.
        recoverSeconds = std::min(recoverSeconds, secondsSince(recoverStart));
        if (recoveredBytes < 0)
            std::fprintf(stderr, "recovering through the engine failed\n");
        const Ran recover = runTool({"/usr/bin/tsk_recover", image, theirs.string()}, (work / "tsk_recover.txt").string());
        if (!recover.ok)
            return 1;
        tskSeconds = std::min(tskSeconds, recover.seconds);
        tskPeak = std::max(tskPeak, recover.peakKiB);
    }
    // Covers this process alone; the peaks of fls and tsk_recover come from their own children.
    const long peak = benchargs::peakKiB();
    const auto [theirFiles, theirBytes] = filesUnder(theirs);

    std::printf("best of %d runs each\n%-36s %12s %12s\n", kRounds, "", "engine", "sleuthkit");
    std::printf("%-36s %11.3fs %11.3fs  (fls -r -d)\n", "deleted-file listing", scanSeconds, flsSeconds);
    // The fls line count includes entries that are not files, so the number of file entries is
    // printed beside it.
    std::printf("%-36s %12zu %12ld  (fls lines; %ld of them files)\n", "  entries found", sink.files.size(),
                listing.lines, listing.files);
    std::printf("%-36s %11.3fs %11.3fs  (tsk_recover)\n", "recovering every deleted file", recoverSeconds, tskSeconds);
    std::printf("%-36s %12zu %12ld\n", "  files written", sink.files.size(), theirFiles);
    std::printf("%-36s %11.1fM %11.1fM  (deleted: %.1fM)\n", "  bytes written", double(recoveredBytes) / 1048576.0,
                double(theirBytes) / 1048576.0, double(deletedBytes) / 1048576.0);
    std::printf("%-36s %11.1fM %11.1fM  (fls %.1fM)\n", "peak memory", peak / 1024.0, tskPeak / 1024.0,
                flsPeak / 1024.0);
    std::printf("listing within 1.2x of fls: %s (%.2fx)\n", verdict(scanSeconds, flsSeconds, 1.2), scanSeconds / flsSeconds);
    std::printf("recovery within 1.5x of tsk_recover: %s (%.2fx)\n", verdict(recoverSeconds, tskSeconds, 1.5),
                recoverSeconds / tskSeconds);
    // Works in decimal megabytes, unlike the MiB figures in the table: the limit of 200 MB is
    // 200,000,000 bytes, or about 195,313 KiB.
    std::printf("peak memory under 200 MB: %s (%.1f MB in all, %.1f MB before the scan)\n",
                peak * 1024.0 < 200e6 ? "met" : "MISSED", peak * 1024.0 / 1e6, peakBefore * 1024.0 / 1e6);
    // A shortfall is only reported; the function still returns 0, as it does for a missed target.
    if (long(sink.files.size()) < deleted)
        std::printf("FEWER deleted files found than made (%d)\n", deleted);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int divisor = benchargs::divisorOf(argc, argv);
    Sizes n;
    n.files /= divisor;
    // A divisor of 100 would leave about 10 MiB, which is raised to 32 MiB.
    n.imageBytes = std::max<uint64_t>(n.imageBytes / uint64_t(divisor), uint64_t(32) << 20);

    // mkdtemp replaces the six X characters in place, so the string must be writable, and it holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "bench-deleted-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    const int result = bench(work, n);
    std::error_code ignored;
    // Runs whether bench succeeded or not. The error_code overload reports a failed removal
    // without throwing, so the result is still returned.
    fs::remove_all(work, ignored);
    return result;
}
