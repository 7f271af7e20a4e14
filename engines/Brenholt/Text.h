// Text and time conversions between the backup's stores and the library's wide texts.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace brenholt {

// UTF-8 (possibly malformed) to UTF-32; malformed bytes become U+FFFD.
std::wstring toWide(std::string_view utf8);

// Decodes as toWide does, at most capacity - 1 characters and a terminator, straight into buf;
// nothing when capacity < 1.
void copyWide(std::string_view utf8, wchar_t *buf, int capacity);

// Copies UTF-8 bytes, cut at a character boundary, with a terminator, into capacity bytes.
void copyNarrow(std::string_view utf8, char *buf, int capacity);

// Seconds (or nanoseconds, for large values) since 2001-01-01 UTC to Unix time.
time_t fromAppleTime(double value);

// "MM-DD-YYYY HH:MM" in local time; empty for time 0.
std::string formatLocal(time_t when);
// "YYYY-MM-DD HH:MM" in UTC.
std::string formatUtc(time_t when);
// "YYYY-MM-DD" in UTC.
std::string formatUtcDay(time_t when);

std::string toLower(std::string text);
bool endsWith(const std::string &text, const std::string &suffix);
bool startsWith(const std::string &text, const std::string &prefix);
std::string lastComponent(const std::string &path);

}  // namespace brenholt
