/*
 * Builds a JSON snapshot of the running game and finds single values in it by path. Each section
 * has a helper that asks its own services or scene, and build joins the results under fixed keys.
 * Where a user service or a running game is absent, the section is null, while other missing
 * services give zeros, false or an empty list. Lookup works on a finished dump alone, so several
 * checks against one dump see the same moment.
 */
#include "tools/StateDump.h"

#include <algorithm>
#include <charconv>

#include "services/ControllerApp.h"
#include "app/HelloWorld.h"
#include "core/ServiceLocator.h"
#include "audio/AudioServiceCache.h"
#include "audio/IAudioService.h"
#include "pack/DataGame.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"
#include "services/IServiceLocations.h"
#include "services/IServiceProgressLocation.h"
#include "services/IServiceSuget.h"
#include "services/IUserService.h"
#include "services/TypeCurrency.h"
#include "services/TypeTool.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/FirstGameGuide.h"
#include "game/GameAreaView.h"
#include "game/GameController.h"
#include "game/GamePause.h"
#include "content/Translator.h"
#include "services/PlayerSettings.h"
#include "game/SpriteView.h"
#include "tools/ScriptGameAids.h"
#include "windows/CacheModalWindows.h"
#include "windows/ModalLayer.h"

namespace {

JsonValue idList(const std::vector<std::string>& ids) {
    JsonValue list = JsonValue::array();
    for (const auto& id : ids) list.push(JsonValue::string(id));
    return list;
}

JsonValue game() {
    HelloWorld* scene = ScriptGameAids::runningGame();
    // A null section also ends lookups: a path such as "game.timeLeft" reaches a value that is
    // neither object nor array and gives nullptr.
    if (!scene || !scene->getView()) return JsonValue();
    GameAreaView& view = *scene->getView();
    // The rest needs the concrete controller's counters, so a view with another kind of controller
    // is reported as no game.
    auto* controller = dynamic_cast<GameController*>(view.getController().get());
    if (!controller) return JsonValue();
    JsonValue g = JsonValue::object();
    g.set("timeLeft", JsonValue::integer(controller->getTimeLeft()));
    g.set("found", JsonValue::integer(controller->getCountFound()));
    g.set("toFind", JsonValue::integer(controller->getCountToFind()));
    g.set("running", JsonValue::boolean(controller->isRunning()));
    // In the order of the panel's cells.
    std::vector<std::pair<int, std::string>> listed;
    // Views that are not sprites, and sprites no longer active, are left out, so the list holds
    // just what is still active.
    for (const auto& v : view.getObjectViews())
        if (auto* object = dynamic_cast<SpriteView*>(v.get()); object && object->isActive())
            listed.emplace_back(object->getInterfaceEqual()->getNumInGrid(), object->getName());
    // Pairs sort by cell first and by name within a cell: (2, lamp) and (0, key) come out as key,
    // lamp, whatever the order of the views.
    std::sort(listed.begin(), listed.end());
    JsonValue names = JsonValue::array();
    for (const auto& [cell, name] : listed) names.push(JsonValue::string(name));
    g.set("listed", std::move(names));
    g.set("mode", JsonValue::string(view.getMode() == TYPE_SPRITE_REPRESENTATION::TEXT ? "TEXT" : "SPRITE"));
    g.set("lost", JsonValue::boolean(controller->isLost()));
    g.set("guide", JsonValue::string(view.getGuide() ? FirstGameGuide::nameOf(view.getGuide()->getHint()) : ""));
    g.set("rules", JsonValue::string(HelperPlayMode::getName(controller->getRules().mode)));
    g.set("paused", JsonValue::boolean(scene->getPause() && scene->getPause()->isPaused()));
    return g;
}

JsonValue player() {
    JsonValue p = JsonValue::object();
    auto user = ServiceLocator::Instance()->getUserService();
    // Null instead of zeros, so that a missing service can't be mistaken for a player who owns
    // nothing.
    if (!user) return JsonValue();
    p.set("coins", JsonValue::integer(user->getCountCurrencyByType(TypeCurrency::MONET)));
    p.set("crystals", JsonValue::integer(user->getCountCurrencyByType(TypeCurrency::CRYSTALL)));
    p.set("energy", JsonValue::integer(user->getEnergy()));
    p.set("maxEnergy", JsonValue::integer(user->getMaxEnergy()));
    // The reference points at the object stored in p, so the counts land there directly; it is
    // filled before another key is added to p.
    JsonValue& tools = p.set("tools", JsonValue::object());
    tools.set("POINTER", JsonValue::integer(user->getCountTooolByType(TypeTool::POINTER)));
    tools.set("TIMER", JsonValue::integer(user->getCountTooolByType(TypeTool::TIMER)));
    tools.set("ENERGETIC", JsonValue::integer(user->getCountTooolByType(TypeTool::ENERGETIC)));
    p.set("stars", JsonValue::integer(user->getCommonStar()));
    return p;
}

JsonValue locations() {
    JsonValue list = JsonValue::array();
    // Before the content has loaded there is nothing to list, and asking
    // for it here would load it.
    if (!ServiceLocator::Instance()->getUserService()) return list;
    // Either service may be absent: the locations are still listed, with zero stars and points, or
    // as not open.
    auto progress = ServiceLocator::Instance()->getServiceProgressLocation();
    auto access = ServiceLocator::Instance()->getServiceLocations();
    for (const auto& location : DataGame::Instance()->getLocations()) {
        const std::string& id = location->getId();
        JsonValue entry = JsonValue::object();
        entry.set("id", JsonValue::string(id));
        entry.set("stars", JsonValue::integer(progress ? progress->getCountStar(id) : 0));
        entry.set("points", JsonValue::integer(progress ? progress->getCountPointByLocation(id) : 0));
        entry.set("open", JsonValue::boolean(access && access->isOpenLocation(id)));
        list.push(std::move(entry));
    }
    return list;
}

// Whether `a` is drawn after `b`: compared where their branches part, by z
// and then by order among the siblings.
bool drawnAbove(const engine::Node& a, const engine::Node& b) {
    // Both paths run from the root down, so that they can be compared step by step from the shared
    // end.
    std::vector<const engine::Node*> pathA, pathB;
    for (const engine::Node* n = &a; n; n = n->getParent()) pathA.insert(pathA.begin(), n);
    for (const engine::Node* n = &b; n; n = n->getParent()) pathB.insert(pathB.begin(), n);
    size_t i = 0;
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i]) ++i;
    // Index i is the first place where the paths differ. For root/A/x and root/B/y it is 1, so A
    // and B are compared and the z of x and y plays no part. Zero means the nodes have no common
    // root.
    if (i == 0 || i >= pathA.size() || i >= pathB.size()) return false;  // unrelated, or one holds the other
    const engine::Node* x = pathA[i];
    const engine::Node* y = pathB[i];
    if (x->getLocalZOrder() != y->getLocalZOrder()) return x->getLocalZOrder() > y->getLocalZOrder();
    // With equal z the later sibling is drawn on top, so whichever of the two turns up first in
    // the parent's children is the lower one. The step back to i - 1 is valid because i is at
    // least 1 here.
    for (const auto& child : pathA[i - 1]->getChildren()) {
        if (child.get() == x) return false;
        if (child.get() == y) return true;
    }
    return false;
}

