#include "game/ProgressBarFoundObjects.h"

#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

ProgressBarFoundObjects::ProgressBarFoundObjects(engine::Node& controlLayer, std::string labelKey)
    : labelKey_(std::move(labelKey)) {
    // A missing or mistyped node is reported by the lookup (layout, path, kind).
    bar_ = controlLayer.findAs<engine::ui::LoadingBar>(contract::game_interface::kLoadingBar);
    label_ = controlLayer.findAs<engine::ui::Text>(contract::game_interface::kLoadingTxt);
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
