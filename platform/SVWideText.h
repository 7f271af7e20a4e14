// Decoding of the backup library's wide texts (UTF-32LE wchar_t, 4 bytes on Linux).
// A text that does not decode is absent: a null QString.
#pragma once

#include "iPhoneHeaderFile/BackupRecords.h"

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace SVWideText {

// Characters of text up to its first 0, never more than maxChars.
std::wstring_view terminated(const wchar_t *text, size_t maxChars);

// True when every character is a Unicode scalar value (at most U+10FFFF, no surrogate).
bool isScalarText(std::wstring_view text);

// Strict UTF-32LE; absent when a character is not a scalar value.
QString decodeUtf32(std::wstring_view text);

// Strict UTF-16LE over the same bytes (two units per wide character, ending at the first 0
// unit); absent on an unpaired surrogate.
QString decodeUtf16(std::wstring_view text);

// Short text read into a zeroed buffer of bufferChars characters.
QString shortText(const wchar_t *buffer, size_t bufferChars);                // UTF-32LE only
QString shortTextWithFallback(const wchar_t *buffer, size_t bufferChars);    // then UTF-16LE

// A long text: up to its terminator and at most `length` characters, UTF-32LE then UTF-16LE.
// No record or no text gives empty text.
QString longText(const SWideTextData *data);
std::wstring_view longTextChars(const SWideTextData *data);

} // namespace SVWideText

namespace nsUtility {
// Converts UCS-4LE to UTF-8 through iconv. On success out holds the bytes and the result is
// true; on failure out is left as it was.
bool wstring_to_utf8string(const std::wstring &in, std::string &out);
}

// The 16-bit route: each wide character cut to its low 16 bits, read as UTF-16 (surrogate
// halves pair up, an unpaired one becomes "?") up to the first 0 unit, written as UTF-8 into out.
// Writes at most outSize - 1 bytes (never a part of a character) and a 0 byte after them;
// returns the number of bytes written before the 0. No buffer gives 0.
int Uincode2Char(std::wstring_view text, char *out, int outSize);
