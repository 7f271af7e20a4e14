#pragma once

#include <memory>
#include <vector>

class SVFileInfoNode;

// The file-type list of the scan-options window.
class SVFileInfoController
{
public:
    // Every file-type item, in list order.
    std::vector<std::shared_ptr<SVFileInfoNode>> AllArray;
};
