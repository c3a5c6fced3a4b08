// The panel of captions drawn offscreen by the real renderer on a 4:3 screen
// in Russian, its six cells showing the six longest names of the pack: each
// is drawn whole, inside its cell and on the screen, and no letter lies
// outside the captions' boxes (nothing cut at the screen's edges, nothing
// spilling into a neighbour).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/HelloWorld.h"
#include "content/LocationDto.h"
#include "content/Translator.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/CGridSystem.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/GameAreaView.h"
#include "game/InterfaceLocationPart.h"
#include "headless/HeadlessBackends.h"
#include "pack/DataGame.h"
#include "sdl/SdlHost.h"
#include "e2e/OffscreenHost.h"
#include "services/ControllerApp.h"

namespace {

// Starts the whole app offscreen, swaps the panel's captions for the pack's longest names and
// checks them twice. First the boxes reported by the scene are compared with the cells and the
// screen; then the rendered frame is saved, loaded back and searched for ink inside and outside
// those same boxes. Settings, language, search paths and the host are in place before the app
// launches, and the grid is displayed before any box is read.
constexpr int kWidth = 1024, kHeight = 768;  // one pixel per design unit

// Counts code points, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
// A Russian word of three letters takes six bytes and counts as 3.
size_t letters(const std::string& utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

class PanelShot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::headless::installBackends();
        engine::Settings::install(std::make_shared<engine::MemorySettingsStore>());
        engine::Device::setLanguage("ru");
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        // A fixed seed makes the random draws the same on each run.
        engine::Random::seed(3);
        std::string error;
        host_ = openOffscreenHost(kWidth, kHeight, error);
        ASSERT_TRUE(host_) << error;
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("lumivale-panel-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The director goes first, while the host still exists. This also runs when SetUp stopped
        // early, in which case host_ may be null and reset() does nothing.
        engine::Director::destroyInstance();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::unique_ptr<engine::sdl::SdlHost> host_;
    std::filesystem::path dir_;
};

TEST_F(PanelShot, TheLongestRussianNamesAtFourToThreeAreDrawnWholeInTheirCells) {
    ControllerApp::getInstance()->setSpriteRepresentation(TYPE_SPRITE_REPRESENTATION::TEXT);
    AppDelegate app;
    app.setStartLocation("workshop");
    ASSERT_TRUE(app.applicationDidFinishLaunching()) << app.getLaunchError();
    // 150 steps of 1/60 s give the launched scene 2.5 seconds of game time before the game is
    // looked up in it.
    for (int i = 0; i < 150; ++i) host_->frame(1.f / 60.f, false);
    auto* game =
        dynamic_cast<HelloWorld*>(engine::Director::getInstance()->getRunningScene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getView(), nullptr);
    CGridSystem& grid = *game->getView()->getGrid();
    ASSERT_EQ(grid.getGridSize(), 6u);
    engine::Node& layer = *game->getInterface()->getLayerGame();

    // The six longest names of the whole pack, in the six cells.
    std::vector<const HoObjectDto*> objects;
    // These are pointers into the loaded locations, not copies, so the locations must outlive the
    // list.
    for (const auto& location : DataGame::Instance()->getLocations())
        for (const HoObjectDto& object : location->getObjects()) objects.push_back(&object);
    const Translator& t = *Translator::getInstance();
    // Sorts by the length of the translated text, longest first. Being stable, it leaves names of
    // equal length in pack order, so the same six are picked each time.
    std::stable_sort(objects.begin(), objects.end(), [&](const HoObjectDto* a, const HoObjectDto* b) {
        return letters(t.t(a->getText())) > letters(t.t(b->getText()));
    });
    // With only short names in the pack the checks below would pass without proving anything.
    ASSERT_GE(letters(t.t(objects.front()->getText())), 15u) << "the longest name is long";
    // The round's own captions are hidden, or their ink would be counted along with that of the
    // new ones.
    for (size_t i = 0; i < grid.getGridSize(); ++i)
        if (const auto& content = grid.getCell(i).getContent()) content->setVisible(false);
    // Holds the new captions until the test ends, past the render and the pixel count.
    std::vector<std::unique_ptr<CInterfaceEqualSprite>> entries;
    for (size_t i = 0; i < grid.getGridSize(); ++i) {
        const HoObjectDto& o = *objects[i];
        entries.push_back(std::make_unique<CInterfaceEqualSprite>(
            &layer, SpriteRepresentation(o.getName(), o.getEqualSprite(), o.getText(), o.getRealSprite(),
                                         o.getDtoSpriteByPos(0), true)));
        entries.back()->init(TYPE_SPRITE_REPRESENTATION::TEXT);
        entries.back()->setVisible();
        grid.setContentByIndex(i, entries.back()->getContent());
    }
    grid.display();

    std::vector<engine::Rect> boxes;
    for (size_t i = 0; i < grid.getGridSize(); ++i) {
        const CGridInterface& cell = grid.getCell(i);
        const engine::Rect box = cell.getContent()->getWorldBoundingBox();
        // The cell's position is in the layer's space and the box in world space, so it is
        // converted before the two are compared.
        const engine::Vec2 centre = layer.convertToWorldSpace({cell.getX(), cell.getY()});
        SCOPED_TRACE(t.t(objects[i]->getText()));
        // Within a unit: the grid steps in whole units, a fraction shorter
        // than a cell.
        EXPECT_GE(box.getMinX(), centre.x - cell.getWidth() / 2.f - 1.f);
        EXPECT_LE(box.getMaxX(), centre.x + cell.getWidth() / 2.f + 1.f);
        EXPECT_GE(box.getMinX(), -1.f);
        EXPECT_LE(box.getMaxX(), static_cast<float>(kWidth) + 1.f);
        boxes.push_back(box);
    }

    host_->renderFrame();
    const std::string path = (dir_ / "panel_ru_4x3.png").string();
    ASSERT_TRUE(host_->saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // A loaded PNG may come in another pixel layout; RGBA32 puts the bytes in the order R, G, B, A
    // that the scan reads.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, kWidth);

    // Letters: pixels close to the captions' ink, in the panel's band.
    const engine::Color4B ink{34, 44, 6, 255};
    std::vector<int> inBox(boxes.size(), 0);
    int stray = 0;
    // Image rows run downwards, so the panel at the bottom of the screen is the last rows of the
    // picture.
    for (int py = kHeight - static_cast<int>(facts::kObjectPanelHeight); py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            // Rows are stepped by pitch, in bytes, since a surface may pad them beyond width times
            // 4.
            const auto* p = static_cast<const uint8_t*>(shot->pixels) + py * shot->pitch + px * 4;
            // The three channel differences are added up: (54, 64, 26) is 20 + 20 + 20 = 60 away
            // and still counts as ink, (55, 64, 26) is 61 away and does not.
            if (std::abs(p[0] - ink.r) + std::abs(p[1] - ink.g) + std::abs(p[2] - ink.b) > 60) continue;
            // The centre of the pixel, with y turned to point up as in the scene: the bottom row,
            // 767, becomes 768 - 767 - 0.5 = 0.5.
            const engine::Vec2 at{static_cast<float>(px) + 0.5f, static_cast<float>(kHeight - py) - 0.5f};
            bool inside = false;
            for (size_t i = 0; i < boxes.size(); ++i) {
                const engine::Rect r{boxes[i].getMinX() - 1.f, boxes[i].getMinY() - 1.f, boxes[i].size.width + 2.f,
                                     boxes[i].size.height + 2.f};
                if (r.containsPoint(at)) {
                    // The loop goes on after a hit, so a pixel where two boxes overlap counts for
                    // both.
                    ++inBox[i];
                    inside = true;
                }
            }
            if (!inside) ++stray;
        }
    }
    SDL_FreeSurface(shot);
    EXPECT_EQ(stray, 0) << "letters outside every caption's box";
    // Asks for more than ten ink pixels per letter: a name of 15 letters needs over 40 * 15 / 4 =
    // 150.
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_GT(inBox[i], 40 * static_cast<int>(letters(t.t(objects[i]->getText()))) / 4)
            << t.t(objects[i]->getText()) << " is not drawn";
}

}  // namespace
