// Offscreen pictures of a game on the sample pack through the GL ES 2
// renderer: the pointer's outline and the result scene after a real win.
// The pictures are kept in the build's previews folder for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Color.h"
#include "engine/scene/Sprite.h"
#include "game/GameSessionSupport.h"
#include "game/WonScene.h"
#include "sdl/SdlHost.h"
#include "e2e/OffscreenHost.h"

using namespace game_session;

namespace {

bool isOutlineGreen(const engine::Color4B& c) {
    return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60;
}
int difference(const engine::Color4B& a, const engine::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class ToolAndResultScreenshot : public GameSession {
protected:
    // 740 x 384 pixels: one frame pixel is two design units, no side bars.
    void SetUp() override {
        GameSession::SetUp();
        std::string error;
        host_ = openOffscreenHost(740, 384, error);
        ASSERT_TRUE(host_) << error;
        director()->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                            DesignSettings::getResolutionPolicy());
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        host_.reset();
        GameSession::TearDown();
    }
    engine::Color4B at(const engine::Vec2& design) {
        return host_->renderer().readPixel(static_cast<int>(design.x / 2.f),
                                           static_cast<int>((768.f - design.y) / 2.f));
    }
    void keep(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(LUMIVALE_PACK).parent_path() / "previews";
        std::filesystem::create_directories(dir);
        host_->saveScreenshot((dir / name).string());
    }
    // Outline-green pixels in a world rectangle, sampled every two units.
    int greenIn(const engine::Rect& r) {
        int n = 0;
        for (float y = r.getMinY(); y < r.getMaxY(); y += 2.f)
            for (float x = r.getMinX(); x < r.getMaxX(); x += 2.f)
                if (x >= 0.f && x < 1480.f && y >= 0.f && y < 768.f && isOutlineGreen(at({x, y}))) ++n;
        return n;
    }
    std::unique_ptr<engine::sdl::SdlHost> host_;
};

TEST_F(ToolAndResultScreenshot, PointerOutlinesItsObjectInGreen) {
    setTools(TypeTool::POINTER, 1);
    startGame();
    tap(control()->getChildByName(contract::game_interface::kPointer));
    seconds(1.5f);  // the zoom settles and the guide line is gone

    SpriteView* shown = nullptr;
    for (const auto& v : game()->getView()->getObjectViews())
        if (auto* s = dynamic_cast<SpriteView*>(v.get()); s && s->getHighlight()) shown = s;
    ASSERT_NE(shown, nullptr);
    engine::Sprite* outline = shown->getHighlight();
    const engine::Size size = outline->getContentSize();
    const engine::Vec2 a = outline->convertToWorldSpace({-size.width * 0.1f, -size.height * 0.1f});
    const engine::Vec2 b = outline->convertToWorldSpace({size.width * 1.1f, size.height * 1.1f});
    const engine::Rect around(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                              std::abs(b.y - a.y));

    host_->renderFrame();
    keep("game_pointer_outline.png");
    const int outlined = greenIn(around);
    outline->setVisible(false);
    host_->renderFrame();
    const int plain = greenIn(around);
    EXPECT_GT(outlined, plain + 20) << "green around " << shown->getName() << ": " << outlined << " vs "
                                    << plain;
}

TEST_F(ToolAndResultScreenshot, ResultSceneAfterARealWinShowsTheHalfOpenFirstStar) {
    startGame();
    // Find every object, the first listed in the panel each time.
    const int toFind = controller()->getCountToFind();
    for (int round = 0; round < toFind; ++round) {
        SpriteView* target = nullptr;
        for (const auto& v : game()->getView()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); !target && s && s->isActive()) target = s;
        ASSERT_NE(target, nullptr);
        const engine::Size size = target->getButton()->getContentSize();
        const int before = controller()->getCountFound();
        for (int i = 0; i < 25 && controller()->getCountFound() == before; ++i) {
            tapAt(target->getButton()->convertToWorldSpace(
                {size.width * (0.1f + 0.2f * static_cast<float>(i % 5)),
                 size.height * (0.1f + 0.2f * static_cast<float>(i / 5))}));
            if (controller()->getCountFound() == before) frames(3);
        }
        ASSERT_GT(controller()->getCountFound(), before) << target->getName();
    }
    seconds(4.f);  // the fade, then every panel revealed

    WonScene* result = nullptr;
    for (const auto& c : director()->getRunningScene()->getChildren())
        if (auto* w = dynamic_cast<WonScene*>(c.get())) result = w;
    ASSERT_NE(result, nullptr);
    host_->renderFrame();
    keep("won_after_a_real_win.png");

    // A first pass of the harbour: 50 of its 100 points, so the first star is
    // open below its middle and closed above, like the closed second star.
    engine::Node* panel = result->getChildren().front()->getChildByName(contract::won::kPanelInfoStar);
    std::vector<engine::Sprite*> stars;
    for (const auto& c : panel->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(c.get())) stars.push_back(s);
    ASSERT_EQ(stars.size(), 5u);
    auto point = [](engine::Sprite* star, float share) {
        const engine::Size s = star->getContentSize();
        return star->convertToWorldSpace({s.width * 0.5f, s.height * share});
    };
    const engine::Color4B partialLow = at(point(stars[0], 0.3f)), partialHigh = at(point(stars[0], 0.75f));
    const engine::Color4B closedLow = at(point(stars[1], 0.3f)), closedHigh = at(point(stars[1], 0.75f));
    EXPECT_LT(difference(partialHigh, closedHigh), 30);
    EXPECT_GT(difference(partialLow, closedLow), 60);
    // The button back to the menu is on screen.
    engine::Node* button = result->getChildren().front()->getChildByName(contract::won::kGoMenu);
    EXPECT_TRUE(button->isVisible());
}

}  // namespace
