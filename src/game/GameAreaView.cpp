#include "game/GameAreaView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PanReach.h"
#include "core/ServiceLocator.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/CGridSystem.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/ComponentExit.h"
#include "game/ComponentPointer.h"
#include "game/ComponentTools.h"
#include "game/ComponentZoom.h"
#include "game/GameController.h"
#include "game/FirstGameGuide.h"
#include "game/GameFeedback.h"
#include "game/PanZoomLayer.h"
#include "game/SpriteView.h"
#include "game/TimerView.h"
#include "services/IUserService.h"
#include "content/Translator.h"
#include "core/Constants.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kHighlightVertex = "shaders/sprite/CoolShader.vert";
constexpr const char* kHighlightFragment = "shaders/sprite/highlight.frag";
constexpr float kZoomInDelta = 500.f;
constexpr float kZoomOutDelta = -50.f;
constexpr int kAnimationZOrder = 100;
constexpr float kGuideLineSeconds = 1.0f;
constexpr float kPenaltyRise = 100.f;
constexpr float kPenaltyRiseSeconds = 1.0f;
constexpr float kPenaltyFadeSeconds = 2.0f;
// How far the mark keeps from the screen's edges.
constexpr float kPenaltyEdge = 12.f;
// How fast a mark fades when the next costly miss brings its own.
constexpr float kPenaltyMakeWaySeconds = 0.15f;
// Around an outlined object, this far out of its picture.
constexpr float kRingMargin = 16.f;

// Panel layout by mode: pictures in one row of five, captions in two rows
// of three. The row of pictures, 0.85 of the panel's height, stands in the
// panel's middle: at its foot, the pictures' lower edges met the screen's.
// The three columns of captions share the panel's shown width exactly: a
// shift to the left put the first one's start off the screen once a long
// name filled its cell.
struct GridSettings {
    int rows, columns;
    float scale;
    int offsetX, offsetY, paddingX, paddingY, marginX, marginY;
};
constexpr GridSettings kPictureGrid{1, 5, 0.85f, 50, 6, 10, 0, 0, 0};
constexpr GridSettings kTextGrid{2, 3, 1.0f, 0, 0, 0, 20, 0, 0};

}  // namespace

GameAreaView::GameAreaView(engine::Node* locationNode, engine::Node* gameLayer, PanZoomLayer* panZoom,
                           engine::Node* sceneRoot, engine::Node* controlLayer)
    : gameLayer_(gameLayer), controlLayer_(controlLayer), location_(locationNode), panZoom_(panZoom),
      sceneRoot_(sceneRoot) {
    if (sceneRoot_) timer_ = std::make_shared<TimerView>(*sceneRoot_);
    program_ = engine::ShaderProgram::createWithFilenames(kHighlightVertex, kHighlightFragment);
    // Without a program shaderState_ stays null too, and the object views are handed both nulls.
    if (program_) {
        // Attribute locations take effect when the program is linked, so the three bindings come
        // before link, and the uniforms can be looked up only after it.
        program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_POSITION, engine::VERTEX_ATTRIB_POSITION);
        program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_COLOR, engine::VERTEX_ATTRIB_COLOR);
        program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_TEX_COORD, engine::VERTEX_ATTRIB_TEX_COORD);
        program_->link();
        program_->updateUniforms();
        program_->use();
        // One state is shared by the object views, so a uniform changed through it would change
        // for all of them.
        shaderState_ = std::make_shared<engine::ShaderState>(program_);
        shaderState_->setUniformVec3("u_outlineColor", 0.f, 1.f, 0.f);
        shaderState_->setUniformFloat("u_radius", 0.01f);
        shaderState_->setUniformFloat("u_threshold", 1.75f);
    }
}

GameAreaView::~GameAreaView() = default;

void GameAreaView::enter() {
    auto controller = std::make_shared<GameController>(shared_from_this(), sceneRoot_, controlLayer_);
    if (panZoom_) panZoom_->setListener(controller);
    controller_ = controller;
    controller->onInitGame();
    initGrid();
    for (const auto& view : views_) view->enter();
    // The tool buttons follow every change of the player's tool counts.
    auto user = ServiceLocator::Instance()->getUserService();
    auto tools = std::make_shared<ComponentTools>(controller_);
    tools->init(controlLayer_);
    components_.push_back(tools);
    auto pointer = std::make_shared<ComponentPointer>(controller_);
    pointer->init(controlLayer_);
    components_.push_back(pointer);
    if (user) {
        user->addListener(tools);
        user->addListener(pointer);
    }
    auto exit = std::make_shared<ComponentExit>(controller_);
    exit->init(controlLayer_);
    components_.push_back(exit);
    if (sceneRoot_)
        guide_ = FirstGameGuide::startIfDue(*GameFeedback::topLayer(*sceneRoot_), gameLayer_, sceneRoot_,
                                            timer_ ? timer_->getClock() : nullptr);
}

