/*
 * Recognises audio and video files at the start of a window and works out where they end.
 * mediaSignatures pairs the bytes that open each format with a carver; the carver reads headers
 * through w.view, at positions counted from the start of the file, and returns false when they do
 * not fit. Formats with a size field are measured from the header, chunked ones by walking from
 * one size to the next, and the rest get only an upper bound. A null view ends a walk or refuses
 * the file, and the hit carries suffix, size and how sure the end is.
 */
#include "carve_format.h"

#include <cstring>

namespace {

// 4 GiB. The walks below test it before each step, so the last step may still end beyond it.
constexpr uint64_t kMediaMaxBytes = 4ull << 30;

bool isFourCc(const uint8_t* p)
{
    // Printable ASCII including the blank, so padded tags such as "fmt " pass.
    for (int i = 0; i < 4; ++i)
        if (p[i] < 0x20 || p[i] > 0x7e)
            return false;
    return true;
}

// RIFF: the size after the tag covers the file; the first chunk must fit in it.
bool carveRiff(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 20);
    // The 20 bytes are the tag, the size, the form type and the first chunk's tag and size.
    if (!p || !isFourCc(p + 8) || !isFourCc(p + 12))
        return false;
    // The size field leaves out the tag and itself: a value of 36 means a file of 44 bytes.
    // Widening before the addition keeps sizes near 4 GiB from wrapping.
    const uint64_t size = uint64_t(le32(p + 4)) + 8;
    if (size < 20 || uint64_t(le32(p + 16)) + 20 > size)
        return false;
    // Stays null for other RIFF forms, and Dispatch::wants refuses a null suffix, so they are not
    // reported.
    const char* suffix = nullptr;
    if (std::memcmp(p + 8, "WAVE", 4) == 0) suffix = "WAV";
    else if (std::memcmp(p + 8, "AVI ", 4) == 0) suffix = "AVI";
    else if (std::memcmp(p + 8, "RMID", 4) == 0) suffix = "MID";
    return sizedHit(w, size, suffix, hit);
}

// AIFF and AIFF-C: big-endian IFF form.
bool carveAiff(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 16);
    if (!p || (std::memcmp(p + 8, "AIFF", 4) != 0 && std::memcmp(p + 8, "AIFC", 4) != 0) || !isFourCc(p + 12))
        return false;
    return sizedHit(w, uint64_t(be32(p + 4)) + 8, "AIF", hit);
}

// Standard MIDI file: the header chunk counts the track chunks that follow it.
bool carveMidi(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 14);
    // The header data is 6 bytes long, the format is 0, 1 or 2, and at least one track must be
    // announced.
    if (!p || be32(p + 4) != 6 || be16(p + 8) > 2 || be16(p + 10) == 0)
        return false;
    const uint16_t tracks = be16(p + 10);
    // The first track follows the 8 bytes of chunk header and 6 bytes of data.
    uint64_t pos = 14;
    for (uint16_t t = 0; t < tracks; ++t) {
        const uint8_t* c = w.view(pos, 8);
        if (!c)
            return truncatedHit(w, "MID", hit);
        // Something other than a track where one is due: with no track before it the file is
        // refused, otherwise it is kept up to this point and marked as cut short.
        if (std::memcmp(c, "MTrk", 4) != 0)
            return t > 0 && boundedHit(w, pos, "MID", CarveEnd::Truncated, hit);
        pos += 8 + be32(c + 4);
    }
    return sizedHit(w, pos, "MID", hit);
}

// The list decides where an ISO file ends: carveIsoMedia stops at the first type not named here,
// so leaving out a type cuts the files that use it.
bool isTopLevelBox(const uint8_t* t)
{
    static const char* const kinds[] = {"ftyp", "moov", "mdat", "free", "skip", "wide", "uuid", "pdin", "moof", "mfra",
                                        "meta", "styp", "sidx", "pnot", "udta", "junk", "prfl", "emsg"};
    for (const char* k : kinds)
        if (std::memcmp(t, k, 4) == 0)
            return true;
    return false;
}

