#pragma once

#include <string>

#include "engine/core/Geometry.h"

// Anything the game controller can show or hide: the game view as a whole
// and the view of each object.
class IView {
public:
    virtual ~IView() = default;
    virtual void enter() = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void hide() {}
    virtual void show() {}
    virtual void hideObject(const std::string& name) = 0;
    virtual void highlightNode(const std::string& name) = 0;
    virtual bool isVisibleNode(const std::string& name) = 0;
    virtual void showObject(const std::string& name) = 0;
    virtual std::string getName() = 0;
    virtual void setPositionObject(const std::string& name) = 0;
    // Whether a tap on this view can count as a find now.
    virtual bool isActive() { return true; }
    virtual void highlightThisNode() {}
    virtual engine::Vec2 getPosition() { return engine::Vec2::ZERO; }
};
