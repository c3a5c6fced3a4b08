/*
 * Turns a random position in the key list into a translated text.
 */
#include "services/HintService.h"

#include "core/IUtilsService.h"
#include "core/ServiceLocator.h"
#include "content/Translator.h"

std::string HintService::getRandomHint() const {
    if (keys_.empty()) return {};
    // With three keys the range is 0 to 2; the check above keeps it from ending at -1.
    const int last = static_cast<int>(keys_.size()) - 1;
    const int index = ServiceLocator::Instance()->getUtilsService()->getRandomInt(0, last);
    return Translator::getInstance()->t(keys_[static_cast<size_t>(index)]);
}
