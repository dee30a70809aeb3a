#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <px/rt/Hooks.h>

#include "TestClasses.h"

using namespace px;
using namespace px::rt;
using namespace rttest;

class HooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        HookRegistry::shared().removeAllHooks();
    }
    void TearDown() override { HookRegistry::shared().removeAllHooks(); }
};

TEST_F(HooksTest, BeforeAndAfterSeeInstanceAndBoxedArguments) {
    auto animal = Animal::create();
    std::vector<std::string> log;
    installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation& inv) {
        EXPECT_EQ(inv.instance(), animal);
        ASSERT_EQ(inv.arguments().size(), 1u);
        log.push_back("before " + inv.arguments()[0].stringValue().utf8() + " walked " +
                      std::to_string(static_cast<Animal*>(inv.target())->walked));
    });
    installHook("RTAnimal", "walk:", HookPosition::After, [&](const Invocation& inv) {
        log.push_back("after walked " + std::to_string(static_cast<Animal*>(inv.target())->walked));
    });
    animal->walk(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before 3 walked 0", "after walked 3"}));
}

TEST_F(HooksTest, HookOnSuperclassAppliesToSubclassesOncePerCall) {
    int onAnimal = 0, onDog = 0, onPuppy = 0;
    std::vector<int> seenSteps;
    installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation& inv) {
        ++onAnimal;
        seenSteps.push_back(inv.arguments()[0].intValue());
    });
    installHook("RTDog", "walk:", HookPosition::Before, [&](const Invocation&) { ++onDog; });
    installHook("RTPuppy", "walk:", HookPosition::Before, [&](const Invocation&) { ++onPuppy; });

    Animal::create()->walk(1);
    EXPECT_EQ(onAnimal, 1);
    EXPECT_EQ(onDog, 0);

    // Dog overrides walk: and calls the superclass with twice the steps: the
    // Animal hook runs at Animal's implementation, the Dog hook at Dog's.
    Dog::create()->walk(2);
    EXPECT_EQ(onAnimal, 2);
    EXPECT_EQ(seenSteps.back(), 4);
    EXPECT_EQ(onDog, 1);
    EXPECT_EQ(onPuppy, 0);

    // Puppy inherits Dog's implementation: its hook runs there, for puppies only.
    Puppy::create()->walk(1);
    EXPECT_EQ(onPuppy, 1);
    EXPECT_EQ(onDog, 2);
    EXPECT_EQ(onAnimal, 3);
}

TEST_F(HooksTest, InstallingWithoutAHookPointOrClassFails) {
    ErrorRef error;
    EXPECT_EQ(installHook(
                  "RTAnimal", "fly", HookPosition::Before, [](const Invocation&) {}, &error),
              0u);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kRuntimeErrorNoHookPoint);
    error.reset();
    EXPECT_EQ(installHook(
                  "NoSuchClass", "walk:", HookPosition::Before, [](const Invocation&) {}, &error),
              0u);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kRuntimeErrorUnknownClass);
    EXPECT_EQ(HookRegistry::shared().hookCount(), 0u);
    // A hook point declared later makes it installable.
    EXPECT_TRUE(declareHookPoint("RTAnimal", "fly"));
    EXPECT_NE(installHook("RTAnimal", "fly", HookPosition::Before, [](const Invocation&) {}), 0u);
    EXPECT_FALSE(declareHookPoint("NoSuchClass", "fly"));
    EXPECT_TRUE(HookRegistry::shared().hasHookPoint("RTPuppy", "walk:"));
}

TEST_F(HooksTest, RemovingHooksAndFailingHooks) {
    auto animal = Animal::create();
    int calls = 0;
    HookToken t = installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation&) { ++calls; });
    installHook("RTAnimal", "walk:", HookPosition::Before,
                [](const Invocation&) { throw std::runtime_error("broken hook"); });
    animal->walk(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(animal->walked, 1);  // the intercepted method still ran
    EXPECT_TRUE(removeHook(t));
    EXPECT_FALSE(removeHook(t));
    animal->walk(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(animal->walked, 2);
}

TEST_F(HooksTest, AfterHooksSkipACallThatThrows) {
    class Thrower : public Animal {
    public:
        static std::shared_ptr<Thrower> create() { return std::shared_ptr<Thrower>(new Thrower()); }
        void fail() {
            PX_HOOK_POINT(this, "RTAnimal", "fail");
            throw std::runtime_error("boom");
        }
    };
    declareHookPoint("RTAnimal", "fail");
    int before = 0, after = 0;
    installHook("RTAnimal", "fail", HookPosition::Before, [&](const Invocation& inv) {
        EXPECT_TRUE(inv.arguments().empty());
        ++before;
    });
    installHook("RTAnimal", "fail", HookPosition::After, [&](const Invocation&) { ++after; });
    auto t = Thrower::create();
    EXPECT_THROW(t->fail(), std::runtime_error);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
}

TEST_F(HooksTest, ArgumentsAreBoxedOnlyWhenHooked) {
    int boxed = 0;
    auto count = [&] {
        ++boxed;
        return 1;
    };
    class Probe : public Animal {
    public:
        static std::shared_ptr<Probe> create() { return std::shared_ptr<Probe>(new Probe()); }
        void run(const std::function<int()>& f) { PX_HOOK_POINT(this, "RTAnimal", "walk:", f()); }
    };
    auto p = Probe::create();
    p->run(count);
    EXPECT_EQ(boxed, 0);
    installHook("RTAnimal", "speak:", HookPosition::Before, [](const Invocation&) {});  // fails: no point
    declareHookPoint("RTAnimal", "speak:");
    installHook("RTAnimal", "speak:", HookPosition::Before, [](const Invocation&) {});
    p->run(count);
    EXPECT_EQ(boxed, 0);  // hooks exist, but not for this selector
    installHook("RTAnimal", "walk:", HookPosition::Before, [](const Invocation&) {});
    p->run(count);
    EXPECT_EQ(boxed, 1);
}

TEST_F(HooksTest, HooksRunOnTheCallersThreadWhileOthersInstall) {
    std::atomic<int> calls{0};
    std::atomic<bool> wrongThread{false};
    std::thread::id caller;
    installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation&) {
        if (std::this_thread::get_id() != caller) wrongThread = true;
        ++calls;
    });
    std::atomic<bool> done{false};
    std::thread installer([&] {
        while (!done) {
            auto t = installHook("RTDog", "walk:", HookPosition::After, [](const Invocation&) {});
            removeHook(t);
        }
    });
    std::thread worker([&] {
        caller = std::this_thread::get_id();
        auto a = Animal::create();
        for (int i = 0; i < 2000; ++i) a->walk(1);
    });
    worker.join();
    done = true;
    installer.join();
    EXPECT_EQ(calls.load(), 2000);
    EXPECT_FALSE(wrongThread);
}