JsonValue windows() {
    auto* cache = CacheModalWindows::getInstance();
    // A window opened "any way" stands over the one already open: name the
    // one on top, the one the player sees and taps.
    std::string top;
    const engine::Node* topNode = nullptr;
    for (const std::string& id : cache->getOpenedIds()) {
        const auto window = cache->getWindow(id);
        const engine::Node* node = window ? window->getNode() : nullptr;
        // The first id is taken even without a node, so an open window is still named when nothing
        // can be compared. A later window replaces it if it has a node and the current choice has
        // none or is drawn below it.
        if (top.empty() || (node && (!topNode || drawnAbove(*node, *topNode)))) {
            top = id;
            topNode = node;
        }
    }
    JsonValue w = JsonValue::object();
    w.set("open", JsonValue::string(top));
    w.set("queue", idList(cache->getQueuedIds()));
    return w;
}

JsonValue audio() {
    JsonValue a = JsonValue::object();
    auto service = ServiceLocator::Instance()->getServiceAudio();
    // Without an audio service this reads false, while the music name still comes from the cache.
    a.set("enabled", JsonValue::boolean(service && service->isEnable()));
    a.set("music", JsonValue::string(AudioServiceCache::getInstance()->getLastBackground()));
    return a;
}

JsonValue settings() {
    const PlayerSettings& s = *PlayerSettings::session();
    JsonValue out = JsonValue::object();
    out.set("mode", JsonValue::string(HelperPlayMode::getName(s.getMode())));
    out.set("music", JsonValue::integer(s.getMusicVolume()));
    out.set("effects", JsonValue::integer(s.getEffectsVolume()));
    // The code comes from the translator, so it names the text table in use and not a stored
    // preference.
    out.set("language", JsonValue::string(Translator::getTableCode()));
    out.set("fullscreen", JsonValue::boolean(s.isFullscreen()));
    return out;
}

