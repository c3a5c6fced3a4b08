// A running game drawn offscreen by the real renderer: the panel lists the
// objects to find and the decoys are drawn in the picture.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/HelloWorld.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/CGridSystem.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/GameAreaView.h"
#include "game/SpriteView.h"
#include "headless/HeadlessBackends.h"
#include "sdl/SdlHost.h"
#include "e2e/OffscreenHost.h"

namespace {

// The frame as an RGBA image; one pixel is two design units at 740 x 384.
class Shot {
public:
    // A failed load or conversion leaves surface_ null, which ok() reports. Converting to RGBA32
    // fixes the byte order as red, green, blue, alpha, whatever the file held, and at() reads the
    // bytes in that order.
    explicit Shot(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Shot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    // Share of the pixels of a design rectangle that differ clearly from `other`.
    double differingShare(const Shot& other, const engine::Rect& design) const {
        // Steps of two design units take one sample per image pixel: a rectangle of 80 x 60 units
        // gives 40 x 30 = 1200 samples, so a share above 0.1 needs more than 120 of them to
        // differ.
        int differing = 0, total = 0;
        for (float y = design.getMinY(); y < design.getMaxY(); y += 2.f)
            for (float x = design.getMinX(); x < design.getMaxX(); x += 2.f) {
                ++total;
                if (distance(at(x, y), other.at(x, y)) > 60) ++differing;
            }
        // An empty rectangle gives 0, so a test expecting more than some share fails instead of
        // dividing by zero.
        return total ? static_cast<double>(differing) / total : 0.0;
    }
    // Share of the pixels of a design rectangle that differ clearly from `colour`.
    double shareUnlike(const engine::Color4B& colour, const engine::Rect& design) const {
        int differing = 0, total = 0;
        for (float y = design.getMinY(); y < design.getMaxY(); y += 2.f)
            for (float x = design.getMinX(); x < design.getMaxX(); x += 2.f) {
                ++total;
                if (distance(at(x, y), colour) > 60) ++differing;
            }
        return total ? static_cast<double>(differing) / total : 0.0;
    }
    // Design y grows upwards while image rows run downwards, hence the flip from 768: (1440, 40)
    // reads column 720, row 364. Clamping keeps edge points inside the image, as dy = 0 would give
    // row 384 of 384. Call it only after ok() has returned true.
    engine::Color4B at(float dx, float dy) const {
        const int x = std::clamp(static_cast<int>(dx / 2.f), 0, surface_->w - 1);
        const int y = std::clamp(static_cast<int>((768.f - dy) / 2.f), 0, surface_->h - 1);
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width
        // times 4.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    // The sum of the three channel differences, from 0 to 765, with alpha ignored. Against the
    // limit of 60, a change of 20 in every channel does not count, but 21 in each (63) does.
    static int distance(const engine::Color4B& a, const engine::Color4B& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    SDL_Surface* surface_ = nullptr;
};

class RunningGameShot : public ::testing::Test {
protected:
    // Settings kept in memory, a set language and a fixed seed keep runs alike and free of a
    // player's saved data. If the host cannot open, the test body is skipped but TearDown still
    // runs.
    void SetUp() override {
        engine::headless::installBackends();
        engine::Settings::install(std::make_shared<engine::MemorySettingsStore>());
        engine::Device::setLanguage("en_GB.UTF-8");
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Random::seed(11);
        std::string error;
        host_ = openOffscreenHost(740, 384, error);
        ASSERT_TRUE(host_) << error;
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("lumivale-game-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The director is destroyed while the host still exists; the test's local AppDelegate is
        // already gone by then.
        engine::Director::destroyInstance();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    // A failed save does not stop the test here; the caller must check ok() on the Shot it loads
    // from the returned path.
    std::string shoot(const std::string& name) {
        host_->renderFrame();
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(host_->saveScreenshot(path));
        return path;
    }

    std::unique_ptr<engine::sdl::SdlHost> host_;
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(RunningGameShot, ARunningGameShowsThePanelFilledAndTheDecoysInThePicture) {
    AppDelegate app;
    app.setStartLocation("harbour");
    ASSERT_TRUE(app.applicationDidFinishLaunching()) << app.getLaunchError();
    // 150 steps of 1/60 s let 2.5 seconds of game time pass before the first picture.
    for (int i = 0; i < 150; ++i) host_->frame(1.f / 60.f, false);
    auto* game = dynamic_cast<HelloWorld*>(engine::Director::getInstance()->getRunningScene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getView(), nullptr);
    GameAreaView& view = *game->getView();

    Shot full(shoot("game.png"));
    ASSERT_TRUE(full.ok());
    // Each of the five cells shows a silhouette on the panel's plain colour,
    // which the space right of the last cell shows alone.
    const engine::Color4B panel = full.at(1440.f, 40.f);
    const auto& grid = *view.getGrid();
    ASSERT_EQ(grid.getGridSize(), 5u);
    for (size_t i = 0; i < grid.getGridSize(); ++i) {
        const auto& cell = grid.getCell(i);
        // The rectangle is centred on the cell's position, reaching 40 units to each side and 30
        // up and down.
        const engine::Rect rect(cell.getX() - 40.f, cell.getY() - 30.f, 80.f, 60.f);
        EXPECT_GT(full.shareUnlike(panel, rect), 0.1) << "cell " << i << " looks empty";
    }

    // A decoy, drawn: hiding it changes the picture where it stands.
    SpriteView* decoy = nullptr;
    for (const auto& v : view.getObjectViews()) {
        auto* s = dynamic_cast<SpriteView*>(v.get());
        if (s && !s->isObjectToFind()) {
            decoy = s;
            break;
        }
    }
    ASSERT_NE(decoy, nullptr);
    engine::ui::Button& button = *decoy->getButton();
    // Were the button already hidden, hiding it would change nothing and the comparison below
    // would mean nothing.
    ASSERT_TRUE(button.isVisible());
    const engine::Rect box = button.getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts its origin to the
    // world position where the pictures are sampled.
    const engine::Vec2 origin = button.getParent()->convertToWorldSpace(box.origin);
    const engine::Rect onScreen(origin, box.size);
    // No host_->frame() call comes between the two pictures, so the game is not stepped and the
    // hidden button is the intended difference.
    button.setVisible(false);
    Shot without(shoot("without_decoy.png"));
    button.setVisible(true);
    ASSERT_TRUE(without.ok());
    EXPECT_GT(full.differingShare(without, onScreen), 0.1) << button.getName() << " is not drawn";
}
