#pragma once

#include <memory>
#include <string>

#include "core/IListenerUpdate.h"
#include "game/IComponent.h"
#include "services/IListenerUserState.h"
#include "services/TypeCurrency.h"
#include "services/TypeUserData.h"

class IServiceConstantData;
class Updater;

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

// A currency counter of the header. It follows the player's amount; an
// animated coin change counts up from zero after a short pause, so the
// counter climbs while the award window shows. A tap opens the bank on the
// counter's currency. Must be owned by a shared pointer before init.
class ComponentMoney final : public IComponent,
                             public IListenerUserState,
                             public IListenerUpdate,
                             public std::enable_shared_from_this<ComponentMoney> {
public:
    ComponentMoney(TypeCurrency currency, TypeUserData kind, std::string panelName);
    ~ComponentMoney() override;
    void init(engine::Node* root) override;
    void onChange(bool animated, TypeUserData kind) override;
    void updateData(int start, int current, int end, int step) override;

private:
    void show(int value);

    TypeCurrency currency_;
    TypeUserData kind_;
    std::string panelName_;
    engine::ui::Widget* panel_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    std::shared_ptr<IServiceConstantData> constants_;
    std::shared_ptr<Updater> updater_;
    int value_ = 0;
    int shown_ = 0;  // what the text shows now
};