void GameAreaView::initGrid() {
    grid_ = std::make_shared<CGridSystem>();
    const GridSettings& s = mode_ == TYPE_SPRITE_REPRESENTATION::SPRITE ? kPictureGrid : kTextGrid;
    grid_->buildCountRow(s.rows);
    grid_->buildCountColumn(s.columns);
    grid_->setScale(s.scale);
    grid_->setOffsetX(s.offsetX);
    grid_->setOffsetY(s.offsetY);
    grid_->setPaddingX(s.paddingX);
    grid_->setPaddingY(s.paddingY);
    grid_->setMarginX(s.marginX);
    grid_->setMarginY(s.marginY);
    grid_->buildLayer(gameLayer_);
    // The cells share what the screen shows of the panel, so that every one
    // is seen whole on a narrow screen.
    if (gameLayer_) grid_->buildArea(reach::shownPartOf(*gameLayer_));
    grid_->build(true, false);

    views_.clear();
    for (const SpriteRepresentation& object : objects_) {
        auto view = std::make_shared<SpriteView>(location_, gameLayer_, grid_, mode_, object, controller_,
                                                 object.placement, shaderState_, program_, object.active);
        if (object.active) grid_->addInterfaceSpriteToQueue(view->getInterfaceEqual());
        views_.push_back(view);
    }
    grid_->init();
}

void GameAreaView::followScreen() {
    if (grid_ && gameLayer_) grid_->relayOut(reach::shownPartOf(*gameLayer_));
}

// At once, over any easing the zoom button started.
void GameAreaView::zoomIn() {
    if (!panZoom_) return;
    panZoom_->stopActionByTag(ComponentZoom::kEaseTag);
    panZoom_->setScale(panZoom_->GetMaxScale(), kZoomInDelta);
}

void GameAreaView::zoomOut() {
    if (!panZoom_) return;
    panZoom_->stopActionByTag(ComponentZoom::kEaseTag);
    panZoom_->setScale(panZoom_->GetMinScale(), kZoomOutDelta);
}

void GameAreaView::setTime(const std::string& text, bool urgent) {
    if (timer_) timer_->setTime(text, urgent);
}

void GameAreaView::showPlayMode(const std::string& text) {
    if (timer_) timer_->setPlayMode(text);
}

void GameAreaView::playAnimation(const std::string& nodeName, const std::string& layoutFile, bool loop) {
    if (!sceneRoot_) return;
    // A missing node does not stop the call: the timeline is still loaded and run on the scene
    // root. The node is shown before the timeline is loaded, and nothing here hides it again.
    if (engine::Node* node = sceneRoot_->getChildByName(nodeName)) {
        node->setVisible(true);
        node->setLocalZOrder(kAnimationZOrder);
    }
    auto timeline = engine::LayoutLoader::createTimeline(layoutFile);
    if (!timeline) return;
    sceneRoot_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, loop);
}

void GameAreaView::highlightAnyActiveObject(const engine::Vec2& point) {
    for (const auto& view : views_) {
        if (!view->isActive()) continue;
        view->highlightThisNode();
        // An object off the screen (or under a control) is brought into
        // view first, so that the line ends where the player can see it.
        if (panZoom_ && location_)
            if (const engine::Node* button = location_->getChildByName(view->getName()))
                panZoom_->bringIntoView(button->getWorldBoundingBox());
        if (sceneRoot_) {
            // The touch point is a world point and the object's position is
            // in the location layout, which the pan-and-zoom layer moves:
            // both are brought into the scene root's space, so the line joins
            // the finger to the object wherever the picture stands.
            const engine::Vec2 from = sceneRoot_->convertToNodeSpace(point);
            const engine::Vec2 to =
                location_ ? sceneRoot_->convertToNodeSpace(location_->convertToWorldSpace(view->getPosition()))
                          : view->getPosition();
            auto line = GameFeedback::guideLine(from, to);
            sceneRoot_->addChild(line);
            line->runAction(
                engine::Sequence::create({engine::DelayTime::create(kGuideLineSeconds), engine::RemoveSelf::create()}));
        }
        // The ring lives in the picture, so it stays on the object however
        // the picture is dragged or zoomed.
        if (location_) {
            float radius = 40.f;
            if (auto* object = dynamic_cast<SpriteView*>(view.get()); object && object->getButton()) {
                const engine::Size s = object->getButton()->getContentSize();
                radius = std::max(s.width, s.height) * 0.5f * std::abs(object->getButton()->getScale()) + kRingMargin;
            }
            GameFeedback::pulsingRing(*location_, view->getPosition(), radius);
        }
        return;
    }
}

