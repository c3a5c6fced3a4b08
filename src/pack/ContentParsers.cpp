/*
 * Converts XML elements into the maps, lists and shared records from which the game's services are
 * built. A parser opens the expected root, walks its children and reads their attributes into a
 * local container that is returned only when the whole walk succeeds, so an exception discards the
 * partial result. Parsers that fill a map let a later element with the same key replace the
 * earlier one, while those that fill a vector keep duplicates. The two dense formats, locations
 * and menu rooms, read their attributes as arrays addressed by position.
 */
#include "pack/ContentParsers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/Helper.h"
#include "content/ContentError.h"
#include "monetisation/BuyItemMapped.h"
#include "services/Category.h"
#include "services/DataCurrency.h"
#include "services/HelperTypeCurrency.h"
#include "services/ProductDescription.h"
#include "services/ProductInStore.h"
#include "services/SoldItem.h"
#include "services/SugetItem.h"
#include "services/SugetItemData.h"
#include "services/TypeToolHelper.h"

namespace {

TypeTool toolAttr(const XmlElement& e, const char* name) {
    return TypeToolHelper::getTypeToolFromString(e.text(name));
}

TypeCurrency currencyAttr(const XmlElement& e, const char* name) {
    return HelperTypeCurrency::getTypeCurrencyFromStr(e.text(name));
}

// <locations><location id><data point star/>…</location>…</locations>
template <typename Value, typename Read>
std::map<std::string, std::map<int, Value>> readStarTable(const XmlFile& file, Read readPoint) {
    std::map<std::string, std::map<int, Value>> table;
    file.root("locations").forEach("location", [&](const XmlElement& location) {
        // The entry is created before any data is read, so a location without data elements still
        // appears with an empty inner map. Two locations with the same id share one inner map and
        // their stars merge.
        auto& byStar = table[location.text("id")];
        location.forEach("data", [&](const XmlElement& data) {
            // The point is read before the star, which fixes the attribute that is reported when
            // neither can be read.
            const Value point = readPoint(data);
            byStar[data.intAttr("star")] = point;
        });
    });
    return table;
}

// Attribute lists read in one walk, in the order the files give them.
constexpr std::array<std::string_view, 4> kLocationAttributes{"id", "music", "name", "path_csb"};
// The callers address these lists by index, so the order here is part of the code: names[1] in
// location() is "equal_sprite" because it stands second. Inserting or moving a name means
// renumbering those uses, and the compiler will not notice if that is forgotten.
constexpr std::array<std::string_view, 3> kSpriteAttributes{"name", "equal_sprite", "sprite"};
// Entries 0 to 4 are parsed as float and 5 to 8 as int in location(), so a new attribute must go
// on the right side of that line.
constexpr std::array<std::string_view, 9> kDescAttributes{"x",     "y",     "scaleX", "scaleY", "rotation",
                                                          "alpha", "red",   "green",  "blue"};
// menuItems() passes the last four on in a different order, 5, 8, 7, 6, to suit the MenuItemDto
// constructor.
constexpr std::array<std::string_view, 9> kRoomAttributes{"number", "type",       "id",           "bkg",        "scale",
                                                          "url",    "market_url", "close_sprite", "open_sprite"};

}  // namespace

std::vector<std::string> ContentParsers::locationPaths(const XmlFile& file) {
    std::vector<std::string> paths;
    file.root("locations").forEach("location", [&](const XmlElement& e) { paths.push_back(e.text("path")); });
    return paths;
}

