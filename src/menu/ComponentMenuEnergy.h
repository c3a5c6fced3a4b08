#pragma once

#include <memory>

#include "core/IListenerUpdate.h"
#include "game/IComponent.h"
#include "services/IListenerUserState.h"

class IServiceConstantData;
class Updater;

namespace engine::ui {
class Text;
}

// The energy counter of the header ("7/10"). A tap offers the energy tool
// from the inventory when the player owns one, else the store's energy tab.
// Must be owned by a shared pointer before init.
class ComponentMenuEnergy final : public IComponent,
                                  public IListenerUserState,
                                  public IListenerUpdate,
                                  public std::enable_shared_from_this<ComponentMenuEnergy> {
public:
    ComponentMenuEnergy();
    ~ComponentMenuEnergy() override;
    void init(engine::Node* root) override;
    void onChange(bool animated, TypeUserData kind) override;
    void updateData(int start, int current, int end, int step) override;

private:
    void show(int energy);

    engine::ui::Text* text_ = nullptr;
    std::shared_ptr<IServiceConstantData> constants_;
    std::shared_ptr<Updater> updater_;
    int maxEnergy_ = 0;
};
