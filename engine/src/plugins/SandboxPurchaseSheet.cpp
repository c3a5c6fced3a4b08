/*
 * Shows a product with Buy and Cancel buttons over the running scene and turns the touch into a
 * PurchaseOutcome. The purchase plug-in gets here through the function from hook(), which passes
 * the product and the answer to call. The answer travels from show() into the sheet's layer, and a
 * button, the layer's exit from the scene or a refusal to open uses it up. The sheet is found by
 * its node name, so one at a time is shown in a scene.
 */
#include "engine/plugins/SandboxPurchaseSheet.h"

#include <memory>
#include <string>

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

// Above the game's windows and the sandbox advert alike.
constexpr int kSheetZ = 1'000'001;

// The sheet's layer. Whatever ends it, the answer is given exactly once: a
// sheet that leaves the scene without a choice (the scene was replaced)
// answers Cancel, so the purchase never hangs.
class SheetLayer final : public LayerColor {
public:
    SheetLayer(const Color4B& color, SandboxPurchasePlugin::Answer answer)
        : LayerColor(color), answer_(std::move(answer)) {}
    void choose(PurchaseOutcome outcome) {
        // An empty answer_ means the choice has been made. After Buy, removing the sheet runs
        // onExit(), whose Cancel stops here.
        if (!answer_) return;
        // Moved out and cleared before the call, so that a choose() set off by the answer itself
        // finds nothing left to give. The move alone need not leave the member empty.
        auto answer = std::move(answer_);
        answer_ = nullptr;
        ENGINE_LOG_INFO("sandbox purchase sheet: %s", outcome == PurchaseOutcome::Success ? "buy" : "cancel");
        answer(outcome);
    }
    void onExit() override {
        choose(PurchaseOutcome::Cancel);
        LayerColor::onExit();
    }

private:
    SandboxPurchasePlugin::Answer answer_;
};

// Returns the button and hands its coloured plate back through the last parameter; the caller adds
// both to the sheet. The plate is placed by its corner and the button by its centre: for the
// centre (500, 70) the 240 by 76 plate goes to (380, 32).
std::shared_ptr<Node> makeButton(const std::string& title, const Color4B& plateColor, const Vec2& centre,
                                 const std::string& name, std::shared_ptr<Node>& plate) {
    plate = LayerColor::create(plateColor, 240.f, 76.f);
    plate->setPosition(centre.x - 120.f, centre.y - 38.f);
    auto button = ui::Button::create();
    button->setContentSize({240.f, 76.f});
    button->setTitleText(title);
    button->setTitleFontSize(32.f);
    button->setPosition(centre.x, centre.y);
    button->setName(name);
    return button;
}

}  // namespace

Node* SandboxPurchaseSheet::current() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(kNodeName) : nullptr;
}

void SandboxPurchaseSheet::show(const IapProduct& product, SandboxPurchasePlugin::Answer answer) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    // With no scene to hold the sheet, or one already up, the request is cancelled at once, so its
    // purchase still gets an answer.
    if (!scene || current()) {
        if (answer) answer(PurchaseOutcome::Cancel);
        return;
    }
    const Size win = director->getWinSize();
    auto sheet = std::make_shared<SheetLayer>(Color4B{10, 12, 24, 200}, std::move(answer));
    sheet->setContentSize(win);
    sheet->setAnchorPoint(Vec2::ZERO);
    // Claims the touches that the buttons do not take, so the game under the sheet does not react.
    auto blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*) { return true; };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(blocker, sheet.get());

    // The sheet rises from the bottom edge, as a phone's does.
    const float height = win.height * 0.55f;
    auto panel = LayerColor::create(Color4B{246, 246, 250, 255}, win.width * 0.6f, height);
    panel->setPosition(win.width * 0.2f, 0.f);
    sheet->addChild(panel);
    auto text = [&](const std::string& s, const char* font, float size, const Color3B& colour, float y) {
        auto label = Label::createWithSystemFont(s, font, size);
        label->setColor(colour);
        label->setPosition(win.width * 0.5f, y);
        sheet->addChild(label);
    };
    // Heights are measured down from the panel's top edge: in a window 1000 high the panel is 550,
    // so this line is at 510, the title at 450, the description at 400 and the price at 335.
    text("Sandbox store", "Arial", 24.f, Color3B{120, 120, 135}, height - 40.f);
    text(product.title.empty() ? product.name : product.title, "Arial Bold", 44.f, Color3B{20, 20, 30},
         height - 100.f);
    if (!product.description.empty()) text(product.description, "Arial", 28.f, Color3B{70, 70, 85}, height - 150.f);
    text(product.localizedPrice.empty() ? "free" : product.localizedPrice, "Arial Bold", 40.f,
         Color3B{30, 110, 60}, height - 215.f);

    // The button callbacks hold a plain pointer because the sheet owns the buttons: a shared one
    // would form a cycle and keep the sheet alive for good. The pointer is good while a button can
    // be touched.
    SheetLayer* raw = sheet.get();
    auto wire = [raw](ui::Button& button, PurchaseOutcome outcome) {
        button.addTouchEventListener([raw, outcome](Node*, ui::Widget::TouchEventType type) {
            if (type != ui::Widget::TouchEventType::ENDED) return;
            // Choose now; take the sheet away on the next frame, since the
            // button must not be freed inside its own callback.
            raw->choose(outcome);
            // The next frame looks the sheet up by name instead of using the pointer, since the
            // scene, and the sheet with it, may be gone by then.
            Director::getInstance()->getScheduler().performFunctionInMainThread([] {
                if (Node* up = SandboxPurchaseSheet::current()) up->removeFromParent(true);
            });
        });
    };
    std::shared_ptr<Node> buyPlate, cancelPlate;
    auto buy = makeButton("Buy", Color4B{40, 140, 80, 255}, {win.width * 0.5f + 150.f, 70.f}, "buy", buyPlate);
    auto cancel = makeButton("Cancel", Color4B{150, 150, 165, 255}, {win.width * 0.5f - 150.f, 70.f}, "cancel",
                             cancelPlate);
    // The casts hold because makeButton() creates a ui::Button and only returns it as a Node.
    wire(static_cast<ui::Button&>(*buy), PurchaseOutcome::Success);
    wire(static_cast<ui::Button&>(*cancel), PurchaseOutcome::Cancel);
    // The plates go in before the buttons, so that they lie behind the titles.
    sheet->addChild(buyPlate);
    sheet->addChild(cancelPlate);
    sheet->addChild(buy);
    sheet->addChild(cancel);

    scene->addChild(sheet, kSheetZ, kNodeName);
    ENGINE_LOG_INFO("sandbox purchase sheet: showing '%s' at %s", Log::printable(product.name).c_str(),
                    Log::printable(product.localizedPrice).c_str());
}

// Meant for setConfirmHook(). purchase() runs the hook on its caller's thread, so with this one
// installed purchases have to start on the thread that runs the scene.
SandboxPurchasePlugin::ConfirmHook SandboxPurchaseSheet::hook() {
    return [](const IapProduct& product, SandboxPurchasePlugin::Answer answer) {
        SandboxPurchaseSheet::show(product, std::move(answer));
    };
}

}  // namespace engine
