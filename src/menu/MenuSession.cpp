/*
 * Assembles the menu on a given layout root: a panel for each menu entry, the header's components
 * and buttons, the back key and the horizontal list. Panels are first only constructed, their kind
 * chosen from the location service's answers; createListView later measures the panel picture and
 * lets each panel add its items. The sizes stored there serve placeListView and restOnCards, which
 * followScreen runs again when the screen changes shape. Header buttons and the back key look
 * their services up at the moment of the press.
 */
#include "menu/MenuSession.h"

#include <algorithm>
#include <functional>
#include <string>

#include "services/ControllerApp.h"
#include "core/DesignSettings.h"
#include "core/GameFacts.h"
#include "core/GlobalTimer.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "pack/DataGame.h"
#include "content/MenuItemDto.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "menu/AdsMenuItemPanel.h"
#include "menu/CanUnblockMenuItemPanel.h"
#include "menu/CloseMenuItemPanel.h"
#include "menu/CommandQuitApp.h"
#include "menu/ComponentAudio.h"
#include "core/CallbackBtnData.h"
#include "engine/platform/Device.h"
#include "windows/CommandDecoratorAudio.h"
#include "menu/ComponentMenuEnergy.h"
#include "menu/ComponentMoney.h"
#include "menu/HelperMenuPanel.h"
#include "menu/MenuTimer.h"
#include "menu/OpenMenuItemPanel.h"
#include "menu/WaitForUpdateMenuItemPanel.h"
#include "core/Constants.h"
#include "services/IServiceLocations.h"
#include "services/IServiceSuget.h"
#include "services/IUserService.h"
#include "windows/IServiceInitializatorModal.h"
#include "core/IServiceModalWindow.h"

MenuSession::MenuSession() = default;
MenuSession::~MenuSession() = default;

void MenuSession::init(engine::Node* root) {
    if (!root) {
        ENGINE_LOG_ERROR("menu: no layout root; the menu is not built");
        return;
    }
    auto* locator = ServiceLocator::Instance();
    menuTimer_ = std::make_shared<MenuTimer>();
    GlobalTimer::Instance()->addTimer(menuTimer_);

    // Only constructs the panels. Their nodes appear in createListView, once the list and the
    // panel size exist.
    createPanels();

    auto coins = std::make_shared<ComponentMoney>(TypeCurrency::MONET, TypeUserData::MONET, "panel_money");
    auto crystals = std::make_shared<ComponentMoney>(TypeCurrency::CRYSTALL, TypeUserData::CRYSTALL, "panel_crystal");
    auto energy = std::make_shared<ComponentMenuEnergy>();
    auto sound = std::make_shared<ComponentAudio>();

    if (auto user = locator->getUserService()) {
        user->addListener(coins);
        user->addListener(energy);
        user->addListener(crystals);
        user->addListener(menuTimer_);
    }
    if (auto audio = locator->getServiceAudio()) audio->addListenerAudio(sound);

    auto modals = locator->getServiceModalsWindow();
    // Windows go into the root's parent, beside the menu instead of inside it, so the root must
    // already be attached when init runs.
    if (modals) modals->initLayer(root->getParent());

    // The two currencies share one component class and differ in the currency and the panel name
    // given above.
    components_ = {coins, crystals, energy, sound};
    for (const auto& component : components_) component->init(root);

    if (auto initializator = locator->getInitializatorModalService()) {
        initializator->initModalWindowById("");
    } else {
        // Static, so the warning is logged once per run of the app, however often the menu is
        // built again.
        static bool told = false;
        if (!told) ENGINE_LOG_WARN("menu: no window catalogue registered; windows open with their default wiring");
        told = true;
    }

    wireHeaderButtons(root);
    listenForBack(root);
    createListView(root);
    menuTimer_->init(root);
    // Runs after the panels, window layer and header are in place, so a command put off until the
    // menu is back finds it complete.
    ControllerApp::getInstance()->runDeferredCommand();
    if (auto diary = locator->getServiceSuget()) diary->recalculateStatusItems();
    if (auto audio = locator->getServiceAudio()) audio->playBackGround(kBackgroundMusic);
}

