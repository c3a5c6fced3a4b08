/*
 * Runs one modal window from opening to closing. Opening runs the command and the controller,
 * loads the layout, hangs it into the parent, applies the standing content and then the waiting
 * changes, fits the result to the screen and tells the listeners last. Closing takes the layout
 * away first and only then plays the sound, tells the controller and the listeners and lets the
 * queue open the next window. Between the two, open_ and root_ decide whether a change acts on the
 * live layout or waits in pending_.
 */
#include "windows/ModalLayer.h"

#include <algorithm>

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "windows/CacheModalWindows.h"
#include "windows/HelperBaseModalLayer.h"
#include "windows/HelperWindowFit.h"
#include "windows/IListenerModal.h"
#include "windows/IModalController.h"
#include "windows/IPlayerAnimationInModal.h"
#include "windows/NullModalController.h"
#include "core/NullStrategyBtn.h"

namespace {
constexpr int kWindowZOrder = 1000;
constexpr const char* kScrollTextName = "txt";

void playEffect(const std::string& path) {
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(path);
}

}  // namespace

// Null objects stand in until something is set, and the setters put them back when given null, so
// the command and the controller are called without a test.
ModalLayer::ModalLayer()
    : commandBeforeOpen_(std::make_shared<NullStrategyBtn>()), controller_(std::make_shared<NullModalController>()) {}

// Only takes the window off the scene: no sound is played, and neither the controller nor the
// listeners are told.
ModalLayer::~ModalLayer() {
    removeInputListeners();
    if (root_) root_->removeFromParent(true);
}

void ModalLayer::removeInputListeners() {
    // Without a director there is no dispatcher to unregister from, and the listeners are just
    // released.
    if (engine::Director::hasInstance()) {
        auto& events = engine::Director::getInstance()->getEventDispatcher();
        if (touchListener_) events.removeEventListener(touchListener_.get());
        if (wheelListener_) events.removeEventListener(wheelListener_.get());
    }
    touchListener_.reset();
    wheelListener_.reset();
}

void ModalLayer::createLayer(engine::Node* parent) {
    // Held weakly, so the window does not keep a scene alive; open() checks whether the parent
    // still exists.
    parent_ = parent ? parent->weak_from_this() : std::weak_ptr<engine::Node>{};
}

void ModalLayer::setController(const std::shared_ptr<IModalController>& controller) {
    controller_ = controller ? controller : std::make_shared<NullModalController>();
}

void ModalLayer::setStrategyRunBefore(const std::shared_ptr<IStrategyBtn>& command) {
    commandBeforeOpen_ = command ? command : std::make_shared<NullStrategyBtn>();
}

void ModalLayer::addListener(const std::shared_ptr<IListenerModal>& listener) {
    listeners_.add(listener);
}

void ModalLayer::sendRequestToController(const std::string& request) { controller_->sendRequest(request); }

// ---- opening and closing

void ModalLayer::open() {
    if (open_) return;
    // Keep the collaborators alive through their own calls: a command may
    // rewire this window while it runs.
    auto before = commandBeforeOpen_;
    // open_ is still false while the command and the controller run, so the changes they make here
    // are kept and applied further down in this same opening.
    before->onPressEnded();
    auto controller = controller_;
    controller->beforeOpen();
    playEffect(soundOnOpen_);

    root_ = HelperBaseModalLayer::loadLayout(layoutPath_);
    if (root_) root_->setOpacity(255);

    // The window claims every touch that reaches it, so nothing behind a
    // swallowing window reacts; its own buttons sit above it and come first.
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [](engine::Touch*) { return true; };
    touchListener_->setSwallowTouches(swallowTouches_);
    // The wheel too: a swallowing window takes every turn that no scroll view
    // of its own took first, so the menu's list under it stays where it is
    // and the picture of a game under it does not zoom.
    wheelListener_ = engine::EventListenerMouse::create();
    // Copied rather than read through the window, so the callback does not depend on it. As with
    // the touches, a later change of the flag counts from the next opening.
    const bool swallow = swallowTouches_;
    wheelListener_->onScroll = [swallow](const engine::Vec2&, float, float) { return swallow; };

    auto parent = parent_.lock();
    // Without a layout or a living parent nothing is shown, but the window still counts as open
    // and its listeners are told. Waiting changes are then not used up.
    if (root_ && parent) {
        parent->addChild(root_);
        root_->setVisible(true);
        root_->setLocalZOrder(kWindowZOrder);
        auto& events = engine::Director::getInstance()->getEventDispatcher();
        events.addEventListenerWithSceneGraphPriority(touchListener_, root_.get());
        events.addEventListenerWithSceneGraphPriority(wheelListener_, root_.get());
        // Standing content goes first, so a waiting change at the same path wins: a texture set
        // for the next opening covers the standing picture.
        applyStandingContent(root_.get());
        populate(root_.get());
        // Measured with its content in place: a window wider than the screen
        // shows shrunk rather than cut at both edges.
        laidOut_ = HelperWindowFit::placementOf(*root_);
        HelperWindowFit::fitToScreen(*root_);
    }

    // Set once the content is in place, so changes made by the listeners act directly on the
    // finished layout.
    open_ = true;
    listeners_.forEach([](IListenerModal& l) { l.onOpen(); });
}

