/*
 * Calls methods by their registered names on objects and classes, and checks the answers and the
 * error codes. Lookup starts at the class an object reports and climbs the registered
 * superclasses, so an entry in a subclass wins over an inherited one. A failed call answers nil
 * and fills an ErrorRef if one was passed. The tests depend on the classes that SetUp registers.
 */
#include <gtest/gtest.h>

#include <px/rt/Selector.h>

#include "TestClasses.h"

using namespace px;
using namespace px::rt;
using namespace rttest;

class SelectorTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so none depends on another having registered the
    // classes.
    void SetUp() override { registerTestClasses(); }
};

TEST_F(SelectorTest, RespondsAlongTheChainWithOverrides) {
    auto animal = Animal::create();
    auto puppy = Puppy::create();
    EXPECT_TRUE(respondsToSelector(animal, "speak:"));
    EXPECT_FALSE(respondsToSelector(animal, "didFinish:"));
    EXPECT_TRUE(respondsToSelector(puppy, "didFinish:"));
    EXPECT_TRUE(respondsToSelector(puppy, "legCount"));
    EXPECT_FALSE(respondsToSelector(puppy, "speak"));  // the colon is part of the name
    EXPECT_FALSE(respondsToSelector(ObjectRef(), "speak:"));
    EXPECT_FALSE(respondsToSelector(Value(42), "speak:"));
    EXPECT_EQ(perform(animal, "speak:", {"you"}), Value("hello you"));
    // Animal::speak is not virtual. "woof" comes from the entry registered for RTDog, which is
    // found before the one of RTAnimal.
    EXPECT_EQ(perform(puppy, "speak:", {"you"}), Value("woof"));
    EXPECT_EQ(perform(puppy, "legCount").intValue(), 4);
    perform(Value(puppy), "didFinish:", {3});
    EXPECT_EQ(puppy->finished, 3);
}

TEST_F(SelectorTest, UnknownSelectorOrNilAnswersNilAndAnError) {
    auto animal = Animal::create();
    ErrorRef error;
    EXPECT_TRUE(perform(animal, "fly", {}, &error).isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), String(kRuntimeErrorDomain));
    EXPECT_EQ(error->code(), kRuntimeErrorUnrecognizedSelector);
    // Cleared so that the nil receiver has to set an error of its own.
    error.reset();
    EXPECT_TRUE(perform(ObjectRef(), "speak:", {"x"}, &error).isNil());
    EXPECT_TRUE(error);
    EXPECT_TRUE(perform(animal, "fly").isNil());  // no error asked: still no throw
}

TEST_F(SelectorTest, ArgumentsAreFittedToTheSelector) {
    auto animal = Animal::create();
    // The one colon in "speak:" asks for one argument, so the method gets a nil whose text is
    // empty and can still read args[0].
    EXPECT_EQ(perform(animal, "speak:"), Value("hello "));                    // missing -> nil
    EXPECT_EQ(perform(animal, "speak:", {"a", "b", "c"}), Value("hello a"));  // extra dropped
    EXPECT_EQ(selectorArgumentCount("alertView:clickedButtonAtIndex:"), 2u);
    EXPECT_EQ(selectorArgumentCount("start"), 0u);
}

TEST_F(SelectorTest, ClassSelectorsAndInheritance) {
    EXPECT_TRUE(classRespondsToSelector("RTDog", "sharedDog"));
    EXPECT_TRUE(classRespondsToSelector("RTPuppy", "sharedDog"));
    // Class methods are inherited downwards only: RTDog defines sharedDog, and its superclass does
    // not see it.
    EXPECT_FALSE(classRespondsToSelector("RTAnimal", "sharedDog"));
    auto a = performClassSelector("RTDog", "sharedDog");
    auto b = performClassSelector("RTPuppy", "sharedDog");
    EXPECT_TRUE(a.as<Dog>());
    // Both names reach the same registered function, whose static holds one Dog.
    EXPECT_EQ(a.object(), b.object());
    ErrorRef error;
    EXPECT_TRUE(performClassSelector("ASIdentifierManagerMissing", "sharedManager", {}, &error).isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kRuntimeErrorUnknownClass);
}

// An object whose reported class names a record for another C++ type is not
// sent that record's methods.
class Impostor : public Object {
public:
    static std::shared_ptr<Impostor> create() { return std::shared_ptr<Impostor>(new Impostor()); }
    String className() const override { return "RTDog"; }
};

TEST_F(SelectorTest, ReceiverOfTheWrongTypeIsRefusedNotCrashed) {
    auto o = Impostor::create();
    // The record of RTDog does have didFinish:, but its function takes a Dog&, which this object
    // is not. perform reports that with a code of its own, distinct from an unknown selector.
    EXPECT_FALSE(respondsToSelector(o, "didFinish:"));
    ErrorRef error;
    EXPECT_TRUE(perform(o, "didFinish:", {1}, &error).isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kRuntimeErrorWrongReceiver);
}
