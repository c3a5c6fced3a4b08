#pragma once

#include <map>
#include <string>

#include "core/ItemForBtn.h"

// One data set of window content: button commands and titles, texts,
// pictures and scroll texts by node path, touch swallowing, and the node the
// close animation moves. Callers fetch a copy, change it and open a window
// with the result.
class DataModals {
public:
    const std::map<std::string, ItemForBtn>& getBtnHandlers() const { return btns_; }
    const std::map<std::string, std::string>& getTextHandlers() const { return texts_; }
    const std::map<std::string, std::string>& getSpriteHandlers() const { return sprites_; }
    const std::map<std::string, std::string>& getScrollHandlers() const { return scrolls_; }
    bool isSwallow() const { return isSwallow_; }
    const std::string& getAnimatedNode() const { return animatedNode_; }

    // Each replaces an earlier entry of the same path.
    void addBtnHandlers(const std::string& path, const ItemForBtn& item) { btns_[path] = item; }
    void addTextHandlers(const std::string& path, const std::string& key) { texts_[path] = key; }
    void addSpriteHandlers(const std::string& path, const std::string& texture) { sprites_[path] = texture; }
    void addScrollHandlers(const std::string& listView, const std::string& key) { scrolls_[listView] = key; }
    void setIsSwallowTouch(bool swallow) { isSwallow_ = swallow; }
    void setAnimatedNode(const std::string& name) { animatedNode_ = name; }

private:
    bool isSwallow_ = true;
    std::map<std::string, ItemForBtn> btns_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> sprites_;
    std::map<std::string, std::string> scrolls_;
    std::string animatedNode_;
};
