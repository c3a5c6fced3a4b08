#pragma once

#include <memory>

#include "menu/IStateCanUnBlockPanel.h"

class HelperPlayPanel;
class MenuItemDto;

// The face of an unblockable panel once its location is open: drawn like an
// open panel into the panel's layout. Its game starts quietly (no
// interstitial, no entry sound, no fade), and a shortage with nothing to use
// or buy offers a rewarded video.
class StateCanPlay final : public IStateCanUnBlockPanel {
public:
    explicit StateCanPlay(std::shared_ptr<MenuItemDto> entry);
    void init(engine::Node* layout) override;
    void goToGame();
    const std::shared_ptr<HelperPlayPanel>& getPlay() const { return play_; }

private:
    std::shared_ptr<MenuItemDto> entry_;
    std::shared_ptr<HelperPlayPanel> play_;
};