// Picks the suffix from the major brand, null meaning there is no ftyp box. The results are string
// literals, so hit->suffix can keep the pointer.
const char* isoSuffix(const uint8_t* brand)
{
    if (!brand)
        return "MOV";
    const std::string_view b(reinterpret_cast<const char*>(brand), 4);
    if (b == "M4A " || b == "M4B " || b == "M4P ") return "M4A";
    // A prefix is enough here and for the 3G brands, whose last character varies, as in 3gp4 and
    // 3gp5.
    if (b.starts_with("M4V")) return "M4V";
    if (b == "qt  ") return "MOV";
    if (b.starts_with("3g2")) return "3G2";
    if (b.starts_with("3gp") || b.starts_with("3ge") || b.starts_with("3gg")) return "3GP";
    return "MP4";
}

// ISO media and QuickTime: top-level boxes follow each other until one is not a box.
bool carveIsoMedia(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 16);
    if (!p)
        return false;
    const bool typed = std::memcmp(p + 4, "ftyp", 4) == 0;
    // The ftyp box needs its 8 byte header and the 4 byte brand, hence at least 12.
    if (typed && (be32(p) < 12 || be32(p) > 1024))
        return false;
    char brand[4];
    std::memcpy(brand, p + 8, 4);
    const char* suffix = isoSuffix(typed ? reinterpret_cast<const uint8_t*>(brand) : nullptr);
    uint64_t pos = 0;
    bool movie = false, media = false;
    while (pos < kMediaMaxBytes) {
        const uint8_t* b = w.view(pos, 16);
        // 16 bytes leave room for a 64-bit size; the second try lets a short box at the very end
        // still be seen.
        if (!b && !(b = w.view(pos, 8)))
            break;
        if (!isTopLevelBox(b + 4))
            break;
        uint64_t size = be32(b);
        // Size 1 means the real size is the 64-bit number after the type. Size 0 means the box
        // runs to the end of the file, which nothing here can locate, so the hit is truncated.
        if (size == 1) {
            const uint8_t* large = w.view(pos, 16);
            if (!large)
                break;
            size = be64(large + 8);
        } else if (size == 0) {
            return (movie || std::memcmp(b + 4, "mdat", 4) == 0) && truncatedHit(w, suffix, hit);
        }
        // A box size includes its own header, so less than 8 is malformed, and 0 would keep the
        // walk in place.
        if (size < 8)
            break;
        movie = movie || std::memcmp(b + 4, "moov", 4) == 0 || std::memcmp(b + 4, "moof", 4) == 0;
        media = media || std::memcmp(b + 4, "mdat", 4) == 0;
        pos += size;
    }
    // After ftyp, either the index (moov, moof) or the data (mdat) is enough. Without ftyp the
    // index is required, because a lone mdat is only four letters at offset 4.
    if (pos == 0 || (!movie && !media) || (!typed && !movie))
        return false;
    if (pos > w.limit())
        return truncatedHit(w, suffix, hit);
    hit->suffix = suffix;
    hit->size = pos;
    // Playing needs both index and data. Boxes of 32 (ftyp), 1000 (moov) and 5000 (mdat) bytes
    // give a complete file of 6032 bytes; without the moov it counts as truncated.
    hit->end = movie && media ? CarveEnd::Complete : CarveEnd::Truncated;
    return true;
}

