#pragma once

// Shared set-up for the tests of the player data, economy and monetisation
// services: an in-memory settings store, a manual clock, a fake modal-window
// service that records what the services ask of it, and builders of the real
// services with small tables.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"
#include "services/IServiceProgressLocation.h"
#include "services/TypeUserData.h"
#include "services/IListenerUserState.h"
#include "core/DataModalWindow.h"
#include "core/ICbOnOpenWindow.h"
#include "core/IServiceModalWindow.h"

namespace services_test {

// Records window requests. Queued requests open only when the test says so
// (openNextQueued), which is when their callbacks run, as in the real service.
class FakeModalWindow final : public IServiceModalWindow {
public:
    struct Request {
        std::string op;
        std::string id;
        std::string dataId;
        bool operator==(const Request&) const = default;
    };

    std::vector<Request> log;
    std::set<std::string> opened;
    std::deque<std::pair<Request, std::shared_ptr<ICbOnOpenWindow>>> queue;
    std::vector<std::pair<std::string, std::string>> requestsToController;
    std::vector<std::vector<std::string>> deferredChanges;
    // The window and the data of every request made with window data, in order.
    std::vector<std::pair<std::string, std::shared_ptr<DataModalWindow>>> withData;
    int closeAllCount = 0;

    // Opens the oldest queued request: runs its callback. False when empty.
    bool openNextQueued() {
        if (queue.empty()) return false;
        auto [request, callback] = queue.front();
        queue.pop_front();
        log.push_back({"opened", request.id, request.dataId});
        if (callback) callback->onOpen();
        return true;
    }
    int openAllQueued() {
        int n = 0;
        while (openNextQueued()) ++n;
        return n;
    }
    std::vector<Request> requestsOf(const std::string& op) const {
        std::vector<Request> out;
        for (const auto& r : log)
            if (r.op == op) out.push_back(r);
        return out;
    }

    void openAnyWay(const std::string& id, std::shared_ptr<DataModalWindow> data) override {
        log.push_back({"openAnyWay", id, "<data>"});
        withData.push_back({id, std::move(data)});
    }
    void openAnyWay(const std::string& id, const std::string& dataId) override {
        log.push_back({"openAnyWay", id, dataId});
    }
    void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data) override {
        log.push_back({"putInQueue", id, "<data>"});
        withData.push_back({id, std::move(data)});
        queue.push_back({{"putInQueue", id, "<data>"}, nullptr});
    }
    void putInQueue(const std::string& id, const std::string& dataId) override {
        log.push_back({"putInQueue", id, dataId});
        queue.push_back({{"putInQueue", id, dataId}, nullptr});
    }
    void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data,
                    std::shared_ptr<ICbOnOpenWindow> callback) override {
        log.push_back({"putInQueue", id, "<data>"});
        withData.push_back({id, std::move(data)});
        queue.push_back({{"putInQueue", id, "<data>"}, std::move(callback)});
    }
    void putInQueue(const std::string& id, const std::string& dataId,
                    std::shared_ptr<ICbOnOpenWindow> callback) override {
        log.push_back({"putInQueue", id, dataId});
        queue.push_back({{"putInQueue", id, dataId}, std::move(callback)});
    }
    bool tryOpenInQueue() override { return openNextQueued(); }
    void closeAll() override {
        ++closeAllCount;
        opened.clear();
    }
    bool closeTop() override {
        log.push_back({"closeTop", "", ""});
        return false;
    }
    bool tryOpen(const std::string&, std::shared_ptr<DataModalWindow>) override { return false; }
    bool tryOpen(const std::string&, const std::string&) override { return false; }
    void close(const std::string& id) override { opened.erase(id); }
    void initLayer(engine::Node*) override {}
    bool isPresented(const std::string&) override { return true; }
    bool isOpened(const std::string& id) override { return opened.count(id) > 0; }
    void addChildToNode(const std::string&, const std::string&, std::shared_ptr<engine::Node>) override {}
    void replaceAllChildWithNewNode(const std::string&, const std::string&, std::shared_ptr<engine::Node>) override {}
    void loadTexturesToBtn(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void loadTextureToSprite(const std::string& id, const std::string& path, const std::string& texture) override {
        deferredChanges.push_back({"sprite", id, path, texture});
    }
    void setLocalZOrder(const std::string&, const std::string&, int) override {}
    void setCommandBeforeOpen(const std::string&, std::shared_ptr<IStrategyBtn>) override {}
    void setController(const std::string&, std::shared_ptr<IModalController>) override {}
    void setCommandOnBtn(const std::string&, const CallbackBtnData&) override {}
    void loadDeferredText(const std::string&, const std::string&, const std::string&) override {}
    void loadDeferredScrollText(const std::string& id, const std::string& listView, const std::string& key) override {
        deferredChanges.push_back({"scroll", id, listView, key});
    }
    void setIsVisible(const std::string&, const std::string&, bool) override {}
    void addListener(const std::string&, std::shared_ptr<IListenerModal>) override {}
    void initLayer(const std::string&, engine::Node*) override {}
    void sendRequestToModalController(const std::string& id, const std::string& request) override {
        requestsToController.push_back({id, request});
        log.push_back({"request", id, request});
    }
    void setAudioEffectOnOpen(const std::string&, const std::string&) override {}
    void setAudioEffectOnClose(const std::string&, const std::string&) override {}
    void playAnimation(const std::string&, std::shared_ptr<IPlayerAnimationInModal>) override {}
    bool isOpenedAny() override { return !opened.empty(); }
};

