/*
 * Turns media records into film nodes. Name and path come from the record, the size from the file
 * on disk, and makeFilm adds that size to the caller's running total. The photo reader also
 * reports whether the name has a kept extension, but returns the film either way and leaves the
 * decision to the caller.
 */
#include "backup/SVMediaIntake.h"

#include "backup/SVRecordText.h"

#include <QFileInfo>

namespace {

// Each capacity is four times its character count: 260 * 4 = 1040 and 1023 * 4 = 4092.
constexpr int kNameChars = 260, kNameCapacity = 1040;
constexpr int kPathChars = 1023, kPathCapacity = 4092;

SVFilmNodePtr makeFilm(const QString &name, const QString &path, int type, int64_t &foundSize)
{
    auto film = std::make_shared<SVFilmNode>();
    film->setFilmName(name);
    film->setFilmPath(path);
    film->setFilmType(type);
    film->setSize(fileSizeAt(path));
    foundSize += film->size();
    return film;
}

} // namespace

int64_t fileSizeAt(const QString &path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

bool isKeptMediaName(const QString &fileName)
{
    static const QStringList kept = {"png", "jpg", "jpeg", "gif", "mov", "mpeg",
                                     "mp4", "3gp", "tiff", "bmp", "ico", "psd"};
    const QString name = lastPathComponent(fileName);
    // The last dot decides: "clip.mov.JPG" yields "jpg" and is kept, while a name without a dot is
    // not.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && kept.contains(name.mid(dot + 1).toLower());
}

SVPhotoIntake readPhotoRecord(SVRecordReader &record, int64_t &foundSize)
{
    const QString name = record.text(kAttrFileName, kNameChars, kNameCapacity);
    const QString path = record.text(kAttrFilePath, kPathChars, kPathCapacity);
    const int mediaKind = lowInt(record.number(kAttrMediaKind));
    SVPhotoIntake intake;
    intake.film = makeFilm(name, path, mediaKind, foundSize);
    intake.kept = isKeptMediaName(name);
    return intake;
}

SVFilmNodePtr readMediaFileRecord(SVRecordReader &record, int code, int64_t &foundSize)
{
    const bool memo = code == kRecordVoiceMemo;
    QString name = record.text(memo ? kAttrMemoName : kAttrFileName, kNameChars, kNameCapacity);
    const QString path = record.text(memo ? kAttrMemoPath : kAttrFilePath, kPathChars, kPathCapacity);
    if (name.contains(QLatin1String("Library/SMS/Attachments"), Qt::CaseInsensitive))
        name = lastPathComponent(name);
    // The film type is the record code itself here, whereas photos store the media kind read from
    // the record.
    return makeFilm(name, path, code, foundSize);
}
