// Media kept as plain files in the backup: camera roll, photo stream, voice memos, voicemail.
#include <initializer_list>

#include "Readers.h"
#include "Text.h"

namespace brenholt {

namespace {

struct MediaSet {
    const char *domain;
    const char *prefix;
    int recordType;
    int mediaKind;      // kAttrMediaKind for photos, 0 for the others
    int nameId;
    int pathId;
    std::initializer_list<const char *> extensions;  // empty: every file
};

const MediaSet kMediaSets[] = {
    {"CameraRollDomain", "Media/DCIM/", kRecordPhoto, kMediaCameraRoll, kAttrFileName, kAttrFilePath, {}},
    {"MediaDomain", "Media/PhotoStreamsData/", kRecordPhoto, kMediaPhotoStream, kAttrFileName, kAttrFilePath, {}},
    {"MediaDomain", "Media/Recordings/", kRecordVoiceMemo, 0, kAttrMemoName, kAttrMemoPath, {".m4a", ".amr", ".caf", ".wav", ".aac"}},
    {"HomeDomain", "Library/Voicemail/", kRecordVoicemail, 0, kAttrFileName, kAttrFilePath, {".amr", ".m4a"}},
};

bool wanted(const MediaSet &set, const std::string &relativePath)
{
    if (set.extensions.size() == 0)
        return true;
    const std::string lower = toLower(relativePath);
    for (const char *ext : set.extensions)
        if (endsWith(lower, ext))
            return true;
    return false;
}

class MediaReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &context) override
    {
        for (const MediaSet &set : kMediaSets)
            for (const ManifestEntry *e : context.manifest.under(set.domain, set.prefix))
                if (wanted(set, e->relativePath))
                    files_.push_back({&set, e});
        return files_.size();
    }

    bool read(ScanContext &context, RecordEmitter &emitter) override
    {
        for (const auto &[set, entry] : files_) {
            const std::string path = context.manifest.storedPath(*entry);
            if (path.empty())
                continue;
            RecordBuilder record(set->recordType);
            record.setText(set->nameId, lastComponent(entry->relativePath));
            record.setText(set->pathId, path);
            if (set->recordType == kRecordPhoto)
                record.setNumber(kAttrMediaKind, uint64_t(set->mediaKind));
            if (!emitter.emit(record))
                return false;
        }
        return true;
    }

private:
    std::vector<std::pair<const MediaSet *, const ManifestEntry *>> files_;
};

}  // namespace

std::unique_ptr<RecordReader> makeMediaReader() { return std::make_unique<MediaReader>(); }

}  // namespace brenholt
