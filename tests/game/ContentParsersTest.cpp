/*
 * Checks how XML content files become game objects, tables and flags, and how unusable files are
 * refused. The fixture tests read files of the full pack through XmlFile, hand them to
 * ContentParsers and compare the result with values known from the pack. The parameterised test
 * and most XmlFileTest cases give XmlFile the XML as text instead, so they need no pack. Two kinds
 * of bad input are kept apart: text that is no number falls back to a default, while a missing
 * element or attribute raises ContentError with file, element and attribute.
 */
#include <gtest/gtest.h>

#include "ContentFixtures.h"
#include "content/ContentError.h"
#include "pack/ContentParsers.h"
#include "content/Translator.h"
#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "monetisation/BuyItemMapped.h"
#include "services/Category.h"
#include "services/DataCurrency.h"
#include "services/ProductDescription.h"
#include "services/ProductInStore.h"
#include "services/SoldItem.h"
#include "services/SugetItem.h"
#include "services/SugetItemData.h"

namespace {

// SetUp runs before each TEST_F body, so relative names resolve in the full pack whatever search
// paths an earlier test left. A plain TEST gets no such setup and has to call useFullPack itself
// before it reads from disk.
class ContentParsersTest : public ::testing::Test {
protected:
    void SetUp() override { content_fixtures::useFullPack(); }
    static XmlFile read(const std::string& name) { return XmlFile::read(name); }
};

// Comparing whole vectors pins the order as well as the content. DataGame reads the location files
// in this order, so sorting the paths would change its load sequence.
TEST_F(ContentParsersTest, LocationListKeepsFileOrder) {
    EXPECT_EQ(ContentParsers::locationPaths(read("data/all_rooms.xml")),
              (std::vector<std::string>{"data/locations/garden.xml", "data/locations/attic.xml"}));
}

TEST_F(ContentParsersTest, LocationFileBecomesObjectsWithTheirPlacements) {
    auto location = ContentParsers::location(read("data/locations/garden.xml"));
    EXPECT_EQ(location->getId(), "garden");
    EXPECT_EQ(location->getName(), "GARDEN_NAME");
    EXPECT_EQ(location->getPathCsb(), "locations/garden.csb");
    EXPECT_EQ(location->getBkgMusic(), "music/garden.mp3");
    // ASSERT ends the test on a wrong count; the references to index 0 and 1 below would otherwise
    // reach past the vector.
    ASSERT_EQ(location->getObjects().size(), 2u);

    // The cup has three placements: a base one at x 12.5 and two numbered ones at 40 and 70.
    // getCountPositions gives 2 because it leaves the base out, and getDtoSpriteByPos counts the
    // numbered ones from 1.
    const HoObjectDto& cup = location->getObjects()[0];
    EXPECT_EQ(cup.getName(), "cup");
    EXPECT_EQ(cup.getText(), "cup");
    EXPECT_EQ(cup.getEqualSprite(), "equal/cup.png");
    EXPECT_EQ(cup.getRealSprite(), "objects/cup.png");
    EXPECT_EQ(cup.getCountPositions(), 2);
    const SpriteDto& first = cup.getDtoSprite();
    EXPECT_FLOAT_EQ(first.getX(), 12.5f);  // "12.5abc"
    EXPECT_FLOAT_EQ(first.getY(), 300.0f);
    EXPECT_FLOAT_EQ(first.getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(first.getScaleY(), 0.75f);
    EXPECT_FLOAT_EQ(first.getRotation(), -30.0f);
    EXPECT_EQ(first.getAlpha(), 200);
    EXPECT_FLOAT_EQ(cup.getDtoSpriteByPos(1).getX(), 40.0f);
    EXPECT_FLOAT_EQ(cup.getDtoSpriteByPos(2).getX(), 70.0f);
    EXPECT_FLOAT_EQ(cup.getDtoSpriteByPos(3).getX(), 12.5f);  // past the last: the first

    // With a single placement there are no numbered positions, so both an index above the range
    // and a negative one fall back to the base placement.
    const HoObjectDto& key = location->getObjects()[1];
    EXPECT_EQ(key.getCountPositions(), 0);
    EXPECT_FLOAT_EQ(key.getDtoSpriteByPos(1).getX(), -7.0f);  // single placement, leading spaces
    EXPECT_FLOAT_EQ(key.getDtoSpriteByPos(-1).getX(), -7.0f);
    // Unreadable text gives 0 for a colour channel. An absent attribute is a different matter and
    // throws, as the placement without alpha in the broken cases shows.
    EXPECT_EQ(key.getDtoSprite().getRed(), 0);  // "red", "" and "n/a" are no numbers
    EXPECT_EQ(key.getDtoSprite().getGreen(), 0);
    EXPECT_EQ(key.getDtoSprite().getBlue(), 0);
}

TEST_F(ContentParsersTest, PlacementIsAppliedToANode) {
    auto location = ContentParsers::location(read("data/locations/garden.xml"));
    auto node = engine::Node::create();
    location->getObjects()[0].getDtoSpriteByPos(1).apply(node);
    EXPECT_FLOAT_EQ(node->getPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), engine::Color3B(10, 20, 30));

    // Here the node goes in by reference, above as the pointer from create; apply takes both. It
    // overwrites what the first call set: opacity drops from 255 to 128, and the colour turns
    // black because the key's channels were read as 0.
    location->getObjects()[1].getDtoSprite().apply(*node);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 0));
}

