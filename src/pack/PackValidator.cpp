/*
 * Checks a whole content pack against what the program expects and gathers findings rather than
 * stopping at the first fault. One Run loads the translations and the content, then cross-checks
 * code names, layouts, windows, diary, locations, menu and tables against each other. The steps
 * share the loaded tables, a cache of layouts and a cache of picture results, and append to one
 * report. Files that could not be read are marked by a false flag or a null pointer, and later
 * steps test these so that one broken file does not set off a flood of follow-on findings.
 * validate() runs the pass and hands the report out.
 */
#include "pack/PackValidator.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <set>

#include "core/GameFacts.h"
#include "content/ContentError.h"
#include "pack/ContentParsers.h"
#include "pack/DataGame.h"
#include "pack/LocationLayoutCheck.h"
#include "pack/LookalikeCheck.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "content/XmlFile.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "monetisation/BuyItemMapped.h"
#include "services/DataCurrency.h"
#include "services/ProductDescription.h"
#include "services/ProductInStore.h"
#include "services/SugetItem.h"
#include "windows/DataInitModal.h"
#include "windows/ModalLoaders.h"

namespace {

using contract::NodeKind;
using Severity = PackFinding::Severity;

// Configuration files whose tables the checks read beyond what the loaders
// keep (the story windows of closed diary entries, the star table, ...).
constexpr const char* kToolsFile = facts::file::kTools;
constexpr const char* kStoreFile = facts::file::kStore;
constexpr const char* kIapFile = facts::file::kIap;
constexpr const char* kLevelsFile = facts::file::kUserService;
constexpr const char* kSugetFile = facts::file::kSuget;
constexpr const char* kHintsFile = facts::file::kHints;
constexpr const char* kCurrencyFile = facts::file::kCurrency;
constexpr const char* kMenuFile = facts::file::kMenu;
constexpr int kMaxStarsPerLocation = facts::kMaxStarsPerLocation;

// One data set of the window data file, as written (the loader turns
// button entries into commands and drops what this check needs).
struct DataSetEntry {
    // readDataSets() fills this by position: path comes from the attribute `name`, title from
    // `value`, and the others from attributes of their own names. The order of the fields must
    // stay in step with that brace list.
    struct Btn {
        std::string path, title, act, data, audio;
    };
    std::vector<Btn> btns;
    // In each pair the first string is a node path in the window. The second is a translation key
    // for texts and scrolls, and a picture path for sprites.
    std::vector<std::pair<std::string, std::string>> texts, scrolls, sprites;
    // Name of a direct child of the window's root; empty when the set animates nothing.
    std::string animated;
};

// Gives findings a readable name. UNKNOWN leaves the switch for the fallback text, so a product of
// that type can still be named in a message.
const char* toolName(TypeTool t) {
    switch (t) {
        case TypeTool::POINTER: return "POINTER";
        case TypeTool::TIMER: return "TIMER";
        case TypeTool::ENERGETIC: return "ENERGETIC";
        case TypeTool::UNKNOWN: break;
    }
    return "an unknown tool type";
}

// Holds the state of one pass and is meant for a single call of all(). The caches keep their first
// answers and the report only grows, so a second call would mix old results with new and repeat
// findings.
class Run {
public:
    PackValidator::Report report;

    void all() {
        // Must come before any key check: requireKey() loops over the loaded languages, so with
        // none loaded it would pass every key without a finding.
        loadLanguages();
        // Must come before the window, diary, location, menu and table checks, which skip work
        // while data_ is null or the read flags are false.
        loadContent();
        checkCodeFiles();
        checkCodeKeys();
        checkLayouts();
        checkWindowsAndDataSets();
        checkDiary();
        checkLocations();
        checkMenu();
        checkToolsStoreAndBank();
        checkStarTable();
        checkHints();
    }

private:
    std::map<std::string, std::map<std::string, std::string>> languages_;  // code -> table
    // Null when the content did not load. Checks that need its locations or menu return early, and
    // others use it to tell whether a broken file has been reported already.
    std::unique_ptr<DataGame> data_;
    InitDataServiceModals windowList_;
    // False means the list is unknown, not empty. Without the distinction, an unreadable list
    // would make every window look missing.
    bool windowListRead_ = false;
    std::map<std::string, DataSetEntry> dataSets_;
    bool dataSetsRead_ = false;
    // Keeps failed loads as well as good ones. Map nodes do not move on insertion, so the pointers
    // layout() returns stay valid while further layouts are added.
    std::map<std::string, engine::LayoutResult> layouts_;
    std::map<std::string, bool> pictures_;
    // Extra data-set uses found in the content (diary story windows).
    std::map<std::string, std::set<std::string>> extraDataSetWindows_;

