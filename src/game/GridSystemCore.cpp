/*
 * Turns row and column counts, a scale and integer offsets into cells laid over a layer, then
 * passes index-based calls on to those cells. The settings have to be in place before
 * calculateGrids, which builds the cell list from them and keeps its two flags; relayOut reuses
 * those flags to fit the same cells to another area. Both take their numbers from geometry, which
 * changes nothing in the grid itself.
 */
#include "game/GridSystemCore.h"

#include "engine/scene/Node.h"

// Replaces the whole list, so content and callbacks given to the earlier cells are dropped with
// them.
void GridSystemCore::calculateGrids(bool centre, bool fitMargins) {
    centre_ = centre;
    fitMargins_ = fitMargins;
    cells_ = geometry(centre, fitMargins);
}

std::vector<CGridInterface> GridSystemCore::geometry(bool centre, bool fitMargins) const {
    std::vector<CGridInterface> cells;
    if (!layer_ || rows_ <= 0 || columns_ <= 0) return cells;
    // An area with either side at zero or below counts as unset and falls back to the whole layer.
    const bool whole = area_.size.width <= 0.f || area_.size.height <= 0.f;
    const engine::Size size = whole ? layer_->getContentSize() : area_.size;
    const engine::Vec2 origin = whole ? engine::Vec2::ZERO : area_.origin;
    float cellHeight = scale_ * size.height / static_cast<float>(rows_);
    float cellWidth = scale_ * size.width / static_cast<float>(columns_);
    if (rows_ == 1 || fitMargins) {
        cellHeight -= static_cast<float>(marginY_);
        cellWidth -= static_cast<float>(marginX_);
        if (cellWidth <= 0.f) cellWidth = 0.f;
    }
    // Cut to whole units, so the columns stay evenly spaced. With the default settings, one row
    // and four columns on 1000 by 200, a cell is 250 by 140, the step is 250, the centred x runs
    // 195, 445 and on, and y is 70.
    const int step = static_cast<int>(cellWidth);
    const int startX = centre ? step / 2 : 0;
    for (int r = 1; r <= rows_; ++r) {
        int x = startX;
        for (int c = 1; c <= columns_; ++c) {
            CGridInterface cell;
            cell.initDimension(cellWidth, cellHeight);
            const int px = paddingX_ + x + offsetX_;
            const int py = offsetY_ + static_cast<int>(cellHeight * 0.5f * static_cast<float>(r)) + paddingY_ * (r - 1);
            cell.initPosition(origin.x + static_cast<float>(px), origin.y + static_cast<float>(py));
            cell.init();
            cells.push_back(std::move(cell));
            x += step;
        }
    }
    return cells;
}

void GridSystemCore::relayOut(const engine::Rect& area) {
    area_ = area;
    const std::vector<CGridInterface> cells = geometry(centre_, fitMargins_);
    // Cells are matched by index, so a different count leaves them as they are, though the new
    // area is kept.
    if (cells.size() != cells_.size()) return;
    for (size_t i = 0; i < cells.size(); ++i) {
        cells_[i].initDimension(cells[i].getWidth(), cells[i].getHeight());
        cells_[i].initPosition(cells[i].getX(), cells[i].getY());
        cells_[i].init();
    }
    display();
}

void GridSystemCore::display() {
    for (size_t i = 0; i < cells_.size(); ++i) displayByIndex(i);
}

void GridSystemCore::displayByIndex(size_t index) {
    if (index < cells_.size()) cells_[index].display();
}

void GridSystemCore::setContentByIndex(size_t index, std::shared_ptr<engine::Node> content) {
    if (index < cells_.size()) cells_[index].setContent(std::move(content));
}

std::shared_ptr<engine::Node> GridSystemCore::getContentByIndex(size_t index) const {
    return index < cells_.size() ? cells_[index].getContent() : nullptr;
}

void GridSystemCore::hideByIndex(size_t index) {
    if (index < cells_.size()) cells_[index].reset();
}

void GridSystemCore::showByIndex(size_t index) {
    if (index < cells_.size()) cells_[index].show();
}

void GridSystemCore::setCallbackByIndex(size_t index, std::shared_ptr<ICLickable> callback) {
    if (index < cells_.size()) cells_[index].setCallbackOnClick(std::move(callback));
}

void GridSystemCore::reset() {
    for (auto& cell : cells_) cell.reset();
}

void GridSystemCore::setZOrder(int z) {
    for (auto& cell : cells_) cell.setZOrder(z);
}
