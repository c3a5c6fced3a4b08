#include "menu/MenuTimer.h"

#include <algorithm>

#include "core/DesignSettings.h"
#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "game/BaseFormatter.h"
#include "services/IUserService.h"

MenuTimer::MenuTimer()
    : user_(ServiceLocator::Instance()->getUserService()), formatter_(std::make_shared<BaseFormatter>()) {}

MenuTimer::~MenuTimer() = default;

void MenuTimer::init(engine::Node* root) {
    timer_ = root ? root->findAs<engine::Node>(contract::menu::kEnergyTimer) : nullptr;
    if (!timer_) return;
    place();
    timer_->setLocalZOrder(10);
    text_ = root->findAs<engine::ui::Text>(contract::menu::kEnergyTimerTxt);
    countdown_ = kSecondsPerUnit;
}

void MenuTimer::place() {
    if (!timer_) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The menu layer is shifted by the scene offset; taking it back out puts
    // the countdown at the middle of every screen, narrow or wide.
    timer_->setPosition({win.width / 2.f - DesignSettings::getSceneOffsetX(),
                         win.height - timer_->getContentSize().height / 2.f});
}

void MenuTimer::onTick(float /*count*/) {
    // Never below zero: between a unit and its notification the display
    // waits at 00 : 00 instead of showing a negative time.
    countdown_ = std::max(0.f, countdown_ - 1.f);
    if (user_ && user_->getEnergy() == user_->getMaxEnergy()) countdown_ = 0.f;
    if (text_) text_->setString(formatter_->getTime(static_cast<int>(countdown_)));
}

void MenuTimer::onChange(bool /*animated*/, TypeUserData kind) {
    if (kind == TypeUserData::ENERGY) countdown_ = kSecondsPerUnit;
}
