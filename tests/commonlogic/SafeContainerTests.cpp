#include <gtest/gtest.h>

#include "commonlogic/Utils/NSMutableDictionary+SafeContainer.h"

using px::Array;
using px::Value;
using namespace qxw::SafeContainer;

namespace {

TEST(SafeContainer, DictionarySetRefusesMissingObjectOrKey) {
    auto d = px::MutableDictionary::create();
    sc_setObjectForKey(d, Value(), "a");
    sc_setObjectForKey(d, "x", px::String());
    EXPECT_EQ(d->count(), 0u);
    sc_setObjectForKey(d, Value::null(), "n");  // a null marker is an object
    sc_setObjectForKey(d, 0, "zero");
    EXPECT_EQ(d->count(), 2u);
    EXPECT_TRUE(d->objectForKey("n").isNull());
    sc_setObjectForKey(std::shared_ptr<px::MutableDictionary>(), "x", "a");  // nil receiver
}

TEST(SafeContainer, ArrayOperationsRefuseOutOfRangeAndMissingObjects) {
    Array a;
    sc_removeObjectAtIndex(a, 0);  // empty: nothing
    sc_addObject(a, Value());
    sc_addObject(a, "a");
    sc_insertObjectAtIndex(a, "end", 1);  // index == count appends
    sc_insertObjectAtIndex(a, "far", 3);  // count + 1: nothing
    sc_insertObjectAtIndex(a, Value(), 0);
    sc_insertObjectAtIndex(a, "first", 0);
    EXPECT_EQ(a, (Array{"first", "a", "end"}));
    sc_replaceObjectAtIndexWithObject(a, 3, "x");
    sc_replaceObjectAtIndexWithObject(a, 1, Value());
    sc_replaceObjectAtIndexWithObject(a, 1, "b");
    sc_removeObjectAtIndex(a, 3);
    sc_removeObjectAtIndex(a, 0);
    EXPECT_EQ(a, (Array{"b", "end"}));

    auto shared = px::MutableArray::create();
    sc_addObject(shared, 1);
    sc_insertObjectAtIndex(shared, 0, 0);
    sc_replaceObjectAtIndexWithObject(shared, 1, 2);
    sc_removeObjectAtIndex(shared, 2);
    EXPECT_EQ(shared->array(), (Array{0, 2}));
    sc_addObject(std::shared_ptr<px::MutableArray>(), 1);  // nil receiver
}

}  // namespace
