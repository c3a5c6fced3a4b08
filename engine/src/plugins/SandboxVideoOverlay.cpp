#include "engine/plugins/SandboxVideoOverlay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/plugins/SandboxRewardedVideoPlugin.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
constexpr int kOverlayZ = 1'000'000;
constexpr float kBarWidth = 640.f;
constexpr float kBarHeight = 28.f;
}  // namespace

Node* SandboxVideoOverlay::current() {
    // Asking hasInstance() first keeps a mere lookup from creating the director.
    Scene* scene = Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
    return scene ? scene->getChildByName(kNodeName) : nullptr;
}

void SandboxVideoOverlay::show(const std::shared_ptr<SandboxRewardedVideoPlugin>& plugin, const std::string& zone) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    // An overlay already in the scene is left as it is, so a second call does not stack another.
    if (!scene || current() || !plugin) return;
    const Size win = director->getWinSize();

    auto overlay = LayerColor::create(Color4B{10, 12, 26, 240}, win.width, win.height);
    auto blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    // Returning true claims each touch that gets here, and swallowing then keeps it from the scene
    // below.
    blocker->onTouchBegan = [](Touch*) { return true; };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(blocker, overlay.get());

    auto title = Label::createWithSystemFont("Video", "Arial Bold", 56.f);
    title->setPosition(win.width * 0.5f, win.height * 0.64f);
    overlay->addChild(title);
    auto note = Label::createWithSystemFont("sandbox zone \"" + zone + "\"", "Arial", 28.f);
    note->setColor(Color3B{190, 196, 230});
    note->setPosition(win.width * 0.5f, win.height * 0.56f);
    overlay->addChild(note);

    // The bar: a frame, and a fill that grows with the video's time.
    const Vec2 barAt{win.width * 0.5f - kBarWidth / 2.f, win.height * 0.44f};
    auto frame = LayerColor::create(Color4B{70, 74, 110, 255}, kBarWidth, kBarHeight);
    // A layer is placed by its lower left corner, so half the bar's width is taken off the centre:
    // in a window 1280 wide the bar runs from x 320 to 960.
    frame->setPosition(barAt);
    overlay->addChild(frame);
    auto fill = LayerColor::create(Color4B{240, 240, 250, 255}, 0.f, kBarHeight);
    fill->setName(kBarName);
    fill->setPosition(barAt);
    overlay->addChild(fill);
    auto clock = Label::createWithSystemFont("", "Arial", 26.f);
    clock->setPosition(win.width * 0.5f, win.height * 0.44f - 30.f);
    overlay->addChild(clock);

    // Dark enough for its white title at better than 4.5 : 1.
    auto plate = LayerColor::create(Color4B{176, 78, 32, 255}, 220.f, 72.f);
    // The plate needs half its size taken off (110 and 36) to lie behind the button, which is
    // placed by its centre.
    plate->setPosition(win.width * 0.5f - 110.f, win.height * 0.26f - 36.f);
    overlay->addChild(plate);
    auto close = ui::Button::create();
    close->setContentSize({220.f, 72.f});
    close->setTitleText("Close");
    close->setTitleFontSize(32.f);
    close->setPosition(win.width * 0.5f, win.height * 0.26f);
    close->setName("close");
    std::weak_ptr<SandboxRewardedVideoPlugin> weak = plugin;
    close->addTouchEventListener([weak](Node*, ui::Widget::TouchEventType type) {
        if (type != ui::Widget::TouchEventType::ENDED) return;
        if (auto p = weak.lock()) p->closeVideo();
    });
    overlay->addChild(close);

    // The lower limit keeps a video of zero length from causing a division by zero in the progress
    // callback.
    const float length = std::max(0.001f, static_cast<float>(plugin->getVideoLength().count()) / 1000.f);
    auto elapsed = std::make_shared<float>(0.f);
    // Plain pointers are enough: both nodes are children of the overlay that the callback is
    // scheduled on.
    LayerColor* bar = fill.get();
    Label* seconds = clock.get();
    overlay->schedule(
        [weak, elapsed, length, bar, seconds](float dt) {
            auto p = weak.lock();
            // Covers an end on its own, a close and a plug-in that is gone, as the weak pointer
            // does not keep it alive.
            if (!p || !p->isShowing()) {
                // Removing the overlay from its own callback would free it
                // mid-call: on the next frame instead.
                Director::getInstance()->getScheduler().performFunctionInMainThread([] { SandboxVideoOverlay::close(); });
                return;
            }
            *elapsed += dt;
            const float share = std::min(1.f, *elapsed / length);
            bar->setContentSize({kBarWidth * share, kBarHeight});
            // Rounds up to whole seconds: 3.8 s left gives 4.799, shown as 4, while 0 left gives
            // 0.999, shown as 0.
            const int left = static_cast<int>(std::max(0.f, length - *elapsed) + 0.999f);
            seconds->setString(p->endsOnItsOwn() ? std::to_string(left) + " s" : "");
        },
        0.f, "sandbox_video.progress");

    scene->addChild(overlay, kOverlayZ, kNodeName);
    ENGINE_LOG_INFO("sandbox video: showing zone '%s'", Log::printable(zone).c_str());
}

// Does nothing when no overlay is there, so a repeated request is harmless.
void SandboxVideoOverlay::close() {
    if (Node* overlay = current()) overlay->removeFromParent(true);
}

}  // namespace engine
