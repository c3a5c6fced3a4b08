/*
 * Copies a data set's maps into vectors once, at construction, so entries added to the DataModals
 * later do not reach this object. Map iteration gives sorted, unique paths.
 */
#include "core/DataModalWindow.h"

DataModalWindow::DataModalWindow(const DataModals& data)
    : isSwallow_(data.isSwallow()), animatedNode_(data.getAnimatedNode()) {
    for (const auto& [path, item] : data.getBtnHandlers()) buttons_.emplace_back(path, item);
    for (const auto& [path, key] : data.getTextHandlers()) texts_.push_back({path, key});
    for (const auto& [path, texture] : data.getSpriteHandlers()) sprites_.push_back({path, texture});
    for (const auto& [name, key] : data.getScrollHandlers()) scrolls_.push_back({name, key});
}
