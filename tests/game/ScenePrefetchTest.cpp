// The loading screens of the menu and of the game have every picture their
// content step builds with decoded on a worker thread, so the step itself
// decodes nothing on the main thread: on the sample pack, headless, from an
// empty texture cache, for the player states and panel modes that change
// which pictures the content takes.
#include "MenuTestSupport.h"

#include <algorithm>
#include <functional>

#include "app/HelloWorld.h"
#include "app/MenuScene.h"
#include "app/ScenePictures.h"
#include "engine/render/Texture2D.h"
#include "services/TypeTool.h"
#include "windows/IServiceInitializatorModal.h"

namespace {

using menutest::MenuFixture;

struct StepDecodes {
    bool built = false;
    uint64_t mainThread = 0;  // in the step that built the content
    uint64_t worker = 0;      // from the loading screen to the built content
    bool noteOpened = false;  // a diary note opened by the build
};

class ScenePrefetch : public MenuFixture {
protected:
    // Shows the scene `create` makes and steps frames until `built` holds;
    // the decodes of the step that built the content (the windows it opens,
    // a diary note, included). With two passes the scene is built twice and
    // the second build is measured: from an empty picture cache or
    // (`emptyCache` false) replacing the first one, whose pictures are
    // cached and released when it goes.
    template <typename Built>
    StepDecodes build(const std::function<std::shared_ptr<engine::Scene>()>& create, Built built, int passes,
                      bool emptyCache) {
        auto& cache = engine::TextureCache::getInstance();
        StepDecodes d;
        for (int pass = 0; pass < passes; ++pass) {
            if (emptyCache || pass == 0) cache.removeAllTextures();
            auto* director = engine::Director::getInstance();
            auto scene = create();
            if (director->getRunningScene()) director->replaceScene(scene);
            else director->runWithScene(scene);
            cache.resetStats();
            d = StepDecodes{};
            for (int i = 0; i < 600 && !built(*scene); ++i) {
                const uint64_t before = cache.getStats().mainThreadDecodes;
                frames(1);
                d.mainThread = cache.getStats().mainThreadDecodes - before;
            }
            d.built = built(*scene);
            d.worker = cache.getStats().workerDecodes;
            d.noteOpened = modals()->isOpened("CLOSE_NOTE_MODAL");
            closeEveryWindow();
        }
        return d;
    }

    template <typename T>
    static T* layerOf(engine::Scene& scene) {
        for (const auto& child : scene.getChildren())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }

