#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Texts of the disk page's rows, made from what the engine reports.

// A record's wide name: at most capacity UTF-32 characters up to the first NUL, blanks and
// tabs trimmed from both ends; "Untitled" when the first character is NUL.
QString recordName(const wchar_t *name, size_t capacity);
// A byte count as the size helpers write it ("0.00B", "999.00M", "1.50G").
QString sizeText(uint64_t bytes);
// The file-system name of a partition type code; "" for an unknown code.
QString partitionTypeName(int code);
