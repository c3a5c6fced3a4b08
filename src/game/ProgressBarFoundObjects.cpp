#include "game/ProgressBarFoundObjects.h"

#include "content/LayoutContract.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

ProgressBarFoundObjects::ProgressBarFoundObjects(engine::Node& controlLayer, std::string labelKey)
    : labelKey_(std::move(labelKey)) {
    bar_ = dynamic_cast<engine::ui::LoadingBar*>(controlLayer.getChildByPath(contract::game_interface::kLoadingBar));
    label_ = dynamic_cast<engine::ui::Text*>(controlLayer.getChildByPath(contract::game_interface::kLoadingTxt));
    if (!bar_)
        ENGINE_LOG_ERROR("game interface: \"%s\" is missing or not a loading bar",
                         contract::game_interface::kLoadingBar);
    if (!label_)
        ENGINE_LOG_ERROR("game interface: \"%s\" is missing or not a text", contract::game_interface::kLoadingTxt);
}

void ProgressBarFoundObjects::init(int total) {
    if (bar_) bar_->setPercent(0.f);
    found_ = 0;
    total_ = static_cast<float>(total);
    if (label_) label_->setString(Translator::getInstance()->t(labelKey_));
}

void ProgressBarFoundObjects::onFoundObject() {
    if (total_ < static_cast<float>(found_)) {
        if (bar_) bar_->setPercent(100.f);
        return;
    }
    ++found_;
    // A game with nothing to find is complete at its first find.
    const float total = total_ == 0.f ? 1.f : total_;
    if (bar_) bar_->setPercent(static_cast<float>(found_) / total * 100.f);
}
