/*
 * Makes small sample files of 22 formats in memory and lays them out in a disk image filled with
 * random bytes. Pictures and PDF come from Qt, compressed data from zlib, and the other formats
 * are put together byte by byte with the helpers below. The seed steers sizes and contents, so
 * different seeds give different files. plantedSet collects one file of each format, and
 * writePlantedImage places such a list in order and reports every offset with its bytes, which a
 * search result can be compared with.
 */
#include "planted_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <zlib.h>

#include <algorithm>
#include <random>

namespace {

QByteArray randomBytes(size_t n, std::mt19937& rng)
{
    QByteArray b(static_cast<qsizetype>(n), Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>(rng() & 0xFF);
    return b;
}

// The seed sets the size, 120 to 199 by 90 to 149 pixels, and the noise of 0 to 15 added to the
// red channel.
QImage picture(unsigned seed)
{
    std::mt19937 rng(seed);
    QImage image(120 + static_cast<int>(rng() % 80), 90 + static_cast<int>(rng() % 60), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 2 + static_cast<int>(rng() % 16)) & 0xFF, (y * 3) & 0xFF, static_cast<int>((x ^ y) + seed) & 0xFF));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void put16(QByteArray& b, uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray& b, uint32_t v) { put16(b, uint16_t(v & 0xFFFF)); put16(b, uint16_t(v >> 16)); }
void put32be(QByteArray& b, uint32_t v) { b.append(char(v >> 24)).append(char((v >> 16) & 0xFF)).append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); }

// windowBits picks the wrapping: -15 gives bare deflate data, as zip members need, and 15 + 16
// adds a gzip header and trailer. One deflate call with Z_FINISH is enough because the buffer has
// at least the size deflateBound gives; the array is then cut to the bytes really written.
QByteArray deflateRaw(const QByteArray& data, int windowBits)
{
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&s, static_cast<uLong>(data.size())) + 32), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(static_cast<qsizetype>(s.total_out));
    deflateEnd(&s);
    return out;
}

// A zip of deflated members with its central directory and end record.
QByteArray zipOf(const std::vector<std::pair<QByteArray, QByteArray>>& members)
{
    QByteArray zip, central;
    for (const auto& [name, data] : members) {
        const QByteArray packed = deflateRaw(data, -15);
        const uint32_t crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
        // Taken before the local header is appended, so it is that header's position, which the
        // central entry has to point to.
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        // Writes the local header or the central entry of a member, as the two share most fields
        // in the same order. Checksum and both sizes are known beforehand, so they stand in the
        // header itself and the flags stay 0.
        auto header = [&](QByteArray& b, bool centralEntry) {
            b.append(centralEntry ? "PK\1\2" : "PK\3\4", 4);
            if (centralEntry)
                put16(b, 20);
            put16(b, 20); put16(b, 0); put16(b, 8); put16(b, 0); put16(b, 0x5A21);
            put32(b, crc); put32(b, static_cast<uint32_t>(packed.size())); put32(b, static_cast<uint32_t>(data.size()));
            put16(b, static_cast<uint16_t>(name.size())); put16(b, 0);
            if (centralEntry) {
                put16(b, 0); put16(b, 0); put16(b, 0); put32(b, 0); put32(b, offset);
            }
            b.append(name);
        };
        header(zip, false);
        zip.append(packed);
        header(central, true);
    }
    // The end record needs the start of the central directory, so the offset is read before the
    // directory is appended.
    const uint32_t cdOffset = static_cast<uint32_t>(zip.size());
    zip.append(central);
    zip.append("PK\5\6", 4);
    put16(zip, 0); put16(zip, 0);
    put16(zip, static_cast<uint16_t>(members.size())); put16(zip, static_cast<uint16_t>(members.size()));
    put32(zip, static_cast<uint32_t>(central.size())); put32(zip, cdOffset); put16(zip, 0);
    return zip;
}

// The size field counts the data alone, without the 8 header bytes or the padding. Five bytes of
// data give a size of 5 but a chunk of 14 bytes, as one zero byte keeps the next chunk at an even
// offset.
QByteArray chunk(const char* id, const QByteArray& data)
{
    QByteArray c(id, 4);
    put32(c, static_cast<uint32_t>(data.size()));
    c.append(data);
    if (data.size() % 2)
        c.append('\0');
    return c;
}

