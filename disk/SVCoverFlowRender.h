#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

// The pictures of the cover flow's items made from a found file's bytes. Any thread.
namespace SVCoverFlowRender {

constexpr uint64_t kImageLimit = 26214400;     // images this size or more: "sizeBig"
constexpr uint64_t kDocumentLimit = 10485760;  // PDF, HTML, zip and spreadsheets
constexpr int kSmallArea = 7000;               // larger renders are kept as 100-point copies
constexpr int kTextWidth = 600;
constexpr int kTextHeight = 400;

enum class Renderer { None, Image, Pdf, Html, Zip, Office };
// The renderer of a preview type (-1: none); None keeps the item's icon.
Renderer rendererOf(int type);
uint64_t sizeLimit(Renderer renderer);

struct Picture
{
    enum class Outcome { Picture, KeepIcon, NoPreview };
    Outcome outcome = Outcome::KeepIcon;
    QImage image;
};

Picture render(Renderer renderer, const QByteArray &bytes, const QString &suffix);

// A render that is not a photo and covers more than 7000 square points is stored with its
// longer side 100 points.
QImage itemImage(const QImage &image, bool photo);
}