// The back key (Escape on a desktop) dismisses what the menu shows over
// itself, one window a press: a window whose close button a narrow screen
// cuts off can always be left, and the windows queued behind it (an award
// among them) still open in their turn. With none open it asks whether to
// quit.
void MenuSession::listenForBack(engine::Node* root) {
    backKey_ = engine::EventListenerKeyboard::create();
    // Captures nothing and fetches the window service at each press, so the listener does not
    // depend on this session staying alive.
    backKey_->onKeyReleased = [](engine::KeyCode key) {
        if (key != engine::KeyCode::Back) return;
        auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
        if (!modals) return;
        if (modals->isOpenedAny()) modals->closeTop();
        else askToQuit(*modals);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(backKey_, root);
}

// With no window open the back key asks whether to leave the game, where the
// app may close itself (a desktop window).
void MenuSession::askToQuit(IServiceModalWindow& modals) {
    // Where the app cannot close itself, the back key does nothing once no window is open.
    if (!engine::Device::canQuit()) return;
    auto quit = std::make_shared<CommandDecoratorAudio>(std::make_shared<CommandQuitApp>(),
                                                        "music/effects/common/sound_yes.mp3");
    // The command is attached before the window is opened, so its "ok" button is already wired
    // when it appears.
    modals.setCommandOnBtn(facts::window::kQuit, CallbackBtnData("ok", ItemForBtn(quit, "Yes")));
    modals.tryOpen(facts::window::kQuit, facts::data::kQuit);
}

void MenuSession::createPanels() {
    auto locations = ServiceLocator::Instance()->getServiceLocations();
    // The order of panels_ is the order of the entries, and createListView keeps it on screen.
    for (const auto& item : DataGame::Instance()->getMenuItems()) {
        switch (item->getTypeMenuItem()) {
            case TypeMenuItem::ADS: panels_.push_back(std::make_shared<AdsMenuItemPanel>(item)); break;
            case TypeMenuItem::WAIT_FOR_UPDATE:
                panels_.push_back(std::make_shared<WaitForUpdateMenuItemPanel>(item));
                break;
            case TypeMenuItem::LOCATION: {
                // Without the location service a default reason is used and canOpen is false, so
                // no unblockable panel is made.
                const ReasonImpossibleOpenLocation reason =
                    locations ? locations->getReasonIsOpen(item->getId()) : ReasonImpossibleOpenLocation{};
                // A closed location with nothing missing can be opened: the
                // reason already holds what asking again would read.
                const bool canOpen = locations && reason.monetMissing == 0 && reason.starMissing == 0;
                // Being open is tested first, because an open location may have nothing missing
                // either and would pass for an unblockable one. A location short of 50 coins but
                // of no stars fails both tests and gets the closed panel, which takes the reason
                // along.
                if (reason.isOpen) panels_.push_back(std::make_shared<OpenMenuItemPanel>(item));
                else if (canOpen)
                    panels_.push_back(std::make_shared<CanUnblockMenuItemPanel>(item));
                else panels_.push_back(std::make_shared<CloseMenuItemPanel>(item, reason));
                break;
            }
        }
    }
}

void MenuSession::wireHeaderButtons(engine::Node* root) {
    struct HeaderButton {
        const char* node;
        const char* window;
        const char* data;
        const char* effect;
    };
    // A row ties a layout node to the window it opens, with the data for it and an optional sound.
    // A new header button needs a row here and a node of that name in the layout.
    static constexpr HeaderButton kButtons[] = {
        {contract::menu::kButtonTools, facts::window::kInventory, facts::data::kInventory, nullptr},
        {contract::menu::kButtonStore, facts::window::kStore, facts::data::kStore, nullptr},
        {contract::menu::kBtnDiary, facts::window::kDiary, facts::data::kDiary,
         "music/effects/click_on_first_suget_item.mp3"},
        {contract::menu::kButtonBank, facts::window::kBank, facts::data::kBank, nullptr},
        {contract::menu::kButtonSettings, facts::window::kSettings, facts::data::kSettings, nullptr},
    };
    using Type = engine::ui::Widget::TouchEventType;
    for (const HeaderButton& b : kButtons) {
        auto* button = root->findAs<engine::ui::Button>(b.node);
        // A layout may leave a button out; the others are still wired.
        if (!button) continue;
        // The row is copied into the listener, as the loop's reference must not be relied on at
        // the time of a tap.
        button->addTouchEventListener([b](engine::Node*, Type type) {
            if (type != Type::ENDED) return;
            auto* locator = ServiceLocator::Instance();
            if (b.effect) {
                if (auto audio = locator->getServiceAudio()) audio->playEffect(b.effect);
            }
            if (auto modals = locator->getServiceModalsWindow()) modals->tryOpen(b.window, b.data);
        });
    }
}

void MenuSession::placeListView() {
    if (!listView_) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The menu layer is shifted by the scene offset; taking it back out
    // starts the list at the screen's left edge on narrow and wide screens.
    listView_->setPosition({-DesignSettings::getSceneOffsetX(), headerHeight_ + panelSize_.height / 5.f});
    // The header's strip is taken off the height: a 1280 by 720 screen with a header 120 high
    // leaves a list of 1280 by 600.
    listView_->setContentSize({win.width, win.height - headerHeight_});
    restOnCards();
}

// A glide comes to rest with a card at the left edge, its gap before it; the
// list's far end is a resting place too. Measured again when the screen
// changes shape, since the far end moves with it.
void MenuSession::restOnCards() {
    // The first call from createListView comes through placeListView while the list is still empty
    // and ends here; the second, after the panels have added their items, does the work.
    if (!listView_ || listView_->getItems().empty()) return;
    // Item boxes and the far end are read below and are only current after a layout pass.
    listView_->doLayout();
    const float gap = panelSize_.width / 5.f;
    const float far = listView_->minContainerPosition().x;
    // Positions are those of the list's container, which moves left into negative values. With
    // panels 500 wide, gaps of 100 and no margins, cards start at 100, 700 and 1300 and give 0,
    // -600 and -1200. If far is -800, the last is clamped to it, leaving -800, -600 and 0.
    std::vector<float> resting{0.f, far};
    for (const auto& item : listView_->getItems())
        if (item->getContentSize().width >= panelSize_.width * 0.9f)
            resting.push_back(std::clamp(gap - item->getBoundingBox().getMinX(), far, 0.f));
    std::sort(resting.begin(), resting.end());
    // Clamping makes several cards near the end share the far position. unique drops only equal
    // neighbours, so the sort has to come first.
    resting.erase(std::unique(resting.begin(), resting.end()), resting.end());
    listView_->setRestingPositions(std::move(resting));
}

// Can be called before init has finished: each step is skipped while its list or timer does not
// exist.
void MenuSession::followScreen() {
    placeListView();
    if (menuTimer_) menuTimer_->place();
}

void MenuSession::createListView(engine::Node* root) {
    engine::Node* header = root->findAs<engine::Node>(contract::menu::kPanelMenu);
    // A layout without the header panel gives height 0, and the list then takes the whole screen
    // height.
    headerHeight_ = header ? header->getContentSize().height : 0.f;
    // The background picture's own size sets the size of each panel. It must be known before
    // placeListView and the panels' init, which both use it.
    panelSize_ = engine::Sprite::create(HelperMenuPanel::kBackground)->getContentSize();

    auto list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setTouchEnabled(true);
    // A plain pointer: the local shared pointer holds the list until root->addChild takes it over.
    listView_ = list.get();
    placeListView();
    for (const auto& panel : panels_) panel->init(list.get(), panelSize_);
    root->addChild(list);
    restOnCards();

    // The listener captures the plain pointer; capturing `list` would make the list own itself
    // through its own listener and never be freed.
    engine::ui::ListView* view = listView_;
    list->addEventListener([view](engine::Node*, engine::ui::ListView::EventType type) {
        if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
        const long index = view->getCurSelectedIndex();
        if (index < 0) return;
        // The stored index counts gaps as well as cards: the second panel's gap is item 2 and its
        // card item 3.
        engine::Settings::get().setIntegerForKey(Constants::getKeyForCurrentPositionInListMenu(),
                                                 static_cast<int>(index));
    });
    // Read after the panels have filled the list, since the index is checked against the item
    // count. Index 0 is where the list starts anyway, and one beyond the end, as after the menu
    // got shorter, is ignored.
    const int stored = engine::Settings::get().getIntegerForKey(Constants::getKeyForCurrentPositionInListMenu(), 0);
    if (stored > 0 && static_cast<size_t>(stored) < list->getItems().size())
        list->jumpToItem(static_cast<size_t>(stored), {0.f, 0.f}, {0.f, 0.f});
}
