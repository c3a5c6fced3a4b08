#include "tools/LayoutPreview.h"

#include "core/DesignSettings.h"
#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "windows/IServiceInitializatorModal.h"
#include "core/IServiceModalWindow.h"

namespace {

constexpr const char* kGamePrefix = "game:";
constexpr const char* kWindowPrefix = "window:";
// Where the game scene puts the frame: above the panel of objects to find.
constexpr float kFrameY = facts::kObjectPanelHeight;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Shows every text and title that is a text key in the current language.
void translateTexts(engine::Node& node) {
    const Translator& tr = *Translator::getInstance();
    if (auto* text = dynamic_cast<engine::ui::Text*>(&node)) {
        const std::string& s = text->getString();
        if (!s.empty() && &tr.t(s) != &s) text->setString(std::string(tr.t(s)));
    } else if (auto* button = dynamic_cast<engine::ui::Button*>(&node)) {
        const std::string& s = button->getTitleText();
        if (!s.empty() && &tr.t(s) != &s) button->setTitleText(std::string(tr.t(s)));
    }
    for (const auto& child : node.getChildren()) translateTexts(*child);
}

void setPictureByKey(engine::Node& root, const char* path, const char* key) {
    if (auto* sprite = root.tryFindAs<engine::Sprite>(path))
        sprite->setTexture(Translator::getInstance()->t(key));
}

std::shared_ptr<engine::Node> load(const std::string& name, std::string& error) {
    engine::LayoutResult r = engine::LayoutLoader::load(name);
    if (!r) error = r.error;
    return r.node;
}

// The game scene's layer, put together in the order the game builds it.
bool buildGame(engine::Node& layer, const std::string& locationId, std::string& error) {
    auto location = DataGame::Instance()->getLocationDataById(locationId);
    if (!location) {
        error = "no location '" + locationId + "' in the location list";
        return false;
    }
    auto interface = load(contract::layout::kGameInterface, error);
    auto frame = load(contract::layout::kGameFrame, error);
    auto picture = load(location->getPathCsb(), error);
    if (!interface || !frame || !picture) return false;
    interface->setPosition({interface->getPositionX(), 0.f});
    layer.addChild(interface, 1);
    layer.addChild(frame);
    frame->setPosition({0.f, kFrameY});
    // Stands in for the pan-and-zoom layer: the same place in the tree and
    // the same size, unzoomed.
    auto panZoom = engine::Layer::create();
    panZoom->setAnchorPoint({0.f, 0.f});
    panZoom->setContentSize(frame->getContentSize());
    frame->addChild(panZoom);
    panZoom->addChild(picture);
    return true;
}

bool buildWindow(engine::Node& layer, const std::string& windowId, std::string dataSet, std::string& error) {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals || !modals->isPresented(windowId)) {
        error = "no window '" + windowId + "' in the window list";
        return false;
    }
    if (dataSet.empty()) {
        for (const auto& use : contract::dataSets())
            for (const auto& w : use.windows)
                if (dataSet.empty() && w == windowId) dataSet = use.dataSet;
    }
    modals->initLayer(&layer);
    // Wired as the menu wires every window, so the window opens with its
    // controller's lists, counters and tabs.
    if (auto catalogue = ServiceLocator::Instance()->getInitializatorModalService()) catalogue->initModalWindowById("");
    // The location store is filled by the request it is opened with; the
    // preview opens it as the pointer tool's offer does.
    if (windowId == facts::window::kStoreLocation) modals->sendRequestToModalController(windowId, "pointer");
    if (!modals->tryOpen(windowId, dataSet) || !modals->isOpened(windowId)) {
        error = "window '" + windowId + "' did not open";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<engine::Scene> LayoutPreview::buildScene(const std::string& target, const std::string& dataSet,
                                                         std::string& error) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->setContentSize({DesignSettings::getWidth(), DesignSettings::getHeight()});
    layer->setPositionX(DesignSettings::getSceneOffsetX());
    scene->addChild(layer);

    if (startsWith(target, kGamePrefix)) {
        if (!buildGame(*layer, target.substr(std::string(kGamePrefix).size()), error)) return nullptr;
    } else if (startsWith(target, kWindowPrefix)) {
        if (!buildWindow(*layer, target.substr(std::string(kWindowPrefix).size()), dataSet, error)) return nullptr;
    } else {
        auto root = load(target, error);
        if (!root) return nullptr;
        if (target == contract::layout::kLoading || target == contract::layout::kLoadingGame)
            setPictureByKey(*root, contract::loading::kImg, "texture_name_loading");
        if (target == Translator::getInstance()->t(contract::layout::kWonSceneKey))
            setPictureByKey(*root, contract::won::kYouWonTxt, "texture_you_won_congrat_txt");
        layer->addChild(root);
    }
    translateTexts(*layer);
    return scene;
}
