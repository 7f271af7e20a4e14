#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Files made at test time, one of each kind the carver must find with its exact bytes.
struct PlantedFile {
    QString suffix;      // what the carver must report, upper case
    QByteArray bytes;
};

QByteArray makePng(unsigned seed);
QByteArray makeJpeg(unsigned seed);
QByteArray makeBmp(unsigned seed);
QByteArray makeTiff(unsigned seed);
QByteArray makePdf(unsigned seed);
QByteArray makeZip(unsigned seed);
QByteArray makeDocx(unsigned seed);
QByteArray makeWav(unsigned seed);
QByteArray makeAvi(unsigned seed);
QByteArray makeMp4(unsigned seed);
QByteArray makeMp3(unsigned seed);
QByteArray makeGzip(unsigned seed);
QByteArray makeHtml(unsigned seed);
QByteArray makeRtf(unsigned seed);
QByteArray makeGif(unsigned seed);
QByteArray makeXml(unsigned seed);
QByteArray makePlist(unsigned seed);
QByteArray makeEmlx(unsigned seed);
QByteArray makeMidi(unsigned seed);
QByteArray makeAiff(unsigned seed);
QByteArray makeFlv(unsigned seed);
QByteArray makeOgg(unsigned seed);

// One file of every kind above, varied by seed.
std::vector<PlantedFile> plantedSet(unsigned seed);

struct Placement {
    uint64_t offset = 0;
    PlantedFile file;
};

// Writes an image of sizeBytes of random bytes with the files planted at 512-byte
// boundaries, spread over the image with random gaps; false when it cannot be written.
bool writePlantedImage(const QString& path, uint64_t sizeBytes, const std::vector<PlantedFile>& files, unsigned seed,
                       std::vector<Placement>* placements);
