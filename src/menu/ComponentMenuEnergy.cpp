/*
 * Shows the player's energy beside its maximum and opens a window on a tap. Changes arrive in
 * onChange(), which writes the number at once or, when animated, waits and then starts the
 * updater, whose steps return through updateData() to show(). The maximum is read in onChange()
 * and reused by those steps.
 */
#include "menu/ComponentMenuEnergy.h"

#include "core/IServiceConstantData.h"
#include "core/ServiceLocator.h"
#include "core/GameFacts.h"
#include "core/Updater.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "core/IServiceModalWindow.h"

namespace {
// Marks the delayed start on the text, so that a newer change can find and stop it.
constexpr int kDelayTag = 0x3e3;
}  // namespace

ComponentMenuEnergy::ComponentMenuEnergy() : constants_(ServiceLocator::Instance()->getServiceConstData()) {}

ComponentMenuEnergy::~ComponentMenuEnergy() = default;

void ComponentMenuEnergy::init(engine::Node* root) {
    // The updater gets a weak pointer because this component owns the updater.
    updater_ = std::make_shared<Updater>(std::weak_ptr<IListenerUpdate>(shared_from_this()));
    auto* timer = root ? root->findAs<engine::ui::Widget>(contract::menu::kEnergyTimer) : nullptr;
    if (!timer) return;
    text_ = root->findAs<engine::ui::Text>(contract::menu::kEnergyTxt);
    using Type = engine::ui::Widget::TouchEventType;
    timer->setTouchEnabled(true);
    timer->addTouchEventListener([](engine::Node*, Type type) {
        if (type != Type::ENDED) return;
        auto* locator = ServiceLocator::Instance();
        auto modals = locator->getServiceModalsWindow();
        if (!modals) return;
        auto tools = locator->getServiceTools();
        if (tools && tools->canUseTool(TypeTool::ENERGETIC)) {
            modals->tryOpen(facts::window::kInventory, facts::data::kInventory);
        } else {
            modals->sendRequestToModalController(facts::window::kStore, "energy");
            modals->tryOpen(facts::window::kStore, facts::data::kStore);
        }
    });
    // The first fill takes the path without animation and also reads the maximum, which is 0 until
    // then.
    onChange(false, TypeUserData::ENERGY);
}

void ComponentMenuEnergy::onChange(bool animated, TypeUserData kind) {
    if (kind != TypeUserData::ENERGY) return;
    auto user = ServiceLocator::Instance()->getUserService();
    if (!user) return;
    maxEnergy_ = user->getMaxEnergy();
    const int energy = user->getEnergy();
    // The delay runs on the text and its length comes from the constants, so without either one
    // the number is set directly.
    if (!animated || !text_ || !constants_) {
        show(energy);
        return;
    }
    text_->stopActionByTag(kDelayTag);
    std::weak_ptr<ComponentMenuEnergy> self = weak_from_this();
    // The pause is one and a half times the service's animation time: 2 seconds there would give 3
    // here. The count then runs from 0 to the energy read when the change arrived.
    auto start = engine::Sequence::create({engine::DelayTime::create(1.5f * constants_->getTimeAnimationMonet()),
                                           engine::CallFunc::create([self, energy] {
                                               // updater_ needs no check: this action runs on
                                               // text_, which init() sets only after creating the
                                               // updater.
                                               if (auto me = self.lock()) me->updater_->init(0, energy);
                                           })});
    start->setTag(kDelayTag);
    text_->runAction(start);
}

void ComponentMenuEnergy::updateData(int /*start*/, int current, int /*end*/, int /*step*/) { show(current); }

void ComponentMenuEnergy::show(int energy) {
    if (text_) text_->setString(std::to_string(energy) + "/" + std::to_string(maxEnergy_));
}
