#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#include <px/base/Exception.h>
#include <px/base/PropertyList.h>
#include <px/rt/ClassRegistry.h>
#include <px/storage/FileManager.h>
#include <px/testing/TestSession.h>
#include <px/testing/Waits.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Service/QXWalletRunServiceOnce.h"
#include "foundation/Utils/Service/QXWalletServiceManager.h"

using namespace qxw;

namespace {

// A service that counts its starts and, when asked, looks itself up from inside start().
class CountingService : public px::Object, public QXWalletService {
    PX_CLASS("FoundationTestCountingService")
    static std::shared_ptr<CountingService> create() { return std::shared_ptr<CountingService>(new CountingService()); }
    void start() override {
        ++starts;
        ++totalStarts;
        if (lookupFromStart) innerLookup = lookupFromStart();
    }
    int starts = 0;
    static inline std::atomic<int> totalStarts{0};
    static inline std::function<px::ObjectRef()> lookupFromStart;
    px::ObjectRef innerLookup;

protected:
    CountingService() = default;
};

// Registers itself when started, as a run-once service that must outlive its start does.
class SelfRegisteringService : public px::Object, public QXWalletService {
    PX_CLASS("FoundationTestSelfRegisteringService")
    static std::shared_ptr<SelfRegisteringService> create() {
        return std::shared_ptr<SelfRegisteringService>(new SelfRegisteringService());
    }
    void start() override { QXWalletContextGet()->registerServiceForName(shared_from_this(), "SelfRegistered"); }

protected:
    SelfRegisteringService() = default;
};

// Not a service: made by the runner, never started.
class PlainObject : public px::Object {
    PX_CLASS("FoundationTestPlainObject")
    static std::shared_ptr<PlainObject> create() {
        ++made;
        return std::shared_ptr<PlainObject>(new PlainObject());
    }
    static inline int made = 0;

protected:
    PlainObject() = default;
};

// Registered only part-way through a test.
class LateClass : public px::Object {
    PX_CLASS("FoundationTestLateClass")
    static std::shared_ptr<LateClass> create() { return std::shared_ptr<LateClass>(new LateClass()); }

protected:
    LateClass() = default;
};

class ServiceRegistryTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        px::rt::ClassBuilder<CountingService>("NSObject").protocol(kQXWalletServiceProtocol).registerClass();
        px::rt::ClassBuilder<SelfRegisteringService>("NSObject").protocol(kQXWalletServiceProtocol).registerClass();
        px::rt::ClassBuilder<PlainObject>("NSObject").registerClass();
        CountingService::totalStarts = 0;
        CountingService::lookupFromStart = nullptr;
        PlainObject::made = 0;
        manager = QXWalletServiceManager::create();
    }
    void TearDown() override {
        CountingService::lookupFromStart = nullptr;
        SessionTest::TearDown();
    }
    // Writes a property list into the app's own resource bundle, which is searched first.
    void writeResource(const px::String& file, const px::Value& plist) {
        const px::String dir = ts().bundlePath().stringByAppendingPathComponent("TulvanWallet_Portal.bundle");
        auto fm = px::storage::FileManager::defaultManager();
        ASSERT_TRUE(fm->createDirectoryAtPath(dir, true));
        ASSERT_TRUE(fm->writeData(
            px::PropertyListSerialization::dataWithPropertyList(plist, px::PropertyListSerialization::XMLFormat),
            dir.stringByAppendingPathComponent(file)));
    }
    std::shared_ptr<QXWalletServiceManager> manager;
};

TEST_F(ServiceRegistryTest, TakenNameKeepsTheFirstObjectAndReadyObjectsAreNotStarted) {
    auto first = CountingService::create();
    auto second = CountingService::create();
    EXPECT_TRUE(manager->registerServiceForName(first, "svc"));
    EXPECT_FALSE(manager->registerServiceForName(second, "svc"));
    EXPECT_EQ(manager->findServiceByName("svc"), first);
    EXPECT_EQ(first->starts, 0);
    EXPECT_EQ(manager->findServiceByName("unknown"), nullptr);

    manager->unregisterServiceForName("svc");
    manager->unregisterServiceForName("never-registered");
    EXPECT_EQ(manager->findServiceByName("svc"), nullptr);
    EXPECT_TRUE(manager->registerServiceForName(second, "svc"));
}

TEST_F(ServiceRegistryTest, EmptyOrNilArgumentsRaiseInvalidArgument) {
    auto expectRaise = [](const std::function<void()>& f, const char* reason) {
        try {
            f();
            ADD_FAILURE() << "no exception";
        } catch (const px::Exception& e) {
            EXPECT_EQ(e.name(), px::kInvalidArgumentException);
            EXPECT_EQ(e.reason(), reason);
        }
    };
    auto svc = CountingService::create();
    for (const px::String& name : {px::String(), px::String("")}) {
        expectRaise([&] { manager->registerServiceForName(svc, name); }, kQXWalletServiceParameterNameEmpty);
        expectRaise([&] { manager->unregisterServiceForName(name); }, kQXWalletServiceParameterNameEmpty);
        expectRaise([&] { manager->findServiceByName(name); }, kQXWalletServiceParameterNameEmpty);
    }
    expectRaise([&] { manager->registerServiceForName(nullptr, "x"); }, kQXWalletServiceParameterServiceNil);
    expectRaise([&] { manager->registerServiceForNameLazyLoading(px::String(), "x", false); },
                kQXWalletServiceParameterClsNil);
}

