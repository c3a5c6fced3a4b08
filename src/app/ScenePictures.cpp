/*
 * Gathers the names of pictures to decode ahead into one flat list per scene: layouts first, then
 * fixed pictures, then those that depend on data. The menu list reads the diary and the player's
 * progress at the moment of the call, so it describes that state only. Nothing here removes
 * duplicates, and a missing diary service or window just leaves its names out.
 */
#include "app/ScenePictures.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "content/LocationDto.h"
#include "content/MenuItemDto.h"
#include "content/Translator.h"
#include "engine/layout/LayoutLoader.h"
#include "game/CGridInterface.h"
#include "game/ComponentPointer.h"
#include "game/ComponentTools.h"
#include "menu/HelperMenuPanel.h"
#include "services/IServiceLocations.h"
#include "services/IServiceSuget.h"
#include "services/SugetItem.h"
#include "windows/CacheModalWindows.h"
#include "windows/ModalLayer.h"
#include "windows/TileList.h"

namespace {

void addLayout(std::vector<std::string>& out, const std::string& layout) {
    for (auto& picture : engine::LayoutLoader::picturesOf(layout)) out.push_back(std::move(picture));
}

// Queues all four states without asking how many of the tool the player has.
void addTool(std::vector<std::string>& out, const ToolButton::Pictures& p) {
    out.insert(out.end(), {p.normal, p.pressed, p.noneNormal, p.nonePressed});
}

}  // namespace

std::vector<std::string> ScenePictures::menu() {
    std::vector<std::string> out;
    addLayout(out, contract::layout::kMenu);
    // What every panel draws (the mode badge shows either sign).
    out.insert(out.end(), {HelperMenuPanel::kBackground, HelperMenuPanel::kButton, HelperMenuPanel::kButtonClose,
                           HelperMenuPanel::kStar, HelperMenuPanel::kStarClose, HelperMenuPanel::kPlate,
                           HelperMenuPanel::kEnergyIcon, HelperMenuPanel::kCoinIcon, HelperMenuPanel::kModeBadge,
                           HelperMenuPanel::kModeWords, HelperMenuPanel::kModeSilhouettes});
    // The header's windows are wired at the build and measure their area.
    out.emplace_back(TileList::kAreaPicture);
    // The diary entries the build announces queue their story windows and
    // the diary; the first of them opens during the build.
    if (auto diary = ServiceLocator::Instance()->getServiceSuget()) {
        const auto entries = diary->getItemsToAnnounce();
        for (const auto& entry : entries)
            for (const SugetItemData& story : entry->getItems()) {
                // A window that is not found skips only its layout; the story's own picture is
                // still added below.
                if (auto window = CacheModalWindows::getInstance()->getWindow(story.getModal()))
                    addLayout(out, window->getPathToLayer());
                // The stored source goes through the translator, so the name added is its current
                // answer for that key.
                if (!story.getSrc().empty()) out.push_back(Translator::getInstance()->t(story.getSrc()));
            }
        // Added once after the loop, however many entries there are, and not at all without one.
        if (!entries.empty())
            if (auto window = CacheModalWindows::getInstance()->getWindow(facts::window::kDiary))
                addLayout(out, window->getPathToLayer());
    }
    // Each room as its panel will show it: open, ready to unblock or locked.
    auto locations = ServiceLocator::Instance()->getServiceLocations();
    // A non-location item gives one name, an open location one and a closed location two, so one
    // of each gives four names.
    for (const auto& item : DataGame::Instance()->getMenuItems()) {
        if (item->getTypeMenuItem() != TypeMenuItem::LOCATION) {
            out.push_back(item->getSrcRoomOpen());
            continue;
        }
        if (locations && locations->getReasonIsOpen(item->getId()).isOpen) {
            out.push_back(item->getSrcRoomOpen());
            continue;
        }
        // Without the locations service every location ends up here and takes the locked sign.
        out.push_back(item->getSrcRoomClose());
        out.emplace_back(locations && locations->canOpenLocation(item->getId()) ? HelperMenuPanel::kInfoUnblockable
                                                                                 : HelperMenuPanel::kInfoLocked);
    }
    return out;
}

std::vector<std::string> ScenePictures::game(const std::string& locationId, TYPE_SPRITE_REPRESENTATION mode) {
    std::vector<std::string> out;
    addLayout(out, contract::layout::kGameFrame);
    addLayout(out, contract::layout::kGameInterface);
    // The tool buttons show the "none left" pictures when the player has none.
    addTool(out, ComponentPointer::kPictures);
    addTool(out, ComponentTools::kPictures);
    out.emplace_back(CGridInterface::kCellButtonPicture);
    auto location = DataGame::Instance()->getLocationDataById(locationId);
    // An unknown id still returns both layouts' pictures, the eight tool names and the cell
    // button.
    if (!location) return out;
    addLayout(out, location->getPathCsb());
    // Adds one name per object, so two objects with the same sprite list it twice; other modes add
    // none.
    if (mode == TYPE_SPRITE_REPRESENTATION::SPRITE)
        for (const auto& object : location->getObjects()) out.push_back(object.getEqualSprite());
    return out;
}
