#pragma once

#include <string>

// The normal and the pressed picture of a button.
struct ItemBtnTextures {
    std::string normal;
    std::string pressed;
};