// Remembers every change it is told about, in order.
class RecordingUserListener final : public IListenerUserState {
public:
    explicit RecordingUserListener(std::vector<std::string>* journal = nullptr, std::string name = {})
        : journal_(journal), name_(std::move(name)) {}
    void onChange(bool animated, TypeUserData kind) override {
        changes.push_back({animated, kind});
        if (journal_) journal_->push_back(name_);
    }
    std::vector<std::pair<bool, TypeUserData>> changes;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// A fresh in-memory store and a manual clock for the test's process.
inline std::shared_ptr<engine::MemorySettingsStore> installMemoryStore() {
    auto store = std::make_shared<engine::MemorySettingsStore>();
    engine::Settings::install(store);
    return store;
}

inline std::shared_ptr<engine::ManualClock> installManualClock(int64_t wall = 1'700'000'000) {
    auto clock = std::make_shared<engine::ManualClock>();
    clock->setWall(wall);
    engine::Clock::set(clock);
    return clock;
}

// Passes everything to another store and interrupts the Nth write from now
// on, before it reaches that store: by default by throwing, the way a crash
// would cut a change short inside the process. It can also refuse commits
// (a full disk, a locked file): the change is rolled back and the commit
// answers false.
class FailingStore final : public engine::ISettingsStore {
public:
    using Interrupt = std::function<void()>;
    explicit FailingStore(std::shared_ptr<engine::ISettingsStore> inner,
                          Interrupt interrupt = [] { throw std::runtime_error("write cut short"); })
        : inner_(std::move(inner)), interrupt_(std::move(interrupt)) {}
    void failWriteNumber(int n) { failAt_ = n; writes_ = 0; }
    void refuseCommits(bool refuse) { refuseCommits_ = refuse; }
    // Sets answer false and store nothing, as a store that cannot write does.
    void refuseWrites(bool refuse) { refuseWrites_ = refuse; }
    bool getBoolForKey(const std::string& k, bool d) override { return inner_->getBoolForKey(k, d); }
    int getIntegerForKey(const std::string& k, int d) override { return inner_->getIntegerForKey(k, d); }
    bool setBoolForKey(const std::string& k, bool v) override {
        maybeFail();
        return !refuseWrites_ && inner_->setBoolForKey(k, v);
    }
    bool setIntegerForKey(const std::string& k, int v) override {
        maybeFail();
        return !refuseWrites_ && inner_->setIntegerForKey(k, v);
    }
    int64_t getInteger64ForKey(const std::string& k, int64_t d) override { return inner_->getInteger64ForKey(k, d); }
    bool setInteger64ForKey(const std::string& k, int64_t v) override {
        maybeFail();
        return inner_->setInteger64ForKey(k, v);
    }
    void flush() override { inner_->flush(); }
    void beginTransaction() override { inner_->beginTransaction(); }
    bool commitTransaction() override {
        if (!refuseCommits_) return inner_->commitTransaction();
        inner_->rollbackTransaction();
        return false;
    }
    void rollbackTransaction() override { inner_->rollbackTransaction(); }

private:
    void maybeFail() {
        if (failAt_ > 0 && ++writes_ == failAt_) interrupt_();
    }
    std::shared_ptr<engine::ISettingsStore> inner_;
    Interrupt interrupt_;
    int failAt_ = 0;
    int writes_ = 0;
    bool refuseCommits_ = false;
    bool refuseWrites_ = false;
};

// Progress with fixed star counts per location, for services that only need
// the player's star total.
class FakeProgress final : public IServiceProgressLocation {
public:
    std::map<std::string, int> stars;
    int getCountStar(const std::string& id) const override {
        auto it = stars.find(id);
        return it == stars.end() ? 0 : it->second;
    }
    int getRestPointToNextStar(const std::string&) const override { return 0; }
    void onPassedLocation(const std::string&) const override {}
    int getCountSubjectOnLocation(const std::string&) const override { return 0; }
    int getCountPointByLocation(const std::string&) const override { return 0; }
    int getAwardMoneyForPassLocation(const std::string&) const override { return 0; }
    void addListener(const std::shared_ptr<IListenerProgressLocation>&) const override {}
    std::vector<LocationServiceDto> getAllLocationsDtos() const override {
        std::vector<LocationServiceDto> out;
        for (const auto& [id, n] : stars) out.push_back({id, 0, n, 0});
        return out;
    }
    int getAwardPoint(const std::string&) const override { return 0; }
};

// The balance values used across these tests.
std::map<std::string, float> balanceTable();

// Registers the real player data, start data, balance, currency, tools and
// store services built from small tables: coins start at 100, crystals at 5;
// the pointer costs 10 coins (factor 1), the timer 3 crystals, the energy
// tool 20 coins; an energy tool gives "increase_energy" (15) + 5.
struct EconomyServices {
    std::shared_ptr<FakeModalWindow> modals;
};
EconomyServices registerEconomy();

}  // namespace services_test
