/*
 * Asks for the sound before running the wrapped command, so whatever the command does cannot delay
 * or prevent it; with no audio service the command runs without sound.
 */
#include "windows/CommandDecoratorAudio.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "core/NullStrategyBtn.h"

CommandDecoratorAudio::CommandDecoratorAudio(std::shared_ptr<IStrategyBtn> command, std::string audioPath)
    : command_(command ? std::move(command) : std::make_shared<NullStrategyBtn>()), audioPath_(std::move(audioPath)) {}

void CommandDecoratorAudio::onPressEnded() {
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(audioPath_);
    command_->onPressEnded();
}
