#pragma once

#include <memory>
#include <string>
#include <utility>

#include "menu/IMenuItemPanel.h"
#include "services/ReasonImpossibleOpenLocation.h"

class ButtonBlock;
class MenuItemDto;

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

// A location whose demands are not met: a grey picture, five closed stars,
// and how many stars (or, once the stars are there, coins) are still missing.
class CloseMenuItemPanel final : public IMenuItemPanel {
public:
    CloseMenuItemPanel(std::shared_ptr<MenuItemDto> entry, ReasonImpossibleOpenLocation reason);
    void init(engine::ui::ListView* list, const engine::Size& panelSize) override;

    // The text keys of the two lines for a number of missing stars: the
    // ending of the first line and the word for stars on the second.
    static std::pair<std::string, std::string> getTextKeys(int missingStars);
    // The two lines, translated.
    static std::pair<std::string, std::string> getTexts(int missingStars);
    // The word for coins after a number of them ("coin_one", "coins_few",
    // "coins_many": Russian has three forms, English uses two of them).
    static std::string getCoinKey(int coins);
    // The two lines for a reason: the missing stars while any are missing,
    // else the missing coins, which are then all that stands in the way.
    static std::pair<std::string, std::string> getTexts(const ReasonImpossibleOpenLocation& reason);

private:
    std::shared_ptr<MenuItemDto> entry_;
    engine::ui::Button* picture_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::Node* info_ = nullptr;
    ReasonImpossibleOpenLocation reason_;
    std::shared_ptr<ButtonBlock> block_;
};
