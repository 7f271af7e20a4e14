#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The sector range of the scan-options window and its picture on the range bar: sector
// numbers are exact signed 64-bit values of 512-byte sectors, the end exclusive; bar
// positions are pixels from the bar's left edge.
class SVSectorRange
{
public:
    // Where the selection of the bar goes: its left and right x.
    struct BarSelection {
        float left = 0;
        float right = 0;
    };
    // A typed field's outcome: the text the field must show instead, when its value was
    // corrected, and the selection that pictures the range.
    struct Typed {
        std::optional<QString> shown;
        BarSelection bar;
    };

    // A field's whole decimal number, a fraction dropped; empty or no digits gives 0.
    static int64_t sectorValue(const QString &text);

    // The bar's width in pixels decides sectorsPerPixel.
    void setBarLimits(float minLeftX, float maxRightX);
    // The whole partition of count sectors, selected all over the bar.
    BarSelection setPartitionLength(int64_t count);
    // The handles moved to left and right (bar x).
    BarSelection handlesMoved(float left, float right);
    Typed startTyped(const QString &text);
    Typed endTyped(const QString &text);

    float m_minLeftX = 0;
    float m_maxRightX = 0;
    int64_t partitionLength = 0;
    int64_t startScanSector = 0;
    int64_t endScanSector = 0;
    int64_t sectorsPerPixel = 0;
};

// Smallest width of the selection in pixels, kept by dragging and by typing.
inline constexpr int g_minWidth = 22;