// Items come back ordered by their number, and the numbers may have gaps or repeats. The expected
// run is 0, 1, 3, 3, 9: the gap at 2 is left and nothing is renumbered.
TEST_F(ContentParsersTest, MenuIsSortedByNumberWithTypesMapped) {
    auto items = ContentParsers::menuItems(read("data/menu.xml"));
    std::vector<std::string> ids;
    std::vector<int> numbers;
    for (const auto& item : items) {
        ids.push_back(item->getId());
        numbers.push_back(item->getNumber());
    }
    // "promo" has no digits in its number: it takes its index in the file (1).
    // "attic" and "soon" share number 3 and both stay.
    EXPECT_EQ(ids, (std::vector<std::string>{"garden", "promo", "attic", "soon", "cellar"}));
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 3, 3, 9}));
    // The expected types agree with the mapping checked in MenuTypeMapping. An item whose type has
    // no number still comes out as a LOCATION instead of being dropped.
    EXPECT_EQ(items[0]->getTypeMenuItem(), TypeMenuItem::LOCATION);         // "0"
    EXPECT_EQ(items[1]->getTypeMenuItem(), TypeMenuItem::ADS);              // "1"
    EXPECT_EQ(items[3]->getTypeMenuItem(), TypeMenuItem::WAIT_FOR_UPDATE);  // "2"
    EXPECT_EQ(items[4]->getTypeMenuItem(), TypeMenuItem::LOCATION);         // "abc"
    EXPECT_FLOAT_EQ(items[0]->getScale(), 1.25f);
    EXPECT_FLOAT_EQ(items[3]->getScale(), 0.0f);  // "none"
    EXPECT_EQ(items[1]->getUrl(), "https://example.org/promo");
    EXPECT_EQ(items[1]->getMarketUrl(), "market://details?id=promo");
    EXPECT_EQ(items[0]->getBkg(), "menu/garden.png");
    EXPECT_EQ(items[0]->getSrcRoomOpen(), "menu/garden_open.png");
    EXPECT_EQ(items[0]->getSrcRoomClose(), "menu/garden_closed.png");
}

TEST_F(ContentParsersTest, MenuTypeMapping) {
    const std::pair<int, TypeMenuItem> cases[] = {{0, TypeMenuItem::LOCATION},
                                                  {1, TypeMenuItem::ADS},
                                                  {2, TypeMenuItem::WAIT_FOR_UPDATE},
                                                  {3, TypeMenuItem::LOCATION},
                                                  {-1, TypeMenuItem::LOCATION}};
    // Values 1 and 2 have types of their own; 0 and values outside the known range, here 3 and -1,
    // map to LOCATION. Streaming the value tells which row failed.
    for (const auto& [value, type] : cases) EXPECT_EQ(MenuItemDto::typeFromNumber(value), type) << value;
}

// openFlags gets an entry for each of the three locations, demands just for those with a demand
// element. A missing key in demands therefore means that no condition was given, which differs
// from a demand of zero.
TEST_F(ContentParsersTest, LocationRulesKeepDemandsOnlyWhereGiven) {
    auto rules = ContentParsers::locationRules(read("data/services/location/service.xml"));
    EXPECT_EQ(rules.openFlags, (std::map<std::string, bool>{{"garden", true}, {"attic", false}, {"cellar", false}}));
    EXPECT_EQ(rules.demands.count("garden"), 0u);  // no <demand>
    ASSERT_EQ(rules.demands.count("attic"), 1u);
    EXPECT_FLOAT_EQ(rules.demands.at("attic").monet, 1.5f);
    EXPECT_EQ(rules.demands.at("attic").star, 2);
    EXPECT_EQ(rules.demands.at("cellar").star, 4);
}