// Length in bytes of the MPEG audio frame with this header, 0 when it is not one.
uint32_t mpegFrameLength(const uint8_t* h)
{
    // Eleven set bits open a frame; the fields after them are taken apart below.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
    const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    // Reserved version, layer and rate values are refused, as are bitrate 0 (free format, no
    // length to compute) and 15. This also keeps the table indexes below in range.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    // Indexed by MPEG-1 or later, then layer, then the header's bitrate index.
    static const int kbps[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int rates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    // The rates are those of MPEG-1; MPEG-2 halves them and MPEG-2.5 quarters them, so 44100
    // becomes 22050 or 11025.
    const int rate = rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int layerIndex = 3 - layer; // 0 layer I, 1 layer II, 2 layer III
    const int bitrate = kbps[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000;
    if (layerIndex == 0)
        return static_cast<uint32_t>((12 * bitrate / rate + padding) * 4);
    // A frame holds 1152 samples, or 576 in layer III after MPEG-1, and an eighth of that is the
    // factor. The header FF FB 90 means layer III, 128 kbit/s, 44100 Hz, no padding: 144 * 128000
    // / 44100 = 417 bytes.
    const int factor = (layerIndex == 2 && !mpeg1) ? 72 : 144;
    return static_cast<uint32_t>(factor * bitrate / rate + padding);
}

// MP3: an optional ID3v2 tag, frames each giving the next one's place, an optional ID3v1 tag.
bool carveMp3(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 10);
    if (!p)
        return false;
    uint64_t pos = 0;
    const bool tagged = std::memcmp(p, "ID3", 3) == 0;
    if (tagged) {
        if (p[3] < 2 || p[3] > 4 || ((p[6] | p[7] | p[8] | p[9]) & 0x80))
            return false;
        // The tag size has 7 bits per byte, which is why a set top bit was refused above. It
        // leaves out the 10 byte header and the optional 10 byte footer: 00 00 02 01 is 257, so
        // the frames start at 267.
        pos = 10 + (uint64_t(p[6]) << 21 | uint64_t(p[7]) << 14 | uint64_t(p[8]) << 7 | p[9]) + ((p[5] & 0x10) ? 10 : 0);
    }
    uint64_t frames = 0;
    while (pos < kMediaMaxBytes) {
        const uint8_t* h = w.view(pos, 4);
        const uint32_t length = h ? mpegFrameLength(h) : 0;
        // The shortest frame the tables allow is 72 * 8000 / 24000 = 24 bytes, so this stops on
        // headers that are no frame.
        if (length < 24)
            break;
        pos += length;
        ++frames;
    }
    // The sync bits alone are weak evidence, so an untagged file needs four frames in a row;
    // behind an ID3 tag one will do.
    if (frames < (tagged ? 1u : 4u))
        return false;
    if (pos > w.limit())
        return truncatedHit(w, "MP3", hit);
    const uint8_t* t = w.view(pos, 3);
    // An ID3v1 tag is 128 bytes and opens with TAG; it is added only when it fits in the window
    // whole.
    if (t && std::memcmp(t, "TAG", 3) == 0 && pos + 128 <= w.limit())
        pos += 128;
    return sizedHit(w, pos, "MP3", hit);
}

// AAC in ADTS frames: each header gives its frame's length.
bool carveAac(CarveWindow& w, CarveHit* hit)
{
    uint64_t pos = 0, frames = 0;
    while (pos < kMediaMaxBytes) {
        const uint8_t* h = w.view(pos, 7);
        // Twelve sync bits and a layer field of zero. mpegFrameLength refuses layer zero, so a
        // frame header cannot satisfy both formats though they share a signature. Rate indexes
        // above 12 are not usable.
        if (!h || h[0] != 0xFF || (h[1] & 0xF6) != 0xF0 || ((h[2] >> 2) & 0xF) > 12)
            break;
        // 13 bits spread over three bytes, header included: low bits 0, then 2E and 7F, give 0x2E
        // * 8 + 3 = 371. Less than the 7 byte header is malformed.
        const uint32_t length = (uint32_t(h[3] & 3) << 11) | (uint32_t(h[4]) << 3) | (h[5] >> 5);
        if (length < 7)
            break;
        pos += length;
        ++frames;
    }
    // As with untagged MP3, four frames in a row make up for a weak signature.
    if (frames < 4)
        return false;
    return sizedHit(w, pos, "AAC", hit);
}

// MPEG program stream: packs and packets up to the end code.
bool carveMpeg(CarveWindow& w, CarveHit* hit)
{
    uint64_t pos = 0, packs = 0;
    while (pos < kMediaMaxBytes) {
        const uint8_t* h = w.view(pos, 14);
        if (!h || h[0] != 0 || h[1] != 0 || h[2] != 1)
            break;
        const uint8_t code = h[3];
        // The end code is 4 bytes long and is the only place where the end is certain.
        if (code == 0xB9)
            return sizedHit(w, pos + 4, "MPG", hit);
        if (code == 0xBA) {
            // An MPEG-2 pack header is 14 bytes plus up to 7 of stuffing, counted in its last
            // byte; an MPEG-1 one is 12 bytes.
            if ((h[4] & 0xC0) == 0x40)
                pos += 14 + (h[13] & 7);
            else if ((h[4] & 0xF0) == 0x20)
                pos += 12;
            else
                break;
            ++packs;
        } else if (code >= 0xBB) {
            // A packet's length leaves out its 4 byte start code and the length field: 2028 gives
            // a step of 2034.
            pos += 6 + be16(h + 4);
        } else {
            break;
        }
    }
    if (packs < 2)
        return false;
    if (pos > w.limit())
        return truncatedHit(w, "MPG", hit);
    // No end code was met, so the file is taken to end after the last whole step, as an estimate.
    hit->suffix = "MPG";
    hit->size = pos;
    hit->end = CarveEnd::Estimated;
    return true;
}

// FLV: tags each followed by the size of the tag before.
bool carveFlv(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 13);
    // Only the audio and video bits (0x05) may be set in the flags. The 9 byte header is followed
    // by a zero, the size of the tag before the first, which makes 13 bytes.
    if (!p || p[3] != 1 || (p[4] & 0xFA) != 0 || be32(p + 5) != 9 || be32(p + 9) != 0)
        return false;
    uint64_t pos = 13, tags = 0;
    while (pos < kMediaMaxBytes) {
        const uint8_t* t = w.view(pos, 11);
        if (!t || !(t[0] == 8 || t[0] == 9 || t[0] == 18) || (t[8] | t[9] | t[10]) != 0)
            break;
        const uint32_t data = uint32_t(t[1]) << 16 | uint32_t(t[2]) << 8 | t[3];
        // The size behind the tag must repeat its length, which confirms each step: 100 bytes of
        // data make a tag of 111, the back size reads 111, and the walk moves on by 115.
        const uint8_t* back = w.view(pos + 11 + data, 4);
        if (!back || be32(back) != 11 + data)
            break;
        pos += 11 + data + 4;
        ++tags;
    }
    if (tags == 0)
        return false;
    return sizedHit(w, pos, "FLV", hit);
}

