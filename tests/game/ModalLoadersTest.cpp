/*
 * Checks how the window files are read and turned into windows, without a running scene. The
 * fixture points the file search at the modal fixture folder, and the tests then call the real
 * loaders on the XML files there. Window entries are checked as read, and the factory is tried
 * with entries built by hand. Data sets are read straight into a map by id or fetched through the
 * service, which adds a fallback for unknown ids. The last test feeds in broken files and inspects
 * the text of the exception.
 */
#include <gtest/gtest.h>

#include "ModalTestSupport.h"
#include "windows/AnimationEnergy.h"
#include "windows/AnimationModalWindow.h"
#include "windows/AnimationMonet.h"
#include "windows/FactoryModal.h"

using namespace modaltest;

namespace {
// Needs less than ModalFixture: no director, audio engine or registered services, since these
// tests only read files and create window objects.
class ModalLoadersTest : public ::testing::Test {
protected:
    // Runs before each test, so the relative file names used below resolve inside the fixture
    // folder whatever path an earlier test left set.
    void SetUp() override { engine::FileUtils::getInstance().setSearchPaths({fixtureRoot()}); }
};
}  // namespace

TEST_F(ModalLoadersTest, WindowListReadsEveryEntryAndALaterIdReplacesTheEarlier) {
    const InitDataServiceModals list = ModalLoaders::readWindowList(ModalLoaders::kWindowListFile);
    // The list is keyed by id, so this counts distinct ids: a repeated id in the file adds nothing
    // to the size.
    EXPECT_EQ(list.size(), 9u);
    ASSERT_TRUE(list.count("BANK"));
    EXPECT_EQ(list.at("BANK")->path, "windows/bank.csb");
    // Entries after the first need not be called <modal>.
    ASSERT_TRUE(list.count("ONE_BTN_AND_CLOSE"));
    EXPECT_EQ(list.at("ONE_BTN_AND_CLOSE")->type, "dialog");
    EXPECT_EQ(list.at("ANIMATION_WINDOW")->type, "anim");
    EXPECT_EQ(list.at("ANIMATION_WINDOW")->data, "monet");
}

// The type is decided first and the data matters only for "anim": "dialog" with "monet" still
// gives a plain window. An "anim" entry whose data is empty or not recognised still gives an
// animation window, but one without an animation.
TEST_F(ModalLoadersTest, FactoryBuildsTheKindOfWindowTheEntryAsksFor) {
    enum class Kind { Plain, AnimNone, AnimMonet, AnimEnergy };
    struct Case {
        const char* type;
        const char* data;
        Kind kind;
    };
    const Case cases[] = {
        {"usual", "", Kind::Plain},          {"dialog", "monet", Kind::Plain},
        {"anim", "monet", Kind::AnimMonet},  {"anim", "energy", Kind::AnimEnergy},
        {"anim", "sparkle", Kind::AnimNone}, {"anim", "", Kind::AnimNone},
    };
    for (const Case& c : cases) {
        auto entry = std::make_shared<DataInitModal>(DataInitModal{"windows/x.csb", c.type, c.data});
        auto window = FactoryModal::getModal(entry);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->getPathToLayer(), "windows/x.csb");
        // The cast gives null for a window that is not an AnimationModalWindow, which is how the
        // plain kind is told apart.
        auto* anim = dynamic_cast<AnimationModalWindow*>(window.get());
        SCOPED_TRACE(std::string(c.type) + "/" + c.data);
        switch (c.kind) {
            case Kind::Plain: EXPECT_EQ(anim, nullptr); break;
            case Kind::AnimNone:
                ASSERT_NE(anim, nullptr);
                EXPECT_EQ(anim->getAnimation(), nullptr);
                break;
            case Kind::AnimMonet:
                ASSERT_NE(anim, nullptr);
                // Casting a null animation also gives null, so this fails both for a missing
                // animation and for one of the wrong class.
                EXPECT_NE(dynamic_cast<AnimationMonet*>(anim->getAnimation().get()), nullptr);
                break;
            case Kind::AnimEnergy:
                ASSERT_NE(anim, nullptr);
                EXPECT_NE(dynamic_cast<AnimationEnergy*>(anim->getAnimation().get()), nullptr);
                break;
        }
    }
}

TEST_F(ModalLoadersTest, SwallowingIsOnExactlyWhenTheValueReadsAsOne) {
    const auto sets = ModalLoaders::readDataSets(ModalLoaders::kDataSetsFile);
    const std::pair<const char*, bool> cases[] = {
        {"MODAL_STORE_DATA", true},  // "1"
        {"MODAL_INVENTORY", false},  // "0"
        {"SWALLOW_TWO", false},      // "2"
        {"SWALLOW_WORD", false},     // "yes": no number at all reads as 0
        {"SWALLOW_LEADING", true},   // "1st": the leading number counts
    };
    for (const auto& [id, swallow] : cases) {
        // Stops before at(), which would throw on a missing id and hide which case was at fault.
        ASSERT_TRUE(sets.count(id)) << id;
        EXPECT_EQ(sets.at(id).isSwallow(), swallow) << id;
    }
}

