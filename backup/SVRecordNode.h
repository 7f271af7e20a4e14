// Common root of the records a category lists: media records (SVFilmNode) and table records
// (SVBaseNode and its subclasses). Readers cast to the class of the category's kind.
#pragma once

#include <memory>
#include <vector>

class SVRecordNode
{
public:
    SVRecordNode() = default;
    SVRecordNode(const SVRecordNode &) = default;
    SVRecordNode &operator=(const SVRecordNode &) = default;
    virtual ~SVRecordNode() = default;
};

using SVRecordNodePtr = std::shared_ptr<SVRecordNode>;
using SVRecordNodeList = std::vector<SVRecordNodePtr>;