    void add(Severity s, std::string file, std::string element, std::string message) {
        report.findings.push_back({s, std::move(file), std::move(element), std::move(message)});
    }
    void error(std::string file, std::string element, std::string message) {
        add(Severity::Error, std::move(file), std::move(element), std::move(message));
    }
    void warning(std::string file, std::string element, std::string message) {
        add(Severity::Warning, std::move(file), std::move(element), std::move(message));
    }
    // Joins element and attribute with a dot, so "item" and "id" become "item.id". An attribute
    // without an element stands alone, with no leading dot.
    void contentError(const ContentError& e) {
        std::string element = e.element();
        if (!e.attribute().empty()) element += (element.empty() ? "" : ".") + e.attribute();
        error(e.file(), element, e.what());
    }

    // ---- files

    bool fileExists(const std::string& name) { return engine::FileUtils::getInstance().isFileExist(name); }

    // A picture is there when it decodes; the answer is kept per path.
    bool pictureOk(const std::string& name) {
        auto it = pictures_.find(name);
        if (it != pictures_.end()) return it->second;
        // The existence test runs first, so the texture cache is asked only for files that are
        // there.
        const bool ok = fileExists(name) && engine::TextureCache::getInstance().addImage(name) != nullptr;
        pictures_[name] = ok;
        return ok;
    }

    // The cached result saves the decoding, not the finding: a bad picture used in three places is
    // reported three times, each time with its own element.
    void requirePicture(const std::string& file, const std::string& element, const std::string& picture) {
        if (picture.empty()) {
            error(file, element, "no picture named");
        } else if (!pictureOk(picture)) {
            error(file, element, "picture '" + picture + "' is missing or does not decode");
        }
    }
    void requireFile(const std::string& file, const std::string& element, const std::string& name,
                     const char* what) {
        // Tests presence only; the file is not opened or decoded. An empty name counts as missing
        // and shows as '' in the message.
        if (name.empty() || !fileExists(name)) error(file, element, std::string(what) + " '" + name + "' is missing");
    }

    // ---- languages and keys

    void loadLanguages() {
        for (const std::string& code : contract::languages()) {
            const std::string path = Translator::pathFor(code);
            try {
                // The right side is evaluated before the map is touched, so a file that throws
                // leaves no entry for its language. requireKey() then passes over that language
                // instead of reporting every key as untranslated on top of the read error.
                languages_[code] = Translator::readWords(XmlFile::read(path));
            } catch (const ContentError& e) {
                contentError(e);
            }
        }
    }

    // The translation in one language, if there is one.
    const std::string* translation(const std::string& code, const std::string& key) {
        // Callers pass the key as the data writes it, and Translator::keyOf() gives the form that
        // is looked up. Null means the language or the key is absent; an entry with an empty value
        // still counts as a translation.
        auto lang = languages_.find(code);
        if (lang == languages_.end()) return nullptr;
        auto it = lang->second.find(Translator::keyOf(key));
        return it == lang->second.end() ? nullptr : &it->second;
    }

    // Every language must translate the key; `where` names who looks it up.
    void requireKey(const std::string& where, const std::string& key) {
        // An empty key means there is no text to show, so callers may pass optional fields without
        // testing them first.
        if (key.empty()) return;
        for (const auto& [code, table] : languages_) {
            (void)table;
            // Each language that lacks the key gets its own finding, filed under that language's
            // file. With three languages loaded and the key present in one, two findings result.
            if (!translation(code, key))
                error(Translator::pathFor(code), key, "no translation (looked up by " + where + ")");
        }
    }

