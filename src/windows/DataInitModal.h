#pragma once

#include <map>
#include <memory>
#include <string>

// One entry of the window list: which layout a window shows and what kind of
// window it is ("usual", or "anim" with the kind of animation in `data`).
struct DataInitModal {
    std::string path;
    std::string type;
    std::string data;
};

// Window id -> its entry.
using InitDataServiceModals = std::map<std::string, std::shared_ptr<DataInitModal>>;
