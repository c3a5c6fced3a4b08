// Checks the built content pack (${build}/res): every XML parses, every file
// the data names is there and decodes, each location has enough objects
// placed inside its picture, both languages define the same keys and cover
// every key the program and the content look up.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Root of the built pack, handed in by the build as a macro. The tests join relative names onto
// it, so a name in the data is read as relative to this directory.
const fs::path kPack = LUMIVALE_PACK;
// Location pictures are drawn at 1.5 pixels per layout unit, so the frame of
// 1480 x 688 units stays sharp when the player zooms in.
constexpr double kPixelsPerUnit = 1.5;
// Smallest width and height of a placed object, in layout units, measured after scaling and before
// turning.
constexpr double kMinObjectUnits = 40.0;

// A parsed file together with the text it was parsed from. rapidxml parses in place, so the nodes
// of doc point into text: text must not be changed or resized once parse() has filled doc, and
// both must live as long as a node is in use.
struct Xml {
    std::vector<char> text;
    rapidxml::xml_document<> doc;
    // Empty means the file was read and parsed; callers test this before they use doc.
    std::string error;
};

// Reads and parses one file. It does not return null and does not let a parse error escape: both
// an unreadable file and malformed XML come back as a filled error, so the caller decides whether
// that ends its test.
std::unique_ptr<Xml> parse(const fs::path& file) {
    auto xml = std::make_unique<Xml>();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        xml->error = "cannot read " + file.string();
        return xml;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    xml->text.assign(s.begin(), s.end());
    // rapidxml finds the end of its input by a zero byte, and a vector of characters has none of
    // its own.
    xml->text.push_back('\0');
    try {
        // This writes into the buffer (it ends names and values with zeros and expands entities),
        // which is why the text was copied into a vector first.
        xml->doc.parse<0>(xml->text.data());
    } catch (const rapidxml::parse_error& e) {
        xml->error = file.string() + ": " + e.what();
    }
    return xml;
}

// Value of an attribute. A null node, a missing attribute and an empty attribute all give an empty
// string, so callers that care about the difference cannot tell it from the result.
std::string attr(const rapidxml::xml_node<>* n, const char* name) {
    const auto* a = n ? n->first_attribute(name) : nullptr;
    return a ? std::string(a->value(), a->value_size()) : std::string();
}

// Walks the elements below n depth first, a parent before its children and siblings in file order.
// n itself is not passed to f; calling it with the document therefore starts at the root element.
void forEachElement(const rapidxml::xml_node<>* n, const std::function<void(const rapidxml::xml_node<>*)>& f) {
    for (auto* c = n->first_node(); c; c = c->next_sibling()) {
        // Text between tags is a node of its own in rapidxml, with no attributes to look at.
        if (c->type() != rapidxml::node_element) continue;
        f(c);
        forEachElement(c, f);
    }
}

std::vector<fs::path> xmlFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes failures appear in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

// The length is compared first because the subtraction is unsigned: for "ab" and ".png" it would
// be 2 - 4 and wrap to a huge position.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Decides by the ending alone whether an attribute value or a text is a file name. The match is
// case-sensitive, and other endings, such as .csb, do not count as files to look for.
bool isResourceName(const std::string& v) {
    for (const char* ext : {".png", ".mp3", ".xml", ".frag", ".vert"})
        if (endsWith(v, ext)) return true;
    return false;
}

// Picture size in pixels; it stays 0 x 0 when the picture could not be loaded.
struct Size {
    int w = 0, h = 0;
};