    // A key whose translation names a picture.
    void requirePictureKey(const std::string& where, const std::string& key) {
        // An absent translation is reported here, and the loop below looks only at values that
        // exist, so one gap does not give two findings. Each language may name a different
        // picture, hence a test per language.
        requireKey(where, key);
        for (const auto& [code, table] : languages_) {
            (void)table;
            if (const std::string* value = translation(code, key))
                requirePicture(Translator::pathFor(code), key, *value);
        }
    }

    void checkCodeKeys() {
        for (const std::string& key : contract::textKeys()) requireKey("the program", key);
        for (const std::string& key : contract::pictureKeys()) requirePictureKey("the program", key);
    }

    // ---- content through the game's own loader

    void loadContent() {
        try {
            data_ = std::make_unique<DataGame>();
        } catch (const ContentError& e) {
            // The launch stops at the first broken file; read on past it so
            // that every broken file is reported at once.
            const std::vector<ContentError> all = DataGame::readEveryFileReportingFailures();
            for (const ContentError& failure : all) contentError(failure);
            // If reading file by file turns up nothing, the first exception is reported instead,
            // so a failed load cannot end without a finding.
            if (all.empty()) contentError(e);
        } catch (const std::exception& e) {
            // Other exceptions carry no file or element, so the finding names the data folder as a
            // whole.
            error("data/", "", std::string("content does not load: ") + e.what());
        }
        try {
            // Read apart from DataGame, so that windows can still be checked when some other
            // content file stopped the load above.
            windowList_ = ModalLoaders::readWindowList(ModalLoaders::kWindowListFile);
            windowListRead_ = true;
        } catch (const ContentError& e) {
            if (data_) contentError(e);  // otherwise DataGame reported it already
        }
        try {
            readDataSets(XmlFile::read(ModalLoaders::kDataSetsFile));
            // Set only after the whole file was read. A throw halfway leaves some sets in the map,
            // but the flag stays false and the checks do not compare against the partial table.
            dataSetsRead_ = true;
        } catch (const ContentError& e) {
            if (data_) contentError(e);
        }
    }

    void readDataSets(const XmlFile& file) {
        file.root("modals").forEach("modal_data", [&](const XmlElement& set) {
            DataSetEntry entry;
            set.child("btns").forEach("btn", [&](const XmlElement& b) {
                entry.btns.push_back({b.text("name"), b.text("value"), b.text("act"), b.text("data"), b.text("audio")});
            });
            set.child("texts").forEach("text", [&](const XmlElement& t) {
                entry.texts.emplace_back(t.text("name"), t.text("value"));
            });
            // `scrolls` is the one section looked up as optional; the others are fetched with
            // child().
            if (auto scrolls = set.optionalChild("scrolls"))
                scrolls->forEach("scroll", [&](const XmlElement& s) {
                    entry.scrolls.emplace_back(s.text("name"), s.text("value"));
                });
            set.child("sprites").forEach("sprite", [&](const XmlElement& s) {
                entry.sprites.emplace_back(s.text("name"), s.text("value"));
            });
            entry.animated = set.child("animated").text("node");
            // A repeated id replaces the earlier set, so the last one in the file is what gets
            // checked.
            dataSets_[set.text("id")] = std::move(entry);
        });
    }

    // ---- files the program names

    void checkCodeFiles() {
        // The path serves as both element and picture, so a finding filed under "the program"
        // still tells which file is meant.
        for (const std::string& p : contract::pictures()) requirePicture("the program", p, p);
        for (const std::string& s : contract::sounds()) requireFile("the program", s, s, "sound");
        for (const std::string& s : contract::shaders()) requireFile("the program", s, s, "shader");
    }

    // ---- layouts and node paths

    const engine::LayoutResult* layout(const std::string& name, const std::string& namedBy) {
        // Loads a layout once and returns null if that failed. The finding is added on the first
        // request only, so it names the first user; later callers get null silently and must skip
        // their node checks.
        auto it = layouts_.find(name);
        if (it == layouts_.end()) {
            it = layouts_.emplace(name, engine::LayoutLoader::load(name)).first;
            if (!it->second) error(name, "", "layout does not load (named by " + namedBy + "): " + it->second.error);
        }
        return it->second ? &it->second : nullptr;
    }