TEST_F(ServiceRegistryTest, ClassRecordIsStartedOnceBeforeItBecomesVisible) {
    ASSERT_TRUE(manager->registerServiceForNameLazyLoading(CountingService::kClassName, "lazy", true));
    // Another thread looking up while start() runs waits and gets the started instance.
    std::atomic<bool> inStart{false}, release{false};
    px::ObjectRef fromOtherThread;
    CountingService::lookupFromStart = [&]() -> px::ObjectRef {
        inStart = true;
        EXPECT_TRUE(px::testing::spinUntil([&] { return release.load(); }));
        return nullptr;
    };
    std::thread first([&] { manager->findServiceByName("lazy"); });
    if (!px::testing::spinUntil([&] { return inStart.load(); })) {
        release = true;
        first.join();
        FAIL() << "start() never ran";
    }
    std::thread second([&] { fromOtherThread = manager->findServiceByName("lazy"); });
    release = true;
    first.join();
    second.join();
    auto svc = std::dynamic_pointer_cast<CountingService>(fromOtherThread);
    ASSERT_NE(svc, nullptr);
    EXPECT_EQ(svc->starts, 1);
    EXPECT_EQ(CountingService::totalStarts, 1);
    EXPECT_EQ(manager->findServiceByName("lazy"), svc);
}

TEST_F(ServiceRegistryTest, LookupFromInsideStartOnTheSameThreadMakesASecondInstance) {
    ASSERT_TRUE(manager->registerServiceForNameLazyLoading(CountingService::kClassName, "reentrant", false));
    CountingService::lookupFromStart = [&]() -> px::ObjectRef {
        CountingService::lookupFromStart = nullptr;
        return manager->findServiceByName("reentrant");
    };
    auto outer = manager->findServiceByNameAs<CountingService>("reentrant");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer->innerLookup, nullptr);
    EXPECT_NE(outer->innerLookup, outer);
    EXPECT_EQ(CountingService::totalStarts, 2);
    // The outer instance is stored last and is the one kept.
    EXPECT_EQ(manager->findServiceByName("reentrant"), outer);
}

TEST_F(ServiceRegistryTest, UnknownClassLeavesTheRecordEmptyAndLookupRetries) {
    px::rt::ClassRegistry::shared().unregisterClass(LateClass::kClassName);
    ASSERT_TRUE(manager->registerServiceForNameLazyLoading(LateClass::kClassName, "ghost", false));
    EXPECT_EQ(manager->findServiceByName("ghost"), nullptr);
    px::rt::ClassBuilder<LateClass>("NSObject").registerClass();
    EXPECT_NE(manager->findServiceByName("ghost"), nullptr);
}

TEST_F(ServiceRegistryTest, ServiceListFromConfigAndReadyServices) {
    writeResource(
        "service.plist",
        px::Dictionary{
            {"Service",
             px::Array{px::Dictionary{{"name", "eager"}, {"class", CountingService::kClassName}},
                       px::Dictionary{{"name", "lazy"}, {"class", CountingService::kClassName}, {"lazyLoading", true}},
                       px::Dictionary{{"name", "missing"}, {"class", "NoSuchClass"}},
                       px::Dictionary{{"class", CountingService::kClassName}}, "not a dictionary"}}});
    manager->registerServiceForName(PlainObject::create(), "eager");
    manager->registerServiceFromConfig();
    auto map = manager->serviceMap();
    ASSERT_EQ(map.size(), 2u);
    // A configured record replaces a record of the same name.
    EXPECT_EQ(manager->serviceMap()[0].second->object(), nullptr);

    manager->startReadyService();
    EXPECT_EQ(CountingService::totalStarts, 1);
    for (const auto& [name, info] : manager->serviceMap())
        EXPECT_EQ(info->object() != nullptr, name == "eager") << name.utf8();
}

TEST_F(ServiceRegistryTest, RunOnceServicesRunInOrderWhenTheContextIsFirstAsked) {
    writeResource("ServiceOnce.plist",
                  px::Array{px::Dictionary{{"class", PlainObject::kClassName}}, px::Dictionary{{"class", ""}},
                            px::Dictionary{{"class", "NoSuchClass"}},
                            px::Dictionary{{"class", SelfRegisteringService::kClassName}},
                            px::Dictionary{{"class", CountingService::kClassName}}});
    EXPECT_FALSE(QXWalletRunServiceOnce::configPath().isNil());
    auto context = QXWalletContextGet();
    EXPECT_EQ(PlainObject::made, 1);
    EXPECT_EQ(CountingService::totalStarts, 1);
    // The run-once service reached the context from its start and registered itself.
    EXPECT_NE(context->findServiceByName("SelfRegistered"), nullptr);
    // Once per launch.
    QXWalletContextGet();
    EXPECT_EQ(CountingService::totalStarts, 1);
    relaunch();
    QXWalletContextGet();
    EXPECT_EQ(CountingService::totalStarts, 2);
}

}  // namespace