// Loads the whole picture rather than just looking for the file, so a damaged one is noticed as
// well as a missing one. The numbers are copied out before the surface is freed.
Size pictureSize(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return {};
    Size size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// Lowers ASCII letters only. Bytes of other UTF-8 letters lie outside the range and pass
// unchanged, so the text stays valid UTF-8.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Key to text table of one language. Keys are stored in lower case, so a lookup has to go through
// lower() too: "NEXT" is found as "next". Of two keys that differ only in case the later one wins.
// A file that does not parse gives an empty table.
std::map<std::string, std::string> words(const std::string& code) {
    std::map<std::string, std::string> table;
    auto xml = parse(kPack / "lang" / (code + ".xml"));
    if (!xml->error.empty()) return table;
    for (auto* w = xml->doc.first_node("words")->first_node("word"); w; w = w->next_sibling("word"))
        table[lower(attr(w, "key"))] = attr(w, "value");
    return table;
}

// Paths of the location files, relative to the pack and in file order. A parse failure gives an
// empty list, and a loop over that would check nothing, so tests assert on the number of entries.
std::vector<std::string> locationFiles() {
    std::vector<std::string> paths;
    auto xml = parse(kPack / "data/all_rooms.xml");
    if (!xml->error.empty()) return paths;
    for (auto* l = xml->doc.first_node("locations")->first_node("location"); l; l = l->next_sibling("location"))
        paths.push_back(attr(l, "path"));
    return paths;
}

}  // namespace

TEST(ContentPack, EveryXmlFileParses) {
    std::vector<fs::path> files = xmlFiles(kPack / "data");
    const auto langs = xmlFiles(kPack / "lang");
    files.insert(files.end(), langs.begin(), langs.end());
    // A lower bound, so that a nearly empty pack cannot pass by having little to check.
    ASSERT_GE(files.size(), 20u);
    for (const auto& f : files) {
        auto xml = parse(f);
        EXPECT_TRUE(xml->error.empty()) << xml->error;
        // An empty file parses without an error in rapidxml, so the presence of a root element is
        // checked separately.
        EXPECT_NE(xml->doc.first_node(), nullptr) << f;
    }
}

TEST(ContentPack, EveryFileTheDataNamesIsPresentAndPicturesDecode) {
    // A set, because the same picture or sound may be named many times and decoding it once is
    // enough.
    std::set<std::string> named;
    for (const auto& f : xmlFiles(kPack / "data")) {
        auto xml = parse(f);
        ASSERT_TRUE(xml->error.empty()) << xml->error;
        forEachElement(&xml->doc, [&](const rapidxml::xml_node<>* n) {
            for (auto* a = n->first_attribute(); a; a = a->next_attribute()) {
                const std::string v(a->value(), a->value_size());
                if (isResourceName(v)) named.insert(v);
            }
        });
    }
    // Pictures named through the language files (loading screen, result
    // banner, story pictures) must exist in every language.
    for (const char* code : {"en", "ru"})
        for (const auto& [key, value] : words(code))
            if (isResourceName(value)) named.insert(value);
    // Guards the loop below: if the names were no longer collected, it would otherwise run over
    // nothing and pass.
    ASSERT_GT(named.size(), 100u);
    for (const auto& rel : named) {
        // Joining an absolute path onto kPack would drop kPack and look outside the pack, so this
        // is settled before the join.
        ASSERT_TRUE(fs::path(rel).is_relative()) << rel;
        const fs::path file = kPack / rel;
        EXPECT_TRUE(fs::is_regular_file(file)) << "missing " << rel;
        if (endsWith(rel, ".png")) {
            // A missing picture also gives width 0 and is then reported twice, as missing and as
            // not decoding.
            const Size s = pictureSize(file);
            EXPECT_GT(s.w, 0) << rel << " does not decode";
        } else if (fs::is_regular_file(file)) {
            // file_size throws for a missing file, hence the check in the branch condition; the
            // absence itself was reported above.
            EXPECT_GT(fs::file_size(file), 0u) << rel;
        }
    }
}