// Builds one location with all its objects. The views returned by attrs() are copied into strings
// as the records are made, so the result does not depend on the XML staying in memory.
std::shared_ptr<LocationDto> ContentParsers::location(const XmlFile& file) {
    const XmlElement root = file.root("location");
    const auto head = root.attrs<kLocationAttributes>();
    const XmlElement items = root.child("items");
    std::vector<HoObjectDto> objects;
    // Reserving the exact number of sprites keeps the vector from reallocating and moving the
    // objects already built.
    objects.reserve(items.count("sprite"));
    // The placements of one object gather here, then move into a vector of
    // exactly their size: one allocation per object, one walk over its children.
    std::vector<SpriteDto> positions;
    items.forEach("sprite", [&](const XmlElement& sprite) {
        const auto names = sprite.attrs<kSpriteAttributes>();
        // clear() drops the previous object's placements but keeps the buffer, which is why the
        // vector is declared outside the loop. Without it every object would also carry the
        // placements of those before it.
        positions.clear();
        sprite.forEach("desc", [&](const XmlElement& d) {
            const auto v = d.attrs<kDescAttributes>();
            // Both helpers fall back to 0. A scaleX that ends up as 0 is not refused here, but it
            // gives the object a width of 0, which the layout check reports as too small.
            auto f = [](std::string_view text) { return Helper::getValFromString<float>(text, 0.0f); };
            auto i = [](std::string_view text) { return Helper::getValFromString<int>(text, 0); };
            // The sixth argument is the constant 1 and comes from no attribute, so the indexes
            // after it are one behind the argument positions: v[5], "alpha", is the seventh
            // argument.
            positions.emplace_back(f(v[0]), f(v[1]), f(v[2]), f(v[3]), f(v[4]), 1, i(v[5]), i(v[6]), i(v[7]),
                                   i(v[8]));
        });
        // The game places every object at one of its positions; an object
        // without any cannot be shown.
        if (positions.empty()) throw ContentError::missingElement(file.name(), "sprite", "desc");
        objects.emplace_back(std::string(names[0]), std::string(names[1]), std::string(names[2]),
                             std::vector<SpriteDto>(positions.begin(), positions.end()));
    });
    // The constructor takes id, name, path_csb, music, whereas the attribute list has music
    // second; hence the indexes 0, 2, 3, 1.
    return std::make_shared<LocationDto>(std::string(head[0]), std::string(head[2]), std::string(head[3]),
                                         std::string(head[1]), std::move(objects));
}

std::vector<std::shared_ptr<MenuItemDto>> ContentParsers::menuItems(const XmlFile& file) {
    std::vector<std::shared_ptr<MenuItemDto>> items;
    int index = 0;
    file.root("rooms").forEach("room", [&](const XmlElement& room) {
        const auto v = room.attrs<kRoomAttributes>();
        // A room whose number cannot be read takes its place in the file, counted from 0. With the
        // numbers 5, none and 1, the second room becomes 1, and the sorted result is second,
        // third, first, because the two rooms numbered 1 keep their file order.
        const int number = Helper::getValFromString<int>(v[0], index);
        const TypeMenuItem type = MenuItemDto::typeFromNumber(Helper::getValFromString<int>(v[1], 0));
        items.push_back(std::make_shared<MenuItemDto>(number, type, std::string(v[2]), std::string(v[3]),
                                                      Helper::getValFromString<float>(v[4], 0.0f), std::string(v[5]),
                                                      std::string(v[8]), std::string(v[7]), std::string(v[6])));
        // Counts every room, including those with a number of their own, so the fallback is the
        // position in the file and not the next free number.
        ++index;
    });
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->getNumber() < b->getNumber(); });
    return items;
}

ContentParsers::LocationRules ContentParsers::locationRules(const XmlFile& file) {
    LocationRules rules;
    file.root("locations").forEach("location", [&](const XmlElement& location) {
        const bool open = location.flagAttr("isopen");
        std::string id = location.text("id");
        if (auto demand = location.optionalChild("demand")) {
            rules.demands[id] = DemandForLocation{demand->floatAttr("monet"), demand->intAttr("star")};
        } else {
            // A repeated id must be described by its last element in both maps. If the first has a
            // demand and the second has none, the old demand would survive next to the new open
            // flag without this erase.
            rules.demands.erase(id);
        }
        // The id is moved away here, so this has to stay the last use of it.
        rules.openFlags[std::move(id)] = open;
    });
    return rules;
}

