/*
 * Changes scenes behind a black curtain, acting as a scene itself while it lasts. start() adopts
 * the outgoing scene and fades the curtain in; once it is opaque the incoming scene takes over,
 * and the curtain fades out. The Director is then asked to show the incoming scene alone.
 */
#include "engine/scene/Transition.h"

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

std::shared_ptr<TransitionFade> TransitionFade::create(float duration, std::shared_ptr<Scene> scene) {
    return std::make_shared<TransitionFade>(duration, std::move(scene));
}

TransitionFade::TransitionFade(float duration, std::shared_ptr<Scene> scene)
    : duration_(duration < 0.f ? 0.f : duration), in_(std::move(scene)) {}

void TransitionFade::start(std::shared_ptr<Scene> outgoing) {
    out_ = std::move(outgoing);
    if (out_) addChild(out_, 0);
    curtain_ = LayerColor::create(Color4B{0, 0, 0, 255}, getContentSize().width, getContentSize().height);
    curtain_->setOpacity(0);
    addChild(curtain_, 1000);
    const float half = duration_ * 0.5f;
    auto self = std::static_pointer_cast<TransitionFade>(shared_from_this());
    // A strong pointer in the callbacks would let the curtain's own action keep the transition
    // alive.
    std::weak_ptr<TransitionFade> weak = self;
    curtain_->runAction(Sequence::create({
        FadeIn::create(half),
        CallFunc::create([weak] {
            if (auto t = weak.lock()) t->swapToIncoming();
        }),
        FadeOut::create(half),
        CallFunc::create([weak] {
            if (auto t = weak.lock()) {
                t->finished_ = true;
                Director::getInstance()->replaceScene(t->in_);
            }
        }),
    }));
}

void TransitionFade::swapToIncoming() {
    if (out_) {
        // Goes before the reset, as it needs the pointer held in out_.
        removeChild(out_.get(), true);
        out_.reset();
    }
    if (in_ && !in_->getParent()) addChild(in_, 0);
}

std::shared_ptr<Scene> TransitionFade::takeInScene() {
    if (!in_) return nullptr;
    // Released without onExit(), so the scene's actions and timers run on across the handover.
    if (in_->getParent() == this) releaseChildKeepingRunning(in_.get());
    return in_;
}

}  // namespace engine
