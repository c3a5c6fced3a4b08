#pragma once

#include <deque>
#include <memory>

#include "game/GridSystemCore.h"
#include "game/IDescriberGrid.h"

class IItemGrid;

// The panel of objects to find: a fixed set of cells, and the entries that
// wait for one in a queue (taken from the front, filled at the back). The
// first entries fill the cells; each cell that an entry leaves goes to the
// next one waiting.
class CGridSystem : public IDescriberGrid, public GridSystemCore {
public:
    ~CGridSystem() override = default;
    void notifyThatGreedBecameFree(int index) override;
    // Puts the first queued entries into the cells, in cell order, and shows them.
    void init() override;
    void addInterfaceSpriteToQueue(std::shared_ptr<IItemGrid> item) { queue_.push_back(std::move(item)); }
    size_t getCountInQueue() const { return queue_.size(); }

private:
    std::deque<std::shared_ptr<IItemGrid>> queue_;
};
