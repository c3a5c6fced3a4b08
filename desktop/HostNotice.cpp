/*
 * Puts a coloured strip with the text along the top of the running scene. The strip is a child of
 * that scene, so a new scene starts without it and gets one at the next call.
 */
#include "HostNotice.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

void HostNotice::keep(const std::string& text) {
    if (text.empty() || !engine::Director::hasInstance()) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // The lookup by name makes repeated calls harmless: a scene never gets a second strip from
    // here.
    if (!scene || scene->getChildByName(kNodeName)) return;
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    constexpr float kHeight = 40.f;
    auto strip = engine::LayerColor::create(engine::Color4B{20, 16, 32, 220}, visible.width, kHeight);
    strip->setName(kNodeName);
    // With a visible height of 640 and origin 0, the strip starts at y = 600.
    strip->setPosition(engine::Vec2{origin.x, origin.y + visible.height - kHeight});
    auto label = engine::Label::createWithSystemFont(text, "sans", 22.f);
    label->setTextColor(engine::Color4B{255, 230, 120, 255});
    label->setPosition(engine::Vec2{visible.width / 2.f, kHeight / 2.f});
    strip->addChild(label);
    // Above windows and adverts alike; it takes no touches.
    scene->addChild(strip, 1 << 20);
}
