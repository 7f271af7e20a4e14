// libFuzzer target: an arbitrary image is opened, walked for deleted files and every found
// file read back, as a scan and a recovery do; the same bytes are carved by content and
// searched for lost partitions, with small buffers so that reads cross their ends often.
#include "../carve_scan.h"
#include "../deleted_scan.h"
#include "../file_table.h"
#include "../lostpart_search.h"
#include "common/inc/inotifysink.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class AcceptingSink final : public INotifySink {
public:
    int OnStateChange(Notify, unsigned long long, unsigned long long, void*) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = memfd_create("image", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    std::unique_ptr<TskVolume> volume;
    if (TskVolume::open(path, 0, &volume) == 0) {
        const ScanSource source{path, 0, size, L"Fuzz", 1, volume->volumeId()};
        FileTable table(source);
        AcceptingSink sink;
        runDeletedScan(volume->fs(), source.volumeName, size / 512, table, &sink);
        std::vector<char> buffer(4096);
        for (FoundFile* file : table.files()) {
            IFileAccess* access = file->access();
            uint64_t offset = 0;
            uint32_t got = 0;
            while (offset < (1u << 20) && access->ReadData(buffer.data(), static_cast<uint32_t>(buffer.size()), offset, &got) == 0 && got > 0)
                offset += got;
        }
    }
    const ByteSource bytes(fd, 0, size);
    CarveRequest request;
    request.bufferBytes = 64 << 10;
    carveSource(bytes, request, [](const CarvedFile&) { return true; }, [](uint64_t, uint64_t) { return true; });
    std::vector<LostPartition> partitions;
    searchLostPartitions(bytes, [](int) { return true; }, &partitions, 64 << 10);
    close(fd);
    return 0;
}
