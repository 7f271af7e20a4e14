#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> UTF-32 (wchar_t is 4 bytes here). Invalid UTF-8 becomes U+FFFD so that every
// text the engine hands out decodes.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);

// Copies text with its NUL into a fixed array of capacity characters, cut to fit.
void copyWide(wchar_t* out, size_t capacity, std::wstring_view text);

std::wstring foldCase(std::wstring_view text);
