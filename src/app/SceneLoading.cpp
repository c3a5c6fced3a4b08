/*
 * Puts a loading node on a layer under one fixed name and runs two jobs on that layer's own
 * scheduler: entering decoded pictures frame by frame, and swapping the loading node for the
 * content. Later calls find the node by that name. A content step ends its prefetch first and
 * reveals last.
 */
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
    // With no node added, hide does nothing and revealNextFrame returns before it hides the
    // content.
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

void SceneLoading::revealNextFrame(engine::Node& layer) {
    engine::Node* loading = layer.getChildByName(kNodeName);
    if (!loading) return;
    loading->setVisible(true);
    std::vector<std::weak_ptr<engine::Node>> waiting;
    // Children the build left hidden are not recorded, so the reveal does not show them.
    for (const auto& child : layer.getChildren())
        if (child.get() != loading && child->isVisible()) {
            child->setVisible(false);
            waiting.push_back(child);
        }
    engine::Node* owner = &layer;
    // Weak pointers let a child removed before the next frame be skipped.
    layer.scheduleOnce(
        [owner, waiting = std::move(waiting)](float) {
            for (const auto& w : waiting)
                if (auto child = w.lock()) child->setVisible(true);
            hide(*owner);
        },
        0.f, kRevealKey);
}

std::shared_ptr<engine::TexturePrefetch> SceneLoading::prefetch(engine::Node& layer, std::vector<std::string> pictures,
                                                                const char* pollKey) {
    auto batch = engine::TextureCache::getInstance().prefetch(std::move(pictures));
    std::weak_ptr<engine::TexturePrefetch> weak = batch;
    engine::Node* owner = &layer;
    const std::string key = pollKey;
    layer.schedule(
        [weak, owner, key](float) {
            // The poll does not keep the batch alive: once its holder drops it, the lock gives
            // null and the poll unschedules itself.
            auto b = weak.lock();
            // Counted only once queued: decoded before the poll is entered by it.
            const bool all = !b || b->isDecoded();
            if (b) b->poll();
            if (all) owner->unschedule(key);
        },
        0.f, key);
    return batch;
}

void SceneLoading::finishPrefetch(engine::Node& layer, std::shared_ptr<engine::TexturePrefetch>& prefetch) {
    // Stops only the default key's poll; one under another key ends itself once the batch is gone.
    layer.unschedule(kPollKey);
    if (prefetch) prefetch->finish();
    prefetch.reset();
}
