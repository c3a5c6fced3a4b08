#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ListenerList.h"
#include "windows/HelperWindowFit.h"
#include "windows/IModal.h"
#include "windows/ItemBtnTextures.h"
#include "core/ItemForBtn.h"

namespace engine {
class Node;
class EventListenerTouchOneByOne;
class EventListenerMouse;
}  // namespace engine

class IListenerModal;
class IModalController;
class IPlayerAnimationInModal;

// One modal window. The window object lives for the whole process; its layout
// is loaded afresh at every opening and thrown away at every closing.
//
// Standing content (texts, scroll texts, pictures, buttons) is re-applied at
// every opening. Changes made while the window is closed (textures,
// children, z-order, visibility) wait as pending changes and are applied
// once, at the next opening. While it is open, those setters act on the live
// layout at once.
class ModalLayer : public IModal, public std::enable_shared_from_this<ModalLayer> {
public:
    ModalLayer();
    ~ModalLayer() override;

    void open() override;
    void close() override;
    void addListener(const std::shared_ptr<IListenerModal>& listener) override;
    void populate(engine::Node* root) override;

    // Closes at once, without any animation: used when the scene the window
    // lives in is going away.
    virtual void closeImmediately() { close(); }

    void createLayer(engine::Node* parent);
    void setPathToLayer(const std::string& path) { layoutPath_ = path; }
    const std::string& getPathToLayer() const { return layoutPath_; }
    // The id the window is known by; named in the log lines about it.
    void setWindowId(const std::string& id) { windowId_ = id; }
    const std::string& getWindowId() const { return windowId_; }
    void setAnimatedNode(const std::string& name) { animatedNodeName_ = name; }
    void setSwallowTouch(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouch() const { return swallowTouches_; }
    void loadAudioEffectOnOpen(const std::string& path) { soundOnOpen_ = path; }
    void loadAudioEffectOnClose(const std::string& path) { soundOnClose_ = path; }
    void setController(const std::shared_ptr<IModalController>& controller);
    void setStrategyRunBefore(const std::shared_ptr<IStrategyBtn>& command);

    bool isOpen() const { return open_; }
    // Fits the open window to the screen again (after a resize), starting
    // from where its layout placed it; nothing while closed.
    void fitToScreen();
    engine::Node* getNode() const { return root_.get(); }
    // The root's child named as the animated node, or the root itself.
    engine::Node* getAnimatedNode() const;

    void sendRequestToController(const std::string& request);
    // Resolves a node path from the root, one child name per "." step; the
    // empty path is the root. Null while closed or when a step is missing.
    engine::Node* tryGetNodeFromName(const std::string& path) const;

    // Immediate while open, pending while closed.
    void addChildToNode(const std::string& path, const std::shared_ptr<engine::Node>& child);
    void replaceAllChildWithNewNode(const std::string& path, const std::shared_ptr<engine::Node>& child);
    void loadTexturesToBtn(const std::string& path, const std::string& normal, const std::string& pressed);
    void setDeferredItemTextureToBtn(const std::string& path, const ItemBtnTextures& textures);
    void loadTextureToSprite(const std::string& path, const std::string& texture);
    void loadLocalZOrder(const std::string& path, int z);
    void setDefferedIsVisible(const std::string& path, bool visible);

    // Standing content.
    void setTxtOnText(const std::string& path, const std::string& key);
    void setTxtInScrollToText(const std::string& listView, const std::string& key);
    void setSpriteNodeNameToTexturePath(const std::string& path, const std::string& texture);
    void setCallBackOnBtn(const std::string& path, const ItemForBtn& item);
    void clearTxtAndBtn();

    void tryPlayAnimation(const std::shared_ptr<IPlayerAnimationInModal>& player);

protected:
    // The closing every kind of window ends with: the layout goes, and when
    // the window was open, the close sound, the controller, the listeners and
    // the next queued request follow.
    void closeLayer();
    // Resolves a path for a change; a path that does not resolve is reported
    // once per window and path, and the change is skipped.
    engine::Node* nodeForChange(const std::string& path);

private:
    // The kinds of change that wait for the next opening while the window is
    // closed, in the order they are applied then. A later change of a kind
    // at a path replaces the earlier one.
    enum class ChangeKind { ButtonTextures, SpriteTexture, AddChild, ReplaceChildren, ZOrder, Visible };
    using ApplyChange = std::function<void(engine::Node& node, const std::string& path)>;
    // The one path every such change takes: applied to the node at `path`
    // now while open, else kept for the next opening.
    void changeNode(ChangeKind kind, const std::string& path, ApplyChange apply);

    void setCbOnBtnImpl(engine::Node* root, const std::string& path, const ItemForBtn& item);
    void applyStandingContent(engine::Node* root);
    void reportMissing(const std::string& path, const char* what);
    void removeInputListeners();

    bool swallowTouches_ = true;
    std::shared_ptr<engine::Node> root_;
    // Where the layout placed the open window, before fitting it.
    HelperWindowFit::Placement laidOut_;
    std::weak_ptr<engine::Node> parent_;
    bool open_ = false;
    std::string layoutPath_;
    std::map<std::string, ItemForBtn> btnHandlers_;
    std::map<std::string, std::string> textHandlers_;
    std::map<std::string, std::string> spriteHandlers_;
    std::map<std::string, std::string> scrollHandlers_;
    engine::ListenerList<IListenerModal> listeners_;
    std::string animatedNodeName_;
    std::map<std::pair<ChangeKind, std::string>, ApplyChange> pending_;
    std::shared_ptr<IStrategyBtn> commandBeforeOpen_;
    std::shared_ptr<IModalController> controller_;
    std::string soundOnOpen_;
    std::string soundOnClose_;

    std::string windowId_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
    std::shared_ptr<engine::EventListenerMouse> wheelListener_;
    std::set<std::string> reportedPaths_;
};
