#include <gtest/gtest.h>

#include <px/base/URL.h>

using namespace px;

TEST(URL, ParsesEveryComponent) {
    auto u = URL::URLWithString("https://us%40r:p%3Aw@Example.com:8443/a/b%20c/file.tar.gz/?x=1&y=%41#frag");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme(), String("https"));
    EXPECT_EQ(u->user(), String("us@r"));
    EXPECT_EQ(u->password(), String("p:w"));
    EXPECT_EQ(u->host(), String("Example.com"));
    EXPECT_EQ(u->port(), 8443);
    EXPECT_EQ(u->path(), String("/a/b c/file.tar.gz"));
    EXPECT_EQ(u->query(), String("x=1&y=%41"));
    EXPECT_EQ(u->fragment(), String("frag"));
    EXPECT_EQ(u->lastPathComponent(), String("file.tar.gz"));
    EXPECT_EQ(u->pathExtension(), String("gz"));
    EXPECT_EQ(u->pathComponents().size(), 4u);
    EXPECT_EQ(u->absoluteString(), String("https://us%40r:p%3Aw@Example.com:8443/a/b%20c/file.tar.gz/?x=1&y=%41#frag"));

    auto bare = URL::URLWithString("http://host");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->path(), String(""));
    EXPECT_FALSE(bare->port());
    EXPECT_TRUE(bare->query().isNil());
    auto scheme = URL::URLWithString("tulvanwallet://pay?order=1");
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->host(), String("pay"));
    EXPECT_EQ(scheme->query(), String("order=1"));
    auto mail = URL::URLWithString("mailto:a@b.c");
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->path().isNil());
    EXPECT_TRUE(mail->host().isNil());
    EXPECT_EQ(mail->resourceSpecifier(), String("a@b.c"));
    auto v6 = URL::URLWithString("http://[::1]:80/x");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host(), String("::1"));
    EXPECT_EQ(v6->port(), 80);
}

TEST(URL, RefusesTextsThatAreNotURLs) {
    for (const char* bad : {"", "http://a b/", "http://a/b c", "http://a/中", "http://a/%zz", "http://a/%4",
                            "http://a/#x#y", "http://a/\"q\"", "http://a/<b>", "http://a/{x}", "http://a/a|b",
                            "http://a/\\", "http://a:8x/", "http://a/?q=[1]", "http://[::1/", "http://a/\n"}) {
        EXPECT_FALSE(URL::URLWithString(bad)) << bad;
    }
    EXPECT_FALSE(URL::URLWithString(String()));
}

TEST(URL, TextsLongerThanTheCapAreRefused) {
    const std::string head = "https://pay.example.com/";
    std::string atCap = head + std::string(kMaximumURLLength - head.size(), 'a');
    EXPECT_TRUE(URL::URLWithString(String(atCap)));
    EXPECT_TRUE(URLComponents::componentsWithString(String(atCap)));
    EXPECT_FALSE(URL::URLWithString(String(atCap + "a")));
    EXPECT_FALSE(URLComponents::componentsWithString(String(atCap + "a")));
    EXPECT_FALSE(URL::URLWithStringRelativeToURL(String(std::string(kMaximumURLLength + 1, 'a')),
                                                 URL::URLWithString("https://pay.example.com/")));
}

TEST(URL, LastPathComponentIsTheLastOfTheComponents) {
    for (const char* text : {"https://h.com", "https://h.com/", "https://h.com//", "https://h.com/a",
                             "https://h.com/a/", "https://h.com/a//b//", "https://h.com/a/b.c?x=/y#/z", "a/b/c", "a",
                             "file:///tmp/x.txt", "https://h.com/%2F/x%20y"}) {
        SCOPED_TRACE(text);
        auto u = URL::URLWithString(text);
        ASSERT_TRUE(u);
        auto parts = u->pathComponents();
        EXPECT_EQ(u->lastPathComponent(), parts.empty() ? String("") : parts.back());
    }
}

TEST(URL, ResolvesRelativeReferences) {
    auto base = URL::URLWithString("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    const char* cases[][2] = {
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"", "http://a/b/c/d;p?q"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../../../g", "http://a/g"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"https://other/x", "https://other/x"},
    };
    for (auto& c : cases) {
        auto u = URL::URLWithStringRelativeToURL(c[0], base);
        ASSERT_TRUE(u) << c[0];
        EXPECT_EQ(u->absoluteString(), String(c[1])) << c[0];
    }
    auto rel = URL::URLWithStringRelativeToURL("api/pay?x=1", URL::URLWithString("https://h.com/v1/"));
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->absoluteString(), String("https://h.com/v1/api/pay?x=1"));
    EXPECT_EQ(rel->relativeString(), String("api/pay?x=1"));
    EXPECT_EQ(rel->host(), String("h.com"));
    EXPECT_TRUE(rel->baseURL());
    EXPECT_EQ(rel->relativePath(), String("api/pay"));
}

