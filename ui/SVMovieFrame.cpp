/*
 * Decodes a movie's first picture and its duration with FFmpeg, formats a duration as text and
 * writes movie bytes to a temporary file that can then be opened by path. firstFrame opens the
 * file, notes the duration, picks the best video stream and leaves decoding to decodeFirstPicture,
 * which converts through toImage. Failures throw nothing: they give a null image, an empty path or
 * an unset duration.
 */
#include "ui/SVMovieFrame.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace SVMovieFrame {

namespace {

// Recovered files are often damaged: enough packets for a first picture, then give up.
constexpr int kMaxPackets = 4096;

// These deleters let unique_ptr release FFmpeg objects on every early return. Most of the free
// functions want the address of a pointer, which the by-value parameter provides.
struct InputCloser { void operator()(AVFormatContext *c) const { avformat_close_input(&c); } };
struct CodecFreer { void operator()(AVCodecContext *c) const { avcodec_free_context(&c); } };
struct PacketFreer { void operator()(AVPacket *p) const { av_packet_free(&p); } };
struct FrameFreer { void operator()(AVFrame *f) const { av_frame_free(&f); } };
struct ScalerFreer { void operator()(SwsContext *s) const { sws_freeContext(s); } };

QImage toImage(const AVFrame *frame)
{
    if (frame->width <= 0 || frame->height <= 0)
        return {};
    QSize size(frame->width, frame->height);
    // Shrinks to fit and keeps the proportions; expandedTo stops a very long, thin frame from
    // ending with a side of 0.
    if (size.width() > kMaxFrameSide || size.height() > kMaxFrameSide)
        size = size.scaled(kMaxFrameSide, kMaxFrameSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    std::unique_ptr<SwsContext, ScalerFreer> scaler(
        sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), size.width(), size.height(),
                       AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    QImage image(size, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    uint8_t *planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    // QImage pads rows to 4 bytes, so the stride comes from the image: 101 pixels take 303 bytes
    // but a row has 304.
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
        return {};
    return image;
}

QImage decodeFirstPicture(AVFormatContext *input, int streamIndex)
{
    const AVStream *stream = input->streams[streamIndex];
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0
        || avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return {};
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!packet || !frame)
        return {};

    bool flushing = false;
    // Each pass reads at most one packet and then asks for a picture. Packets of other streams
    // count towards the limit too.
    for (int packets = 0; packets < kMaxPackets; ++packets) {
        if (!flushing) {
            const int read = av_read_frame(input, packet.get());
            if (read < 0) {
                flushing = true;
                // At the end of the file or a read error, a null packet tells the decoder to hand
                // out the pictures it still holds; later passes only receive.
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                const bool ours = packet->stream_index == streamIndex;
                if (ours)
                    avcodec_send_packet(decoder.get(), packet.get());
                // Each packet read holds a reference that must be dropped before the next read,
                // also when it belongs to another stream.
                av_packet_unref(packet.get());
                if (!ours)
                    continue;
            }
        }
        const int got = avcodec_receive_frame(decoder.get(), frame.get());
        if (got == 0)
            return toImage(frame.get());
        // EAGAIN means the decoder needs more input; anything else, the end of the stream
        // included, finishes the search.
        if (got != AVERROR(EAGAIN))
            return {};
    }
    return {};
}
}

Frame firstFrame(const QString &path)
{
    Frame result;
    if (path.isEmpty())
        return result;
    // This level applies to the whole process, not just to this call.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return result;
    // Ownership starts only here, because avformat_open_input frees the context itself when it
    // fails.
    std::unique_ptr<AVFormatContext, InputCloser> input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return result;
    // The duration is kept even when no picture can be decoded. It counts in units of
    // AV_TIME_BASE, so 5000000 over 1000000 is 5 seconds.
    if (input->duration != AV_NOPTS_VALUE && input->duration >= 0) {
        result.timeValue = input->duration;
        result.timeScale = AV_TIME_BASE;
    }
    const int streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex >= 0)
        result.image = decodeFirstPicture(input.get(), streamIndex);
    return result;
}

QString movieLengthText(int64_t timeValue, int64_t timeScale)
{
    // Fractions of a second are dropped, and a scale of 0 or less gives 00:00. 125500000 over
    // 1000000 is 125, shown as 02:05; hours stay in the minutes, so 3725 seconds show as 62:05.
    const int32_t total = timeScale > 0 ? int32_t(timeValue / timeScale) : 0;
    int32_t minutes = 0;
    int32_t seconds = total;
    if (total > 59) {
        minutes = total / 60;
        seconds = total % 60;
    }
    return QString::asprintf("%.2d:%.2d", int(minutes), int(seconds));
}

QString writePrivateTempFile(const QByteArray &bytes, const QString &suffix)
{
    static QTemporaryDir folder;        // 0700; removed with its files when the process ends
    if (!folder.isValid())
        return {};
    QString safe;
    for (const QChar c : suffix) {
        // Keeps ASCII letters and digits only, so a suffix cannot add a path separator: "../m4v"
        // becomes "m4v".
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            safe += c;
    }
    // The name depends on the suffix alone, so a later call with the same suffix overwrites the
    // earlier file.
    const QString path = folder.filePath(QStringLiteral("movie.") + safe.left(16));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size()) {
        // A partly written file is removed, so a returned path stands for a write that took all
        // the bytes.
        file.remove();
        return {};
    }
    return path;
}
}
