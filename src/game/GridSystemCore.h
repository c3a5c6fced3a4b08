#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/CGridInterface.h"

namespace engine {
class Node;
}

// A grid of rows and columns laid over a layer node: the cells' sizes and
// positions follow from the layer's content size (or the part of it set as
// the grid's area: what the screen shows of it) and a few integer settings.
// Cells are listed row by row, left to right; row 1 is the lowest. A cell's
// position is where its content's anchor goes.
class GridSystemCore {
public:
    virtual ~GridSystemCore() = default;
    virtual void build(bool centre, bool fitMargins) { calculateGrids(centre, fitMargins); }
    virtual void init() {}
    virtual void calculateGrids(bool centre, bool fitMargins);

    void buildCountRow(int rows) { rows_ = rows; }
    void buildCountColumn(int columns) { columns_ = columns; }
    void buildLayer(engine::Node* layer) { layer_ = layer; }
    // The part of the layer the cells share, in the layer's space; the
    // zero rectangle (the default) is the whole layer.
    void buildArea(const engine::Rect& area) { area_ = area; }
    // Lays the cells over a new area keeping what each shows (its content,
    // its button), and fits every content into its cell again.
    void relayOut(const engine::Rect& area);
    void setScale(float scale) { scale_ = scale; }
    void setOffsetX(int v) { offsetX_ = v; }
    void setOffsetY(int v) { offsetY_ = v; }
    void setPaddingX(int v) { paddingX_ = v; }
    void setPaddingY(int v) { paddingY_ = v; }
    void setMarginX(int v) { marginX_ = v; }
    void setMarginY(int v) { marginY_ = v; }

    // Shows every cell's content in its cell.
    void display();
    size_t getGridSize() const { return cells_.size(); }
    const CGridInterface& getCell(size_t index) const { return cells_[index]; }

    // By cell index; an index not below the number of cells does nothing.
    void setContentByIndex(size_t index, std::shared_ptr<engine::Node> content);
    std::shared_ptr<engine::Node> getContentByIndex(size_t index) const;
    void hideByIndex(size_t index);
    void showByIndex(size_t index);
    void setCallbackByIndex(size_t index, std::shared_ptr<ICLickable> callback);
    void reset();
    void setZOrder(int z);
    void listenTouches() {}

protected:
    void displayByIndex(size_t index);
    // The cells' sizes and positions, row by row, for the current settings.
    std::vector<CGridInterface> geometry(bool centre, bool fitMargins) const;

    std::vector<CGridInterface> cells_;
    int offsetY_ = 0;
    float scale_ = 1.f;
    int offsetX_ = -10;
    int marginX_ = 0;
    int marginY_ = 60;
    int paddingX_ = 80;
    int paddingY_ = 20;
    engine::Node* layer_ = nullptr;
    engine::Rect area_;
    bool centre_ = true;
    bool fitMargins_ = false;
    int rows_ = 0;
    int columns_ = 0;
};
