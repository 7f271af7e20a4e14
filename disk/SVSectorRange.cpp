/*
 * Converts between exact sector numbers and pixel positions on the range bar. setBarLimits has to
 * come before setPartitionLength, which derives from the bar's width the sectorsPerPixel scale
 * that handlesMoved, startTyped and endTyped share; while that scale is still 0, the typed methods
 * would divide by zero. Dragging turns pixels into sectors, whereas typing stores the exact sector
 * and derives only the selection from it.
 */
#include "disk/SVSectorRange.h"

#include <algorithm>
#include <limits>

int64_t SVSectorRange::sectorValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    int at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == u'-' || trimmed[at] == u'+'))
        negative = trimmed[at++] == u'-';
    int64_t value = 0;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    for (; at < trimmed.size() && trimmed[at] >= u'0' && trimmed[at] <= u'9'; ++at) {
        const int digit = trimmed[at].unicode() - u'0';
        // Saturates instead of overflowing: (kMax - digit) / 10 is the largest value that can
        // still take this digit, and once kMax is reached further digits leave it there.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? -value : value;
}

void SVSectorRange::setBarLimits(float minLeftX, float maxRightX)
{
    m_minLeftX = minLeftX;
    m_maxRightX = maxRightX;
}

SVSectorRange::BarSelection SVSectorRange::setPartitionLength(int64_t count)
{
    startScanSector = 0;
    partitionLength = std::max<int64_t>(count, 0);
    endScanSector = partitionLength;
    // A partition smaller than the bar, or a bar without width, gets one sector per pixel.
    const int64_t pixels = std::max<int64_t>(int64_t(m_maxRightX), 1);
    sectorsPerPixel = std::max<int64_t>(partitionLength / pixels, 1);
    return {0, m_maxRightX};
}

SVSectorRange::BarSelection SVSectorRange::handlesMoved(float left, float right)
{
    left = std::max(left, m_minLeftX);
    right = std::min(right, m_maxRightX);
    // With one sector per pixel the bar can stand for more sectors than the partition has.
    startScanSector = std::min(int64_t(left) * sectorsPerPixel, partitionLength);
    // The scale is rounded down, so the right edge needs its own case: 1000 sectors on a 400 pixel
    // bar give 2 per pixel, and 400 * 2 would stop at 800.
    endScanSector = right == m_maxRightX ? partitionLength : std::min(int64_t(right) * sectorsPerPixel, partitionLength);
    return {left, right};
}

SVSectorRange::Typed SVSectorRange::startTyped(const QString &text)
{
    Typed typed;
    int64_t value = sectorValue(text);
    if (text.trimmed().isEmpty() || value < 0 || value >= endScanSector) {
        value = 0;
        typed.shown = QStringLiteral("0");
    }
    startScanSector = value;
    float left = float(value) / float(sectorsPerPixel);
    float right = std::min(float(endScanSector / sectorsPerPixel), m_maxRightX);
    // Widens only the picture, not the stored sectors: 390 to 400 becomes 378 to 400, and 5 to 10
    // becomes 0 to 22.
    if (g_minWidth >= right - left) {
        left = right - g_minWidth;
        if (left < 0) {
            left = 0;
            right = g_minWidth;
        }
    }
    typed.bar = {left, right};
    return typed;
}

SVSectorRange::Typed SVSectorRange::endTyped(const QString &text)
{
    Typed typed;
    int64_t value = sectorValue(text);
    // Empty text reads as 0, so with a start of 0 or more it falls back to the partition's end.
    if (value > partitionLength || value <= startScanSector) {
        value = partitionLength;
        typed.shown = QString::number(value);
    }
    endScanSector = value;
    const float left = std::max(float(startScanSector / sectorsPerPixel), m_minLeftX);
    float right = float(value) / float(sectorsPerPixel);
    if (g_minWidth >= right - left)
        right = left + g_minWidth;
    typed.bar = {left, right};
    return typed;
}
