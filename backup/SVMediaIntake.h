// Intake of media records: photos and videos (code 1), message attachments (14), voicemail
// (10) and voice memos (11).
#pragma once

#include "backup/SVFilmNode.h"
#include "backup/SVRecordReader.h"

struct SVPhotoIntake {
    SVFilmNodePtr film;
    bool kept = false;      // the file name has a kept media extension
};

// A photo or video; adds the file's size to foundSize whether or not it is kept.
SVPhotoIntake readPhotoRecord(SVRecordReader &record, int64_t &foundSize);

// An attachment, voicemail or voice memo (code 14, 10 or 11); adds the file's size.
SVFilmNodePtr readMediaFileRecord(SVRecordReader &record, int code, int64_t &foundSize);

// The lower-cased extension of the name is one of the kept photo and video extensions.
bool isKeptMediaName(const QString &fileName);

// Size of the file at path, 0 when it cannot be read.
int64_t fileSizeAt(const QString &path);
