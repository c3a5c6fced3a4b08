#include "game/GameAreaView.h"

#include <string>

#include "core/ServiceLocator.h"
#include "engine/actions/Action.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "game/CGridSystem.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/ComponentExit.h"
#include "game/ComponentPointer.h"
#include "game/ComponentTools.h"
#include "game/GameController.h"
#include "game/PanZoomLayer.h"
#include "game/SpriteView.h"
#include "game/TimerView.h"
#include "services/IUserService.h"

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

// Panel layout by mode: pictures in one row of five, captions in two rows of three.
struct GridSettings {
    int rows, columns;
    float scale;
    int offsetX, paddingX, paddingY, marginX, marginY;
};
constexpr GridSettings kPictureGrid{1, 5, 0.85f, 50, 10, 0, 0, 0};
constexpr GridSettings kTextGrid{2, 3, 1.0f, -10, 0, 20, 0, 0};

}  // namespace

GameAreaView::GameAreaView(engine::Node* locationNode, engine::Node* gameLayer, PanZoomLayer* panZoom,
                           engine::Node* sceneRoot, engine::Node* controlLayer)
    : gameLayer_(gameLayer), controlLayer_(controlLayer), location_(locationNode), panZoom_(panZoom),
      sceneRoot_(sceneRoot) {
    if (sceneRoot_) timer_ = std::make_shared<TimerView>(*sceneRoot_);
    program_ = engine::ShaderProgram::createWithFilenames(kHighlightVertex, kHighlightFragment);
    if (program_) {
        program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_POSITION, engine::VERTEX_ATTRIB_POSITION);
        program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_COLOR, engine::VERTEX_ATTRIB_COLOR);
        program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_TEX_COORD, engine::VERTEX_ATTRIB_TEX_COORD);
        program_->link();
        program_->updateUniforms();
        program_->use();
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
}

void GameAreaView::initGrid() {
    grid_ = std::make_shared<CGridSystem>();
    const GridSettings& s = mode_ == TYPE_SPRITE_REPRESENTATION::SPRITE ? kPictureGrid : kTextGrid;
    grid_->buildCountRow(s.rows);
    grid_->buildCountColumn(s.columns);
    grid_->setScale(s.scale);
    grid_->setOffsetX(s.offsetX);
    grid_->setPaddingX(s.paddingX);
    grid_->setPaddingY(s.paddingY);
    grid_->setMarginX(s.marginX);
    grid_->setMarginY(s.marginY);
    grid_->buildLayer(gameLayer_);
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

void GameAreaView::zoomIn() {
    if (panZoom_) panZoom_->setScale(panZoom_->GetMaxScale(), kZoomInDelta);
}

void GameAreaView::zoomOut() {
    if (panZoom_) panZoom_->setScale(panZoom_->GetMinScale(), kZoomOutDelta);
}

void GameAreaView::setTime(const std::string& text, bool urgent) {
    if (timer_) timer_->setTime(text, urgent);
}

void GameAreaView::playAnimation(const std::string& nodeName, const std::string& layoutFile, bool loop) {
    if (!sceneRoot_) return;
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
        if (sceneRoot_) {
            // The touch point is a world point and the object's position is
            // in the location layout, which the pan-and-zoom layer moves:
            // both are brought into the scene root's space, so the line joins
            // the finger to the object wherever the picture stands.
            const engine::Vec2 from = sceneRoot_->convertToNodeSpace(point);
            const engine::Vec2 to =
                location_ ? sceneRoot_->convertToNodeSpace(location_->convertToWorldSpace(view->getPosition()))
                          : view->getPosition();
            auto line = engine::DrawNode::create();
            line->drawLine(from, to, engine::Color4F{1.f, 1.f, 1.f, 1.f});
            sceneRoot_->addChild(line);
            line->runAction(
                engine::Sequence::create({engine::DelayTime::create(kGuideLineSeconds), engine::RemoveSelf::create()}));
        }
        return;
    }
}

void GameAreaView::showPenalty(const engine::Vec2& point, int seconds) {
    engine::Node* parent = panZoom_ ? panZoom_->getParent() : sceneRoot_;
    if (!parent) return;
    auto label = engine::Label::createWithSystemFont("-" + std::to_string(seconds), kPenaltyFont, kPenaltyFontSize,
                                                     engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B::WHITE);
    label->setAnchorPoint({0.f, 0.f});
    // The tap is a world point; the mark stands where the finger was.
    label->setPosition(parent->convertToNodeSpace(point));
    parent->addChild(label);
    label->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(kPenaltyRiseSeconds, {0.f, kPenaltyRise}),
                                engine::FadeOut::create(kPenaltyFadeSeconds)}),
         engine::RemoveSelf::create()}));
}
