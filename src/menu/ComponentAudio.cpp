/*
 * Keeps the sound button in step with the audio service. init() draws the current state once;
 * after that a tap only asks the service to switch, and the pictures change when onEnable() or
 * onDisable() is called back.
 */
#include "menu/ComponentAudio.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void ComponentAudio::init(engine::Node* root) {
    button_ = root ? root->findAs<engine::ui::Button>(contract::menu::kBtnAudio) : nullptr;
    if (!button_) return;
    button_->setLocalZOrder(100);
    auto audio = ServiceLocator::Instance()->getServiceAudio();
    // Without an audio service the button shows the sound as off.
    if (audio && audio->isEnable()) onEnable();
    else onDisable();
    using Type = engine::ui::Widget::TouchEventType;
    button_->addTouchEventListener([](engine::Node*, Type type) {
        if (type != Type::ENDED) return;
        // The service tells its listeners, this component among them.
        if (auto service = ServiceLocator::Instance()->getServiceAudio()) service->changeStateService();
    });
}

void ComponentAudio::onEnable() {
    // The pressed picture is that of the opposite state, so holding the button shows what a tap
    // will lead to.
    if (button_) button_->loadTextures(kSoundOn, kSoundOff);
}

void ComponentAudio::onDisable() {
    if (button_) button_->loadTextures(kSoundOff, kSoundOn);
}