// A flag is a number that means true only when it is 1: the leading number
// counts, any other number and any text without one mean false.
TEST_F(ContentParsersTest, FlagsAreTrueOnlyForTheNumberOne) {
    // Each row pairs the raw isopen text with the flag it must give. The whole number at the front
    // of 1.9 is 1, so it counts as true, while the word true has no digits and counts as false.
    const std::pair<const char*, bool> cases[] = {{"1", true},   {" 1", true},  {"01", true},  {"1abc", true},
                                                  {"1.9", true}, {"2", false},  {"-1", false}, {"0", false},
                                                  {"yes", false}, {"", false}, {"true", false}};
    // The table becomes one XML text in which row i is the location with the id l followed by i.
    // Row 4, 1.9, is location l4, so the second loop finds each result by index. The ids must
    // differ because openFlags is keyed by them.
    std::string xml = "<locations>";
    for (size_t i = 0; i < std::size(cases); ++i)
        xml += "<location isopen=\"" + std::string(cases[i].first) + "\" id=\"l" + std::to_string(i) + "\"/>";
    xml += "</locations>";
    const auto rules = ContentParsers::locationRules(XmlFile("data/services/location/service.xml", xml));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(rules.openFlags.at("l" + std::to_string(i)), cases[i].second) << "isopen=\"" << cases[i].first << "\"";
}

// The star tables nest two maps: location id outside, star number inside, with stars counted from
// 0. Garden maps star 0 to 100 and star 1 to 150. starTable keeps whole numbers, starTableFloat
// fractions such as 0.25; award_monet and location energy share the float reader, so a change to
// it affects both.
TEST_F(ContentParsersTest, ProgressAndEnergyTables) {
    EXPECT_EQ(ContentParsers::adsAward(read("data/services/ads/service.xml")), 25);
    auto points = ContentParsers::starTable(read("data/services/location_progress/points_for_star.xml"));
    EXPECT_EQ(points, (ContentParsers::StarTable{{"garden", {{0, 100}, {1, 150}}}, {"attic", {{0, 200}}}}));
    auto awardMonet = ContentParsers::starTableFloat(read("data/services/location_progress/award_monet.xml"));
    EXPECT_FLOAT_EQ(awardMonet.at("garden").at(1), 0.25f);
    auto energy = ContentParsers::starTableFloat(read("data/services/location_energy/service.xml"));
    EXPECT_FLOAT_EQ(energy.at("garden").at(0), 0.5f);
    EXPECT_FLOAT_EQ(energy.at("garden").at(1), 0.75f);
}

// Tools sit in a map keyed by type, so a repeated type keeps the later entry as a whole, with its
// own id, count, price, sprite and text. The four entries left are POINTER, TIMER, ENERGETIC and
// UNKNOWN.
TEST_F(ContentParsersTest, ToolsByTypeWithCategories) {
    auto tools = ContentParsers::toolDescriptions(read("data/services/tools/service.xml"));
    ASSERT_EQ(tools.size(), 4u);
    // The second POINTER item replaces the first.
    EXPECT_EQ(tools.at(TypeTool::POINTER)->getId(), "pointer2");
    EXPECT_EQ(tools.at(TypeTool::POINTER)->getCountDefault(), 9);
    EXPECT_FLOAT_EQ(tools.at(TypeTool::POINTER)->getPriceKoef(), 4.0f);
    EXPECT_EQ(tools.at(TypeTool::POINTER)->getSprite(), "tools/pointer2.png");
    EXPECT_EQ(tools.at(TypeTool::POINTER)->getDescribe(), "POINTER_DESC2");
    // Category names must match in case. One that does not match puts the tool in TOOLS instead of
    // raising an error.
    EXPECT_EQ(tools.at(TypeTool::TIMER)->getCategory(), Category::TOOLS);  // "energy", lower case
    EXPECT_EQ(tools.at(TypeTool::ENERGETIC)->getCategory(), Category::ENERGY);
    // Unrecognised type names share the single key UNKNOWN, so of two such tools in one file just
    // the later one would remain.
    EXPECT_EQ(tools.at(TypeTool::UNKNOWN)->getId(), "odd");  // "Pointer" names no tool
    EXPECT_EQ(ContentParsers::toolEnergy(read("data/services/tools/energy.xml")),
              (std::map<TypeTool, int>{{TypeTool::ENERGETIC, 30}}));
}

