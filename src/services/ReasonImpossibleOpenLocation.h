#pragma once

struct ReasonImpossibleOpenLocation {
    bool isOpen = false;
    int monetMissing = 0;  // 0 or more
    int starMissing = 0;   // 0 or more
};
