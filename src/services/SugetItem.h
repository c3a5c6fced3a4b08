/*
 * Holds one entry's story windows and diary texts, moved in by the constructor with no setter
 * afterwards. Applying an entry reads only the list of windows; the id, texts and sprite are there
 * for callers to fetch. The getters hand out references into the object, so a caller must not keep
 * them longer than the entry lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/SugetItemData.h"

// One diary entry with its story windows.
class SugetItem {
public:
    SugetItem(std::vector<SugetItemData> items, std::string id, std::string textDiary, std::string spriteDiary,
              std::string headerDiary)
        : items_(std::move(items)),
          id_(std::move(id)),
          textDiary_(std::move(textDiary)),
          spriteDiary_(std::move(spriteDiary)),
          headerDiary_(std::move(headerDiary)) {}

    // Queues every story window in order, then the diary at its last page.
    void applySuget(const std::shared_ptr<IServiceModalWindow>& modals) const;

    const std::vector<SugetItemData>& getItems() const { return items_; }
    const std::string& getId() const { return id_; }
    const std::string& getTextDiary() const { return textDiary_; }
    const std::string& getSpriteDiary() const { return spriteDiary_; }
    const std::string& getTextHeader() const { return headerDiary_; }

private:
    std::vector<SugetItemData> items_;
    std::string id_;
    std::string textDiary_;
    std::string spriteDiary_;
    std::string headerDiary_;
};
