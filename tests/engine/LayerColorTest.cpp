#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class LayerColorTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }
};

}  // namespace

// A colour layer's colour and alpha are its fill, not a tint of what it
// holds: a fully transparent layer (the pan-and-zoom layer holding the
// location picture) must leave its content fully visible.
TEST_F(LayerColorTest, TransparentFillLeavesItsContentOpaque) {
    auto scene = Scene::create();
    auto holder = LayerColor::create(Color4B{255, 0, 0, 0}, 1480.f, 688.f);
    scene->addChild(holder);
    auto picture = LayerColor::create(Color4B{0, 200, 0, 255}, 100.f, 50.f);
    holder->addChild(picture);

    EXPECT_EQ(holder->getOpacity(), 0);
    EXPECT_EQ(holder->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
    EXPECT_EQ(picture->getDisplayedColor(), (Color3B{0, 200, 0}));

    RenderQueue q;
    q.build(*scene);
    ASSERT_EQ(q.commands().size(), 1u);  // the empty fill draws nothing
    EXPECT_EQ(q.commands()[0].source, picture.get());
    EXPECT_EQ(q.commands()[0].v[0].a, 255);
    EXPECT_EQ(q.commands()[0].v[0].g, 200);

    // Fading the layer fades its fill only; content added later is opaque too.
    holder->setOpacity(128);
    auto later = LayerColor::create(Color4B{0, 0, 255, 255}, 10.f, 10.f);
    holder->addChild(later);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
    EXPECT_EQ(later->getDisplayedOpacity(), 255);
    q.clear();
    q.build(*scene);
    ASSERT_EQ(q.commands().size(), 3u);
    EXPECT_EQ(q.commands()[0].source, holder.get());
    EXPECT_EQ(q.commands()[0].v[0].a, 128);
    EXPECT_EQ(q.commands()[1].v[0].a, 255);
    EXPECT_EQ(q.commands()[2].v[0].a, 255);
}

// A fade from above still reaches the layer's content: only the layer's own
// fill alpha stays with the layer.
TEST_F(LayerColorTest, AFadingParentStillFadesTheLayerAndItsContent) {
    auto parent = Node::create();
    auto layer = LayerColor::create(Color4B{0, 0, 0, 0}, 10.f, 10.f);
    parent->addChild(layer);
    auto inner = Node::create();
    layer->addChild(inner);
    parent->setOpacity(100);
    EXPECT_EQ(layer->getDisplayedOpacity(), 0);
    layer->setOpacity(255);
    EXPECT_EQ(layer->getDisplayedOpacity(), 100);
    EXPECT_EQ(inner->getDisplayedOpacity(), 100);
    parent->setOpacity(255);
    EXPECT_EQ(inner->getDisplayedOpacity(), 255);
}
