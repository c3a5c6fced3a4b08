// What a player sees of a round's events, drawn offscreen by the GL ES 2
// renderer on the sample pack: a found object in mid-flight to its cell and
// the tick it leaves there, a costly miss (the large mark, the clock's
// flash, the line that explains it), the card of a lost round, and the bank
// with each pack's price. Each check compares the frame with the same frame
// without the thing looked at, so it holds whatever the picture behind is.
// The pictures are kept in the build's previews folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/scene/Label.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/FirstGameGuide.h"
#include "game/GameFeedback.h"
#include "game/GameSessionSupport.h"
#include "sdl/SdlHost.h"
#include "e2e/OffscreenHost.h"
#include "windows/CommandOpenBank.h"

using namespace game_session;

namespace {

// The frame's pixels, read once; design points map to pixels two to one at
// 740 x 384.
class Frame {
public:
    Frame(std::vector<uint8_t> rgba, int w, int h) : rgba_(std::move(rgba)), w_(w), h_(h) {}
    engine::Color4B at(float dx, float dy) const {
        const int x = std::clamp(static_cast<int>(dx / 2.f), 0, w_ - 1);
        const int y = std::clamp(static_cast<int>((768.f - dy) / 2.f), 0, h_ - 1);
        const uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * w_ + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixels of a design rectangle, sampled every two units.
    std::vector<engine::Color4B> in(const engine::Rect& r) const {
        std::vector<engine::Color4B> out;
        for (float y = r.getMinY(); y < r.getMaxY(); y += 2.f)
            for (float x = r.getMinX(); x < r.getMaxX(); x += 2.f) out.push_back(at(x, y));
        return out;
    }

private:
    std::vector<uint8_t> rgba_;
    int w_, h_;
};

int difference(const engine::Color4B& a, const engine::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Share of a rectangle's pixels that differ clearly between two frames.
double changedShare(const Frame& a, const Frame& b, const engine::Rect& r) {
    const auto pa = a.in(r), pb = b.in(r);
    if (pa.empty()) return 0.0;
    size_t n = 0;
    for (size_t i = 0; i < pa.size(); ++i) n += difference(pa[i], pb[i]) > 60;
    return static_cast<double>(n) / static_cast<double>(pa.size());
}

double luminance(const engine::Color4B& c) {
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The contrast between the ink of a text and what it stands on, read from
// the pixels where the text is drawn (the ones that differ from the frame
// without it) against the ones around them that stay the same.
double inkContrast(const Frame& with, const Frame& without, const engine::Rect& r) {
    const auto pw = with.in(r), po = without.in(r);
    std::vector<double> ink, ground;
    for (size_t i = 0; i < pw.size(); ++i) (difference(pw[i], po[i]) > 60 ? ink : ground).push_back(luminance(pw[i]));
    if (ink.empty() || ground.empty()) return 1.0;
    // The strongest quarter of the ink (its anti-aliased edges blend into
    // the ground) against the ground's median.
    std::sort(ink.begin(), ink.end());
    std::sort(ground.begin(), ground.end());
    const double g = ground[ground.size() / 2];
    const double darkInk = ink[ink.size() / 4], lightInk = ink[ink.size() * 3 / 4];
    const double l = std::fabs(darkInk - g) > std::fabs(lightInk - g) ? darkInk : lightInk;
    return (std::max(l, g) + 0.05) / (std::min(l, g) + 0.05);
}

engine::Rect joined(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    return {x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0};
}

engine::Rect grown(const engine::Rect& r, float by) {
    return {r.getMinX() - by, r.getMinY() - by, r.size.width + 2.f * by, r.size.height + 2.f * by};
}

class PlayFeedbackScreenshot : public GameSession {
protected:
    void SetUp() override {
        // The desktop's sandbox store, answering at once, is the store the
        // bank asks for its prices.
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        store_ = engine::SandboxPurchasePlugin::fromResource(engine::SandboxPurchasePlugin::kDefaultCatalogue,
                                                              std::chrono::milliseconds(0));
        ASSERT_NE(store_, nullptr);
        engine::Plugins::installPurchase(store_);
        store_->init();
        store_->waitUntilIdle();
        GameSession::SetUp();
        // The first game's guide would stand over the pictures looked at.
        FirstGameGuide::setAllowed(false);
        std::string error;
        host_ = openOffscreenHost(740, 384, error);
        ASSERT_TRUE(host_) << error;
        director()->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                            DesignSettings::getResolutionPolicy());
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        host_.reset();
        engine::Plugins::installPurchase(nullptr);
        GameSession::TearDown();
    }
    Frame shot(const char* keepAs = nullptr) {
        host_->renderFrame();
        if (keepAs) {
            const std::filesystem::path dir = std::filesystem::path(LUMIVALE_PACK).parent_path() / "previews";
            std::filesystem::create_directories(dir);
            host_->saveScreenshot((dir / keepAs).string());
        }
        return Frame(host_->renderer().readPixels(), 740, 384);
    }
    // The frame with `node` hidden for one render.
    Frame without(engine::Node& node) {
        const bool was = node.isVisible();
        node.setVisible(false);
        Frame f = shot();
        node.setVisible(was);
        return f;
    }
    // A button's title on the screen, and the frame without it.
    static engine::Rect titleBox(const engine::ui::Button& button) {
        const engine::Rect local = button.getTitleBox();
        const engine::Vec2 a = button.convertToWorldSpace(local.origin);
        const engine::Vec2 b = button.convertToWorldSpace({local.getMaxX(), local.getMaxY()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    Frame untitled(engine::ui::Button& button) {
        const std::string title = button.getTitleText();
        button.setTitleText("");
        Frame f = shot();
        button.setTitleText(title);
        return f;
    }
    SpriteView* listed(size_t i) const {
        size_t n = 0;
        for (const auto& v : game()->getView()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); s && s->isActive() && n++ == i) return s;
        return nullptr;
    }
    // The point nearest `near` that no object and no control takes.
    engine::Vec2 emptySpotNear(const engine::Vec2& near) const {
        auto takes = [](engine::Node* layer, const engine::Vec2& p) {
            for (const auto& c : layer->getChildren())
                if (auto* b = dynamic_cast<engine::ui::Button*>(c.get()); b && b->isVisible() && b->hitTest(p))
                    return true;
            return false;
        };
        engine::Vec2 best{-1.f, -1.f};
        float bestDistance = 1e9f;
        for (float y = near.y - 200.f; y <= near.y + 200.f; y += 10.f)
            for (float x = near.x - 200.f; x <= near.x + 200.f; x += 10.f) {
                const engine::Vec2 p{x, y};
                if (p.distance(near) >= bestDistance || takes(game()->getLocation(), p) || takes(control(), p))
                    continue;
                best = p;
                bestDistance = p.distance(near);
            }
        return best;
    }
    static engine::Node* top(engine::Node& n) { return GameFeedback::topLayer(n); }

    std::shared_ptr<engine::SandboxPurchasePlugin> store_;
    std::unique_ptr<engine::sdl::SdlHost> host_;
};

TEST_F(PlayFeedbackScreenshot, AFoundObjectIsSeenInMidFlightTowardsItsCellAndLeavesATickThere) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    seconds(0.5f);
    SpriteView* object = listed(0);
    ASSERT_NE(object, nullptr);
    engine::Node* entry = object->getInterfaceEqual()->getContent().get();
    const engine::Vec2 cell = centre(entry);
    const engine::Vec2 from = centre(object->getButton());
    tapAt(from);
    seconds(GameFeedback::kFlightSeconds / 2.f);

    engine::Node* flight = top(*object->getButton())->getChildByName(GameFeedback::kFlight);
    ASSERT_NE(flight, nullptr) << "the object flies";
    const engine::Rect box = flight->getWorldBoundingBox();
    const engine::Vec2 mid{box.getMidX(), box.getMidY()};
    // Half-way in time it is well on its way, neither where it stood nor landed.
    EXPECT_LT(mid.distance(cell), from.distance(cell) * 0.9f);
    EXPECT_GT(mid.distance(cell), 40.f);
    Frame flying = shot("play_find_flight.png");
    Frame plain = without(*flight);
    EXPECT_GT(changedShare(flying, plain, box), 0.2) << "the flying picture is drawn at " << mid.x << ", " << mid.y;

    seconds(GameFeedback::kFlightSeconds / 2.f + 0.2f);
    ASSERT_EQ(top(*object->getButton())->getChildByName(GameFeedback::kFlight), nullptr) << "it has landed";
    engine::Node* tick = entry->getChildByName(GameFeedback::kFoundMark);
    ASSERT_NE(tick, nullptr);
    Frame marked = shot("play_find_marked.png");
    Frame unmarked = without(*tick);
    const engine::Rect around{cell.x - 50.f, cell.y - 50.f, 100.f, 100.f};
    EXPECT_GT(changedShare(marked, unmarked, around), 0.08) << "the tick shows over the cell";
}

TEST_F(PlayFeedbackScreenshot, ACostlyMissShowsALargeLegibleMarkFlashesTheClockAndExplainsItself) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    seconds(2.f);
    // High on the left, just under the tools.
    const engine::Vec2 spot = emptySpotNear({330.f, 650.f});
    ASSERT_GE(spot.x, 0.f) << "no empty spot in the picture";
    engine::Node& frame = *game()->getFrame();
    engine::Node* clock = frame.getChildByPath(contract::frame::kClock);
    ASSERT_NE(clock, nullptr);
    const engine::Rect clockBox = grown(clock->getWorldBoundingBox(), 30.f);
    Frame calm = shot();

    // Rapid taps where nothing is, until one costs.
    const int time = controller()->getTimeLeft();
    for (int i = 0; i < 20 && controller()->getTimeLeft() == time; ++i) {
        tapAt(spot);
        frames(6);
    }
    ASSERT_EQ(controller()->getTimeLeft(), time - 30) << "a fast series of misses costs";
    seconds(0.15f);  // the mark has grown to its size; the clock is still flashing

    engine::Node* mark = game()->getChildByName(GameFeedback::kPenaltyMark);
    ASSERT_NE(mark, nullptr);
    engine::Node* line = frame.getChildByName(GameFeedback::kPenaltyLine);
    ASSERT_NE(line, nullptr) << "the first costly miss is explained";
    Frame cue = shot("play_costly_miss.png");

    // The mark: large, drawn, and white on its dark edge over the picture.
    const engine::Rect markBox = mark->getWorldBoundingBox();
    EXPECT_GE(markBox.size.height, 60.f) << "large";
    Frame noMark = without(*mark);
    EXPECT_GT(changedShare(cue, noMark, markBox), 0.15) << "the -30 region is not the plain scene";
    int white = 0, dark = 0;
    for (const auto& c : cue.in(markBox)) {
        white += c.r > 235 && c.g > 235 && c.b > 235;
        dark += c.r + c.g + c.b < 150;
    }
    EXPECT_GT(white, 40) << "a white figure";
    EXPECT_GT(dark, 40) << "on a dark edge";
    // The tap was high on the left, under the tools: the mark is moved in so
    // that it shows whole where it ends its rise, and no control covers it.
    const engine::Rect screen{director()->getVisibleOrigin(), director()->getVisibleSize()};
    EXPECT_GE(markBox.getMinX(), screen.getMinX());
    EXPECT_LE(markBox.getMaxX(), screen.getMaxX());
    engine::Node* controls = control();
    Frame noControls = without(*controls);
    int whiteBare = 0;
    for (const auto& c : noControls.in(markBox)) whiteBare += c.r > 235 && c.g > 235 && c.b > 235;
    EXPECT_GE(white, whiteBare * 9 / 10) << "the figure is drawn over the controls";

    // The clock is not as it was a moment before the miss.
    EXPECT_GT(changedShare(cue, calm, clockBox), 0.05) << "the clock flashes";

    // The line explaining it is drawn and reads.
    auto* text = dynamic_cast<engine::Label*>(line->getChildren().front().get());
    ASSERT_NE(text, nullptr);
    Frame noText = without(*text);
    EXPECT_GT(changedShare(cue, noText, text->getWorldBoundingBox()), 0.05);
    EXPECT_GE(inkContrast(cue, noText, text->getWorldBoundingBox()), 4.5);

    // At the top of its rise the mark is still whole on the screen, and
    // clear of the line.
    seconds(0.85f);
    const engine::Rect risen = mark->getWorldBoundingBox(), lineBox = line->getWorldBoundingBox();
    EXPECT_LE(risen.getMaxY(), screen.getMaxY());
    EXPECT_GE(risen.getMinY(), screen.getMinY());
    EXPECT_TRUE(risen.getMaxY() < lineBox.getMinY() || risen.getMaxX() < lineBox.getMinX() ||
                lineBox.getMaxX() < risen.getMinX())
        << "the mark covers the line";
    shot("play_costly_miss_risen.png");
}

TEST_F(PlayFeedbackScreenshot, TheCardOfALostRoundShowsItsCountItsStarsAndBothWays) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    setTools(TypeTool::TIMER, 0);
    runOutOfTime();
    ASSERT_TRUE(modals->isOpened("TIMER"));
    tapWindow("TIMER", "cancel");
    seconds(1.5f);  // the card's opening is over
    ASSERT_TRUE(modals->isOpened("LOSS_CARD"));
    Frame card = shot("play_loss_card.png");

    auto window = CacheModalWindows::getInstance()->getWindow("LOSS_CARD");
    ASSERT_NE(window, nullptr);
    Frame scene = without(*window->getNode());
    for (const char* path : {"ok", "cancel", "stars", "txt_found"}) {
        engine::Node* n = windowNode("LOSS_CARD", path);
        ASSERT_NE(n, nullptr) << path;
        engine::Rect box = n->getWorldBoundingBox();
        if (std::string(path) == "stars") {
            ASSERT_FALSE(n->getChildren().empty());
            engine::Node* row = n->getChildren().front().get();
            ASSERT_EQ(row->getChildren().size(), 5u);
            box = row->getChildren().front()->getWorldBoundingBox();
            for (const auto& star : row->getChildren()) box = joined(box, star->getWorldBoundingBox());
        }
        ASSERT_GT(box.size.width, 10.f) << path;
        EXPECT_GE(box.getMinX(), 0.f) << path << " is on the screen";
        EXPECT_LE(box.getMaxX(), 1480.f) << path << " is on the screen";
        EXPECT_GT(changedShare(card, scene, box), 0.3) << path << " is drawn";
    }
    // The count reads on the card.
    engine::Node* found = windowNode("LOSS_CARD", "txt_found");
    Frame noCount = without(*found);
    EXPECT_GE(inkContrast(card, noCount, found->getWorldBoundingBox()), 4.5);
    for (const char* path : {"ok", "cancel"}) {
        auto* button = dynamic_cast<engine::ui::Button*>(windowNode("LOSS_CARD", path));
        ASSERT_NE(button, nullptr);
        const engine::Rect box = titleBox(*button);
        Frame plain = untitled(*button);
        EXPECT_GT(changedShare(card, plain, box), 0.05) << path << "'s title is drawn";
        EXPECT_GE(inkContrast(card, plain, box), 4.5) << path;
    }
}

TEST_F(PlayFeedbackScreenshot, TheBanksButtonsShowEachPacksPriceLegibly) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    struct Pack {
        const char* tab;
        const char* button;
        const char* price;
    };
    const Pack packs[] = {
        {"monet", "keeper_money.frame_buy_left.btn_buy", "$0.99"},
        {"monet", "keeper_money.frame_buy_center.btn_buy", "$2.99"},
        {"crystall", "keeper_crystal.frame_buy_left.btn_buy", "$0.99"},
        {"crystall", "keeper_crystal.frame_buy_center.btn_buy", "$2.99"},
        {"crystall", "keeper_crystal.frame_buy_right.btn_buy", "$4.99"},
    };
    std::string open;
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.button);
        if (open != pack.tab) {
            if (!open.empty()) {
                modals->close("BANK");
                seconds(1.f);
            }
            modals->sendRequestToModalController("BANK", pack.tab);
            CommandOpenBank().onPressEnded();
            seconds(1.5f);
            ASSERT_TRUE(modals->isOpened("BANK"));
            open = pack.tab;
            shot(open == "monet" ? "play_bank_coins.png" : "play_bank_crystals.png");
        }
        auto* button = dynamic_cast<engine::ui::Button*>(windowNode("BANK", pack.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTitleText(), pack.price) << "the store's price";
        const engine::Rect box = titleBox(*button);
        const engine::Rect face = button->getWorldBoundingBox();
        EXPECT_TRUE(face.containsPoint({box.getMinX(), box.getMidY()}) && face.containsPoint({box.getMaxX(), box.getMidY()}))
            << "the price lies on its button";
        Frame shown = shot();
        Frame plain = untitled(*button);
        EXPECT_GT(changedShare(shown, plain, box), 0.05) << "the price is drawn";
        EXPECT_GE(inkContrast(shown, plain, box), 4.5);
    }
}

}  // namespace
