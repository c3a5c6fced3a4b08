/*
 * Shows the amount of one currency in the header and opens the bank on a tap. kind_ decides which
 * changes it reacts to and currency_ which amount it reads, so the constructor's two values must
 * belong together. An animated MONET change waits and then counts through the updater, whose steps
 * return by updateData(); other changes are written at once. show() remembers the number on
 * display as the start of the next count.
 */
#include "menu/ComponentMoney.h"

#include "core/IServiceConstantData.h"
#include "core/ServiceLocator.h"
#include "core/GameFacts.h"
#include "core/Updater.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "services/IUserService.h"
#include "windows/CommandOpenBank.h"
#include "core/IServiceModalWindow.h"

namespace {
constexpr float kPressedScale = 0.7f;
constexpr int kDelayTag = 0x3e2;
}  // namespace

ComponentMoney::ComponentMoney(TypeCurrency currency, TypeUserData kind, std::string panelName)
    : currency_(currency),
      kind_(kind),
      panelName_(std::move(panelName)),
      constants_(ServiceLocator::Instance()->getServiceConstData()) {}

ComponentMoney::~ComponentMoney() = default;

void ComponentMoney::init(engine::Node* root) {
    updater_ = std::make_shared<Updater>(std::weak_ptr<IListenerUpdate>(shared_from_this()));
    if (!root) return;
    panel_ = root->findAs<engine::ui::Widget>(std::string(contract::menu::kPanelMenu) + "." + panelName_);
    if (!panel_) return;
    text_ = panel_->findAs<engine::ui::Text>("txt");
    // Filling the counter now also sets shown_, so the first animated change counts from the real
    // balance and not from 0.
    if (auto user = ServiceLocator::Instance()->getUserService()) show(user->getCountCurrencyByType(currency_));

    const std::string request = currency_ == TypeCurrency::MONET ? "monet" : "crystall";
    using Type = engine::ui::Widget::TouchEventType;
    panel_->setTouchEnabled(true);
    panel_->addTouchEventListener([request](engine::Node* sender, Type type) {
        if (type == Type::BEGAN) {
            sender->setScale(kPressedScale);
            return;
        }
        if (type == Type::MOVED) return;
        // A cancelled touch gets here as well as a finished one, so the panel does not stay
        // shrunk; only ENDED goes on to the bank.
        sender->setScale(1.f);
        if (type != Type::ENDED) return;
        if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
            modals->sendRequestToModalController(facts::window::kBank, request);
        // The currency request is sent before the bank is opened.
        CommandOpenBank().onPressEnded();
    });
}

void ComponentMoney::onChange(bool animated, TypeUserData kind) {
    if (kind != kind_) return;
    auto user = ServiceLocator::Instance()->getUserService();
    if (!user) return;
    value_ = user->getCountCurrencyByType(currency_);
    if (!animated || currency_ != TypeCurrency::MONET || !text_ || !constants_) {
        show(value_);
        return;
    }
    // Drops a start that is still waiting, so two changes within one pause lead to a single count.
    text_->stopActionByTag(kDelayTag);
    std::weak_ptr<ComponentMoney> self = weak_from_this();
    const int target = value_;
    // From what the counter shows (the balance before the award) up to the
    // new one: a count from 0 would run the number down first.
    auto start = engine::Sequence::create({engine::DelayTime::create(1.5f * constants_->getTimeAnimationMonet()),
                                           engine::CallFunc::create([self, target] {
                                               // shown_ is read when the pause ends, while the
                                               // target was fixed when the change arrived. With 120
                                               // on display and a change to 170, the count runs
                                               // from 120 to 170; if 200 arrives during the pause,
                                               // it runs from 120 to 200.
                                               if (auto me = self.lock()) me->updater_->init(me->shown_, target);
                                           })});
    start->setTag(kDelayTag);
    text_->runAction(start);
}

void ComponentMoney::updateData(int /*start*/, int current, int /*end*/, int /*step*/) { show(current); }

void ComponentMoney::show(int value) {
    // Updated on each step, so a later count starts from the number last shown, even if the one
    // before it was not finished.
    shown_ = value;
    if (text_) text_->setString(std::to_string(value));
}
