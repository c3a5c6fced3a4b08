// The store and the inventory on the real pack: their category tabs, the
// tiles with counts and prices, purchases through the store service, and
// tiles that follow the player's tools while their list is shown.
#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "content/Translator.h"
#include "engine/scene/Label.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollView.h"
#include "services/IServiceStore.h"
#include "services/IServiceTools.h"
#include "services/ProductDescription.h"
#include "windows/PanelInventory.h"
#include "windows/TileList.h"

using namespace windowstest;
using engine::ui::Button;
using engine::ui::ListView;

namespace {

constexpr const char* kStore = "STORE_MODAL";
constexpr const char* kInventory = "INVENTORY_MODAL";
constexpr const char* kTabSound = "music/effects/sound_change_tab_inventory_or_store.mp3";

// Helpers that read the store and inventory windows through their node trees. They look the nodes
// up again at each call, because switching tabs replaces the list.
class StoreInventory : public WindowsFixture {
protected:
    ListView* list(const std::string& window) const {
        engine::Node* container = node(window, "container");
        // A single child is expected in the container. With none, or with two lists at once, the
        // answer is null and tiles() comes back empty.
        if (!container || container->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<ListView*>(container->getChildren().front().get());
    }
    // The tiles of a list, without the spacers before each.
    std::vector<engine::Node*> tiles(const std::string& window) const {
        std::vector<engine::Node*> out;
        // Items alternate between spacer and tile, starting with a spacer, so six items hold tiles
        // at 1, 3 and 5.
        if (ListView* l = list(window))
            for (size_t i = 1; i < l->getItems().size(); i += 2) out.push_back(l->getItems()[i].get());
        return out;
    }
    static std::vector<std::string> labelsOf(engine::Node* tile) {
        std::vector<std::string> out;
        // Labels and interface texts are separate node types, so both casts are tried. Only direct
        // children are read; a text inside a nested scroll view is not in the result.
        for (const auto& child : tile->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) out.push_back(label->getString());
            if (auto* text = dynamic_cast<engine::ui::Text*>(child.get())) out.push_back(text->getString());
        }
        return out;
    }
    // The loop does not stop at the first match, so the button added last wins. In a store tile
    // that is the one for buying.
    static Button* lastButton(engine::Node* tile) {
        Button* found = nullptr;
        for (const auto& child : tile->getChildren())
            if (auto* b = dynamic_cast<Button*>(child.get())) found = b;
        return found;
    }
    std::string normalPicture(const std::string& window, const std::string& path) const {
        auto* b = dynamic_cast<Button*>(node(window, path));
        // A missing node or one of another type gives a readable marker, so the comparison fails
        // with a message and not with a null pointer.
        return b ? b->getNormalFile() : "<no button>";
    }
    // The tab shown: "tools", "energy", or what is wrong.
    std::string shownTab(const std::string& window) const {
        const bool tools = normalPicture(window, "tools_btn") == "modals/inventory/images/button_tools_on.png";
        const bool energy = normalPicture(window, "energy_btn") == "modals/inventory/images/button_energy_on.png";
        // Equal flags mean that both pictures are "on" or that neither is, which includes missing
        // buttons.
        if (tools == energy) return "both or neither";
        return tools ? "tools" : "energy";
    }
    // Counts from the last audioEngine_->clear(), so a test clears the record right before the
    // action it measures.
    long tabSounds() const {
        const auto all = effects();
        return std::count(all.begin(), all.end(), kTabSound);
    }
    static std::string tr(const std::string& key) { return Translator::getInstance()->t(key); }
    int tools(TypeTool tool) const { return user_->getCountTooolByType(tool); }
};

}  // namespace