// The star number is the key, so a repeated level overwrites the earlier value. Star 1 appears
// twice and ends at 1.2, which is why the file has more level elements than the three entries left
// here.
TEST_F(ContentParsersTest, LevelsHoldOneValuePerStar) {
    auto levels = ContentParsers::levels(read("data/services/user_service/service.xml"));
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FLOAT_EQ(levels.at(1), 1.2f);  // the later of the two star="1" levels
    EXPECT_FLOAT_EQ(levels.at(2), 1.3f);
}

// A product's sold item brings the currency and the price, and takes its tool type from the
// product around it.
TEST_F(ContentParsersTest, StoreProducts) {
    auto products = ContentParsers::storeProducts(read("data/services/store/service.xml"));
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0]->getTypeTool(), TypeTool::POINTER);
    EXPECT_EQ(products[0]->getCount(), 3);
    ASSERT_NE(products[0]->getSoldItem(), nullptr);
    EXPECT_EQ(products[0]->getSoldItem()->getTypeCurrency(), TypeCurrency::MONET);
    EXPECT_FLOAT_EQ(products[0]->getSoldItem()->getPriceKoef(), 1.5f);
    EXPECT_EQ(products[0]->getSoldItem()->getTypeTool(), TypeTool::POINTER);
    // An unreadable count becomes 1, where colours and scales fall back to 0. Reading these
    // numbers through one helper with a common default would break one side or the other.
    EXPECT_EQ(products[1]->getCount(), 1);  // "many": one per purchase
    EXPECT_EQ(products[1]->getSoldItem()->getTypeCurrency(), TypeCurrency::CRYSTALL);
    EXPECT_EQ(products[2]->getTypeTool(), TypeTool::ENERGETIC);
    ASSERT_NE(products[2]->getSoldItem(), nullptr);
    EXPECT_FLOAT_EQ(products[2]->getSoldItem()->getPriceKoef(), 4.0f);
}

// The two files are tied by id: a demand holds the opening rules and a suget the diary entry
// itself, with s1 appearing in both.
TEST_F(ContentParsersTest, DiaryDemandsAndEntries) {
    auto demands = ContentParsers::sugetDemands(read("data/services/suget_demand/service.xml"));
    ASSERT_EQ(demands.size(), 2u);
    EXPECT_EQ(demands[0].sugetId, "s1");
    EXPECT_TRUE(demands[0].isOpen);
    EXPECT_FALSE(demands[0].canOpen);
    EXPECT_EQ(demands[1].starOnLocationId, "garden");
    EXPECT_EQ(demands[1].starOnLocationValue, 2);
    EXPECT_EQ(demands[1].canOpenLocationId, "attic");
    EXPECT_FALSE(demands[1].last);

    // The second entry has no items and is still returned, so an empty list is a valid result and
    // callers must not index it unchecked.
    auto sugets = ContentParsers::sugets(read("data/services/suget/service.xml"));
    ASSERT_EQ(sugets.size(), 2u);
    EXPECT_EQ(sugets[0]->getId(), "s1");
    EXPECT_EQ(sugets[0]->getTextDiary(), "S1_TEXT");
    EXPECT_EQ(sugets[0]->getSpriteDiary(), "diary/s1.png");
    EXPECT_EQ(sugets[0]->getTextHeader(), "S1_HEADER");
    ASSERT_EQ(sugets[0]->getItems().size(), 2u);
    const SugetItemData& story = sugets[0]->getItems()[0];
    EXPECT_EQ(story.getSrc(), "S1_PICTURE");
    EXPECT_EQ(story.getText(), "S1_STORY");
    EXPECT_EQ(story.getModal(), "story");
    EXPECT_EQ(story.getPathSrc(), "panel.img");
    EXPECT_EQ(story.getPathText(), "panel.list");
    EXPECT_EQ(story.getModalData(), "story_data");
    EXPECT_TRUE(sugets[1]->getItems().empty());
}

