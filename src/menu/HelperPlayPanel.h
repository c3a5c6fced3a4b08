#pragma once

#include <memory>
#include <string>

#include "core/GameFacts.h"

namespace engine {
class Node;
class ShaderProgram;
namespace ui {
class Button;
}
}  // namespace engine

class DataModalWindow;
class EnergyShortageOffer;
class MenuItemDto;

// Draws a playable location panel and starts its game. The open panel and
// the unblocked face of an unblockable panel both use it; they differ only
// in how a game starts and which window explains an energy shortage.
class HelperPlayPanel : public std::enable_shared_from_this<HelperPlayPanel> {
public:
    enum class Kind {
        // A panel built open: an interstitial may show, an entry sound plays,
        // the scene fades; a shortage with nothing to use or buy opens the
        // invitation to buy an energy tool in "TIMER".
        OPEN,
        // A panel unblocked in place: none of that; a shortage with nothing to
        // use or buy offers a rewarded video in "INFO_WITH_THREE_BTNS".
        UNBLOCKED
    };

    static constexpr const char* kShortageWindow = facts::window::kTimer;
    static constexpr const char* kThreeButtonsWindow = facts::window::kThreeButtons;

    HelperPlayPanel(std::shared_ptr<MenuItemDto> entry, Kind kind);

    // Draws the picture, the play button, and the award, stars, energy,
    // mode and name into the panel node; both buttons run goToGame. The
    // helper must be owned by a shared pointer: the buttons hold it weakly.
    void init(engine::Node& panel);
    // Spends the energy and starts the game, or opens the shortage window.
    void goToGame();

    // 0: objects listed as words; 1: as silhouettes. Drawn at construction.
    int getMode() const { return mode_; }
    const std::shared_ptr<MenuItemDto>& getEntry() const { return entry_; }
    std::shared_ptr<DataModalWindow> getNotEnergyData() const;
    std::shared_ptr<DataModalWindow> getBuyEnergyData() const;
    std::shared_ptr<DataModalWindow> getUseEnergyData() const;

private:
    engine::ui::Button* picture_ = nullptr;
    std::shared_ptr<MenuItemDto> entry_;
    std::shared_ptr<engine::ShaderProgram> program_;
    std::shared_ptr<EnergyShortageOffer> offer_;
    int mode_ = 0;
    Kind kind_;
};
