/*
 * Checks which services the shared registry holds from the start, what replacing one does to those
 * who still hold it, and how the environment service decides whether the game is online and may
 * open a link. The registry and the Java bridge are global to the process, so what one test
 * registers is still there for the next. That makes order matter: the check for empty slots needs
 * a registry into which nothing has been registered yet. The tests that install a bridge method
 * remove it again at their end.
 */
#include <gtest/gtest.h>

#include "support/BuildAbilities.h"
#include "core/IServiceConstantData.h"
#include "core/IServiceEnvironment.h"
#include "core/IUtilsService.h"
#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaBridge.h"
#include "services/HintService.h"

namespace {

// Instance gives the same object on repeated calls. The five services checked first exist without
// any registration; the others are null until someone registers them, so code that uses them
// depends on set-up having run. A test that registers a service earlier in the same process would
// break the second half.
TEST(ServiceLocatorTest, BuildsTheStatelessServicesAndLeavesTheRestEmpty) {
    auto* registry = ServiceLocator::Instance();
    EXPECT_EQ(registry, ServiceLocator::Instance());
    EXPECT_NE(registry->getServiceAudio(), nullptr);
    EXPECT_NE(registry->getUtilsService(), nullptr);
    EXPECT_NE(registry->getServiceConstData(), nullptr);
    EXPECT_NE(registry->getServiceEnvironment(), nullptr);
    EXPECT_NE(registry->getInitializatorModalService(), nullptr);

    EXPECT_EQ(registry->getServiceLocations(), nullptr);
    EXPECT_EQ(registry->getUserService(), nullptr);
    EXPECT_EQ(registry->getServiceProgressLocation(), nullptr);
    EXPECT_EQ(registry->getServiceTools(), nullptr);
    EXPECT_EQ(registry->getServiceAds(), nullptr);
    EXPECT_EQ(registry->getServiceStartData(), nullptr);
    EXPECT_EQ(registry->getServiceLocationEnergy(), nullptr);
    EXPECT_EQ(registry->getServiceModalsWindow(), nullptr);
    EXPECT_EQ(registry->getServiceDefaultData(), nullptr);
    EXPECT_EQ(registry->getHintService(), nullptr);
    EXPECT_EQ(registry->getServiceStore(), nullptr);
    EXPECT_EQ(registry->getServiceDemandSuget(), nullptr);
    EXPECT_EQ(registry->getServiceSuget(), nullptr);
    EXPECT_EQ(registry->getServiceCurrency(), nullptr);
    EXPECT_EQ(registry->getServiceBalance(), nullptr);
    EXPECT_EQ(registry->getServiceIAP(), nullptr);
}

// The numbers are written out here instead of being taken from shared constants, so a change to a
// game value fails until it is made in both places.
TEST(ServiceLocatorTest, ConstantsHaveTheGameValues) {
    auto constants = ServiceLocator::Instance()->getServiceConstData();
    EXPECT_EQ(constants->getGameTime(), 120);
    EXPECT_FLOAT_EQ(constants->getTimeAnimationMonet(), 1.0f);
    EXPECT_EQ(constants->getAddTimeOnUsingTimer(), 59);
    EXPECT_EQ(constants->getCountStepForUpdate(), 10);
    EXPECT_EQ(constants->getMaxMissOnLocation(), 10);
}

// Ownership is shared: replacing a service must not pull it away from code that fetched it
// earlier. The first service has three owners once it is fetched: first, the registry and held.
// Registering the second drops it to two, and first.reset() to one.
TEST(ServiceLocatorTest, RegisteringReplacesButEarlierHoldersKeepTheirCopy) {
    auto* registry = ServiceLocator::Instance();
    auto first = std::make_shared<HintService>(std::vector<std::string>{"A"});
    auto second = std::make_shared<HintService>(std::vector<std::string>{"B"});
    registry->registerService(std::shared_ptr<IHintService>(first));
    std::shared_ptr<IHintService> held = registry->getHintService();
    EXPECT_EQ(held.get(), first.get());

    // The second service stays registered after the test ends, since nothing takes it out again.
    registry->registerService(std::shared_ptr<IHintService>(second));
    EXPECT_EQ(registry->getHintService().get(), second.get());
    first.reset();
    // The registry dropped the first service; the holder still owns it.
    EXPECT_EQ(held.use_count(), 1);
    // The cast down is valid because held still points to the HintService made above. Reading its
    // keys shows that the old object is intact, not merely that the pointer is kept.
    EXPECT_EQ(static_cast<HintService*>(held.get())->getKeys(), std::vector<std::string>{"A"});
}

// With no bridge method registered there is no answer to be had, and that counts as online. The
// bridge is emptied first so that a method left by another test can't answer.
TEST(ServiceLocatorTest, InternetCountsAsAvailableWhenTheShellCannotBeAsked) {
    engine::JavaBridge::unregisterAll();
    EXPECT_TRUE(ServiceLocator::Instance()->getServiceEnvironment()->checkInternetConnection());
}

TEST(ServiceLocatorTest, InternetFollowsTheShellsAnswer) {
    bool online = false;
    // The class, method and signature must match what the environment service asks for; "()Z" is
    // the JNI form for no arguments and a boolean result. The lambda holds online by reference, so
    // changing the variable changes the next answer without registering again. For the same reason
    // the method must be unregistered before the variable goes out of scope.
    engine::JavaBridge::registerStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z",
                                                    [&online] { return online; });
    auto environment = ServiceLocator::Instance()->getServiceEnvironment();
    EXPECT_FALSE(environment->checkInternetConnection());
    online = true;
    EXPECT_TRUE(environment->checkInternetConnection());
    engine::JavaBridge::unregisterAll();
}

TEST(ServiceLocatorTest, OpeningAUrlOfflineDoesNothing) {
    LUMIVALE_SKIP_WITHOUT_PROCESSES();
    // An opener that starts without fail ("true" ignores its argument): the
    // answer is false only because nothing was started.
    engine::Device::setUrlOpenerProgram("true");
    bool online = false;
    engine::JavaBridge::registerStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z",
                                                    [&online] { return online; });
    auto environment = ServiceLocator::Instance()->getServiceEnvironment();
    // The opener and the address are the same in both calls and only the online flag differs, so
    // the change from false to true can come from nothing but the connection check.
    EXPECT_FALSE(environment->tryOpenUrl("https://example.org"));
    online = true;
    EXPECT_TRUE(environment->tryOpenUrl("https://example.org"));
    engine::JavaBridge::unregisterAll();
}

TEST(ServiceLocatorTest, OpeningAUrlOnlineStartsTheOpener) {
    LUMIVALE_SKIP_WITHOUT_PROCESSES();
    // "true" ignores its argument and exits at once: a harmless opener.
    engine::Device::setUrlOpenerProgram("true");
    // An empty bridge counts as online, so no method has to be registered for the link to pass the
    // connection check.
    engine::JavaBridge::unregisterAll();
    auto environment = ServiceLocator::Instance()->getServiceEnvironment();
    // This success shows that the opener can start, so the refusal below it is due to the kind of
    // link and not to the connection or the program.
    EXPECT_TRUE(environment->tryOpenUrl("https://example.org"));
    // Only web and store links are handed to the opener.
    EXPECT_FALSE(environment->tryOpenUrl("file:///etc/passwd"));
}

}  // namespace