TEST_F(ContentParsersTest, CurrenciesBalanceAndPacks) {
    auto currencies = ContentParsers::currencies(read("data/services/currency/service.xml"));
    ASSERT_EQ(currencies.size(), 2u);
    EXPECT_EQ(currencies[1]->getTypeCurrency(), TypeCurrency::CRYSTALL);
    EXPECT_EQ(currencies[1]->getSpritePath(), "currency/crystal.png");
    // Both currencies need a start amount: the broken cases show a file with monet alone being
    // refused.
    EXPECT_EQ(ContentParsers::startCurrencies(read("data/services/start/currencies.xml")),
              (std::map<TypeCurrency, int>{{TypeCurrency::MONET, 100}, {TypeCurrency::CRYSTALL, 5}}));
    auto balance = ContentParsers::balance(read("data/services/balance/service.xml"));
    // The size notices a value added to or removed from the pack. The key looked up next is one
    // whose absence stops the launch in DataGameTest.
    EXPECT_EQ(balance.size(), 9u);
    EXPECT_FLOAT_EQ(balance.at("monet_ads_for_view"), 15.0f);
    auto packs = ContentParsers::iaps(read("data/services/iap/service.xml"));
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[1]->getName(), "pack_big");
    EXPECT_EQ(packs[1]->getAwardCoin(), 1500);
    EXPECT_EQ(packs[1]->getAwardCrystall(), 50);
    EXPECT_EQ(ContentParsers::hints(read("data/services/hints/service.xml")),
              (std::vector<std::string>{"HINT_ONE", "HINT_TWO"}));
}

// Broken files: each names the file, the element and the attribute at fault.
struct BrokenCase {
    const char* label;
    const char* file;
    const char* xml;
    // A plain function pointer, so the lambdas in the table must not capture anything. Their
    // results are dropped because just the thrown error matters.
    void (*parse)(const XmlFile&);
    const char* element;
    // Empty when a whole element is missing. Otherwise it names the attribute that is absent or
    // unusable: the balance value 3e9 reports value although the attribute is there.
    const char* attribute;
    // A fragment that must occur in the message, so the wording around it can change without
    // touching the table. Missing elements are looked for in angle brackets, missing attributes in
    // quotes.
    const char* messagePart;
};

// GoogleTest prints parameters with this operator; without it a failing case would show up as the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.label; }

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, IsRejectedNamingWhatIsMissing) {
    const BrokenCase& c = GetParam();
    try {
        XmlFile file(c.file, c.xml);
        c.parse(file);
        // FAIL marks a file that was accepted and leaves the test body. An exception of another
        // type is not caught here, and GoogleTest reports it as a failure.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), c.file);
        EXPECT_EQ(e.element(), c.element);
        EXPECT_EQ(e.attribute(), c.attribute);
        const std::string message = e.what();
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
    }
}