// A path with no node is reported by nodeForChange, a node of the wrong kind by the helper's false
// result. Either way the rest of the content is still applied.
void ModalLayer::applyStandingContent(engine::Node* root) {
    for (const auto& [path, key] : textHandlers_) {
        if (engine::Node* node = nodeForChange(path)) {
            if (!HelperBaseModalLayer::setText(node, HelperBaseModalLayer::localise(key))) reportMissing(path, "text");
        }
    }
    for (const auto& [name, key] : scrollHandlers_) {
        if (!HelperBaseModalLayer::handleListView(root, name, kScrollTextName, key)) reportMissing(name, "list view");
    }
    for (const auto& [path, texture] : spriteHandlers_) {
        if (engine::Node* node = nodeForChange(path)) {
            if (!HelperBaseModalLayer::setSpriteTexture(node, texture)) reportMissing(path, "sprite");
        }
    }
    for (const auto& [path, item] : btnHandlers_) setCbOnBtnImpl(root, path, item);
}

void ModalLayer::setCbOnBtnImpl(engine::Node* root, const std::string& path, const ItemForBtn& item) {
    engine::Node* button = nodeForChange(path);
    if (!button) return;
    // Setting the title doubles as the test that the node is a button; if it fails, no callback is
    // attached.
    if (!HelperBaseModalLayer::setButtonTitle(button, HelperBaseModalLayer::localise(item.text))) {
        reportMissing(path, "button");
        return;
    }
    // The binding owns its copy of the command, so rewiring the window later
    // does not change a button that is already on screen.
    std::shared_ptr<IStrategyBtn> command = item.command;
    // For each phase the command first gets the call with the button, then the one without. A
    // command that implements both runs twice per phase, in that order.
    HelperBaseModalLayer::setButtonTouchCallback(button, [command, button](engine::TouchPhase phase) {
        switch (phase) {
            case engine::TouchPhase::Began:
                command->onPressBegan(button);
                command->onPressBegan();
                break;
            case engine::TouchPhase::Moved:
                command->onPressMoved(button);
                command->onPressMoved();
                break;
            case engine::TouchPhase::Ended:
                command->onPressEnded(button);
                command->onPressEnded();
                break;
            case engine::TouchPhase::Cancelled:
                command->onPressCancelled(button);
                command->onPressCancelled();
                break;
        }
    });
}

void ModalLayer::populate(engine::Node* root) {
    // Applying may call back into this window: walk a copy, then start afresh.
    auto pending = std::move(pending_);
    // A moved-from map may still hold entries, so it is emptied explicitly.
    pending_.clear();
    // The map's order is by kind, then by path. A child added and a replacement made at the same
    // path while closed therefore leave only the replacement, and visibility set on "a.b" finds
    // the children that a replacement at "a" has just put in.
    for (const auto& [key, apply] : pending) {
        if (engine::Node* node = nodeForChange(key.second)) apply(*node, key.second);
    }
    // Also drops what was queued during the loop. A change whose path did not resolve is not tried
    // again either.
    pending_.clear();
}

// While closed the path is stored unchecked, and a wrong one shows up only at the next opening.
// With a layout on screen a wrong path is reported at once and the change is not kept.
void ModalLayer::changeNode(ChangeKind kind, const std::string& path, ApplyChange apply) {
    if (!open_ || !root_) {
        pending_[{kind, path}] = std::move(apply);
        return;
    }
    if (engine::Node* node = nodeForChange(path)) apply(*node, path);
}

void ModalLayer::close() { closeLayer(); }

void ModalLayer::fitToScreen() {
    if (!open_ || !root_ || laidOut_.parts.empty()) return;
    // Fitting works from the current scale, so without going back first a window shrunk to 0.8
    // would stay at 0.8 on a wider screen.
    HelperWindowFit::restore(laidOut_);
    HelperWindowFit::fitToScreen(*root_);
}

// Cleans up even when the window is not open, but the sound and the notifications follow only a
// real closing, so a second call stays quiet.
void ModalLayer::closeLayer() {
    const bool wasOpen = open_;
    removeInputListeners();
    // The placement points at nodes of the layout, so it goes before they do.
    laidOut_ = {};
    if (root_) {
        // Drop our reference before the removal so that nothing reached from
        // the clean-up sees a half-closed window.
        auto root = std::move(root_);
        root->removeFromParent(true);
    }
    // Cleared before anyone is told, so changes made by the controller or the listeners during
    // closing wait for the next opening.
    open_ = false;
    if (!wasOpen) return;

    // The window may be released by what follows (a listener or the
    // controller rewiring it): keep it alive to the end.
    auto self = weak_from_this().lock();
    playEffect(soundOnClose_);
    auto controller = controller_;
    controller->beforeClose();
    listeners_.forEach([](IListenerModal& l) { l.onClose(); });
    // Comes last, so everyone has heard of this closing before another window opens.
    CacheModalWindows::getInstance()->tryOpenInQueue();
}

// ---- node paths

