/*
 * Moves waiting entries from the queue into the grid's cells: init fills the cells at the start,
 * and notifyThatGreedBecameFree gives a freed cell to the next entry.
 */
#include "game/CGridSystem.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "game/GameFeedback.h"
#include "game/IItemGrid.h"

void CGridSystem::init() {
    // Stops at whichever runs out first: 8 cells and 5 entries fill cells 0 to 4, while 12 entries
    // leave 4 waiting.
    for (size_t i = 0; i < getGridSize() && !queue_.empty(); ++i) {
        auto item = queue_.front();
        item->setActive(true);
        item->setNumInGrid(static_cast<int>(i));
        item->setVisible();
        setContentByIndex(i, item->getContent());
        queue_.pop_front();
    }
    display();
}

void CGridSystem::notifyThatGreedBecameFree(int index) {
    // With nothing waiting, the cell keeps its old content, so the found entry can finish fading
    // there.
    if (index < 0 || static_cast<size_t>(index) >= getGridSize() || queue_.empty()) return;
    auto item = queue_.front();
    item->setActive(true);
    item->setVisible();
    const auto cell = static_cast<size_t>(index);
    setContentByIndex(cell, item->getContent());
    item->setNumInGrid(index);
    displayByIndex(cell);
    // Listed (and findable) at once, shown once the found one is marked off.
    if (auto content = item->getContent()) {
        content->setOpacity(0);
        content->runAction(engine::Sequence::create({engine::DelayTime::create(GameFeedback::kRefillDelay),
                                                     engine::FadeIn::create(GameFeedback::kRefillFadeSeconds)}));
    }
    queue_.pop_front();
}