// The cases cover missing elements, missing attributes and values that cannot be accepted. 3e9 is
// a readable number but lies above 2147483647, the largest 32-bit int; its message has to name
// increase_energy because both entries are item elements. NAME does not stand in for name. In the
// store case the first product is complete and the second lacks its item, so a parser that checked
// the first alone would let the file through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"menu without root", "data/menu.xml", "<roomz/>",
                   [](const XmlFile& f) { ContentParsers::menuItems(f); }, "rooms", "", "<rooms>"},
        BrokenCase{"room without id", "data/menu.xml",
                   "<rooms><room number=\"1\" type=\"0\" bkg=\"\" scale=\"1\" url=\"\" market_url=\"\" "
                   "close_sprite=\"\" open_sprite=\"\"/></rooms>",
                   [](const XmlFile& f) { ContentParsers::menuItems(f); }, "room", "id", "\"id\""},
        BrokenCase{"attribute names are case-sensitive", "data/services/iap/service.xml",
                   "<iaps><iap NAME=\"x\" award_crystall=\"1\" award_coin=\"2\"/></iaps>",
                   [](const XmlFile& f) { ContentParsers::iaps(f); }, "iap", "name", "\"name\""},
        BrokenCase{"location without items", "data/locations/a.xml",
                   "<location id=\"a\" music=\"m\" name=\"n\" path_csb=\"p\"/>",
                   [](const XmlFile& f) { ContentParsers::location(f); }, "items", "", "<items>"},
        BrokenCase{"object without placement", "data/locations/a.xml",
                   "<location id=\"a\" music=\"m\" name=\"n\" path_csb=\"p\"><items>"
                   "<sprite name=\"s\" equal_sprite=\"e\" sprite=\"r\"/></items></location>",
                   [](const XmlFile& f) { ContentParsers::location(f); }, "desc", "", "<desc>"},
        BrokenCase{"placement without alpha", "data/locations/a.xml",
                   "<location id=\"a\" music=\"m\" name=\"n\" path_csb=\"p\"><items>"
                   "<sprite name=\"s\" equal_sprite=\"e\" sprite=\"r\"><desc x=\"1\" y=\"1\" scaleX=\"1\" "
                   "scaleY=\"1\" rotation=\"0\" red=\"1\" green=\"1\" blue=\"1\"/></sprite></items></location>",
                   [](const XmlFile& f) { ContentParsers::location(f); }, "desc", "alpha", "\"alpha\""},
        BrokenCase{"ads without award", "data/services/ads/service.xml", "<ads/>",
                   [](const XmlFile& f) { ContentParsers::adsAward(f); }, "award", "", "<award>"},
        BrokenCase{"demand without star rule", "data/services/suget_demand/service.xml",
                   "<demands><demand suget_id=\"s\" isopen=\"0\" can_open=\"0\">"
                   "<can_open_location id=\"\"/></demand></demands>",
                   [](const XmlFile& f) { ContentParsers::sugetDemands(f); }, "star_on_location", "",
                   "<star_on_location>"},
        BrokenCase{"store product without item", "data/services/store/service.xml",
                   "<store><product type=\"TIMER\" count=\"1\"><item currency=\"monet_cur_type\" price=\"1\"/>"
                   "</product><product type=\"POINTER\" count=\"2\"/></store>",
                   [](const XmlFile& f) { ContentParsers::storeProducts(f); }, "item", "", "<item>"},
        BrokenCase{"balance value beyond the whole numbers", "data/services/balance/service.xml",
                   "<items><item name=\"energy\" value=\"10\"/><item name=\"increase_energy\" value=\"3e9\"/></items>",
                   [](const XmlFile& f) { ContentParsers::balance(f); }, "item", "value", "increase_energy"},
        BrokenCase{"store item without price", "data/services/store/service.xml",
                   "<store><product type=\"TIMER\" count=\"1\"><item currency=\"monet_cur_type\"/></product></store>",
                   [](const XmlFile& f) { ContentParsers::storeProducts(f); }, "item", "price", "\"price\""},
        BrokenCase{"start amounts without crystals", "data/services/start/currencies.xml",
                   "<currencies><currency type=\"monet_cur_type\" value=\"10\"/></currencies>",
                   [](const XmlFile& f) { ContentParsers::startCurrencies(f); }, "currency", "type",
                   "crystall_cur_type"},
        BrokenCase{"word without value", "lang/en.xml", "<words><word key=\"k\"/></words>",
                   [](const XmlFile& f) { Translator::readWords(f); }, "word", "value", "\"value\""},
        BrokenCase{"progress data without star", "data/services/location_progress/award.xml",
                   "<locations><location id=\"a\"><data point=\"1\"/></location></locations>",
                   [](const XmlFile& f) { ContentParsers::starTable(f); }, "data", "star", "\"star\""}));

