#pragma once

#include <QString>

#include <cstdint>

// Splits a packed system version (0x1039 is 10.3.9); from 0x1040 on the parts are asked
// separately. Any failure answers 10.0.0. Null outputs are skipped.
void unpackSystemVersion(int packed, uint32_t *major, uint32_t *minor, uint32_t *bugFix);

// A localized status format with its "%s" filled by the size text of bytes (size_to_unit)
// and its "%d" by count, in decimal; built in one pass, as a scan rebuilds its line per item.
QString sizeCountText(const QString &format, uint64_t bytes, int64_t count);
