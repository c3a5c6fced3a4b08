#pragma once

#include <memory>

#include "windows/DataInitModal.h"

class ModalLayer;

// Builds the window object of one entry of the window list.
class FactoryModal {
public:
    // "anim" gives a reward window (animated by "monet" or "energy", or not
    // animated for any other data); every other type a plain window.
    static std::shared_ptr<ModalLayer> getModal(const std::shared_ptr<DataInitModal>& data);
};
