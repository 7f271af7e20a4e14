#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

// The first picture of a movie file and its duration, read synchronously through the media
// libraries (no event loop).
namespace SVMovieFrame {

// Longest side of a returned frame.
constexpr int kMaxFrameSide = 512;

struct Frame
{
    QImage image;               // null when the file holds no decodable picture
    int64_t timeValue = 0;      // duration = timeValue / timeScale seconds
    int64_t timeScale = 0;      // 0 when the duration is unknown
};

Frame firstFrame(const QString &path);

// "%.2d:%.2d" of the whole minutes (not capped) and seconds; "00:00" without a time scale.
QString movieLengthText(int64_t timeValue, int64_t timeScale);

// Writes bytes to a file of the process's private temporary folder (0700, removed at quit)
// named "movie." and the suffix reduced to letters and digits; an earlier file of that name
// is replaced. Empty when it cannot be written.
QString writePrivateTempFile(const QByteArray &bytes, const QString &suffix);
}