    static bool isKind(const engine::Node* node, NodeKind kind) {
        switch (kind) {
            case NodeKind::Any: return true;
            case NodeKind::Touchable: {
                // Being a widget is not enough: it must also have touches switched on in the
                // layout.
                auto* w = dynamic_cast<const engine::ui::Widget*>(node);
                return w && w->isTouchEnabled();
            }
            case NodeKind::Button: return dynamic_cast<const engine::ui::Button*>(node) != nullptr;
            case NodeKind::Text: return dynamic_cast<const engine::ui::Text*>(node) != nullptr;
            case NodeKind::Sprite:
                // Either class passes, since a picture node may be a plain sprite or an image
                // widget.
                return dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::ui::ImageView*>(node);
            case NodeKind::ScrollText:
                // Two conditions must hold: the node is a scroll view, and it has a text node
                // under the name "txt". A scroll view without that text is reported as the wrong
                // kind.
                return dynamic_cast<const engine::ui::ScrollView*>(node) &&
                       node->tryFindAs<const engine::ui::Text>("txt");
            case NodeKind::LoadingBar: return dynamic_cast<const engine::ui::LoadingBar*>(node) != nullptr;
        }
        return false;
    }

    // Resolves a node path as the program does: one child name per step
    // from the root; a scroll text is looked up as a direct child only.
    void requireNode(const std::string& file, const engine::Node& root, const std::string& path, NodeKind kind,
                     const std::string& label = "") {
        const engine::Node* node = nullptr;
        if (kind == NodeKind::ScrollText) {
            node = root.getChildByName(path);
        } else {
            node = root.find(path);
        }
        // The label tells which use needs the node when one layout serves several. Path "panel.ok"
        // with label "buy in shop" gives "panel.ok (buy in shop)".
        const std::string element = label.empty() ? path : path + " (" + label + ")";
        if (!node) {
            // A node is reported as missing or as the wrong kind, not both, because the kind can
            // be tested only on a node that was found.
            error(file, element, std::string("missing (") + contract::kindName(kind) + ")");
        } else if (!isKind(node, kind)) {
            error(file, element,
                  std::string("is a ") + node->kindName() + ", the program needs a " + contract::kindName(kind));
        }
    }

    // The layout file a window shows, or nothing (with a finding) when the
    // window or its layout is missing.
    const engine::LayoutResult* windowLayout(const std::string& windowId, const std::string& namedBy,
                                             std::string* path = nullptr) {
        // No finding here, because the failed read of the list was reported when it happened.
        if (!windowListRead_) return nullptr;
        auto it = windowList_.find(windowId);
        if (it == windowList_.end() || !it->second) return nullptr;  // reported by checkWindowsAndDataSets
        // Filled in only once the window is found. Callers pass a local string and read it only
        // after a non-null result.
        if (path) *path = it->second->path;
        return layout(it->second->path, namedBy);
    }

    void checkLayouts() {
        for (const contract::LayoutRules& rules : contract::layouts()) {
            switch (rules.target) {
                case contract::Target::Layout: checkRules(rules, rules.name, ""); break;
                // The rule's name is a translation key here, and its value names the layout file,
                // so each language may bring its own layout. All of them must satisfy the same
                // node rules; a language without the translation is passed over at this point.
                case contract::Target::TranslatedLayout:
                    for (const auto& [code, table] : languages_) {
                        (void)table;
                        if (const std::string* name = translation(code, rules.name))
                            checkRules(rules, *name, code);
                    }
                    break;
                case contract::Target::Window: {
                    // The rule's name is a window id here. The layout path comes from the window
                    // list, so findings point at the layout file and carry the window id as label.
                    std::string path;
                    if (const auto* r = windowLayout(rules.name, "window " + rules.name, &path))
                        for (const auto& n : rules.nodes) requireNode(path, *r->node, n.path, n.kind, rules.name);
                    break;
                }
            }
        }
    }

    void checkRules(const contract::LayoutRules& rules, const std::string& file, const std::string& language) {
        // An empty language marks a layout the code names directly. Otherwise the message names
        // the key and language that led to the file, which is where a wrong name would have to be
        // corrected.
        const std::string namedBy =
            language.empty() ? "the program" : "the translation of '" + rules.name + "' (" + language + ")";
        const engine::LayoutResult* r = layout(file, namedBy);
        if (!r) return;
        for (const auto& n : rules.nodes) requireNode(file, *r->node, n.path, n.kind);
        // A timeline that exists but has no tracks counts as none, since it would have nothing to
        // play.
        if (rules.needsTimeline && (!r->timeline || r->timeline->tracks.empty()))
            error(file, "<timeline>", "the program plays this layout's key frames, but it has none");
    }

