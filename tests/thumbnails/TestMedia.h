// Media made at test time: encoded pictures and a short movie written with the codec library.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

QImage patternImage(int width, int height, const QColor &color);
QByteArray encodedImage(const QImage &image, const char *format);
// An MPEG-4 movie of `seconds` one-second frames of width x height; false when it cannot be
// written.
bool writeTestMovie(const QString &path, int width, int height, int seconds);