TEST(ContentPack, LocationsHaveEnoughObjectsPlacedInsideTheirPicture) {
    const auto files = locationFiles();
    ASSERT_EQ(files.size(), 6u);
    std::set<std::string> ids;
    for (const auto& rel : files) {
        auto xml = parse(kPack / rel);
        ASSERT_TRUE(xml->error.empty()) << xml->error;
        const auto* loc = xml->doc.first_node("location");
        ASSERT_NE(loc, nullptr) << rel;
        const std::string id = attr(loc, "id");
        // The id also forms the directory of the background picture, so two locations with one id
        // would share a picture.
        EXPECT_TRUE(ids.insert(id).second) << "duplicate location " << id;
        const Size picture = pictureSize(kPack / "locations" / id / "bkg.png");
        // Ends the test, since the limits below are computed from this picture.
        ASSERT_GT(picture.w, 0) << "no picture for " << id;
        // The limits in layout units: a picture of 2220 x 1032 pixels gives exactly 1480 x 688,
        // the smallest size accepted.
        const double maxX = picture.w / kPixelsPerUnit, maxY = picture.h / kPixelsPerUnit;
        EXPECT_GE(maxX, 1480.0) << id;
        EXPECT_GE(maxY, 688.0) << id;

        int objects = 0;
        // Object names have to be unique within one location only; the set starts anew for the
        // next one.
        std::set<std::string> names;
        for (auto* sp = loc->first_node("items")->first_node("sprite"); sp; sp = sp->next_sibling("sprite")) {
            ++objects;
            const std::string name = attr(sp, "name");
            EXPECT_TRUE(names.insert(name).second) << id << ": two objects named " << name;
            const Size pic = pictureSize(kPack / attr(sp, "sprite"));
            ASSERT_GT(pic.w, 0) << name;
            int placements = 0;
            // Looks at the first two placements and stops there, so the count checked after the
            // loop can be 0, 1 or 2. Further placements are allowed and are not examined.
            for (auto* d = sp->first_node("desc"); d && placements < 2; d = d->next_sibling("desc")) {
                ++placements;
                // attr() gives an empty string for a missing attribute and stod throws on it, so a
                // placement without a coordinate, scale or rotation fails the test with an
                // exception.
                const double x = std::stod(attr(d, "x")), y = std::stod(attr(d, "y"));
                const double sx = std::stod(attr(d, "scaleX")), sy = std::stod(attr(d, "scaleY"));
                const double rot = std::stod(attr(d, "rotation")) * M_PI / 180.0;
                // An object's pixels times its scale are already layout units; kPixelsPerUnit
                // applies to the background only. A picture 200 pixels wide at scale 0.5 takes 100
                // units.
                const double w = pic.w * sx, h = pic.h * sy;
                EXPECT_GE(w, kMinObjectUnits) << id << "/" << name << " placement " << placements;
                EXPECT_GE(h, kMinObjectUnits) << id << "/" << name << " placement " << placements;
                // The turned object's bounding box, centred on the point, stays in the picture.
                const double bw = std::abs(w * std::cos(rot)) + std::abs(h * std::sin(rot));
                // For example, a 100 x 60 object turned by 30 degrees needs 86.6 + 30 = 116.6
                // units along x and 50 + 52 = 102 along y, so its centre must lie at least 58.3
                // and 51 units from the edges. The absolute values make the direction of the turn
                // irrelevant.
                const double bh = std::abs(w * std::sin(rot)) + std::abs(h * std::cos(rot));
                EXPECT_GE(x - bw / 2, 0.0) << id << "/" << name;
                EXPECT_LE(x + bw / 2, maxX) << id << "/" << name;
                EXPECT_GE(y - bh / 2, 0.0) << id << "/" << name;
                EXPECT_LE(y + bh / 2, maxY) << id << "/" << name;
            }
            EXPECT_EQ(placements, 2) << id << "/" << name;
        }
        EXPECT_GE(objects, 15) << id;
    }
}

TEST(ContentPack, LanguagesDefineTheSameKeys) {
    const auto en = words("en"), ru = words("ru");
    // Without this an empty en table would make the first loop check nothing. An empty ru table
    // needs no such line, as each en key is then reported.
    ASSERT_FALSE(en.empty());
    for (const auto& [key, value] : en) {
        EXPECT_TRUE(ru.count(key)) << "only in en: " << key;
        EXPECT_FALSE(value.empty()) << "empty en text: " << key;
    }
    for (const auto& [key, value] : ru) EXPECT_TRUE(en.count(key)) << "only in ru: " << key;
}

