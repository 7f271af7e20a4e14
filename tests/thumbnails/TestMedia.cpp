/*
 * Draws a simple picture, encodes it in memory, and writes a short MPEG-4 movie through the FFmpeg
 * libraries. The movie writer sets up muxer, encoder, frame and packet, then pushes generated
 * frames through one helper that moves finished packets into the file. Its steps are chained
 * through a single success flag, so a failed step skips the later ones and still reaches the
 * shared clean-up at the end.
 */
#include "TestMedia.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

// The ellipse ends at 75% of the height and the dark band starts at 80%, so the two never overlap
// and the picture has three distinct areas.
QImage patternImage(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(width * 0.25, height * 0.25, width * 0.5, height * 0.5));
    painter.setBrush(color.darker(180));
    painter.drawRect(QRectF(0, height * 0.8, width, height * 0.2));
    return image;
}

// A format Qt cannot write yields an empty array.
QByteArray encodedImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool writeTestMovie(const QString &path, int width, int height, int seconds)
{
    AVFormatContext *output = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // The container is named outright, so the suffix of path does not matter: a file called
    // clip.mov still gets MP4 content.
    if (avformat_alloc_output_context2(&output, nullptr, "mp4", file.constData()) < 0 || !output)
        return false;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream *stream = codec ? avformat_new_stream(output, nullptr) : nullptr;
    AVCodecContext *encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    bool ok = stream && encoder && frame && packet;
    if (ok) {
        encoder->width = width;
        encoder->height = height;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one second, so a frame's pts is simply its index.
        encoder->time_base = AVRational{1, 1};
        encoder->framerate = AVRational{1, 1};
        // Makes each frame a key frame that decodes without its neighbours.
        encoder->gop_size = 1;
        // Has to be set before the encoder is opened, because opening is what produces the global
        // header that the parameters copied below carry to the stream.
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(encoder, codec, nullptr) >= 0
             && avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
        stream->time_base = encoder->time_base;
    }
    ok = ok && avio_open(&output->pb, file.constData(), AVIO_FLAG_WRITE) >= 0
         && avformat_write_header(output, nullptr) >= 0;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    // The buffer is sized from the format, width and height set just above.
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    // Sends one frame, or null to flush, then writes packets until the encoder wants more input or
    // is finished.
    auto drain = [&](AVFrame *in) {
        if (avcodec_send_frame(encoder, in) < 0)
            return false;
        while (avcodec_receive_packet(encoder, packet) == 0) {
            // Set before rescaling so that it is converted along with the timestamps. It gives the
            // last frame its length too: 3 frames last 3 seconds.
            packet->duration = 1;
            // Writing the header may have replaced the stream's time base with the muxer's own.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(output, packet) < 0)
                return false;
        }
        return true;
    };
    for (int i = 0; ok && i < seconds; ++i) {
        // The encoder may still hold a reference to the previous picture's buffer.
        ok = av_frame_make_writable(frame) >= 0;
        for (int y = 0; ok && y < height; ++y) {
            // Luma stays within 30..229 and shifts by 40 per frame: x 10, y 20, frame 1 gives 90 %
            // 200 + 30 = 120.
            for (int x = 0; x < width; ++x)
                frame->data[0][y * frame->linesize[0] + x] = uint8_t((x + y * 2 + i * 40) % 200 + 30);
        }
        // The chroma planes of YUV420P have half the width and half the height.
        for (int y = 0; ok && y < height / 2; ++y) {
            for (int x = 0; x < width / 2; ++x) {
                frame->data[1][y * frame->linesize[1] + x] = 90;
                frame->data[2][y * frame->linesize[2] + x] = 200;
            }
        }
        frame->pts = i;
        ok = ok && drain(frame);
    }
    // Packets still held in the encoder must be written before the trailer closes the file.
    ok = ok && drain(nullptr) && av_write_trailer(output) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    if (output->pb)
        avio_closep(&output->pb);
    avformat_free_context(output);
    return ok;
}