int ContentParsers::adsAward(const XmlFile& file) { return file.root("ads").child("award").intAttr("monet"); }

ContentParsers::StarTable ContentParsers::starTable(const XmlFile& file) {
    return readStarTable<int>(file, [](const XmlElement& data) { return data.intAttr("point"); });
}

ContentParsers::StarTableFloat ContentParsers::starTableFloat(const XmlFile& file) {
    return readStarTable<float>(file, [](const XmlElement& data) { return data.floatAttr("point"); });
}

std::map<TypeTool, std::shared_ptr<ProductDescription>> ContentParsers::toolDescriptions(const XmlFile& file) {
    std::map<TypeTool, std::shared_ptr<ProductDescription>> table;
    file.root("tools").forEach("item", [&](const XmlElement& item) {
        // The type is both the map key and a field of the record, so it is read once and the two
        // cannot differ.
        const TypeTool type = toolAttr(item, "type");
        table[type] = std::make_shared<ProductDescription>(
            type, item.text("sprite"), item.floatAttr("price"), item.text("describe"), item.text("id"),
            item.intAttr("countdef"), CategoryHelper::getCategoryFromString(item.text("category")));
    });
    return table;
}

std::map<TypeTool, int> ContentParsers::toolEnergy(const XmlFile& file) {
    std::map<TypeTool, int> table;
    file.root("tools").forEach("item", [&](const XmlElement& item) {
        const TypeTool type = toolAttr(item, "type");
        table[type] = item.intAttr("add");
    });
    return table;
}

std::map<int, float> ContentParsers::levels(const XmlFile& file) {
    std::map<int, float> table;
    file.root("levels").forEach("level", [&](const XmlElement& level) {
        const int star = level.intAttr("star");
        // The star total is only a key here; the map orders the levels by it, whatever their order
        // in the file.
        table[star] = level.floatAttr("koef_max_energy");
    });
    return table;
}

std::vector<std::string> ContentParsers::hints(const XmlFile& file) {
    std::vector<std::string> keys;
    file.root("hints").forEach("hint", [&](const XmlElement& hint) { keys.push_back(hint.text("value")); });
    return keys;
}

std::vector<std::shared_ptr<ProductInStore>> ContentParsers::storeProducts(const XmlFile& file) {
    std::vector<std::shared_ptr<ProductInStore>> products;
    file.root("store").forEach("product", [&](const XmlElement& product) {
        const TypeTool type = toolAttr(product, "type");
        // A product without a count is sold singly. The price and currency have no such default
        // and sit in the nested item element.
        const int count = product.intAttr("count", 1);
        // The store shows and charges every product's price: a product
        // without one is refused here rather than read as null in the list.
        const XmlElement item = product.child("item");
        auto sold = std::make_shared<SoldItem>(currencyAttr(item, "currency"), item.floatAttr("price"), type);
        products.push_back(std::make_shared<ProductInStore>(type, count, std::move(sold)));
    });
    return products;
}

std::vector<DemandItem> ContentParsers::sugetDemands(const XmlFile& file) {
    std::vector<DemandItem> demands;
    file.root("demands").forEach("demand", [&](const XmlElement& demand) {
        // Reading into named locals fixes the order in which attributes are looked up. C++ leaves
        // the order of evaluating function arguments open, so the first attribute reported missing
        // could otherwise differ between compilers.
        std::string sugetId = demand.text("suget_id");
        const bool isOpen = demand.flagAttr("isopen");
        const bool canOpen = demand.flagAttr("can_open");
        const XmlElement starOnLocation = demand.child("star_on_location");
        const XmlElement canOpenLocation = demand.child("can_open_location");
        // The last argument is false for every demand and is not read from the file. The arguments
        // do not follow the order of reading: canOpen comes after the location it belongs to.
        demands.emplace_back(std::move(sugetId), isOpen, starOnLocation.text("id"), starOnLocation.intAttr("value"),
                             canOpenLocation.text("id"), canOpen, false);
    });
    return demands;
}

