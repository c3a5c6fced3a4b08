/*
 * Prepares the button that leaves the result scene: its title, its touch handling and its press
 * feedback. A press shrinks it, and both a release and a cancelled touch restore it, but only the
 * release plays the sound and runs the callback.
 */
#include "game/PanelWonBtn.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "engine/actions/Action.h"
#include "engine/ui/Button.h"

engine::Node* PanelWonBtn::createPanel(engine::Node& root) {
    auto* button = root.findAs<engine::ui::Button>(contract::won::kGoMenu);
    if (!button) return nullptr;
    button->setTitleText(Translator::getInstance()->t("go menu!"));
    button->setTitleFontSize(40.f);
    button->setTouchEnabled(true);
    // A copy, so the listener holds no pointer to this panel object and does not depend on its
    // lifetime.
    auto leave = leave_;
    button->addTouchEventListener([leave](engine::Node* sender, engine::ui::Widget::TouchEventType type) {
        using Type = engine::ui::Widget::TouchEventType;
        switch (type) {
            case Type::BEGAN:
                sender->runAction(engine::ScaleTo::create(0.05f, 0.8f));
                break;
            case Type::ENDED:
                // Ends a shrink still running from the press, which would otherwise go on changing
                // the scale after the reset to 1.
                sender->stopAllActions();
                sender->setScale(1.0f);
                if (auto audio = ServiceLocator::Instance()->getServiceAudio())
                    audio->playEffect("music/effects/sound_in_location.mp3");
                // Comes last, so the handler no longer touches the button once the callback has
                // run.
                if (leave) leave();
                break;
            case Type::CANCELED:
                sender->stopAllActions();
                sender->setScale(1.0f);
                break;
            case Type::MOVED:
                break;
        }
    });
    return button;
}