TEST_F(HooksTest, HooksInstalledOrRemovedDuringACallApplyToItsAfterRun) {
    auto animal = Animal::create();
    std::vector<std::string> log;
    HookToken late = 0, doomed = 0;
    doomed = installHook("RTAnimal", "walk:", HookPosition::After, [&](const Invocation&) { log.push_back("doomed"); });
    installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation&) {
        if (late) return;
        // While the method runs: one After hook goes, another comes.
        removeHook(doomed);
        late = installHook("RTAnimal", "walk:", HookPosition::After, [&](const Invocation&) { log.push_back("late"); });
    });
    animal->walk(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    animal->walk(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "late"}));
}

namespace {

// A class whose record the tests change while hooks are installed.
class Stray : public Animal {
    PX_CLASS("RTStray")
    static std::shared_ptr<Stray> create() { return std::shared_ptr<Stray>(new Stray()); }

protected:
    Stray() = default;
};

void registerStray(const char* superclass) { ClassBuilder<Stray>(superclass).registerClass(); }

// An unregistered type whose instances name different registered classes.
class Masked : public Animal {
public:
    static std::shared_ptr<Masked> create(const char* name) {
        auto m = std::shared_ptr<Masked>(new Masked());
        m->name_ = name;
        return m;
    }
    String className() const override { return name_; }

private:
    Masked() = default;
    String name_;
};

}  // namespace

TEST_F(HooksTest, KindChecksFollowTheClassRegistry) {
    int calls = 0;
    installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation&) { ++calls; });
    auto stray = Stray::create();
    struct Step {
        const char* superclass;  // nullptr: not registered at all
        int runs;                // the hook's runs for two calls
    };
    // Unregistered, the C++ type decides: a Stray is an Animal.
    const Step steps[] = {{"NSObject", 0}, {"RTAnimal", 2}, {"NSObject", 0},
                          {"RTDog", 2},    {nullptr, 2},    {"NSObject", 0}};
    for (const auto& step : steps) {
        if (step.superclass) registerStray(step.superclass);
        else ClassRegistry::shared().unregisterClass("RTStray");
        calls = 0;
        stray->walk(1);
        stray->walk(1);
        EXPECT_EQ(calls, step.runs) << (step.superclass ? step.superclass : "unregistered");
    }
    ClassRegistry::shared().unregisterClass("RTStray");

    // One C++ type, instances of two classes: each call is answered for its own receiver.
    auto asDog = Masked::create("RTDog"), asShape = Masked::create("RTShape");
    calls = 0;
    for (int i = 0; i < 3; ++i) {
        asDog->walk(1);
        asShape->walk(1);
    }
    EXPECT_EQ(calls, 3);
}

TEST_F(HooksTest, CallsRunThroughWhileHooksAndClassesChange) {
    constexpr int kCallsPerThread = 3000;
    std::atomic<int> before{0}, after{0}, passing{0}, misplaced{0};
    installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation&) { ++before; });
    installHook("RTAnimal", "walk:", HookPosition::After, [&](const Invocation&) { ++after; });
    registerStray("RTAnimal");
    std::atomic<bool> done{false};
    std::thread changer([&] {
        bool flip = false;
        while (!done) {
            // Hooks come and go on the selector the callers use, on a class they are kind of and
            // on one they are not; the class registry changes under the remembered answers.
            auto a = installHook("RTAnimal", "walk:", HookPosition::Before, [&](const Invocation&) { ++passing; });
            auto b = installHook("RTStray", "walk:", HookPosition::After, [&](const Invocation&) { ++misplaced; });
            registerStray((flip = !flip) ? "RTAnimal" : "NSObject");
            removeHook(a);
            removeHook(b);
        }
    });
    auto call = [&] {
        // Dog's walk: calls Animal's: the hooks on RTAnimal run at Animal's hook point only.
        auto dog = Dog::create();
        auto animal = Animal::create();
        for (int i = 0; i < kCallsPerThread; ++i) {
            animal->walk(1);
            dog->walk(1);
        }
    };
    std::thread first(call), second(call);
    first.join();
    second.join();
    done = true;
    changer.join();
    ClassRegistry::shared().unregisterClass("RTStray");
    // Each thread's animal and dog reach RTAnimal's hook point once per call.
    EXPECT_EQ(before.load(), 4 * kCallsPerThread);
    EXPECT_EQ(after.load(), 4 * kCallsPerThread);
    EXPECT_EQ(misplaced.load(), 0);  // neither receiver is a stray
    EXPECT_LE(passing.load(), 4 * kCallsPerThread);
    EXPECT_EQ(HookRegistry::shared().hookCount(), 2u);
}
