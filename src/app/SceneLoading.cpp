#include "app/SceneLoading.h"
#include "core/Helper.h"

#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "services/IHintService.h"

bool SceneLoading::attach(engine::Node& layer, const std::string& layoutFile) {
    auto loading = Helper::loadLayoutOrStop(layoutFile);
    if (!loading) return false;
    layer.addChild(loading, kZOrder, kNodeName);
    const Translator& t = *Translator::getInstance();
    if (auto* hint = loading->findAs<engine::ui::Text>(contract::loading::kTxt)) {
        auto hints = ServiceLocator::Instance()->getHintService();
        hint->setString(hints ? hints->getRandomHint() : std::string());
    }
    if (auto* picture = loading->findAs<engine::Sprite>(contract::loading::kImg))
        picture->setTexture(t.t("texture_name_loading"));
    if (auto* title = loading->findAs<engine::ui::Text>(contract::loading::kTxtLoading))
        title->setString(t.t("Loading..."));
    return true;
}

void SceneLoading::hide(engine::Node& layer) {
    if (engine::Node* loading = layer.getChildByName(kNodeName)) loading->setVisible(false);
}

std::shared_ptr<engine::TexturePrefetch> SceneLoading::prefetch(engine::Node& layer, std::vector<std::string> pictures) {
    auto batch = engine::TextureCache::getInstance().prefetch(std::move(pictures));
    std::weak_ptr<engine::TexturePrefetch> weak = batch;
    layer.schedule(
        [weak](float) {
            if (auto b = weak.lock()) b->poll();
        },
        0.f, kPollKey);
    return batch;
}

void SceneLoading::finishPrefetch(engine::Node& layer, std::shared_ptr<engine::TexturePrefetch>& prefetch) {
    layer.unschedule(kPollKey);
    if (prefetch) prefetch->finish();
    prefetch.reset();
}
