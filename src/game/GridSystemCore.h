#pragma once

#include <memory>
#include <vector>

#include "game/CGridInterface.h"

namespace engine {
class Node;
}

// A grid of rows and columns laid over a layer node: the cells' sizes and
// positions follow from the layer's content size and a few integer settings.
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

    std::vector<CGridInterface> cells_;
    int offsetY_ = 0;
    float scale_ = 1.f;
    int offsetX_ = -10;
    int marginX_ = 0;
    int marginY_ = 60;
    int paddingX_ = 80;
    int paddingY_ = 20;
    engine::Node* layer_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};
