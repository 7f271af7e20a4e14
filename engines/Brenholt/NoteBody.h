// Note bodies of the newer notes store: gzip-compressed protobuf documents.
#pragma once

#include <string>
#include <vector>

namespace brenholt {

// The plain text of a compressed note document, or nothing when it cannot be read.
std::string noteDocumentText(const std::vector<unsigned char> &compressed);

}  // namespace brenholt
