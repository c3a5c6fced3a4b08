#pragma once

#include <memory>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

class ICLickable;

// One cell of a grid: its rectangle, the node shown in it, and how that node
// is fitted into the rectangle. A plain value, copied into the grid's list;
// the nodes belong to the scene.
class CGridInterface {
public:
    static constexpr int kDefaultZOrder = 10000;
    // The invisible button over each cell.
    static constexpr const char* kCellButtonPicture = "Button_Normal.png";

    void initDimension(float width, float height) {
        width_ = width;
        height_ = height;
    }
    void initPosition(float x, float y) {
        x_ = x;
        y_ = y;
    }
    // The rectangle from the position and the size.
    void init() { rect_ = engine::Rect(x_, y_, width_, height_); }
    // Fits the content into the cell (never enlarging it, a text shrunk as
    // the menu's titles are), places it and puts the cell's transparent
    // button under it.
    void display();
    void initOnClick();
    void setCallbackOnClick(std::shared_ptr<ICLickable> callback) { *callback_ = std::move(callback); }
    float getX() const { return x_; }
    float getY() const { return y_; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    const engine::Rect& getRect() const { return rect_; }
    const std::shared_ptr<engine::Node>& getContent() const { return content_; }
    // The content's scale when it comes to the cell is its own: fitting
    // never enlarges it beyond that, however often the cell is laid out.
    void setContent(std::shared_ptr<engine::Node> content);
    void setZOrder(int z) { zOrder_ = z; }
    void setScaleFactor(float f) { scaleFactor_ = f; }
    // Hides the content when there is one, the cell's x is not 0 and it is shown.
    void reset();
    // Shows the content when there is one, the cell's x is not 0 and it is hidden.
    void show();
    const std::shared_ptr<engine::ui::Button>& getClickButton() const { return button_; }

private:
    std::shared_ptr<engine::Node> content_;
    engine::Rect rect_;
    std::shared_ptr<engine::ui::Button> button_;
    // Shared by the copies of the cell and by its button's touch callback,
    // so the button never refers to a copy that has gone.
    std::shared_ptr<std::shared_ptr<ICLickable>> callback_ = std::make_shared<std::shared_ptr<ICLickable>>();
    float scaleFactor_ = 1.f;
    float contentScaleX_ = 1.f, contentScaleY_ = 1.f;
    float x_ = 0.f, y_ = 0.f;
    float width_ = 0.f, height_ = 0.f;
    int zOrder_ = kDefaultZOrder;
};
