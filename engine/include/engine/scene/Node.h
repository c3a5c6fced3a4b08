#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Action;
class Scene;
class RenderQueue;
class EventListener;

// A node of the scene graph. Parents own their children (shared_ptr); a child
// knows its parent through a plain pointer that the parent clears when it
// lets the child go. Game code keeps plain or weak references to nodes.
//
// Children are kept ordered by local z-order, then by order of arrival; that
// order is the draw order (later = on top) and, reversed, the touch order.
class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;

    static Ptr create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // A short label of the node's kind for logs and tools ("Node", "Sprite"...).
    virtual const char* kindName() const { return "Node"; }

    // --- hierarchy
    Node* getParent() const { return parent_; }
    const std::vector<Ptr>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    void addChild(Ptr child);
    void addChild(Ptr child, int localZOrder);
    void addChild(Ptr child, int localZOrder, const std::string& name);
    // Direct child with that name (first in child order), or nullptr.
    // Containers that keep their content in an inner node (scroll views)
    // answer for that inner node.
    virtual Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Child reached by names joined with '.', e.g. "panel.btn_ok"; nullptr
    // when any step is missing. The empty path is the child with an empty
    // name; find() reads it as this node instead.
    Node* getChildByPath(const std::string& path) const;

    // --- lookups by path (child names joined with '.'; "" is this node)
    // Quiet: a missing node is an answer, nothing is logged. For callers to
    // whom the node is optional, and for checkers that report on their own.
    Node* find(std::string_view path) const;
    template <typename T>
    T* tryFindAs(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // For code that relies on the node: a missing node, or one of another
    // kind, logs one error naming the layout, the path, the expected kind and
    // what was found (once per layout, path and kind) and gives nullptr.
    //     auto* buy = window->findAs<ui::Button>("panel.btn_buy");
    template <typename T>
    T* findAs(std::string_view path) const {
        Node* node = find(path);
        if (T* typed = dynamic_cast<T*>(node)) return typed;
        reportLookupMiss(path, typeid(T), node);
        return nullptr;
    }
    // The layout file the node was loaded from: its own mark or its nearest
    // marked ancestor's; empty for nodes built in code. The layout loader
    // marks the roots it builds.
    const std::string& getLayoutName() const;
    void setLayoutName(const std::string& name) { layoutName_ = name; }
    // Clean-up stops the child's actions and scheduled callbacks (its whole
    // subtree); without it they are kept for a later re-add.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    bool isAncestorOf(const Node* other) const;
    Ptr ptr() { return shared_from_this(); }

    // --- geometry (parent space, design units, y up)
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& a);
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    const Size& getContentSize() const { return size_; }
    virtual void setContentSize(const Size& s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Uniform scale; reads scale x.
    float getScale() const { return scaleX_; }
    void setScale(float s);
    // The two-value setter is virtual so that a node with its own scaling
    // rule (a pan-and-zoom layer clamping to its limits) can take its place.
    // The engine itself never calls it: the one-value form, setScaleX/Y and
    // the scale actions set the factors directly.
    virtual void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees);

    // Rectangle of the content in the parent's space, and in the scene's.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- appearance
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Visible itself and through every ancestor.
    bool isVisibleInHierarchy() const;
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setOpacity(uint8_t opacity);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setColor(const Color3B& color);
    // Cascading passes this node's opacity/colour on to its children.
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on);
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);

    // --- life cycle
    bool isRunning() const { return running_; }
    // Called when the subtree joins / leaves the running scene. Overrides must
    // call the base.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its subtree.
    virtual void cleanup();
    Scene* getScene() const;

    // --- actions
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // --- scheduling on the director's scheduler, keyed per node
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- drawing: emit this node's own commands (children are visited by the
    // renderer's traversal). `world` is this node's node-to-world transform.
    virtual void draw(RenderQueue& queue, const AffineTransform& world) {}
    // Nodes that clip their children (scroll views) return true and give the
    // clip rectangle in their own space.
    virtual bool clipsChildren() const { return false; }
    virtual Rect clippingRect() const { return Rect{Vec2::ZERO, size_}; }

    // Increments whenever a node is added, removed or reordered anywhere;
    // the event dispatcher rebuilds its priority order when it changes.
    static uint64_t graphRevision();

protected:
    // Every addChild overload ends here; containers with an inner node
    // (scroll views) override it to place content inside that node.
    virtual void doAddChild(Ptr child, int localZOrder);
    // Lets a child go without telling it that it left the running scene: for
    // hand-overs where the child stays on screen under a new parent (the end
    // of a scene transition).
    Ptr releaseChildKeepingRunning(Node* child);
    // Whether this node's own opacity reaches its children when cascading.
    // A colour layer answers false: its alpha is its fill's, while a fade
    // coming from its ancestors still passes through it.
    virtual bool passesOwnOpacityToChildren() const { return true; }
    void markTransformDirty();
    void applyScale(float sx, float sy);
    virtual void onContentSizeChanged() {}

private:
    void reportLookupMiss(std::string_view path, const std::type_info& expected, const Node* found) const;
    uint8_t opacityForChildren() const;
    void insertChild(Ptr child, int z);
    void detachChild(size_t index, bool cleanup);
    void sortChildren();

    std::string name_;
    std::string layoutName_;
    int tag_ = -1;
    Node* parent_ = nullptr;
    std::vector<Ptr> children_;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0.f, 0.f};
    Size size_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    int localZ_ = 0;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    uint8_t inheritedOpacity_ = 255;  // what the parent passed down
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool running_ = false;
};

}  // namespace engine
