// SHA-1, for the stored names of files listed by the older file index.
#pragma once

#include <string>

namespace brenholt {

// Lower-case hexadecimal digest of the bytes of text.
std::string sha1Hex(const std::string &text);

}  // namespace brenholt
