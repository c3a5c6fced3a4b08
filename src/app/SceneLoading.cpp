#include "app/SceneLoading.h"

#include "app/ServiceLocator.h"
#include "content/LayoutContract.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/IHintService.h"

bool SceneLoading::attach(engine::Node& layer, const std::string& layoutFile) {
    auto loading = engine::LayoutLoader::createNode(layoutFile);
    if (!loading) return false;
    layer.addChild(loading, kZOrder, kNodeName);
    const Translator& t = *Translator::getInstance();
    if (auto* hint = dynamic_cast<engine::ui::Text*>(loading->getChildByPath(contract::loading::kTxt))) {
        auto hints = ServiceLocator::Instance()->getHintService();
        hint->setString(hints ? hints->getRandomHint() : std::string());
    } else {
        ENGINE_LOG_ERROR("%s: \"%s\" is missing or not a text", layoutFile.c_str(), contract::loading::kTxt);
    }
    if (auto* picture = dynamic_cast<engine::Sprite*>(loading->getChildByName(contract::loading::kImg)))
        picture->setTexture(t.t("texture_name_loading"));
    else
        ENGINE_LOG_ERROR("%s: \"%s\" is missing or not a sprite", layoutFile.c_str(), contract::loading::kImg);
    if (auto* title = dynamic_cast<engine::ui::Text*>(loading->getChildByPath(contract::loading::kTxtLoading)))
        title->setString(t.t("Loading..."));
    else
        ENGINE_LOG_ERROR("%s: \"%s\" is missing or not a text", layoutFile.c_str(), contract::loading::kTxtLoading);
    return true;
}

void SceneLoading::hide(engine::Node& layer) {
    if (engine::Node* loading = layer.getChildByName(kNodeName)) loading->setVisible(false);
}