TEST_F(StoreInventory, EachWindowOpensOnTheTabItsLastRequestNamed) {
    loadPack();
    struct Case {
        const char* window;
        const char* data;
        const char* request;
        const char* tab;
    };
    // The rows run in order on the same two windows, so each starts from the state the one before
    // left. An unknown word is expected to lead to "energy" in the store and to "tools" in the
    // inventory.
    const Case cases[] = {
        {kStore, "MODAL_STORE_DATA", "tools", "tools"},
        {kStore, "MODAL_STORE_DATA", "energy", "energy"},
        {kStore, "MODAL_STORE_DATA", "anything", "energy"},
        {kInventory, "MODAL_INVENTORY", "energy", "energy"},
        {kInventory, "MODAL_INVENTORY", "tools", "tools"},
        {kInventory, "MODAL_INVENTORY", "anything", "tools"},
    };
    for (const Case& c : cases) {
        // The request goes out while the window is closed, so the controller has to remember it
        // until the opening.
        modals_->sendRequestToModalController(c.window, c.request);
        audioEngine_->clear();
        ASSERT_TRUE(modals_->tryOpen(c.window, c.data)) << c.window << " " << c.request;
        EXPECT_EQ(shownTab(c.window), c.tab) << c.window << " " << c.request;
        // Exactly one sound: setting up the tab while opening must not play it a second time.
        EXPECT_EQ(tabSounds(), 1) << c.window << " " << c.request;
        modals_->close(c.window);
        // The request stays for the next opening, from a header button.
        ASSERT_TRUE(modals_->tryOpen(c.window, c.data));
        EXPECT_EQ(shownTab(c.window), c.tab) << c.window << " reopened after " << c.request;
        modals_->close(c.window);
    }
}

TEST_F(StoreInventory, StoreTilesShowEachProductOfTheTabWithItsCountAndPrice) {
    loadPack();
    modals_->sendRequestToModalController(kStore, "tools");
    ASSERT_TRUE(modals_->tryOpen(kStore, "MODAL_STORE_DATA"));
    const auto products = ServiceLocator::Instance()->getServiceStore()->getAllProductsByCategory(Category::TOOLS);
    const auto shown = tiles(kStore);
    ASSERT_EQ(shown.size(), products.size());
    // Tile i is compared with product i, so the list must keep the order the store service
    // returns.
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto labels = labelsOf(shown[i]);
        const std::string count = "x" + std::to_string(products[i].count);
        // The space stands before the colon and none after it, so a price of 10 reads "Price :10"
        // where the word is left untranslated.
        const std::string price = tr("Price") + " :" + std::to_string(products[i].price);
        // The labels are searched as a set, so the order of the nodes inside a tile is free to
        // change.
        EXPECT_NE(std::find(labels.begin(), labels.end(), tr(products[i].description->getId())), labels.end()) << i;
        EXPECT_NE(std::find(labels.begin(), labels.end(), count), labels.end()) << i;
        EXPECT_NE(std::find(labels.begin(), labels.end(), price), labels.end()) << i;
        ASSERT_NE(lastButton(shown[i]), nullptr);
        EXPECT_EQ(lastButton(shown[i])->getTitleText(), tr("Buy!"));
    }
    EXPECT_EQ(text(kStore, "container_money_cristal.monet_txt"), std::to_string(coins()));
    EXPECT_EQ(text(kStore, "container_money_cristal.crystall_text"), std::to_string(crystals()));
    EXPECT_EQ(text(kStore, "name_window"), tr("Store"));
}

TEST_F(StoreInventory, TouchingTheOtherTabSwitchesButtonsAndReplacesTheList) {
    loadPack();
    modals_->sendRequestToModalController(kStore, "energy");
    ASSERT_TRUE(modals_->tryOpen(kStore, "MODAL_STORE_DATA"));
    // Used only as an address: the tap replaces the list, so the old one must not be read
    // afterwards.
    const ListView* before = list(kStore);
    audioEngine_->clear();

    tap(kStore, "tools_btn");

    EXPECT_EQ(tabSounds(), 1);
    EXPECT_EQ(normalPicture(kStore, "energy_btn"), "modals/inventory/images/button_energy_off.png");
    EXPECT_EQ(normalPicture(kStore, "tools_btn"), "modals/inventory/images/button_tools_on.png");
    // The buttons' orders change along with their pictures, so the chosen tab is drawn over the
    // other.
    EXPECT_EQ(node(kStore, "energy_btn")->getLocalZOrder(), 0);
    EXPECT_EQ(node(kStore, "tools_btn")->getLocalZOrder(), 1);
    ASSERT_NE(list(kStore), nullptr);
    EXPECT_NE(list(kStore), before);
    EXPECT_EQ(tiles(kStore).size(),
              ServiceLocator::Instance()->getServiceStore()->getAllProductsByCategory(Category::TOOLS).size());
}

