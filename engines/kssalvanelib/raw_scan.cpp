/*
 * Carves a source for files by their content, and reads back the bytes of files described by runs.
 * The scan restarts the table, then the carver's callbacks add each hit to it and tell the sink
 * about hits and progress; an answer of -1 makes them return false to the carver. Reading needs
 * nothing from the scan but the runs: it opens the source anew and treats them as one continuous
 * file.
 */
#include "raw_scan.h"

#include "carve_scan.h"
#include "carve_source.h"
#include "common/inc/engineresult.h"
#include "common/inc/inotifysink.h"
#include "wide_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>

namespace {

constexpr uint64_t kSector = 512;

// Pads to eight digits but never cuts: 42 gives "00000042", 123456789 keeps its nine digits.
std::string eightDigits(uint64_t n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const std::string text(digits, end);
    return text.size() >= 8 ? text : std::string(8 - text.size(), '0') + text;
}

int openError(const ReadOnlyFile& file)
{
    return file.error() == EACCES || file.error() == EPERM ? EngineNoPermission : EngineFailed;
}

} // namespace

int runRawScan(const ScanSource& source, const RawScanSettings& settings, FileTable& table, INotifySink* sink)
{
    const ReadOnlyFile file(source.sourcePath);
    if (!file.isOpen())
        return openError(file);
    const ByteSource bytes(file.fd(), source.offsetBytes, source.sizeBytes);
    CarveRequest request;
    request.startByte = settings.startByte;
    request.endByte = settings.endByte;
    request.suffixes = settings.fileTypes;
    table.restart();
    const uint64_t totalSectors = source.sizeBytes / kSector;
    uint64_t number = 0;
    // Differs from every real percentage, so the first progress call is reported even at 0.
    int percent = -1;
    bool stopped = false;
    const CarveResult result = carveSource(
        bytes, request,
        [&](const CarvedFile& found) {
            std::string suffix = found.suffix;
            std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const FileTable::Folder folder = table.folder(L"/" + widen(suffix));
            FoundFileData d;
            // One counter serves all suffixes, so the numbers do not start again in each folder.
            d.name = widen(eightDigits(++number) + "." + suffix);
            d.folder = folder.path;
            d.directoryKey = folder.key;
            d.size = found.size;
            d.validity = found.validity;
            d.extents = {{found.offset, found.size}};
            FoundFile* added = table.add(std::move(d));
            stopped = sink->OnStateChange(NotifyFoundFile, 0, 0, static_cast<IFileInfo*>(added)) == -1;
            return !stopped;
        },
        [&](uint64_t done, uint64_t total) {
            const int now = total ? static_cast<int>(done * 100 / total) : 100;
            // Calls within the same percent do not reach the sink, so progress can bring a stop
            // only when the percentage changes.
            if (now == percent)
                return true;
            percent = now;
            // done counts from the start of the range, so startByte is added to get a position in
            // the source.
            const uint64_t sector = std::min(totalSectors, (settings.startByte + done) / kSector);
            stopped = sink->OnStateChange(NotifyProgress, static_cast<unsigned>(percent), 0, nullptr) == -1
                || sink->OnStateChange(NotifyScanSector, sector, totalSectors, nullptr) == -1;
            return !stopped;
        });
    if (result == CarveResult::ReadError)
        return EngineFailed;
    return stopped ? EngineStopped : EngineOk;
}

int readExtents(const ScanSource& source, const std::vector<FileExtent>& extents, uint64_t fileSize, void* buffer, uint32_t length,
                uint64_t offset, uint32_t* got)
{
    if (!got || (!buffer && length > 0))
        return EngineFailed;
    *got = 0;
    if (offset >= fileSize || length == 0)
        return EngineOk;
    const ReadOnlyFile file(source.sourcePath);
    if (!file.isOpen())
        return openError(file);
    const ByteSource bytes(file.fd(), source.offsetBytes, source.sizeBytes);
    uint64_t wanted = std::min<uint64_t>(length, fileSize - offset);
    uint64_t skip = offset;
    auto* out = static_cast<uint8_t*>(buffer);
    for (const FileExtent& e : extents) {
        if (wanted == 0)
            break;
        // Runs wholly before the offset are passed over: with runs of 4096 and 8192 bytes, offset
        // 5000 skips the first and starts 904 bytes into the second.
        if (skip >= e.length) {
            skip -= e.length;
            continue;
        }
        const size_t n = static_cast<size_t>(std::min(wanted, e.length - skip));
        const ssize_t read = bytes.read(e.offset + skip, out + *got, n);
        if (read < 0)
            return EngineFailed;
        *got += static_cast<uint32_t>(read);
        // A short read ends the call with success and got holds the true count; going on with the
        // next run would put its bytes at the wrong place.
        if (static_cast<size_t>(read) < n)
            break;
        wanted -= n;
        skip = 0;
    }
    return EngineOk;
}