TEST_F(ModalLoadersTest, DataSetCarriesItsContentByNodePath) {
    const auto sets = ModalLoaders::readDataSets(ModalLoaders::kDataSetsFile);
    // A reference into the map, so the map has to stay alive while it is used.
    const DataModals& store = sets.at("MODAL_STORE_DATA");
    ASSERT_EQ(store.getBtnHandlers().size(), 3u);
    EXPECT_EQ(store.getBtnHandlers().at("panel.btn_ok").text, "Ok");
    EXPECT_EQ(store.getBtnHandlers().at("menu").text, "");
    EXPECT_EQ(store.getTextHandlers().at("name_window"), "Store");
    EXPECT_EQ(store.getTextHandlers().at("panel.txt_header"), "YOU_HAVE");
    EXPECT_EQ(store.getScrollHandlers().at("list_desc"), "STORE_DESCRIPTION");
    EXPECT_EQ(store.getSpriteHandlers().at("panel.sprite"), "pictures/coin.svg");
    EXPECT_EQ(store.getAnimatedNode(), "panel");
    // Button entries after the first need not be called <btn>.
    EXPECT_EQ(sets.at("MODAL_INVENTORY").getBtnHandlers().size(), 2u);
    // The later data set of the same id wins, whatever its element name.
    const DataModals& duplicate = sets.at("DUPLICATE");
    EXPECT_FALSE(duplicate.isSwallow());
    EXPECT_EQ(duplicate.getAnimatedNode(), "second");
    EXPECT_TRUE(duplicate.getTextHandlers().empty());
}

TEST_F(ModalLoadersTest, InventoryButtonsLeaveADebugTraceEach) {
    // Has to exist before the read, as it counts what is logged while it is in place.
    LogCapture log;
    ModalLoaders::readDataSets(ModalLoaders::kDataSetsFile);
    // Two matches the two buttons of MODAL_INVENTORY. The three buttons of MODAL_STORE_DATA are
    // read in the same call and must add none.
    EXPECT_EQ(log.countContaining("INventary data"), 2u);
}

TEST_F(ModalLoadersTest, UnknownDataSetIdGivesTheDefaultDataSet) {
    auto service = ModalLoaders::loadModalDataService();
    const DataModals data = service->getDataModalsById("NO_SUCH_DATA");
    // The default swallows touches, unlike a data set whose value is present but not a number,
    // which reads as 0 and does not.
    EXPECT_TRUE(data.isSwallow());
    EXPECT_TRUE(data.getBtnHandlers().empty());
    EXPECT_TRUE(data.getTextHandlers().empty());
    EXPECT_TRUE(data.getSpriteHandlers().empty());
    EXPECT_TRUE(data.getScrollHandlers().empty());
    EXPECT_EQ(data.getAnimatedNode(), "");
    // A known id comes back as a copy the caller may change freely.
    DataModals copy = service->getDataModalsById("MODAL_STORE_DATA");
    copy.addTextHandlers("name_window", "Changed");
    EXPECT_EQ(service->getDataModalsById("MODAL_STORE_DATA").getTextHandlers().at("name_window"), "Store");
}

TEST_F(ModalLoadersTest, IncompleteFilesStopTheLoadNamingFileElementAndAttribute) {
    struct Case {
        const char* file;
        bool windowList;
        // Pieces of text that must each occur somewhere in the message; their order and the
        // wording around them are left open.
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"broken/window_without_type.xml", true, {"broken/window_without_type.xml", "<modal>", "\"type\""}},
        {"broken/data_without_sprites.xml", false, {"broken/data_without_sprites.xml", "<modal_data>", "<sprites>"}},
        {"broken/button_without_audio.xml", false, {"broken/button_without_audio.xml", "<btn>", "\"audio\""}},
        {"broken/malformed.xml", true, {"broken/malformed.xml", "offset"}},
        {"broken/no_such_file.xml", false, {"broken/no_such_file.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string message;
        try {
            if (c.windowList)
                ModalLoaders::readWindowList(c.file);
            else
                ModalLoaders::readDataSets(c.file);
        } catch (const std::exception& e) {
            message = e.what();
        }
        // An empty message means nothing was thrown. The assertion ends the whole test, so the
        // cases after it do not run.
        ASSERT_FALSE(message.empty()) << "the load went through";
        for (const auto& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
    }
}
