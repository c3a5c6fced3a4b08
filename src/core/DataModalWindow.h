/*
 * Holds one window's content as flat lists, filled by the constructor from a DataModals and
 * afterwards read through const getters.
 */
#pragma once

#include <string>
#include <vector>

#include "core/CallbackBtnData.h"
#include "core/DataModals.h"

struct TextData {
    std::string path;
    std::string key;
};

struct SpriteData {
    std::string path;
    std::string texture;
};

// The scroll map is keyed by list view, so a list view has at most one text key here.
struct TxtInScrollData {
    std::string listView;
    std::string key;
};

// The content a window is opened with, in node-path order.
class DataModalWindow {
public:
    // Gives empty lists, an empty animated node name and touch swallowing on, the same defaults as
    // DataModals.
    DataModalWindow() = default;
    explicit DataModalWindow(const DataModals& data);

    // The getters return references into this object, so they must not outlive it.
    const std::vector<CallbackBtnData>& getButtons() const { return buttons_; }
    const std::vector<TextData>& getTexts() const { return texts_; }
    const std::vector<SpriteData>& getSprites() const { return sprites_; }
    const std::vector<TxtInScrollData>& getScrolls() const { return scrolls_; }
    bool isSwallow() const { return isSwallow_; }
    const std::string& getAnimatedNode() const { return animatedNode_; }

private:
    std::vector<CallbackBtnData> buttons_;
    std::vector<TextData> texts_;
    std::vector<SpriteData> sprites_;
    std::vector<TxtInScrollData> scrolls_;
    bool isSwallow_ = true;
    std::string animatedNode_;
};
