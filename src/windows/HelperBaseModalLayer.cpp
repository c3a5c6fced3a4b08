/*
 * Does the widget work for windows. Its setters cast a plain node to the widget kind a change
 * needs and return false for any other kind; a null node fails the cast too, so callers may pass a
 * lookup result unchecked. Layout loading, translation and the animation time are passed on to
 * Helper, Translator and the constants service.
 */
#include "windows/HelperBaseModalLayer.h"
#include "core/Helper.h"

#include "core/IServiceConstantData.h"
#include "core/ServiceLocator.h"
#include "content/Translator.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kScrollTextMargin = 20.f;
}  // namespace

std::string HelperBaseModalLayer::localise(const std::string& key) { return Translator::getInstance()->t(key); }

std::shared_ptr<engine::Node> HelperBaseModalLayer::loadLayout(const std::string& path) {
    // A layout that cannot be loaded stops the game, naming the file.
    return Helper::loadLayoutOrStop(path);
}

float HelperBaseModalLayer::rewardAnimationTime() {
    auto constants = ServiceLocator::Instance()->getServiceConstData();
    // Falls back to one second when there is no constants service.
    return constants ? constants->getTimeAnimationMonet() : 1.0f;
}

bool HelperBaseModalLayer::handleListView(engine::Node* root, const std::string& listViewName,
                                          const std::string& textName, const std::string& key) {
    // The lookups all come before the first change, so a false result leaves the layout as it was.
    if (!root) return false;
    engine::Node* list = root->getChildByName(listViewName);
    if (!list) return false;
    // Quiet: the window reports a list view without its text once, by path.
    auto* text = list->tryFindAs<engine::ui::Text>(textName);
    if (!text) return false;
    // A text taller than the list, so that the list scrolls through it.
    text->ignoreContentAdaptWithSize(false);
    const engine::Size area = list->getContentSize();
    // A list of 400 by 300 gives a text box of 380 by 600, whatever the length of the text.
    text->setContentSize({area.width - kScrollTextMargin, 2.f * area.height});
    text->setString("");
    text->setString(localise(key));
    return true;
}

// The text is written as given; a key has to go through localise() first.
bool HelperBaseModalLayer::setText(engine::Node* node, const std::string& text) {
    if (auto* widget = dynamic_cast<engine::ui::Text*>(node)) {
        widget->setString(text);
        return true;
    }
    return false;
}

// Two picture kinds are tried in turn. The result is that of the node's own texture call, so false
// does not always mean a node of the wrong kind.
bool HelperBaseModalLayer::setSpriteTexture(engine::Node* node, const std::string& texture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->setTexture(texture);
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) return image->loadTexture(texture);
    return false;
}

bool HelperBaseModalLayer::setButtonTextures(engine::Node* node, const std::string& normal,
                                             const std::string& pressed) {
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    return button && button->loadTextures(normal, pressed);
}

bool HelperBaseModalLayer::setButtonTitle(engine::Node* node, const std::string& title) {
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!button) return false;
    button->setTitleText(title);
    return true;
}

bool HelperBaseModalLayer::setButtonTouchCallback(engine::Node* node,
                                                  std::function<void(engine::TouchPhase)> callback) {
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!button) return false;
    using Type = engine::ui::Widget::TouchEventType;
    // The callback is moved into the listener so that it outlives this call. It is called without
    // a test, so it must not be empty.
    button->addTouchEventListener([callback = std::move(callback)](engine::Node*, Type type) {
        switch (type) {
            case Type::BEGAN: callback(engine::TouchPhase::Began); break;
            case Type::MOVED: callback(engine::TouchPhase::Moved); break;
            case Type::ENDED: callback(engine::TouchPhase::Ended); break;
            case Type::CANCELED: callback(engine::TouchPhase::Cancelled); break;
        }
    });
    return true;
}