    // ---- windows and their data sets

    void checkWindowsAndDataSets() {
        if (windowListRead_) {
            for (const std::string& id : contract::windows())
                if (!windowList_.count(id))
                    error(ModalLoaders::kWindowListFile, id, "window is missing (the program opens it)");
            // Loads the layout of every listed window, including those no rule mentions, so that
            // one which does not load is still reported. Later lookups of the same windows use the
            // cached result.
            for (const auto& [id, entry] : windowList_)
                if (entry) layout(entry->path, "window " + id);
        }
        if (!dataSetsRead_) return;
        for (const contract::DataSetUse& use : contract::dataSets()) {
            if (!dataSets_.count(use.dataSet)) {
                error(ModalLoaders::kDataSetsFile, use.dataSet, "data set is missing (the program opens it)");
                // With the set absent there are no node paths to compare with its windows.
                continue;
            }
            for (const std::string& w : use.windows) checkDataSetInWindow(use.dataSet, w);
        }
        // What every data set names on its own: windows to close, sounds, pictures, keys.
        for (const auto& [id, set] : dataSets_) {
            const std::string where = "data set " + id;
            for (const auto& b : set.btns) {
                // The `data` field is treated as a window id only when the action is "close"; for
                // other actions it is not compared with the window list.
                if (b.act == "close" && windowListRead_ && !windowList_.count(b.data))
                    error(ModalLoaders::kDataSetsFile, id + "." + b.path,
                          "closes window '" + b.data + "', which the window list lacks");
                if (!b.audio.empty()) requireFile(ModalLoaders::kDataSetsFile, id + "." + b.path, b.audio, "sound");
                requireKey(where, b.title);
            }
            for (const auto& [path, key] : set.texts) requireKey(where, key);
            for (const auto& [path, key] : set.scrolls) requireKey(where, key);
            // An empty picture is accepted in a data set, so it is filtered out before
            // requirePicture(), which would report it.
            for (const auto& [path, picture] : set.sprites)
                if (!picture.empty()) requirePicture(ModalLoaders::kDataSetsFile, id + "." + path, picture);
        }
    }

    // Checks that the nodes a data set fills exist in a given window's layout and have the right
    // kind. An absent set, window or layout ends the check without a finding of its own. One set
    // may be checked against several windows, so the label names both.
    void checkDataSetInWindow(const std::string& setId, const std::string& windowId) {
        auto it = dataSets_.find(setId);
        if (it == dataSets_.end()) return;
        std::string path;
        const auto* r = windowLayout(windowId, "window " + windowId, &path);
        if (!r) return;
        const DataSetEntry& set = it->second;
        const std::string label = setId + " in " + windowId;
        for (const auto& b : set.btns) requireNode(path, *r->node, b.path, NodeKind::Button, label);
        for (const auto& [p, key] : set.texts) requireNode(path, *r->node, p, NodeKind::Text, label);
        for (const auto& [p, key] : set.scrolls) requireNode(path, *r->node, p, NodeKind::ScrollText, label);
        for (const auto& [p, pic] : set.sprites) requireNode(path, *r->node, p, NodeKind::Sprite, label);
        // Looked up as a direct child of the root, unlike the button, text and sprite paths, which
        // may lead through several levels.
        if (!set.animated.empty() && !r->node->getChildByName(set.animated))
            error(path, set.animated + " (" + label + ")", "the animated node is not a child of the window's root");
    }

    // ---- diary