TEST_F(StoreInventory, BuyingWithExactlyEnoughCoinsPaysAnimatesAndUpdatesTheCounter) {
    loadPack();
    modals_->sendRequestToModalController(kStore, "tools");
    ASSERT_TRUE(modals_->tryOpen(kStore, "MODAL_STORE_DATA"));
    // This is a copy of the product, so it does not depend on the list returned by the call.
    const auto first = ServiceLocator::Instance()->getServiceStore()->getAllProductsByCategory(Category::TOOLS).front();
    // The next step hands out the price in coins, which makes sense only if the first product is
    // sold for coins.
    ASSERT_EQ(first.currency->getTypeCurrency(), TypeCurrency::MONET);
    // The coins match the price exactly, so the purchase has to accept equality and leave 0. The
    // crystals keep their amount.
    setMoney(first.price, crystals());
    const TypeTool tool = first.description->getTypeTool();
    const int owned = tools(tool);
    engine::Node* tile = tiles(kStore).front();
    const size_t children = tile->getChildrenCount();
    audioEngine_->clear();

    tap(lastButton(tile));

    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(tools(tool), owned + first.count);
    // Comparing the whole list also shows that the coin sound plays once and that no other effect
    // joins it.
    EXPECT_EQ(effects(), std::vector<std::string>{"music/effects/coin_effect.mp3"});
    EXPECT_EQ(tile->getChildrenCount(), children + 1);  // the picture's copy on its flight
    EXPECT_EQ(text(kStore, "container_money_cristal.monet_txt"), "0");
    EXPECT_FALSE(modals_->isOpened("BANK_INVITE"));
    // The frames let the flight end; the copy must then have left the tile, or each purchase would
    // leave a node behind.
    frames(120);
    EXPECT_EQ(tile->getChildrenCount(), children);
}

TEST_F(StoreInventory, BuyingWithoutEnoughOpensTheBankInvitationAndSpendsNothing) {
    loadPack();
    modals_->sendRequestToModalController(kStore, "tools");
    ASSERT_TRUE(modals_->tryOpen(kStore, "MODAL_STORE_DATA"));
    // The money is taken away with the store already open, so the check has to happen at the
    // moment of buying.
    setMoney(0, 0);
    std::map<TypeTool, int> owned;
    for (TypeTool t : {TypeTool::POINTER, TypeTool::TIMER, TypeTool::ENERGETIC}) owned[t] = tools(t);
    audioEngine_->clear();

    // These pointers are gathered once and stay usable only while the list is not rebuilt, so a
    // refused purchase must leave it alone.
    const auto all = tiles(kStore);
    // Spacers shift the positions: tile i is item 2 * i + 1, so the third tile, with i = 2, is
    // item 5.
    for (size_t i = 0; i < all.size(); ++i) {
        // Scrolled into view: the list clips the tiles beyond its edges.
        list(kStore)->jumpToItem(2 * i + 1, {0.5f, 0.5f}, {0.5f, 0.5f});
        tap(lastButton(all[i]));
        EXPECT_TRUE(modals_->isOpened("BANK_INVITE"));
        EXPECT_TRUE(modals_->isOpened(kStore));
        // Closing the invitation in each round makes sure that the next check sees a window opened
        // by its own tap.
        modals_->close("BANK_INVITE");
    }
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(crystals(), 0);
    for (const auto& [t, n] : owned) EXPECT_EQ(tools(t), n);
    EXPECT_TRUE(effects().empty());
}

