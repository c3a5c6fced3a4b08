#include "menu/MenuTimer.h"

#include <algorithm>

#include "app/DesignSettings.h"
#include "app/ServiceLocator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "game/BaseFormatter.h"
#include "services/IUserService.h"

MenuTimer::MenuTimer()
    : user_(ServiceLocator::Instance()->getUserService()), formatter_(std::make_shared<BaseFormatter>()) {}

MenuTimer::~MenuTimer() = default;

void MenuTimer::init(engine::Node* root) {
    engine::Node* timer = root ? root->getChildByName("energy_timer") : nullptr;
    if (!timer) {
        ENGINE_LOG_ERROR("menu: no node 'energy_timer' in the menu layout; the energy countdown is not shown");
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The menu layer is shifted by the scene offset; taking it back out puts
    // the countdown at the middle of every screen, narrow or wide.
    timer->setPosition({win.width / 2.f - DesignSettings::getSceneOffsetX(),
                        win.height - timer->getContentSize().height / 2.f});
    timer->setLocalZOrder(10);
    text_ = dynamic_cast<engine::ui::Text*>(timer->getChildByName("txt"));
    if (!text_) ENGINE_LOG_ERROR("menu: 'energy_timer' has no text 'txt'; the energy countdown is not shown");
    countdown_ = kSecondsPerUnit;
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