// Looks keys up in en alone; LanguagesDefineTheSameKeys carries the result over to ru. The set
// starts with the keys listed by hand, to which the names and texts found in the content files are
// added. The hand-written part is not derived from the program, so a new lookup has to be added to
// it.
TEST(ContentPack, LanguagesCoverTheKeysTheContentUses) {
    const auto en = words("en");
    ASSERT_FALSE(en.empty());
    std::set<std::string> keys = {
        "Loading...", "Found:", "won_scene", "texture_name_loading", "texture_you_won_congrat_txt", "point_before",
        "NEXT", "STAR", "PRIZE", "MONET", "won_point", "go menu!", "play!", "UnBlock!", "Expenses:", "Award:",
        "For open location ", "anymore_1", "anymore_more", "anymore_text", "star_one", "stars_many_from_1_to_5",
        "stars_many", "coin_one", "coins_few", "coins_many", "estimate!", "Coins", "Crystalls", "Buy!", "Video!",
        "Bank", "Inventory", "Store", "YOU_HAVE", "Price", "count is: ", "USE", "No", "Yes"};
    // Elements may lack some of the attributes asked for, and attr() then gives an empty string,
    // which is no key.
    auto add = [&](const std::string& key) {
        if (!key.empty()) keys.insert(key);
    };
    for (const auto& rel : locationFiles()) {
        auto xml = parse(kPack / rel);
        ASSERT_TRUE(xml->error.empty()) << xml->error;
        const auto* loc = xml->doc.first_node("location");
        add(attr(loc, "name"));
        for (auto* sp = loc->first_node("items")->first_node("sprite"); sp; sp = sp->next_sibling("sprite"))
            add(attr(sp, "name"));  // the caption of an object is its name looked up
    }
    // Adds the named attributes of the matching elements in a file, at whatever depth they stand.
    // The assertion inside returns from this lambda only, so after a failure the test goes on with
    // the next file.
    auto each = [&](const char* file, const char* element, const std::vector<const char*>& names) {
        auto xml = parse(kPack / file);
        ASSERT_TRUE(xml->error.empty()) << xml->error;
        forEachElement(&xml->doc, [&](const rapidxml::xml_node<>* n) {
            if (std::string(n->name(), n->name_size()) != element) return;
            for (const char* a : names) add(attr(n, a));
        });
    };
    each("data/services/tools/service.xml", "item", {"describe", "id"});
    each("data/services/hints/service.xml", "hint", {"value"});
    each("data/services/suget/service.xml", "suget", {"text_diary", "header_diary"});
    each("data/services/suget/service.xml", "item", {"src", "text"});
    for (const char* e : {"btn", "text", "scroll"}) each("data/services/modal_data/service.xml", e, {"value"});
    // The table holds lower-case keys, so the key is lowered for the lookup but shown as it was
    // written.
    for (const auto& key : keys) EXPECT_TRUE(en.count(lower(key))) << "no text for key \"" << key << "\"";
}