std::vector<std::shared_ptr<SugetItem>> ContentParsers::sugets(const XmlFile& file) {
    std::vector<std::shared_ptr<SugetItem>> list;
    file.root("sugets").forEach("suget", [&](const XmlElement& suget) {
        std::string id = suget.text("id");
        std::string textDiary = suget.text("text_diary");
        std::string spriteDiary = suget.text("sprite_diary");
        std::string headerDiary = suget.text("header_diary");
        // Collects the items of this one suget in file order; the vector is declared inside the
        // callback so that each suget starts with an empty one.
        std::vector<SugetItemData> items;
        suget.forEach("item", [&](const XmlElement& item) {
            items.emplace_back(item.text("src"), item.text("text"), item.text("modal"), item.text("path_src"),
                               item.text("path_text"), item.text("modal_data"));
        });
        list.push_back(std::make_shared<SugetItem>(std::move(items), std::move(id), std::move(textDiary),
                                                   std::move(spriteDiary), std::move(headerDiary)));
    });
    return list;
}

std::vector<std::shared_ptr<DataCurrency>> ContentParsers::currencies(const XmlFile& file) {
    std::vector<std::shared_ptr<DataCurrency>> list;
    file.root("currencies").forEach("currency", [&](const XmlElement& currency) {
        list.push_back(std::make_shared<DataCurrency>(currency.text("type"), currency.text("spritepath")));
    });
    return list;
}

std::map<TypeCurrency, int> ContentParsers::startCurrencies(const XmlFile& file) {
    std::map<TypeCurrency, int> table;
    file.root("currencies").forEach("currency", [&](const XmlElement& currency) {
        const TypeCurrency type = currencyAttr(currency, "type");
        table[type] = currency.intAttr("value");
    });
    // A new player's purse is read for both currencies; a file that lists
    // only one would fail later, at the first new game, instead of here.
    for (TypeCurrency type : {TypeCurrency::MONET, TypeCurrency::CRYSTALL}) {
        // Tests for the key and not the amount, so a starting value of 0 is accepted as long as
        // the currency is listed.
        if (!table.count(type)) {
            const std::string name = HelperTypeCurrency::getStringFromCurrencyType(type);
            throw ContentError(file.name(), "currency", "type",
                               "no element <currency> has type \"" + name + "\"");
        }
    }
    return table;
}

std::map<std::string, float> ContentParsers::balance(const XmlFile& file) {
    std::map<std::string, float> table;
    file.root("items").forEach("item", [&](const XmlElement& item) {
        std::string name = item.text("name");
        // The range test below is written as a negated "less than" so that NaN, for which every
        // such comparison is false, is refused too. Floats just under 2147483648 are 128 apart, so
        // the largest value accepted is 2147483520; fabs applies the same limit to negative
        // values.
        const float value = item.floatAttr("value");
        // Every balance value is a count of coins, crystals or energy, or a
        // factor of one; none comes near the whole-number range, and one
        // beyond it could not be turned into an amount.
        if (!(std::fabs(value) < 2147483648.0f))
            throw ContentError(file.name(), "item", "value",
                               "element <item> \"" + name + "\" has a \"value\" beyond the whole-number range");
        // The name is moved only after the range test, whose error message still needs it.
        table[std::move(name)] = value;
    });
    return table;
}

std::vector<std::shared_ptr<BuyItemMapped>> ContentParsers::iaps(const XmlFile& file) {
    std::vector<std::shared_ptr<BuyItemMapped>> list;
    file.root("iaps").forEach("iap", [&](const XmlElement& iap) {
        std::string name = iap.text("name");
        const int crystall = iap.intAttr("award_crystall");
        const int coin = iap.intAttr("award_coin");
        // The constructor takes coin before crystall, the reverse of the reading order above. Both
        // are int, so swapping them would compile and exchange the two awards.
        list.push_back(std::make_shared<BuyItemMapped>(std::move(name), coin, crystall));
    });
    return list;
}