    void checkDiary() {
        std::vector<std::shared_ptr<SugetItem>> entries;
        try {
            entries = ContentParsers::sugets(XmlFile::read(kSugetFile));
        } catch (const ContentError& e) {
            // When data_ is null, loadContent() has already reported the broken files, and a
            // finding here would repeat it.
            if (data_) contentError(e);
            return;
        }
        for (const auto& entry : entries) {
            const std::string where = "diary entry " + entry->getId();
            requireKey(where, entry->getTextDiary());
            requireKey(where, entry->getTextHeader());
            requirePicture(kSugetFile, entry->getId() + ".sprite_diary", entry->getSpriteDiary());
            for (const SugetItemData& item : entry->getItems()) {
                const std::string element = entry->getId() + ".item";
                if (windowListRead_ && !windowList_.count(item.getModal()))
                    error(kSugetFile, element, "story window '" + item.getModal() + "' is not in the window list");
                // The other branch also runs when the data sets were not read; what it collects is
                // then left unused, because the loop at the end tests the flag again. Collecting
                // into a set means a data set and window shared by several items are checked
                // together once.
                if (dataSetsRead_ && !dataSets_.count(item.getModalData()))
                    error(kSugetFile, element, "data set '" + item.getModalData() + "' is missing");
                else
                    extraDataSetWindows_[item.getModalData()].insert(item.getModal());
                requireKey(where, item.getText());
                // The source is a translation key whose value names the picture, not a picture
                // path, so each language's picture is tested.
                if (!item.getSrc().empty()) requirePictureKey(where, item.getSrc());
                std::string path;
                if (const auto* r = windowLayout(item.getModal(), where, &path)) {
                    // A node is demanded only for what the item really has: an entry without a
                    // picture needs no picture node, and one without text needs no scroll text.
                    if (!item.getSrc().empty())
                        requireNode(path, *r->node, item.getPathSrc(), NodeKind::Sprite, where);
                    if (!item.getText().empty())
                        requireNode(path, *r->node, item.getPathText(), NodeKind::ScrollText, where);
                }
            }
        }
        // Story windows' data sets were collected above; check them now.
        if (dataSetsRead_)
            for (const auto& [set, windows] : extraDataSetWindows_)
                for (const std::string& w : windows) checkDataSetInWindow(set, w);
        extraDataSetWindows_.clear();
    }

    // ---- locations

    void checkLocations() {
        // Without loaded content there are no locations to go through, and the load failure is in
        // the report already.
        if (!data_) return;
        LookalikeCheck lookalikes(report.findings);
        for (const auto& loc : data_->getLocations()) {
            const std::string where = "location " + loc->getId();
            requireKey(where, loc->getName());
            requireFile(where, "music", loc->getBkgMusic(), "music");
            const engine::LayoutResult* r = layout(loc->getPathCsb(), where);
            for (const HoObjectDto& object : loc->getObjects()) {
                requireKey(where, object.getText());
                requirePicture(where, object.getName(), object.getRealSprite());
                requirePicture(where, object.getName() + " (panel picture)", object.getEqualSprite());
            }
            // Both checks need the node tree. When the layout does not load, the comparison of the
            // panel silhouettes is skipped too, although the keys and pictures above have been
            // tested.
            if (r) {
                LocationLayoutCheck(report.findings).check(*loc, loc->getPathCsb(), *r->node);
                lookalikes.check(*loc, loc->getPathCsb(), *r->node);
            }
        }
    }

    // ---- menu, tools, store, bank, player service, hints

    void checkMenu() {
        if (!data_) return;
        std::set<std::string> locationIds;
        // The ids are gathered first so that each room can be looked up directly, whatever the
        // order of the two lists.
        for (const auto& loc : data_->getLocations()) locationIds.insert(loc->getId());
        for (const auto& item : data_->getMenuItems()) {
            const std::string element = "room " + item->getId();
            // Only rooms of type LOCATION must match a location id; other rooms may have ids of
            // their own. The three pictures below are required of every room.
            if (item->getTypeMenuItem() == TypeMenuItem::LOCATION && !locationIds.count(item->getId()))
                error(kMenuFile, element, "names no location of the location list");
            requirePicture(kMenuFile, element + " bkg", item->getBkg());
            requirePicture(kMenuFile, element + " open_sprite", item->getSrcRoomOpen());
            requirePicture(kMenuFile, element + " close_sprite", item->getSrcRoomClose());
        }
    }

