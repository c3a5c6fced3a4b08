#include "engine/plugins/SandboxAdvertOverlay.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
// Above everything the game puts in a scene, modal windows included.
constexpr int kOverlayZ = 1'000'000;
}  // namespace

Node* SandboxAdvertOverlay::current() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(kNodeName) : nullptr;
}

void SandboxAdvertOverlay::show(const std::string& placement) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene || current()) return;
    const Size win = director->getWinSize();

    auto overlay = LayerColor::create(Color4B{12, 14, 30, 235}, win.width, win.height);
    // The overlay claims every touch that its close button does not take, so
    // nothing under the advert reacts while it is up.
    auto blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*) { return true; };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(blocker, overlay.get());

    auto title = Label::createWithSystemFont("Advertisement", "Arial Bold", 56.f);
    title->setPosition(win.width * 0.5f, win.height * 0.62f);
    overlay->addChild(title);
    auto note = Label::createWithSystemFont("sandbox placement \"" + placement + "\"", "Arial", 28.f);
    note->setColor(Color3B{190, 196, 230});
    note->setPosition(win.width * 0.5f, win.height * 0.52f);
    overlay->addChild(note);

    // Dark enough for its white title at better than 4.5 : 1.
    auto plate = LayerColor::create(Color4B{176, 78, 32, 255}, 220.f, 72.f);
    plate->setPosition(win.width * 0.5f - 110.f, win.height * 0.30f - 36.f);
    overlay->addChild(plate);
    auto close = ui::Button::create();
    close->setContentSize({220.f, 72.f});
    close->setTitleText("Close");
    close->setTitleFontSize(32.f);
    close->setPosition(win.width * 0.5f, win.height * 0.30f);
    close->setName("close");
    close->addTouchEventListener([](Node*, ui::Widget::TouchEventType type) {
        // Removing the button from inside its own touch callback would free
        // it mid-call: close on the next frame instead.
        if (type == ui::Widget::TouchEventType::ENDED)
            Director::getInstance()->getScheduler().performFunctionInMainThread([] { SandboxAdvertOverlay::close(); });
    });
    overlay->addChild(close);

    scene->addChild(overlay, kOverlayZ, kNodeName);
    ENGINE_LOG_INFO("sandbox advert: showing placement '%s'", Log::printable(placement).c_str());
}

void SandboxAdvertOverlay::close() {
    if (Node* overlay = current()) {
        overlay->removeFromParent(true);
        ENGINE_LOG_INFO("sandbox advert: closed");
    }
}

}  // namespace engine