// RealMedia: chunks with their sizes, the first telling how many headers follow.
bool carveRealMedia(CarveWindow& w, CarveHit* hit)
{
    uint64_t pos = 0;
    bool data = false;
    while (pos < kMediaMaxBytes) {
        const uint8_t* c = w.view(pos, 10);
        if (!c || !isFourCc(c))
            break;
        static const char* const kinds[] = {".RMF", "PROP", "MDPR", "CONT", "DATA", "INDX", "RMMD", "RJMD"};
        bool known = false;
        for (const char* k : kinds)
            known = known || std::memcmp(c, k, 4) == 0;
        const uint32_t size = be32(c + 4);
        // The size includes the tag, the size field and a 2 byte version, so it cannot be below
        // 10.
        if (!known || size < 10)
            break;
        data = data || std::memcmp(c, "DATA", 4) == 0;
        pos += size;
    }
    if (pos == 0)
        return false;
    // The last chunk claims more than the window holds.
    if (pos > w.limit())
        return truncatedHit(w, "RM", hit);
    hit->suffix = "RM";
    hit->size = pos;
    // Without a DATA chunk there are headers but no sound or picture.
    hit->end = data ? CarveEnd::Complete : CarveEnd::Truncated;
    return true;
}

// ASF (WMA, WMV): the file properties object gives the file's size; the stream types tell
// audio from video.
bool carveAsf(CarveWindow& w, CarveHit* hit)
{
    static const uint8_t fileProperties[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
    static const uint8_t streamProperties[16] = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11, 0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
    const uint8_t* h = w.view(0, 30);
    if (!h)
        return false;
    const uint64_t headerSize = le64(h + 16);
    const uint32_t objects = le32(h + 24);
    // The header object itself takes 30 bytes, and its children start right behind. The upper
    // limits keep a damaged header from causing a long walk.
    if (headerSize < 30 || headerSize > (16u << 20) || objects == 0 || objects > 1024)
        return false;
    uint64_t pos = 30, fileSize = 0;
    bool video = false;
    for (uint32_t i = 0; i < objects && pos + 24 <= headerSize; ++i) {
        const uint8_t* o = w.view(pos, 64);
        if (!o)
            break;
        const uint64_t size = le64(o + 16);
        if (size < 24)
            break;
        // The file size follows the object's GUID, its size and the 16 byte file identifier: 16 +
        // 8 + 16 = 40.
        if (std::memcmp(o, fileProperties, 16) == 0)
            fileSize = le64(o + 40);
        if (std::memcmp(o, streamProperties, 16) == 0 && o[24] == 0xC0)
            video = true;
        pos += size;
    }
    // Also true when no file properties object was found, since fileSize is then 0; only a capped
    // guess is left.
    if (fileSize < headerSize)
        return boundedHit(w, 4 * kEstimatedMaxBytes, video ? "WMV" : "WMA", CarveEnd::Estimated, hit);
    return sizedHit(w, fileSize, video ? "WMV" : "WMA", hit);
}

// Ogg: pages with their lacing tables, until the page that ends the stream.
bool carveOgg(CarveWindow& w, CarveHit* hit)
{
    uint64_t pos = 0, pages = 0;
    bool ended = false;
    while (pos < kMediaMaxBytes && !ended) {
        const uint8_t* h = w.view(pos, 27);
        if (!h || std::memcmp(h, "OggS", 4) != 0 || h[4] != 0)
            break;
        const uint8_t segments = h[26];
        const uint8_t* lacing = w.view(pos + 27, segments);
        if (!lacing)
            break;
        // The lacing table has one byte per segment, and their sum is the page body. A page is at
        // most 27 + 255 + 255 * 255 = 65307 bytes.
        uint64_t body = 0;
        for (uint8_t i = 0; i < segments; ++i)
            body += lacing[i];
        ended = (h[5] & 4) != 0;
        pos += 27 + segments + body;
        ++pages;
    }
    // One page is accepted only if it carries the end flag itself.
    if (pages < 2 && !ended)
        return false;
    if (pos > w.limit())
        return truncatedHit(w, "OGG", hit);
    hit->suffix = "OGG";
    hit->size = pos;
    hit->end = ended ? CarveEnd::Complete : CarveEnd::Truncated;
    return true;
}

// EBML variable-length number at p: its value and length, 0 length when malformed.
uint64_t ebmlNumber(const uint8_t* p, int* length, bool* unknown)
{
    // The leading zero bits of the first byte give the length: 42 86 has one, so n is 2 and the
    // value is 0x0286 = 646. Up to 8 bytes are read, and callers must provide them.
    int n = 1;
    while (n <= 8 && !(p[0] & (0x80 >> (n - 1))))
        ++n;
    if (n > 8) {
        *length = 0;
        return 0;
    }
    uint64_t v = p[0] & (0xFF >> n);
    // All value bits set is the reserved form for an unknown size, as in a single FF.
    bool ones = v == (0xFFu >> n);
    for (int i = 1; i < n; ++i) {
        v = v << 8 | p[i];
        ones = ones && p[i] == 0xFF;
    }
    *length = n;
    *unknown = ones;
    return v;
}

// Matroska: the EBML header, then one segment whose size ends the file.
bool carveMatroska(CarveWindow& w, CarveHit* hit)
{
    // Skips the 4 byte EBML identifier that the signature has matched.
    const uint8_t* p = w.view(4, 8);
    if (!p)
        return false;
    int n = 0;
    bool unknown = false;
    const uint64_t headerSize = ebmlNumber(p, &n, &unknown);
    if (n == 0 || unknown || headerSize > 256)
        return false;
    // A size byte of A3 means n = 1 and a header of 35 bytes, so the segment starts at 4 + 1 + 35
    // = 40.
    const uint64_t segmentAt = 4 + n + headerSize;
    const uint8_t* s = w.view(segmentAt, 12);
    if (!s || be32(s) != 0x18538067)
        return false;
    const uint64_t size = ebmlNumber(s + 4, &n, &unknown);
    if (n == 0)
        return false;
    // Streamed files may leave the segment size open, so only a bound can be given.
    if (unknown)
        return boundedHit(w, 64 * kEstimatedMaxBytes, "MKV", CarveEnd::Estimated, hit);
    return sizedHit(w, segmentAt + 4 + n + size, "MKV", hit);
}

// Uncompressed flash movies give their length in the header.
bool carveSwf(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 8);
    if (!p || p[3] == 0 || p[3] > 50 || le32(p + 4) < 21)
        return false;
    if (p[0] == 'F')
        return sizedHit(w, le32(p + 4), "SWF", hit);
    // In a compressed movie the length is that of the unpacked data, so it serves only as an upper
    // bound.
    return boundedHit(w, std::min<uint64_t>(le32(p + 4), 4 * kEstimatedMaxBytes), "SWF", CarveEnd::Estimated, hit);
}