void GameAreaView::showPenalty(const engine::Vec2& point, int seconds) {
    // Over the controls too, so no button hides a part of it.
    engine::Node* parent = sceneRoot_ ? GameFeedback::topLayer(*sceneRoot_) : nullptr;
    if (!parent) return;
    if (timer_) timer_->flash();
    explainPenaltyOnce();

    // A mark still rising from the previous costly miss makes way quickly:
    // two of them nearly on one spot read as neither.
    for (const auto& child : parent->getChildren())
        if (child->getName() == GameFeedback::kPenaltyMark) {
            child->stopAllActions();
            child->runAction(engine::Sequence::create(
                {engine::FadeOut::create(kPenaltyMakeWaySeconds), engine::RemoveSelf::create()}));
        }

    // The tap is a world point; the mark rises from where the finger was,
    // fully legible for a second, and is gone after two. A tap near an edge
    // of the screen moves it in, so that all of it shows all the way up; it
    // rises no further than the line that explains it, and starts under
    // that line when the finger was on it.
    auto mark = GameFeedback::penaltyMark(*parent, point, seconds);
    const engine::Size size = mark->getContentSize();
    const auto* director = engine::Director::getInstance();
    const engine::Rect screen{director->getVisibleOrigin(), director->getVisibleSize()};
    const float low = screen.getMinX() + size.width / 2.f + kPenaltyEdge;
    const float high = screen.getMaxX() - size.width / 2.f - kPenaltyEdge;
    const float x = low < high ? std::clamp(point.x, low, high) : screen.getMidX();
    float ceiling = screen.getMaxY() - kPenaltyEdge;
    if (engine::Node* line = sceneRoot_->getChildByName(GameFeedback::kPenaltyLine)) {
        const engine::Rect box = line->getWorldBoundingBox();
        if (x + size.width / 2.f > box.getMinX() && x - size.width / 2.f < box.getMaxX() &&
            point.y < box.getMaxY())
            ceiling = std::min(ceiling, box.getMinY() - kPenaltyEdge);
    }
    const float y = std::max(screen.getMinY() + kPenaltyEdge, std::min(point.y, ceiling - size.height));
    const float rise = std::clamp(ceiling - size.height - y, 0.f, kPenaltyRise);
    mark->setPosition(parent->convertToNodeSpace({x, y}));
    mark->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(kPenaltyRiseSeconds, {0.f, rise}),
                                engine::ScaleTo::create(0.15f, 1.f)}),
         engine::FadeOut::create(kPenaltyFadeSeconds - GameFeedback::kPenaltyHoldSeconds), engine::RemoveSelf::create()}));
}

// The first costly miss of a player's life says why the clock jumped, in a
// line under the clock.
void GameAreaView::explainPenaltyOnce() {
    auto& settings = engine::Settings::get();
    if (!sceneRoot_ || settings.getBoolForKey(Constants::getKeyPenaltyExplained(), false)) return;
    if (!settings.setBoolForKey(Constants::getKeyPenaltyExplained(), true))
        ENGINE_LOG_WARN("game: could not store that the costly miss was explained");
    engine::Vec2 under{sceneRoot_->getContentSize().width / 2.f, sceneRoot_->getContentSize().height - 70.f};
    if (timer_ && timer_->getClock()) {
        // Under the clock and whatever hangs below it (the way to play).
        engine::Node* clock = timer_->getClock();
        float bottom = clock->getWorldBoundingBox().getMinY();
        for (const auto& part : clock->getChildren())
            if (part->isVisible()) bottom = std::min(bottom, part->getWorldBoundingBox().getMinY());
        const engine::Vec2 centre = clock->convertToWorldSpace({clock->getContentSize().width / 2.f, 0.f});
        under = sceneRoot_->convertToNodeSpace({centre.x, bottom - 12.f});
    }
    GameFeedback::explainPenalty(*sceneRoot_, under, Translator::getInstance()->t("penalty_explained"));
}
