/*
 * Checks what callers may rely on in Value and its containers: failed lookups answer nil,
 * Dictionary keeps insertion order and separates its copies on a write, MutableDictionary is
 * shared, and descriptions have a fixed text. Each test builds its own values, so the tests depend
 * on no order. The longest one puts a Dictionary and a plain vector through the same changes and
 * compares them at intervals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <px/base/Value.h>

using namespace px;

TEST(Value, NilNullAndWrongKindLookups) {
    // Nil means no value, while null is a value that stands for nothing; the two must not compare
    // equal.
    Value nil, null = Value::null();
    EXPECT_TRUE(nil.isNil());
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(nil == null);
    Value s("text");
    EXPECT_TRUE(s["key"].isNil());
    EXPECT_TRUE(s[3].isNil());
    EXPECT_TRUE(Value(5).string().isNil());
    // A nil String makes a nil Value, not a string value with nothing in it.
    EXPECT_EQ(Value(String()).kind(), Value::Kind::Nil);
    EXPECT_EQ(Value("12").intValue(), 12);
    EXPECT_EQ(Value(2.5).stringValue(), String("2.5"));
}

TEST(Value, DictionaryKeepsInsertionOrderAndCopiesOnWrite) {
    Dictionary d{{"b", 1}, {"a", 2}};
    d.set("c", 3);
    // Replacing a value leaves its key in place: the order stays b, a, c and the count stays 3.
    d.set("b", 9);
    ASSERT_EQ(d.allKeys().size(), 3u);
    EXPECT_EQ(d.allKeys()[0], String("b"));
    EXPECT_EQ(d["b"].intValue(), 9);
    Dictionary copy = d;
    // The removal must reach the copy alone: d still has three keys, while the copy starts at a.
    copy.removeObjectForKey("b");
    EXPECT_EQ(d.count(), 3u);
    EXPECT_EQ(copy.allKeys()[0], String("a"));
    EXPECT_EQ(copy["c"].intValue(), 3);
    d.set("a", Value());  // nil removes
    EXPECT_FALSE(d.contains("a"));
}

// Large dictionaries find keys by hash; checked against a plain ordered list of pairs
// through insertions, replacements, removals and copies, across the size where the
// lookup table starts.
TEST(Value, LargeDictionariesMatchAnOrderedListThroughEveryChange) {
    std::vector<std::pair<std::string, int>> model;
    // A known key keeps its position and a new one goes to the end, the order Dictionary must also
    // show.
    auto modelSet = [&](const std::string& k, int v) {
        for (auto& e : model)
            if (e.first == k) {
                e.second = v;
                return;
            }
        model.emplace_back(k, v);
    };
    auto modelRemove = [&](const std::string& k) { std::erase_if(model, [&](const auto& e) { return e.first == k; }); };
    Dictionary d;
    Dictionary snapshot;
    // The count is asserted first so that a short dictionary is not indexed past its end. A failed
    // ASSERT leaves this lambda, not the test.
    auto check = [&](const Dictionary& dict, const std::vector<std::pair<std::string, int>>& want) {
        ASSERT_EQ(dict.count(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(dict.entries()[i].first.utf8(), want[i].first);
            EXPECT_EQ(dict[String(want[i].first)].intValue(), want[i].second) << want[i].first;
            EXPECT_TRUE(dict.contains(String(want[i].first)));
        }
        EXPECT_FALSE(dict.contains("absent"));
        EXPECT_TRUE(dict["absent"].isNil());
    };
    std::vector<std::pair<std::string, int>> snapshotModel;
    for (int step = 0; step < 600; ++step) {
        // 37 and 97 share no factor, so 97 steps in a row visit k0 to k96 once each: k0, k37, k74,
        // k14 and so on.
        std::string key = "k" + std::to_string((step * 37) % 97);
        // Removals also hit absent keys: step 3 removes k14, which is first set at step 100.
        if (step % 7 == 3) {
            d.removeObjectForKey(String(key));
            modelRemove(key);
        } else {
            Value v(step);
            d.setObjectForKey(std::move(v), String(key));
            modelSet(key, step);
        }
        if (step == 300) {
            snapshot = d;
            snapshotModel = model;
        }
        if (step % 50 == 0) check(d, model);
    }
    check(d, model);
    check(snapshot, snapshotModel);  // untouched by the later changes
    // Emptying it key by key, the table follows down to the small form.
    for (auto [k, v] : std::vector(model)) {
        // The loop walks a copy of the model, because modelRemove erases from the model itself.
        d.removeObjectForKey(String(k));
        modelRemove(k);
        // Size 0 also passes this test, so the emptied dictionary is checked too.
        if (model.size() % 5 == 0) check(d, model);
    }
    EXPECT_TRUE(d.isEmpty());
}

TEST(Value, MutableContainersAreShared) {
    auto m = MutableDictionary::create();
    Value v(m);
    // The copy is made before the change below, so seeing the new entry through w proves that both
    // refer to one container.
    Value w = v;
    // The value comes first here and the key second, the reverse of Dictionary::set.
    m->setObjectForKey("x", "k");
    EXPECT_EQ(w["k"].string(), String("x"));
    EXPECT_TRUE(w.isDictionary());
    EXPECT_EQ(w.dictionary().count(), 1u);
}

TEST(Value, Description) {
    Dictionary d{{"name", "a b"}, {"n", 1}};
    // The space in "a b" is what calls for quotes; plain words and numbers stand bare.
    EXPECT_EQ(Value(d).description(), String("{\n    name = \"a b\";\n    n = 1;\n}"));
    EXPECT_EQ(Value().description(), String("(null)"));
    EXPECT_EQ(Value::null().description(), String("<null>"));
}

TEST(Value, NumberDescriptionsAndLookupsThatNeverThrow) {
    struct Case {
        Value v;
        const char* text;
    };
    const Case cases[] = {
        {Value(1), "1"},
        {Value(-42LL), "-42"},
        {Value(true), "1"},
        {Value(false), "0"},
        {Value(0.1), "0.1"},
        {Value(2.0), "2"},
        {Value(1e20), "1e+20"},
        {Value(1.0 / 3), "0.3333333333333333"},
        // Whole numbers with trailing zeros, and a time in seconds, are written out.
        {Value(120.0), "120"},
        {Value(-100.0), "-100"},
        {Value(1798759550.0), "1798759550"},
        {Value(1798759550.5), "1798759550.5"},
        {Value(1e-5), "1e-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.description(), String(c.text));
    Array a{1, "two"};
    EXPECT_TRUE(a[5].isNil());
    EXPECT_TRUE(Value(a)[7].isNil());
    EXPECT_TRUE(Value(a)[-1].isNil());
    EXPECT_TRUE(Value(a)["key"].isNil());
    // The first lookup gives the number 1, the second finds no key in a number and gives nil, and
    // indexing nil gives nil again.
    EXPECT_TRUE(Value(Dictionary{{"k", 1}})["k"]["deeper"][0].isNil());
    // Leading space is skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(Value(" 12abc").intValue(), 12);
    EXPECT_TRUE(Value("yes").boolValue());
    EXPECT_EQ(Value(Data()).kind(), Value::Kind::Nil);
}