TEST(URL, FileURLsAndPathAppending) {
    auto f = URL::fileURLWithPath("/tmp/a b/中.txt");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isFileURL());
    EXPECT_EQ(f->absoluteString(), String("file:///tmp/a%20b/%E4%B8%AD.txt"));
    EXPECT_EQ(f->path(), String("/tmp/a b/中.txt"));
    EXPECT_EQ(URL::fileURLWithPath("/tmp/d", true)->absoluteString(), String("file:///tmp/d/"));

    auto base = URL::URLWithString("https://h/api?k=v");
    auto u = base->URLByAppendingPathComponent("a b?#");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->absoluteString(), String("https://h/api/a%20b%3F%23?k=v"));
    EXPECT_EQ(URL::URLWithString("https://h/")->URLByAppendingPathComponent("x")->absoluteString(),
              String("https://h/x"));
    EXPECT_EQ(URL::URLWithString("https://h/a/b")->URLByDeletingLastPathComponent()->absoluteString(),
              String("https://h/a/"));
    EXPECT_EQ(URL::URLWithString("https://h/a")->URLByAppendingPathExtension("json")->absoluteString(),
              String("https://h/a.json"));
}

TEST(URL, ComponentsQueryItems) {
    auto c = URLComponents::componentsWithString("https://h/p?a=1&b=%E4%B8%AD+x&flag&e=&a=2&enc=%3D%26");
    ASSERT_TRUE(c);
    auto items = c->queryItems();
    ASSERT_TRUE(items);
    std::vector<URLQueryItem> expected = {{"a", "1"}, {"b", "中+x"}, {"flag", String()},
                                          {"e", ""},  {"a", "2"},    {"enc", "=&"}};
    EXPECT_EQ(*items, expected);
    EXPECT_FALSE(URLComponents::componentsWithString("https://h/p")->queryItems());
    EXPECT_FALSE(URLComponents::componentsWithString("http://a b"));

    c->setQueryItems(std::vector<URLQueryItem>{{"q", "a&b=c d+e"}, {"n", String()}, {"cn", "中"}});
    EXPECT_EQ(c->percentEncodedQuery(), String("q=a%26b%3Dc%20d+e&n&cn=%E4%B8%AD"));
    EXPECT_EQ(c->string(), String("https://h/p?q=a%26b%3Dc%20d+e&n&cn=%E4%B8%AD"));
    ASSERT_TRUE(c->URL());
    EXPECT_EQ(c->URL()->query(), String("q=a%26b%3Dc%20d+e&n&cn=%E4%B8%AD"));
}

TEST(PercentEscapes, AllowedCharacterSets) {
    const String text = "a b/c?d=e&f#g;h:i@j[k]!$'()*+,~-._%中";
    EXPECT_EQ(percentEncode(text, URLQueryAllowedCharacterSet()),
              String("a%20b/c?d=e&f%23g;h:i@j%5Bk%5D!$'()*+,~-._%25%E4%B8%AD"));
    EXPECT_EQ(percentEncode(text, URLPathAllowedCharacterSet()),
              String("a%20b/c%3Fd=e&f%23g%3Bh:i@j%5Bk%5D!$'()*+,~-._%25%E4%B8%AD"));
    EXPECT_EQ(percentEncode(text, URLHostAllowedCharacterSet()),
              String("a%20b%2Fc%3Fd=e&f%23g;h:i%40j[k]!$'()*+,~-._%25%E4%B8%AD"));
    EXPECT_EQ(percentEncode(text, URLUserAllowedCharacterSet()),
              String("a%20b%2Fc%3Fd=e&f%23g;h%3Ai%40j%5Bk%5D!$'()*+,~-._%25%E4%B8%AD"));
    // Unicode letters are alphanumerics, so they stay.
    EXPECT_EQ(percentEncode("中a-1", CharacterSet::alphanumerics()), String("中a%2D1"));
    EXPECT_TRUE(percentEncode(String(), URLQueryAllowedCharacterSet()).isNil());
}

TEST(PercentEscapes, RemovingIsStrict) {
    EXPECT_EQ(stringByRemovingPercentEncoding("%E4%B8%AD%20a+b%2b"), String("中 a+b+"));
    EXPECT_EQ(stringByRemovingPercentEncoding("plain"), String("plain"));
    for (const char* bad : {"%", "%4", "%zz", "abc%", "%E4%B8", "%FF", "%C0%AF"})
        EXPECT_TRUE(stringByRemovingPercentEncoding(bad).isNil()) << bad;
    // GB18030 bytes that are not UTF-8: nil as UTF-8, the text in GB18030.
    EXPECT_TRUE(stringByReplacingPercentEscapesUsingEncoding("%C9%CC", StringEncoding::UTF8).isNil());
    EXPECT_EQ(stringByReplacingPercentEscapesUsingEncoding("%C9%CC", StringEncoding::GB18030), String("商"));
    EXPECT_EQ(percentDecodedBytes("%00a").toStdString(), std::string("\0a", 2));
}

TEST(PercentEscapes, LegacyAndCoreFoundationEscaping) {
    const String text = "a b\"<>\\^`{|}%#&=+/?:@中\t";
    EXPECT_EQ(stringByAddingPercentEscapesUsingEncoding(text),
              String("a%20b%22%3C%3E%5C%5E%60%7B%7C%7D%#&=+/?:@%E4%B8%AD%09"));
    const String legal = "!*'();:@&=+$,/?%#[]";
    EXPECT_EQ(CFURLCreateStringByAddingPercentEscapes("a!*'();:@&=+$,/?%#[] b~中", String(), legal),
              String("a%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20b~%E4%B8%AD"));
    EXPECT_EQ(CFURLCreateStringByAddingPercentEscapes("a b/c", " ", "/"), String("a b%2Fc"));
    EXPECT_EQ(stringByAddingPercentEscapesUsingEncoding("商", StringEncoding::GB18030), String("%C9%CC"));
    EXPECT_TRUE(stringByAddingPercentEscapesUsingEncoding("中", StringEncoding::ASCII).isNil());
}