TEST(ContentPack, ConfigurationCoversWhatTheProgramLooksUp) {
    // Collects the values of one attribute over the matching elements of a file. A file that does
    // not parse gives an empty set, and the names expected from it are then reported missing one
    // by one.
    auto ids = [](const char* file, const char* element, const char* attribute) {
        std::set<std::string> out;
        auto xml = parse(kPack / file);
        if (!xml->error.empty()) return out;
        forEachElement(&xml->doc, [&](const rapidxml::xml_node<>* n) {
            // An element without the attribute adds an empty name to the set instead of being
            // skipped.
            if (std::string(n->name(), n->name_size()) == element) out.insert(attr(n, attribute));
        });
        return out;
    };
    const std::set<std::string> windows = {
        "INVENTORY_MODAL", "STORE_MODAL", "DIARY_MODAL", "BANK", "BANK_INVITE", "STORE_LOCATION", "ANIMATION_WINDOW",
        "ANIMATION_WINDOW_CRYSTALL", "ANIMATION_WINDOW_ENERGY", "ANIMATION_WINDOW_ENERGETIC", "TIMER", "DESC_MODAL",
        "INFO_WITH_THREE_BTNS", "ONE_BTN_AND_CLOSE", "CLOSE_NOTE_MODAL"};
    const auto definedWindows = ids("data/services/modal/service.xml", "modal", "id");
    for (const auto& w : windows) EXPECT_TRUE(definedWindows.count(w)) << "window " << w;

    const std::set<std::string> dataSets = {
        "MODAL_INVENTORY", "MODAL_STORE_DATA", "MODAL_DIARY_DATA", "MODAL_DATA_BANK", "MODAL_INVITE_BANK",
        "MODAL_DATA_STORE_LOCATION", "MONET_AWARD", "CRYSTALL_AWARD", "ENERGY_AWARD", "ENERGETIC",
        "MODAL_DATA_EXIT_GAME", "NO_INET_DATA", "ADS_NO_AVAILABLE", "BLOCK_LOCATION", "MODAL_WAIT_FOR_UPDATE",
        "TIMER_DATA", "BUY_DATA", "USE_ENERGITC", "NOT_ENERGY_DATA", "BUY_DATA_ENERGITC", "ADS_VIEW",
        "BUY_DATA_POINTER", "MODAL_USE_ENERGITC_FROM_INVENTORY", "MODAL_DESC_DATA"};
    const auto definedSets = ids("data/services/modal_data/service.xml", "modal_data", "id");
    for (const auto& d : dataSets) EXPECT_TRUE(definedSets.count(d)) << "data set " << d;
    // Story windows of the diary name their window and data set too.
    for (const auto& w : ids("data/services/suget/service.xml", "item", "modal")) EXPECT_TRUE(definedWindows.count(w)) << w;
    // Both sets come from the content itself here, so a story added to the diary is checked
    // without touching this test.
    for (const auto& d : ids("data/services/suget/service.xml", "item", "modal_data")) EXPECT_TRUE(definedSets.count(d)) << d;

    const auto products = ids("data/services/iap/service.xml", "iap", "name");
    for (const char* p : {"first_crystall_real_lumivale", "second_crystall_real_lumivale", "third_crystall_real_lumivale",
                          "first_monet_real_lumivale", "second_monet_real_lumivale"})
        EXPECT_TRUE(products.count(p)) << "bank product " << p;

    const auto balance = ids("data/services/balance/service.xml", "item", "name");
    for (const char* v : {"energy", "price_one_cup_of_coffee", "price_one_pointer", "price_one_timer", "monet_ads_for_view",
                          "crystall_for_minimum_buy", "increase_energy", "price_monet", "price_crystall"})
        EXPECT_TRUE(balance.count(v)) << "balance variable " << v;

    // Every star total a player can reach is listed, or energy would stop at 0.
    const auto levels = ids("data/services/user_service/service.xml", "level", "star");
    const int locations = static_cast<int>(locationFiles().size());
    // With no locations the loop would check the total 0 and nothing else.
    ASSERT_GT(locations, 0);
    // Five stars for each location: six locations give the totals 0 to 30, which is 31 levels. The
    // set holds text, so a level written "07" would not count as 7.
    for (int s = 0; s <= 5 * locations; ++s) EXPECT_TRUE(levels.count(std::to_string(s))) << "star total " << s;

    // The first location is open at start; the menu lists every location.
    auto open = parse(kPack / "data/services/location/service.xml");
    ASSERT_TRUE(open->error.empty());
    const auto* first = open->doc.first_node("locations")->first_node("location");
    ASSERT_NE(first, nullptr);
    // Compares the text itself, which is stricter than the parser: that also takes " 1" or "01" as
    // true.
    EXPECT_EQ(attr(first, "isopen"), "1");
    const auto menuIds = ids("data/menu.xml", "room", "id");
    // Checked in one direction only; the menu may list rooms that are not locations, such as
    // advertisements.
    for (const auto& l : ids("data/services/location/service.xml", "location", "id")) EXPECT_TRUE(menuIds.count(l)) << l;
}