    StepDecodes buildMenuScene(int passes = 1, bool emptyCache = true) {
        return build(
            [] { return MenuScene::createScene(); },
            [](engine::Scene& s) {
                auto* menu = layerOf<MenuScene>(s);
                return menu && menu->getMenuLayout();
            },
            passes, emptyCache);
    }
    StepDecodes buildGameScene(const std::string& location, TYPE_SPRITE_REPRESENTATION mode, int passes = 1,
                               bool emptyCache = true) {
        if (auto catalogue = ServiceLocator::Instance()->getInitializatorModalService())
            catalogue->initModalWindowById("");
        ControllerApp::getInstance()->goGame(location);
        ControllerApp::getInstance()->setSpriteRepresentation(mode);
        return build(
            [] { return HelloWorld::createScene(); },
            [](engine::Scene& s) {
                auto* game = layerOf<HelloWorld>(s);
                return game && game->getView();
            },
            passes, emptyCache);
    }
};

TEST_F(ScenePrefetch, MenuContentStepDecodesNothingOnTheMainThread) {
    struct Case {
        const char* player;
        std::function<void()> arrange;
        bool note = false;  // the build announces a diary entry with a note
    };
    const Case cases[] = {
        {"new player: one open room, the rest locked, the first diary note", [] {}, true},
        {"the market ready to unblock",
         [this] {
             setStars("harbour", 1, 0);
             user()->addMonet(1000 - user()->getMonet());
         }},
        {"the market open too",
         [this] {
             setStars("harbour", 3, 0);
             setOpen("market");
         }},
        {"every room open, their diary entries announced",
         [this] {
             for (const char* id : {"harbour", "market", "library", "garden", "workshop", "lighthouse"}) {
                 setOpen(id);
                 setStars(id, 2, 0);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        c.arrange();
        const StepDecodes d = buildMenuScene();
        ASSERT_TRUE(d.built) << "the menu never built its content";
        EXPECT_EQ(d.mainThread, 0u);
        EXPECT_GT(d.worker, 0u) << "the loading screen decoded nothing ahead";
        // Listing the note's pictures ahead announces nothing by itself.
        if (c.note) { EXPECT_TRUE(d.noteOpened); }
    }
}

TEST_F(ScenePrefetch, GameContentStepDecodesNothingOnTheMainThread) {
    struct Case {
        const char* location;
        TYPE_SPRITE_REPRESENTATION mode;
        int tools;  // of each kind; 0 shows the "none left" buttons
    };
    const Case cases[] = {
        {"harbour", TYPE_SPRITE_REPRESENTATION::SPRITE, 3},
        {"harbour", TYPE_SPRITE_REPRESENTATION::TEXT, 3},
        {"harbour", TYPE_SPRITE_REPRESENTATION::SPRITE, 0},
        {"market", TYPE_SPRITE_REPRESENTATION::SPRITE, 1},
        {"library", TYPE_SPRITE_REPRESENTATION::TEXT, 1},
        {"garden", TYPE_SPRITE_REPRESENTATION::SPRITE, 1},
        {"workshop", TYPE_SPRITE_REPRESENTATION::SPRITE, 1},
        {"lighthouse", TYPE_SPRITE_REPRESENTATION::SPRITE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + (c.mode == TYPE_SPRITE_REPRESENTATION::TEXT ? " in words" : "") +
                     " with " + std::to_string(c.tools) + " tools");
        for (TypeTool tool : {TypeTool::POINTER, TypeTool::TIMER})
            user()->addCountTooolByType(tool, c.tools - user()->getCountTooolByType(tool));
        const StepDecodes d = buildGameScene(c.location, c.mode);
        ASSERT_TRUE(d.built) << "the game never built its content";
        EXPECT_EQ(d.mainThread, 0u);
        EXPECT_GT(d.worker, 0u) << "the loading screen decoded nothing ahead";
    }
}

// A scene that replaces one showing the same pictures (the same location
// played again, the menu after the menu) finds them cached when its loading
// screen starts; the scene that goes releases its pictures, and the coming
// one still has them at its content step.
TEST_F(ScenePrefetch, PicturesSharedWithTheSceneThatGoesSurviveTheChange) {
    const StepDecodes game = buildGameScene("harbour", TYPE_SPRITE_REPRESENTATION::SPRITE, 2, false);
    ASSERT_TRUE(game.built);
    EXPECT_EQ(game.mainThread, 0u);
    const StepDecodes menu = buildMenuScene(2, false);
    ASSERT_TRUE(menu.built);
    EXPECT_EQ(menu.mainThread, 0u);
}

// The panel's pictures are wanted only when the panel shows pictures.
TEST_F(ScenePrefetch, GameListsTheObjectsPanelPicturesOnlyWhenThePanelShowsPictures) {
    auto location = DataGame::Instance()->getLocationDataById("harbour");
    ASSERT_NE(location, nullptr);
    ASSERT_FALSE(location->getObjects().empty());
    const std::string silhouette = location->getObjects().front().getEqualSprite();
    auto has = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), silhouette) != list.end();
    };
    EXPECT_TRUE(has(ScenePictures::game("harbour", TYPE_SPRITE_REPRESENTATION::SPRITE)));
    EXPECT_FALSE(has(ScenePictures::game("harbour", TYPE_SPRITE_REPRESENTATION::TEXT)));
}

}  // namespace
