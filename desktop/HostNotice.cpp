#include "HostNotice.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

void HostNotice::keep(const std::string& text) {
    if (text.empty() || !engine::Director::hasInstance()) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene || scene->getChildByName(kNodeName)) return;
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    auto label = engine::Label::createWithSystemFont(text, "sans", 22.f);
    label->setName(kNodeName);
    label->setTextColor(engine::Color4B{255, 230, 120, 255});
    label->setPosition(engine::Vec2{origin.x + visible.width / 2.f, origin.y + visible.height - 20.f});
    // Above windows and adverts alike.
    scene->addChild(label, 1 << 20);
}
