#include "windows/BuyBtnBank.h"

#include "app/ServiceLocator.h"
#include "monetisation/IServiceIAP.h"
#include "windows/ACommandZoomBtn.h"

namespace {

// The same press feedback as every zooming button: a plain command with a
// node-only press step, so the shared zoom command lends its behaviour.
class Zoom final : public ACommandZoomBtn {
public:
    using ACommandZoomBtn::onPressEnded;
    void onPressEnded() override {}
};

Zoom& zoom() {
    static Zoom instance;
    return instance;
}

}  // namespace

void BuyBtnBank::onPressBegan(engine::Node* button) { zoom().onPressBegan(button); }
void BuyBtnBank::onPressCancelled(engine::Node* button) { zoom().onPressCancelled(button); }

void BuyBtnBank::onPressEnded(engine::Node* button) { zoom().onPressEnded(button); }

void BuyBtnBank::onPressEnded() {
    if (auto iap = ServiceLocator::Instance()->getServiceIAP()) iap->purchase(productId_);
}