TEST(ContentPack, EveryFileTheProgramNamesIsPresent) {
    const char* files[] = {
        "Button_Normal.png", "common/bkg.png", "common/button_antizoom.png", "common/button_antizoom_click.png",
        "common/button_sound_off.png", "common/button_sound_on.png", "common/button_zoom.png",
        "common/button_zoom_click.png", "common/images/frame.png", "common/interface_game/compass.png",
        "common/interface_game/compass_on.png", "common/interface_game/no_compass.png",
        "common/interface_game/no_timer.png", "common/interface_game/timer.png", "common/interface_game/timer_on.png",
        "common/money_mini.png", "menu/data/back_panel.png", "menu/data/button.png", "menu/data/button_close.png",
        "menu/data/energy.png", "menu/data/info_panel.png", "menu/data/info_panel_open.png", "menu/data/mode.png",
        "menu/data/silhouette.png", "menu/data/star.png", "menu/data/star_close.png", "menu/data/txt.png",
        "menu/panel_name.png", "modals/bank/panel_off.png", "modals/bank/panel_on.png",
        "modals/inventory/images/button_energy_off.png", "modals/inventory/images/button_energy_on.png",
        "modals/inventory/images/button_tools_off.png", "modals/inventory/images/button_tools_on.png",
        "modals/store/images/buy_button.png", "modals/store/images/buy_button_on.png",
        "music/effects/click_on_diary.mp3", "music/effects/click_on_first_suget_item.mp3", "music/effects/coffee.mp3",
        "music/effects/coin_effect.mp3", "music/effects/common/sound_no.mp3", "music/effects/common/sound_yes.mp3",
        "music/effects/common/you_win_handled.mp3", "music/effects/game_scene/click_miss.mp3",
        "music/effects/object_found.mp3", "music/effects/sound_before_open_bank.mp3",
        "music/effects/sound_change_bank_tab.mp3", "music/effects/sound_change_page_diary.mp3",
        "music/effects/sound_change_tab_inventory_or_store.mp3", "music/effects/sound_in_location.mp3",
        "music/effects/sound_monocle.mp3", "music/effects/sound_on_end_time.mp3",
        "music/effects/sound_out_from_inventory.mp3", "music/effects/try_close_from_location.mp3",
        "music/effects/watch.mp3", "music/menu/sea.mp3", "shaders/menu/CoolShader.vert", "shaders/menu/custom.frag",
        "shaders/sprite/CoolShader.vert", "shaders/sprite/highlight.frag"};
    for (const char* rel : files) {
        const fs::path file = kPack / rel;
        // Ends the test at the first missing file, because file_size below would throw for it.
        ASSERT_TRUE(fs::is_regular_file(file)) << "missing " << rel;
        EXPECT_GT(fs::file_size(file), 0u) << rel;
        if (endsWith(rel, ".png")) {
            EXPECT_GT(pictureSize(file).w, 0) << rel << " does not decode";
        }
    }
}

TEST(ContentPack, ShadersDeclareWhatTheProgramSets) {
    // A file that cannot be read gives an empty string, in which none of the declarations is
    // found, so it fails the checks below.
    auto read = [](const char* rel) {
        std::ifstream in(kPack / rel);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string highlight = read("shaders/sprite/highlight.frag");
    // The declarations are searched as exact text. A second space or a precision word in between,
    // as in "uniform mediump float u_radius", would not match.
    for (const char* u : {"uniform vec3 u_outlineColor", "uniform float u_radius", "uniform float u_threshold"})
        EXPECT_NE(highlight.find(u), std::string::npos) << u;
    const std::string star = read("shaders/menu/custom.frag");
    for (const char* u : {"uniform sampler2D img_star_open", "uniform float percent"})
        EXPECT_NE(star.find(u), std::string::npos) << u;
    // GLSL ES fragment stages need a default float precision.
    for (const auto& frag : {highlight, star}) EXPECT_NE(frag.find("precision mediump float;"), std::string::npos);
}
