#pragma once

#include "audio/IListenerAudio.h"
#include "game/IComponent.h"

namespace engine::ui {
class Button;
}

// The sound switch of the header: its pictures follow the audio service's
// state, and a tap toggles it.
class ComponentAudio final : public IListenerAudio, public IComponent {
public:
    static constexpr const char* kSoundOn = "common/button_sound_on.png";
    static constexpr const char* kSoundOff = "common/button_sound_off.png";

    void onEnable() override;
    void onDisable() override;
    void init(engine::Node* root) override;

private:
    engine::ui::Button* button_ = nullptr;
};
