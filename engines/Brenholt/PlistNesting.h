// How deeply a property list nests its arrays and dictionaries, measured before the parser
// sees it: the parser recurses once per level and a hostile file runs it out of stack.
#pragma once

#include <cstddef>
#include <vector>

namespace brenholt {

// True when the binary or XML property list nests at most maxDepth levels. A binary list
// whose offset table or references cannot be followed, or that refers back into itself,
// is not within any limit.
bool plistNestingWithin(const std::vector<unsigned char> &bytes, int maxDepth);

}  // namespace brenholt