engine::Node* ModalLayer::tryGetNodeFromName(const std::string& path) const {
    return root_ ? root_->find(path) : nullptr;
}

engine::Node* ModalLayer::nodeForChange(const std::string& path) {
    engine::Node* node = tryGetNodeFromName(path);
    if (!node) reportMissing(path, "node");
    return node;
}

void ModalLayer::reportMissing(const std::string& path, const char* what) {
    // Only the path is the key, not the kind of fault: a path once logged as a missing node is not
    // logged again as a wrong button. The set is kept across openings.
    if (!reportedPaths_.insert(path).second) return;
    ENGINE_LOG_ERROR("modal window \"%s\" (%s): no %s at path \"%s\"; the change is skipped", windowId_.c_str(),
                     layoutPath_.c_str(), what, path.c_str());
}

engine::Node* ModalLayer::getAnimatedNode() const {
    if (!root_) return nullptr;
    // No name means the whole window, not whichever child has no name.
    if (animatedNodeName_.empty()) return root_.get();
    // Looks by child name, not by node path, and falls back to the root without a report.
    if (engine::Node* child = root_->getChildByName(animatedNodeName_)) return child;
    return root_.get();
}

// ---- immediate or pending changes

void ModalLayer::addChildToNode(const std::string& path, const std::shared_ptr<engine::Node>& child) {
    if (!child) return;
    // The change shares ownership of the child, which keeps it alive until the window opens.
    changeNode(ChangeKind::AddChild, path, [child](engine::Node& node, const std::string&) { node.addChild(child); });
}

void ModalLayer::replaceAllChildWithNewNode(const std::string& path, const std::shared_ptr<engine::Node>& child) {
    if (!child) return;
    changeNode(ChangeKind::ReplaceChildren, path, [child](engine::Node& node, const std::string&) {
        node.removeAllChildren(true);
        node.addChild(child);
    });
}

void ModalLayer::loadTexturesToBtn(const std::string& path, const std::string& normal, const std::string& pressed) {
    setDeferredItemTextureToBtn(path, ItemBtnTextures{normal, pressed});
}

void ModalLayer::setDeferredItemTextureToBtn(const std::string& path, const ItemBtnTextures& textures) {
    // Capturing this is fine for a waiting change, because it is stored in this window's own map
    // and goes with it.
    changeNode(ChangeKind::ButtonTextures, path, [this, textures](engine::Node& node, const std::string& at) {
        if (!HelperBaseModalLayer::setButtonTextures(&node, textures.normal, textures.pressed))
            reportMissing(at, "button");
    });
}

void ModalLayer::loadTextureToSprite(const std::string& path, const std::string& texture) {
    changeNode(ChangeKind::SpriteTexture, path, [this, texture](engine::Node& node, const std::string& at) {
        if (!HelperBaseModalLayer::setSpriteTexture(&node, texture)) reportMissing(at, "sprite");
    });
}

void ModalLayer::loadLocalZOrder(const std::string& path, int z) {
    changeNode(ChangeKind::ZOrder, path, [z](engine::Node& node, const std::string&) { node.setLocalZOrder(z); });
}

void ModalLayer::setDefferedIsVisible(const std::string& path, bool visible) {
    changeNode(ChangeKind::Visible, path,
               [visible](engine::Node& node, const std::string&) { node.setVisible(visible); });
}

// ---- standing content

void ModalLayer::setTxtOnText(const std::string& path, const std::string& key) {
    if (open_ && root_) {
        if (engine::Node* node = nodeForChange(path)) {
            if (!HelperBaseModalLayer::setText(node, HelperBaseModalLayer::localise(key))) reportMissing(path, "text");
        }
    }
    // The key is kept, not the translated text, so each opening translates it anew.
    textHandlers_[path] = key;
}

void ModalLayer::setTxtInScrollToText(const std::string& listView, const std::string& key) {
    if (open_ && root_) {
        // Shown now, not kept: the next opening shows the layout's own text.
        if (!HelperBaseModalLayer::handleListView(root_.get(), listView, kScrollTextName, key))
            reportMissing(listView, "list view");
        return;
    }
    scrollHandlers_[listView] = key;
}

// Only stored, even while the window is open: the picture changes at the next opening.
// loadTextureToSprite changes it at once.
void ModalLayer::setSpriteNodeNameToTexturePath(const std::string& path, const std::string& texture) {
    spriteHandlers_[path] = texture;
}

// Like the standing pictures, a new command reaches the button at the next opening.
void ModalLayer::setCallBackOnBtn(const std::string& path, const ItemForBtn& item) { btnHandlers_[path] = item; }

// Changes nothing on screen. Scroll texts and waiting changes are kept.
void ModalLayer::clearTxtAndBtn() {
    btnHandlers_.clear();
    textHandlers_.clear();
    spriteHandlers_.clear();
}

void ModalLayer::tryPlayAnimation(const std::shared_ptr<IPlayerAnimationInModal>& player) {
    // An animation is not saved up: asked for while the window is closed, it is dropped.
    if (!open_ || !player) return;
    if (engine::Node* node = nodeForChange(player->getNodeName())) player->playAnimation(node);
}