// Nothing past the signature is read, so the result is purely an upper bound.
bool carveMxf(CarveWindow& w, CarveHit* hit)
{
    return boundedHit(w, 64 * kEstimatedMaxBytes, "MXF", CarveEnd::Estimated, hit);
}

} // namespace

// The table drives Dispatch. A row must list each suffix its carver can return, or a request for
// that suffix alone would not activate it. Row order matters: when several signatures fit a
// sector, the earlier carver is tried first.
std::vector<CarveSignature> mediaSignatures()
{
    using namespace std::string_view_literals;
    // MPEG audio frames start with eleven set bits.
    static const std::string syncSecond = [] {
        std::string s;
        // The counter is an int because an 8-bit one could never pass 0xFF.
        for (int b = 0xE0; b <= 0xFF; ++b)
            s.push_back(static_cast<char>(b));
        return s;
    }();
    // The sv literals keep their full length, so magics with zero bytes, such as the MPEG pack
    // code, are not cut at the first zero.
    return {
        {0, "RIFF"sv, {}, "WAV AVI MID", carveRiff, {}},
        {0, "FORM"sv, {}, "AIF", carveAiff, {}},
        {0, "MThd"sv, {}, "MID", carveMidi, {}},
        {4, "ftyp"sv, {}, "MP4 MOV M4A M4V 3GP 3G2", carveIsoMedia, {}},
        {4, "moov"sv, {}, "MOV", carveIsoMedia, {}},
        {4, "mdat"sv, {}, "MOV", carveIsoMedia, {}},
        {4, "wide"sv, {}, "MOV", carveIsoMedia, {}},
        {4, "pnot"sv, {}, "MOV", carveIsoMedia, {}},
        {0, "ID3"sv, {}, "MP3", carveMp3, {}},
        {0, {}, "\xFF"sv, "MP3", carveMp3, syncSecond},
        {0, {}, "\xFF"sv, "AAC", carveAac, syncSecond},
        {0, "\0\0\1\xBA"sv, {}, "MPG MPEG", carveMpeg, {}},
        {0, "FLV"sv, {}, "FLV", carveFlv, {}},
        {0, ".RMF"sv, {}, "RM", carveRealMedia, {}},
        {0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv, {}, "WMA WMV", carveAsf, {}},
        {0, "OggS"sv, {}, "OGG", carveOgg, {}},
        {0, "\x1A\x45\xDF\xA3"sv, {}, "MKV", carveMatroska, {}},
        {0, "FWS"sv, {}, "SWF", carveSwf, {}},
        {0, "CWS"sv, {}, "SWF", carveSwf, {}},
        {0, "\x06\x0E\x2B\x34\x02\x05\x01\x01\x0D\x01\x02\x01\x01\x02"sv, {}, "MXF", carveMxf, {}},
    };
}