// Unlike chunk, the size is big-endian and includes the 8 header bytes: 100 bytes of data give
// 108.
QByteArray box(const char* type, const QByteArray& data)
{
    QByteArray b;
    put32be(b, static_cast<uint32_t>(data.size() + 8));
    b.append(type, 4);
    b.append(data);
    return b;
}

} // namespace

QByteArray makePng(unsigned seed) { return encoded(picture(seed), "PNG"); }
// The seed is shifted by a different amount in each picture maker, so the pictures of one set
// differ from each other.
QByteArray makeJpeg(unsigned seed) { return encoded(picture(seed + 1), "JPG"); }
QByteArray makeBmp(unsigned seed) { return encoded(picture(seed + 2), "BMP"); }
QByteArray makeTiff(unsigned seed) { return encoded(picture(seed + 3), "TIFF"); }

QByteArray makePdf(unsigned seed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Planted %1").arg(seed));
    QPainter painter(&writer);
    painter.drawText(200, 400, QStringLiteral("Carving test document %1").arg(seed));
    painter.drawImage(QRect(200, 800, 2000, 1500), picture(seed + 4));
    // Ending the painter completes the document; the bytes would lack the end of the PDF if they
    // were returned earlier.
    painter.end();
    return bytes;
}

QByteArray makeZip(unsigned seed)
{
    std::mt19937 rng(seed);
    return zipOf({{"notes.txt", QByteArray("A note kept in an archive, number ").append(QByteArray::number(seed)).repeated(40)},
                  {"data/blob.bin", randomBytes(20000 + rng() % 20000, rng)}});
}