// Files normally list a placement's attributes in one order; any other
// order, an unknown attribute in between or a repeated name (the first one
// counts) must read the same.
TEST(XmlFileTest, PlacementAttributesReadTheSameInAnyOrder) {
    // The nine values differ, so mixing up two attributes changes an expected number. 99 marks the
    // repeats: it comes after the first x or red in both layouts that use it and must not reach
    // the result.
    const char* layouts[] = {
        "x=\"1.5\" y=\"2\" scaleX=\"3\" scaleY=\"4\" rotation=\"5\" alpha=\"6\" red=\"7\" green=\"8\" blue=\"9\"",
        "blue=\"9\" green=\"8\" red=\"7\" alpha=\"6\" rotation=\"5\" scaleY=\"4\" scaleX=\"3\" y=\"2\" x=\"1.5\"",
        "x=\"1.5\" y=\"2\" note=\"0\" scaleX=\"3\" scaleY=\"4\" rotation=\"5\" alpha=\"6\" red=\"7\" green=\"8\" "
        "blue=\"9\"",
        "x=\"1.5\" y=\"2\" x=\"99\" scaleX=\"3\" scaleY=\"4\" rotation=\"5\" alpha=\"6\" red=\"7\" green=\"8\" "
        "blue=\"9\" red=\"99\"",
        "x=\"1.5\" y=\"2\" scaleX=\"3\" scaleY=\"4\" rotation=\"5\" alpha=\"6\" red=\"7\" green=\"8\" blue=\"9\" "
        "x=\"99\"",
    };
    for (const char* layout : layouts) {
        // The attributes are wrapped in a complete location, since the parser refuses a file
        // without items or desc.
        XmlFile file("data/locations/a.xml",
                     std::string("<location id=\"a\" music=\"m\" name=\"n\" path_csb=\"p\"><items>"
                                 "<sprite name=\"s\" equal_sprite=\"e\" sprite=\"r\"><desc ") +
                         layout + "/></sprite></items></location>");
        const auto location = ContentParsers::location(file);
        const SpriteDto& d = location->getObjects().at(0).getDtoSprite();
        EXPECT_FLOAT_EQ(d.getX(), 1.5f) << layout;
        EXPECT_FLOAT_EQ(d.getY(), 2.0f) << layout;
        EXPECT_FLOAT_EQ(d.getScaleX(), 3.0f) << layout;
        EXPECT_FLOAT_EQ(d.getScaleY(), 4.0f) << layout;
        EXPECT_FLOAT_EQ(d.getRotation(), 5.0f) << layout;
        EXPECT_EQ(d.getAlpha(), 6) << layout;
        EXPECT_EQ(d.getRed(), 7) << layout;
        EXPECT_EQ(d.getGreen(), 8) << layout;
        EXPECT_EQ(d.getBlue(), 9) << layout;
    }
}

TEST(XmlFileTest, MalformedXmlNamesTheFileTheReasonAndTheOffset) {
    try {
        // The value of id lacks its quotes. Counting from 0, the root tag takes 0 to 6, the line
        // break is 7, the room tag starts at 8 and the letter a after the equals sign is at 17.
        // The offset runs on across the line break instead of restarting on the new line.
        XmlFile file("data/menu.xml", "<rooms>\n<room id=a/></rooms>");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.file(), "data/menu.xml");
        EXPECT_NE(message.find("data/menu.xml"), std::string::npos) << message;
        EXPECT_NE(message.find("offset 17"), std::string::npos) << message;
        EXPECT_NE(message.find("expected"), std::string::npos) << message;
    }
}

TEST(XmlFileTest, MissingFileNamesTheFile) {
    content_fixtures::useFullPack();
    try {
        // A missing file is an error at the time of reading, not an empty document, so the caller
        // has no result to test.
        XmlFile::read("data/services/nothing.xml");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "data/services/nothing.xml");
        EXPECT_NE(std::string(e.what()).find("data/services/nothing.xml"), std::string::npos);
    }
}

// Both names lead to a menu file that exists in the full pack, so the refusal is about the form of
// the name and not about a missing file. The first climbs out of the root and back in, the second
// puts the root's own path in front.
TEST(XmlFileTest, NamesOutsideTheRootsAreNotRead) {
    content_fixtures::useFullPack();
    EXPECT_THROW(XmlFile::read("../full/data/menu.xml"), ContentError);
    EXPECT_THROW(XmlFile::read(content_fixtures::fullPack() + "/data/menu.xml"), ContentError);
}

TEST(XmlFileTest, ByteOrderMarkIsSkippedAndOffsetsCountIt) {
    // The bytes EF BB BF are the UTF-8 byte order mark, which some editors put at the start of a
    // file. They must not count as content in front of the root tag.
    XmlFile file("lang/en.xml", "\xEF\xBB\xBF<words><word key=\"a\" value=\"b\"/></words>");
    EXPECT_EQ(Translator::readWords(file), (std::map<std::string, std::string>{{"a", "b"}}));
    try {
        // The mark takes 3 bytes and the unfinished tag 6, so the text ends at offset 9. Counting
        // without the mark would give 6, which is not the position in the file itself.
        XmlFile broken("lang/en.xml", "\xEF\xBB\xBF<words");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("offset 9"), std::string::npos) << e.what();
    }
}

// The upper-case HINT is passed over without an error, and so is the text between the elements and
// inside a hint. The value attribute of a lower-case hint is what ends up in the list.
TEST(XmlFileTest, ElementNamesAreCaseSensitiveAndTextIsIgnored) {
    XmlFile file("data/services/hints/service.xml",
                 "<hints><HINT value=\"upper\"/>text<hint value=\"a\">ignored</hint><hint value=\"b\"/></hints>");
    EXPECT_EQ(ContentParsers::hints(file), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