JsonValue diary() {
    JsonValue d = JsonValue::object();
    auto suget = ServiceLocator::Instance()->getServiceSuget();
    d.set("pages", JsonValue::integer(suget ? static_cast<int64_t>(suget->getAllOpenSugetItemsInAscOrder().size()) : 0));
    return d;
}

}  // namespace

JsonValue StateDump::build() {
    auto* app = ControllerApp::getInstance();
    JsonValue dump = JsonValue::object();
    dump.set("scene", JsonValue::string(ScriptGameAids::sceneKind()));
    dump.set("status", JsonValue::string(app->getStatus() == ControllerApp::StatusApp::MENU ? "MENU" : "GAME"));
    dump.set("location", JsonValue::string(app->getIdLocation()));
    dump.set("player", player());
    dump.set("locations", locations());
    dump.set("game", game());
    dump.set("windows", windows());
    dump.set("audio", audio());
    dump.set("settings", settings());
    dump.set("diary", diary());
    // Read from the stored settings; a key never written counts as no purchase.
    dump.set("purchaseMade", JsonValue::boolean(engine::Settings::get().getBoolForKey(Constants::getKeyWasBuy(), false)));
    return dump;
}

// The result points into the dump or, for an array's length, into scratch, so both must outlive
// its use. Scratch is overwritten by the next "count" lookup that shares it.
const JsonValue* StateDump::lookUp(const JsonValue& dump, const std::string& path, JsonValue& scratch) {
    const std::string full = path == "window" ? "windows.open" : path;
    const JsonValue* at = &dump;
    size_t start = 0;
    // Takes one part per turn. For "player.coins", 12 characters long, start goes 0, 7, 13, and 13
    // is past the end, which stops the loop. A missing key makes the pointer null and stops it as
    // well.
    while (at && start <= full.size()) {
        const size_t dot = full.find('.', start);
        const std::string part = full.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        start = dot == std::string::npos ? full.size() + 1 : dot + 1;
        if (at->type() == JsonValue::Type::Object) {
            at = at->find(part);
        } else if (at->type() == JsonValue::Type::Array) {
            // Tested before ids and indexes, so in an array the word "count" is always the length.
            // Any part after it fails, since a number has nothing inside.
            if (part == "count") {
                scratch = JsonValue::integer(static_cast<int64_t>(at->items().size()));
                at = &scratch;
                continue;
            }
            const JsonValue* next = nullptr;
            // The loop does not stop at a match, so with duplicate ids the last entry is returned.
            for (const auto& item : at->items())
                if (const JsonValue* id = item.find("id"); id && id->asString() == part) next = &item;
            size_t index = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            // An id wins over an index. The index must use up the whole part and lie inside the
            // array: in a list of three, "2" gives the last entry, while "3", "2a" and "-1" give
            // nullptr.
            if (!next && ec == std::errc{} && end == part.data() + part.size() && index < at->items().size())
                next = &at->items()[index];
            at = next;
        } else {
            // A number, string, boolean or null can't be descended into, so a path that goes on
            // past one leads nowhere.
            return nullptr;
        }
    }
    return at;
}