QByteArray makeDocx(unsigned seed)
{
    const QByteArray types = R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
    const QByteArray rels = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
    const QByteArray document = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>Document )")
                                    .append(QByteArray::number(seed).repeated(200))
                                    .append("</w:t></w:r></w:p></w:body></w:document>");
    return zipOf({{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", document}});
}

QByteArray makeWav(unsigned seed)
{
    std::mt19937 rng(seed);
    const QByteArray samples = randomBytes(20000 + (rng() % 50000) * 2, rng);
    QByteArray fmt;
    // PCM, 2 channels, 44100 Hz, then the byte rate, 4 bytes per sample frame and 16 bits per
    // sample. The byte rate is 44100 * 4 = 176400.
    put16(fmt, 1); put16(fmt, 2); put32(fmt, 44100); put32(fmt, 44100 * 4); put16(fmt, 4); put16(fmt, 16);
    const QByteArray body = QByteArray("WAVE").append(chunk("fmt ", fmt)).append(chunk("data", samples));
    return chunk("RIFF", body);
}

QByteArray makeAvi(unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray avih(56, '\0');
    avih[0] = 0x40; avih[1] = 0x9C;   // 40000 microseconds per frame
    const int frames = 10 + static_cast<int>(rng() % 20);
    QByteArray movi("movi"), index;
    // Index offsets count from the word movi, so the first frame stands at 4. If it has 1001
    // bytes, its chunk takes 8 + 1001 + 1 = 1010 and the next frame is entered at 1014.
    uint32_t at = 4;
    for (int f = 0; f < frames; ++f) {
        const QByteArray frame = randomBytes(1000 + rng() % 3000, rng);
        index.append("00dc");
        put32(index, 0x10); put32(index, at); put32(index, static_cast<uint32_t>(frame.size()));
        const QByteArray c = chunk("00dc", frame);
        movi.append(c);
        at += static_cast<uint32_t>(c.size());
    }
    const QByteArray hdrl = QByteArray("hdrl").append(chunk("avih", avih));
    const QByteArray body = QByteArray("AVI ").append(chunk("LIST", hdrl)).append(chunk("LIST", movi)).append(chunk("idx1", index));
    return chunk("RIFF", body);
}

QByteArray makeMp4(unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray ftyp("isom");
    put32be(ftyp, 0x200);
    ftyp.append("isomiso2mp41");
    // The timescale is a big-endian field at bytes 12 to 15, so 1000 is stored as 00 00 03 E8.
    QByteArray mvhd(100, '\0');
    mvhd[15] = char(0xE8); mvhd[14] = 0x03;   // timescale 1000
    return box("ftyp", ftyp).append(box("moov", box("mvhd", mvhd))).append(box("mdat", randomBytes(30000 + rng() % 60000, rng)));
}

QByteArray makeMp3(unsigned seed)
{
    std::mt19937 rng(seed);
    const QByteArray title = QByteArray("\3Planted song ").append(QByteArray::number(seed));
    QByteArray frame("TIT2");
    put32be(frame, static_cast<uint32_t>(title.size()));
    frame.append("\0\0", 2).append(title);
    QByteArray mp3("ID3\3\0\0", 6);
    // The tag size leaves out the 10-byte tag header and is stored with 7 bits per byte, so that
    // no size byte has its top bit set and looks like the start of an audio frame. A size of 200
    // becomes 00 00 01 48, since 200 = 128 + 72.
    const uint32_t n = static_cast<uint32_t>(frame.size());
    mp3.append(char((n >> 21) & 0x7F)).append(char((n >> 14) & 0x7F)).append(char((n >> 7) & 0x7F)).append(char(n & 0x7F));
    mp3.append(frame);
    const int frames = 30 + static_cast<int>(rng() % 100);
    for (int f = 0; f < frames; ++f) {
        // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes a frame.
        mp3.append("\xFF\xFB\x90\x64", 4);
        // 413 bytes after the 4-byte header make the 417: 144 * 128000 / 44100 is 417.9, cut to a
        // whole number.
        mp3.append(randomBytes(413, rng));
    }
    return mp3;
}

QByteArray makeGzip(unsigned seed)
{
    return deflateRaw(QByteArray("Compressed line of text ").append(QByteArray::number(seed)).append('\n').repeated(3000), 15 + 16);
}

QByteArray makeHtml(unsigned seed)
{
    QByteArray html("<!DOCTYPE html>\n<html>\n<head><title>Planted page</title></head>\n<body>\n");
    for (int i = 0; i < 60; ++i)
        html.append("<p>Paragraph ").append(QByteArray::number(i)).append(" of page ").append(QByteArray::number(seed)).append(".</p>\n");
    return html.append("</body>\n</html>\n");
}

QByteArray makeRtf(unsigned seed)
{
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\n");
    // The escaped braces are text and do not count as groups; the plain ones balance, so the last
    // brace of the file closes the outer group.
    for (int i = 0; i < 40; ++i)
        rtf.append("{\\b Line} ").append(QByteArray::number(i * seed)).append(" with \\{ braces \\}\\par\n");
    return rtf.append("}\n");
}

QByteArray makeGif(unsigned seed)
{
    // 1 x 1 pixel, a two-colour table, a comment extension of varying length.
    QByteArray gif("GIF89a\1\0\1\0\x80\0\0", 13);
    gif.append("\0\0\0\xFF\xFF\xFF", 6);
    // A sub-block gives its length in one byte, so the text must stay within 255. Even a one-digit
    // seed makes 17 * 20 = 340 bytes, which are cut to 250; the zero byte after them ends the
    // extension.
    const QByteArray comment = QByteArray("Planted picture ").append(QByteArray::number(seed)).repeated(20).left(250);
    gif.append("\x21\xFE", 2).append(char(comment.size())).append(comment).append('\0');
    gif.append("\x2C\0\0\0\0\1\0\1\0\0", 10);
    gif.append("\x02\x02\x44\x01\0", 5);
    return gif.append('\x3B');
}

QByteArray makeXml(unsigned seed)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog>\n");
    for (int i = 0; i < 50; ++i)
        xml.append("  <item id=\"").append(QByteArray::number(i)).append("\">Entry ").append(QByteArray::number(seed * i)).append("</item>\n");
    return xml.append("</catalog>\n");
}

QByteArray makePlist(unsigned seed)
{
    // The first line is the same as in makeXml, so the two formats can be told apart only by what
    // follows it.
    QByteArray plist("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n");
    for (int i = 0; i < 30; ++i)
        plist.append("\t<key>key").append(QByteArray::number(i)).append("</key>\n\t<integer>").append(QByteArray::number(seed + i)).append("</integer>\n");
    return plist.append("</dict>\n</plist>\n");
}

QByteArray makeEmlx(unsigned seed)
{
    QByteArray message("From: sender@example.org\nTo: receiver@example.org\nSubject: Planted mail ");
    message.append(QByteArray::number(seed)).append("\n\n");
    for (int i = 0; i < 30; ++i)
        message.append("Line ").append(QByteArray::number(i)).append(" of the message body.\n");
    // The number on the first line counts the bytes of the message alone, neither its own line nor
    // the property list, which begins right where the message ends.
    return QByteArray::number(message.size()).append('\n').append(message)
        .append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>flags</key>\n\t<integer>1</integer>\n</dict>\n</plist>\n");
}

QByteArray makeMidi(unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray midi("MThd\0\0\0\6\0\1\0\2\0\x60", 14);
    for (int t = 0; t < 2; ++t) {
        QByteArray events;
        // The limit is drawn again on every pass, so a track gets at least 40 and at most 79
        // events, and the passes use up draws of their own. Notes lie between 48 and 87.
        for (int n = 0; n < 40 + static_cast<int>(rng() % 40); ++n)
            events.append('\x10').append('\x90').append(char(0x30 + rng() % 40)).append('\x40');
        events.append("\0\xFF\x2F\0", 4);
        midi.append("MTrk");
        put32be(midi, static_cast<uint32_t>(events.size()));
        midi.append(events);
    }
    return midi;
}

QByteArray makeAiff(unsigned seed)
{
    std::mt19937 rng(seed);
    const QByteArray samples = randomBytes(10000 + (rng() % 20000) * 2, rng);
    // AIFF is big-endian, so chunk cannot be used. No padding is needed, as both chunks have even
    // sizes. The frame count is the sample bytes divided by 4, for 2 channels of 2 bytes.
    QByteArray comm;
    comm.append("\0\2", 2);
    put32be(comm, static_cast<uint32_t>(samples.size() / 4));
    // The rate is an 80-bit float: the exponent 0x400E stands for 2 to the power of 15, and the
    // mantissa begins with 0xAC44, which is 44100.
    comm.append("\0\x10\x40\x0E\xAC\x44\0\0\0\0\0\0", 12);   // 16 bits, 44100 Hz
    QByteArray ssnd(8, '\0');
    ssnd.append(samples);
    QByteArray body("AIFF");
    body.append("COMM");
    put32be(body, static_cast<uint32_t>(comm.size()));
    body.append(comm).append("SSND");
    put32be(body, static_cast<uint32_t>(ssnd.size()));
    body.append(ssnd);
    QByteArray aiff("FORM");
    put32be(aiff, static_cast<uint32_t>(body.size()));
    return aiff.append(body);
}

QByteArray makeFlv(unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray flv("FLV\1\5\0\0\0\x09\0\0\0\0", 13);
    for (int t = 0; t < 20 + static_cast<int>(rng() % 20); ++t) {
        const QByteArray data = randomBytes(200 + rng() % 2000, rng);
        flv.append(t % 2 ? '\x09' : '\x08');
        const uint32_t n = static_cast<uint32_t>(data.size());
        flv.append(char(n >> 16)).append(char((n >> 8) & 0xFF)).append(char(n & 0xFF));
        flv.append(QByteArray(7, '\0'));
        flv.append(data);
        // Each tag is followed by its own length: 1 type byte, 3 size bytes and 7 zero bytes make
        // 11, plus the data. The 13 opening bytes end with the zero that stands before the first
        // tag.
        put32be(flv, 11 + n);
    }
    return flv;
}

QByteArray makeOgg(unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray ogg;
    const int pages = 5 + static_cast<int>(rng() % 10);
    for (int p = 0; p < pages; ++p) {
        const QByteArray body = randomBytes(1000 + rng() % 3000, rng);
        ogg.append("OggS\0", 5).append(char(p == 0 ? 2 : p == pages - 1 ? 4 : 0));
        ogg.append(QByteArray(8, '\0'));
        put32(ogg, seed);
        put32(ogg, static_cast<uint32_t>(p));
        put32(ogg, 0);
        // The body is described as segments of 255 bytes and a last one below 255. A body of 1000
        // gives 255, 255, 255, 235; one of 1020 ends with a 0 entry. The largest body, 3999 bytes,
        // needs 16 entries, so their count fits in one byte.
        QByteArray lacing(static_cast<qsizetype>(body.size() / 255), '\xFF');
        lacing.append(char(body.size() % 255));
        ogg.append(char(lacing.size())).append(lacing).append(body);
    }
    return ogg;
}

std::vector<PlantedFile> plantedSet(unsigned seed)
{
    return {{"PNG", makePng(seed)},   {"JPG", makeJpeg(seed)}, {"BMP", makeBmp(seed)},   {"TIF", makeTiff(seed)},
            {"PDF", makePdf(seed)},   {"ZIP", makeZip(seed)},  {"DOCX", makeDocx(seed)}, {"WAV", makeWav(seed)},
            {"AVI", makeAvi(seed)},   {"MP4", makeMp4(seed)},  {"MP3", makeMp3(seed)},   {"GZ", makeGzip(seed)},
            {"HTM", makeHtml(seed)},  {"RTF", makeRtf(seed)},  {"GIF", makeGif(seed)},   {"XML", makeXml(seed)},
            {"PLIST", makePlist(seed)}, {"EMLX", makeEmlx(seed)}, {"MID", makeMidi(seed)}, {"AIF", makeAiff(seed)},
            {"FLV", makeFlv(seed)},   {"OGG", makeOgg(seed)}};
}

bool writePlantedImage(const QString& path, uint64_t sizeBytes, const std::vector<PlantedFile>& files, unsigned seed,
                       std::vector<Placement>* placements)
{
    placements->clear();
    uint64_t total = 0;
    // Rounds the size up to whole sectors and adds one more for the smallest gap before the file:
    // 1000 bytes reserve 1536, not 1024.
    for (const PlantedFile& f : files)
        total += (static_cast<uint64_t>(f.bytes.size()) + 1023) / 512 * 512;
    if (total >= sizeBytes)
        return false;
    std::mt19937_64 rng(seed);
    // The free space is shared out over one gap more than there are files, in sectors. With 30000
    // bytes free and 2 files it is 19, so a gap has 1 to 19 sectors and the last file still ends
    // inside the image. At 0 the gap is the single sector reserved above.
    const uint64_t spare = (sizeBytes - total) / (files.size() + 1) / 512;
    uint64_t at = 0;
    for (const PlantedFile& f : files) {
        at += (1 + rng() % std::max<uint64_t>(spare, 1)) * 512;
        placements->push_back({at, f});
        at += (static_cast<uint64_t>(f.bytes.size()) + 511) / 512 * 512;
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The image is made and written in pieces of 8 MiB, so its size is not limited by memory.
    constexpr uint64_t kChunk = 8 << 20;
    std::vector<uint64_t> words(kChunk / 8);
    size_t next = 0;
    for (uint64_t chunkStart = 0; chunkStart < sizeBytes; chunkStart += kChunk) {
        for (uint64_t& w : words)
            w = rng();
        char* bytes = reinterpret_cast<char*>(words.data());
        const uint64_t length = std::min(kChunk, sizeBytes - chunkStart);
        // Planted files overwrite the background where they fall into this chunk.
        for (size_t i = next; i < placements->size(); ++i) {
            const Placement& p = (*placements)[i];
            // The part of the file that lies in this chunk. A file of 1000 bytes that starts 512
            // bytes before the chunk's end gets 512 bytes copied now and the other 488 in the next
            // round, taken from position 512 of its data.
            const uint64_t begin = std::max(p.offset, chunkStart), end = std::min<uint64_t>(p.offset + p.file.bytes.size(), chunkStart + length);
            if (p.offset >= chunkStart + length)
                break;
            if (begin < end)
                std::copy_n(p.file.bytes.constData() + (begin - p.offset), end - begin, bytes + (begin - chunkStart));
            // next is the first file not yet written to its end. A file that runs on into the
            // following chunk keeps next in place, so the next round starts with it again.
            if (p.offset + p.file.bytes.size() <= chunkStart + length && i == next)
                ++next;
        }
        if (out.write(bytes, static_cast<qint64>(length)) != static_cast<qint64>(length))
            return false;
    }
    // Writes are buffered, so an error such as a full disk may show up only at the flush.
    return out.flush();
}