    void checkToolsStoreAndBank() {
        if (!data_) return;
        std::map<TypeTool, std::shared_ptr<ProductDescription>> tools;
        // The four files share one try block, so the first that fails to parse ends this step with
        // one finding. Findings added before it remain.
        try {
            tools = ContentParsers::toolDescriptions(XmlFile::read(kToolsFile));
            for (const auto& [type, tool] : tools) {
                requirePicture(kToolsFile, tool->getId(), tool->getSprite());
                // The tool's id doubles as the translation key of its name, so it must be
                // translated just like the description.
                requireKey("tool " + tool->getId(), tool->getId());
                requireKey("tool " + tool->getId(), tool->getDescribe());
            }
            // Lists the usable types by hand, leaving out UNKNOWN. A new tool type has to be added
            // here to be required of the tools file.
            for (TypeTool t : {TypeTool::POINTER, TypeTool::TIMER, TypeTool::ENERGETIC})
                if (!tools.count(t))
                    error(kToolsFile, toolName(t), "tool is missing (the program uses it)");
            // Compares in one direction: everything sold must be described, while a tool that is
            // described but not sold is accepted.
            for (const auto& product : ContentParsers::storeProducts(XmlFile::read(kStoreFile)))
                if (!tools.count(product->getTypeTool()))
                    error(kStoreFile, toolName(product->getTypeTool()),
                          "the store sells a tool the tools file does not describe");
            std::set<std::string> iaps;
            for (const auto& iap : ContentParsers::iaps(XmlFile::read(kIapFile))) iaps.insert(iap->getName());
            // Only products the bank's buttons name are required; additional entries in the file
            // give no finding.
            for (const std::string& id : contract::bankProducts())
                if (!iaps.count(id)) error(kIapFile, id, "bank product is missing (a buy button of the bank names it)");
            for (const auto& currency : ContentParsers::currencies(XmlFile::read(kCurrencyFile)))
                requirePicture(kCurrencyFile, currency->getTypeName(), currency->getSpritePath());
        } catch (const ContentError& e) {
            contentError(e);
        }
    }

    // A star total missing from the table gives the default maximum energy;
    // every total a player can reach should be listed.
    void checkStarTable() {
        if (!data_) return;
        try {
            const auto levels = ContentParsers::levels(XmlFile::read(kLevelsFile));
            // The highest total is full stars in every location. With 3 stars each and 4 locations
            // it would be 12, and the loop, which includes both ends, would look up the 13 totals
            // from 0 to 12.
            const int reachable = kMaxStarsPerLocation * static_cast<int>(data_->getLocations().size());
            for (int stars = 0; stars <= reachable; ++stars)
                if (!levels.count(stars))
                    warning(kLevelsFile, "star " + std::to_string(stars),
                            "reachable star total missing: the player gets the default maximum energy");
        } catch (const ContentError& e) {
            contentError(e);
        }
    }

    void checkHints() {
        if (!data_) return;
        try {
            // Each hint is a translation key, so a hint untranslated in one language is reported
            // under that language's file.
            for (const std::string& key : ContentParsers::hints(XmlFile::read(kHintsFile))) requireKey("hints", key);
        } catch (const ContentError& e) {
            contentError(e);
        }
    }
};

}  // namespace

size_t PackValidator::Report::errors() const {
    return static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                             [](const PackFinding& f) { return f.severity == Severity::Error; }));
}

// Counts whatever is not an error, which is right while Severity has just the two values. A third
// one would be counted as a warning here.
size_t PackValidator::Report::warnings() const { return findings.size() - errors(); }

// The file must match exactly, while the needle may occur anywhere in the element or the message.
// Both conditions must hold for the same finding.
bool PackValidator::Report::has(const std::string& file, const std::string& needle) const {
    return std::any_of(findings.begin(), findings.end(), [&](const PackFinding& f) {
        return f.file == file &&
               (f.element.find(needle) != std::string::npos || f.message.find(needle) != std::string::npos);
    });
}

PackValidator::Report PackValidator::validate() {
    Run run;
    run.all();
    // The report is a member of a local object, which a plain return would copy; the move hands
    // over the list of findings instead. The Run is not used afterwards.
    return std::move(run.report);
}

std::string PackValidator::format(const PackFinding& f) {
    std::string line = f.severity == Severity::Error ? "error: " : "warning: ";
    line += f.file;
    // The element is left out together with its separator when empty: "error: a.xml: room 1: text"
    // becomes "error: a.xml: text".
    if (!f.element.empty()) line += ": " + f.element;
    line += ": " + f.message;
    return line;
}