TEST_F(StoreInventory, UsingAnEnergyToolFromTheInventoryUpdatesItsTile) {
    loadPack();
    // Energy is lowered first, so that there is room for the tool to restore some.
    user_->addEnergy(-30);
    // Adding the difference sets the count to exactly 2: a player with 5 gets -3, and one with
    // none gets 2.
    user_->addCountTooolByType(TypeTool::ENERGETIC, 2 - tools(TypeTool::ENERGETIC));
    modals_->sendRequestToModalController(kInventory, "energy");
    ASSERT_TRUE(modals_->tryOpen(kInventory, "MODAL_INVENTORY"));
    // The energy tab has a single tile, so front() below is sure to be the energy tool.
    ASSERT_EQ(tiles(kInventory).size(), 1u);
    engine::Node* tile = tiles(kInventory).front();
    const auto before = labelsOf(tile);
    EXPECT_NE(std::find(before.begin(), before.end(), "x2"), before.end());
    Button* picture = nullptr;
    for (const auto& child : tile->getChildren())
        if (auto* b = dynamic_cast<Button*>(child.get())) picture = b;

    // Touching the picture opens the TIMER window over the inventory; the count is read after its
    // "ok" button.
    tap(picture);
    ASSERT_TRUE(modals_->isOpened("TIMER"));
    EXPECT_TRUE(modals_->isOpened(kInventory));
    tap("TIMER", "ok");

    EXPECT_FALSE(modals_->isOpened("TIMER"));
    EXPECT_EQ(tools(TypeTool::ENERGETIC), 1);
    // The same tile is read again, so it has to be updated in place while the inventory stays
    // open.
    const auto labels = labelsOf(tile);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "x1"), labels.end());
}

TEST_F(StoreInventory, TouchingAToolThatCannotBeUsedDescribesIt) {
    loadPack();
    struct Case {
        const char* request;
        TypeTool tool;
        int owned;
    };
    // Two different reasons to refuse: no energy tool is left, while three pointers are owned but
    // cannot be used from this window. Owning a tool is therefore not enough.
    const Case cases[] = {{"energy", TypeTool::ENERGETIC, 0}, {"tools", TypeTool::POINTER, 3}};
    user_->addEnergy(-30);
    for (const Case& c : cases) {
        user_->addCountTooolByType(c.tool, c.owned - tools(c.tool));
        modals_->sendRequestToModalController(kInventory, c.request);
        ASSERT_TRUE(modals_->tryOpen(kInventory, "MODAL_INVENTORY"));
        // The first tile is taken to be the tool of the case, so the pointer has to stay first on
        // its tab.
        engine::Node* tile = tiles(kInventory).front();
        Button* picture = nullptr;
        for (const auto& child : tile->getChildren())
            if (auto* b = dynamic_cast<Button*>(child.get())) picture = b;
        tap(picture);
        EXPECT_TRUE(modals_->isOpened("DESC_MODAL")) << c.request;
        EXPECT_FALSE(modals_->isOpened("TIMER")) << c.request;
        // Closes the description and the inventory together, so the next round opens the window
        // anew with its own request and count.
        modals_->closeAll();
    }
}

TEST_F(StoreInventory, ATileWhoseListLeftTheSceneIgnoresToolChanges) {
    loadPack();
    ASSERT_TRUE(modals_->tryOpen(kInventory, "MODAL_INVENTORY"));
    auto description = ServiceLocator::Instance()->getServiceTools()->getProductDescription(TypeTool::POINTER);
    const engine::Size tile = TileList::measure(TileList::kTilePicture);
    auto shownList = TileList::create(TileList::measure(TileList::kAreaPicture), tile);
    // This list joins a container that is in the scene, while goneList below gets no parent. That
    // is the only difference between the two panels. The container now has two children, so list()
    // and tiles() would find nothing here.
    node(kInventory, "container")->addChild(shownList);
    auto goneList = TileList::create(TileList::measure(TileList::kAreaPicture), tile);
    auto shown = std::make_shared<PanelInventory>(description, 3);
    auto gone = std::make_shared<PanelInventory>(description, 3);
    shown->init(shownList, tile);
    gone->init(goneList, tile);
    // Both panels are registered, so both hear of the change, and the detached one has to ignore
    // it by itself.
    user_->addListener(shown);
    user_->addListener(gone);

    // The count becomes 4 while both panels were made with 3, so "x4" and "x3" tell the updated
    // one from the other.
    user_->addCountTooolByType(TypeTool::POINTER, 4 - tools(TypeTool::POINTER));

    EXPECT_EQ(shown->getCountText()->getString(), "x4");
    EXPECT_EQ(gone->getCountText()->getString(), "x3");
}

