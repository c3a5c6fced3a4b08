#pragma once

#include <memory>

#include "game/ActorOnCloseModal.h"
#include "game/IComponent.h"
#include "game/ToolButton.h"
#include "services/IListenerUserState.h"

class IGameController;

// The pointer (compass) button of the game interface. With a pointer owned,
// a release shows an object from the button; with none, it pauses the game
// and offers pointers in the location store (leaving the store, or the bank
// opened from it, comes back here). Its counter follows the player data.
class ComponentPointer final : public IComponent,
                               public IListenerUserState,
                               public ActorOnCloseModal,
                               public std::enable_shared_from_this<ComponentPointer> {
public:
    static constexpr ToolButton::Pictures kPictures{
        "common/interface_game/compass.png", "common/interface_game/compass_on.png",
        "common/interface_game/no_compass.png", "common/interface_game/no_compass.png"};

    explicit ComponentPointer(const std::shared_ptr<IGameController>& controller) : controller_(controller) {}
    void init(engine::Node* controlLayer) override;
    void onChange(bool animated, TypeUserData kind) override;
    // The player has a pointer again (or gave up buying): the game goes on.
    void onCancel() override;
    // Offers pointers: resumes when one is owned, else opens the store on them.
    void onOk() override;

    engine::ui::Button* getButton() const { return button_.button(); }

private:
    ToolButton button_{TypeTool::POINTER, kPictures};
    std::weak_ptr<IGameController> controller_;
};
