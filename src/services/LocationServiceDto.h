#pragma once

#include <string>

// Progress of one menu entry.
struct LocationServiceDto {
    std::string id;
    int restPointToNextStar = 0;
    int countStar = 0;
    int countPoint = 0;
};