namespace {

// Every store tile in each language.
class StoreTileFit : public StoreInventory, public ::testing::WithParamInterface<const char*> {
protected:
    // Hands the parameter to the fixture as its language, so that the pack's texts appear in it.
    const char* language() const override { return GetParam(); }
};

// A node's box in its parent's space (anchor and scale included).
engine::Rect boxInParent(const engine::Node& n) {
    // A node of 100 by 40 at scale 0.5 measures 50 by 20. At position (200, 100) with its anchor
    // in the middle, the box starts at (175, 90). Rotation is not taken into account.
    const engine::Size s = n.getContentSize();
    const float w = s.width * n.getScaleX(), h = s.height * n.getScaleY();
    return {n.getPositionX() - w * n.getAnchorPoint().x, n.getPositionY() - h * n.getAnchorPoint().y, w, h};
}

TEST_P(StoreTileFit, EachDescriptionEndsAboveThePriceRow) {
    loadPack();
    // Counts the tiles that were really measured. Empty lists would skip the loop and pass, so the
    // test ends by asking for at least six over both tabs.
    int checked = 0;
    for (const char* tab : {"tools", "energy"}) {
        modals_->sendRequestToModalController(kStore, tab);
        ASSERT_TRUE(modals_->tryOpen(kStore, "MODAL_STORE_DATA"));
        for (engine::Node* tile : tiles(kStore)) {
            const engine::ui::ScrollView* scroll = nullptr;
            const engine::Label* price = nullptr;
            for (const auto& child : tile->getChildren()) {
                if (auto* s = dynamic_cast<const engine::ui::ScrollView*>(child.get())) scroll = s;
                auto* l = dynamic_cast<const engine::Label*>(child.get());
                // Searching backwards from position 0 can match only at the start, so this finds
                // the label that begins with the translated word for the price.
                if (l && l->getString().rfind(tr("Price"), 0) == 0) price = l;
            }
            ASSERT_NE(scroll, nullptr);
            ASSERT_NE(price, nullptr);
            const engine::ui::Text* text = nullptr;
            for (const auto& child : scroll->getInnerContainer()->getChildren())
                if (auto* t = dynamic_cast<const engine::ui::Text*>(child.get())) text = t;
            ASSERT_NE(text, nullptr);
            // The description is set from the top of its box at the box's width.
            engine::TextStyle style;
            style.fontName = text->getFontName();
            style.fontSize = text->getFontSize();
            // A height of 0 leaves the height open, so the text wraps at the box's width and
            // measure() tells how tall it becomes.
            style.dimensions = {scroll->getContentSize().width, 0.f};
            const float textHeight = engine::TextRasterizer::measure(text->getString(), style).height;
            // A height of zero would let the comparison below pass without proving anything.
            ASSERT_GT(textHeight, 0.f);
            // The scroll view and the price label are both children of the tile, so their boxes
            // share one space and can be compared directly.
            const engine::Rect box = boxInParent(*scroll);
            // Y grows upwards, so the text ends at the top of its box minus its height. With a top
            // of 200 and a height of 120 it ends at 80, which clears a price row whose top is at
            // 70.
            EXPECT_GE(box.getMaxY() - textHeight, boxInParent(*price).getMaxY())
                << tab << ": \"" << text->getString() << "\" runs into the price row";
            ++checked;
        }
        modals_->close(kStore);
    }
    EXPECT_GE(checked, 6);
}

// No naming function is given, so the cases are numbered: 0 is "en" and 1 is "ru".
INSTANTIATE_TEST_SUITE_P(Languages, StoreTileFit, ::testing::Values("en", "ru"));

}  // namespace
