#include <gtest/gtest.h>

#include <px/net/Errors.h>
#include <px/net/FormData.h>
#include <px/net/HTTPURLResponse.h>
#include <px/net/NetworkInfo.h>
#include <px/net/URLRequest.h>

using namespace px;
using namespace px::net;

namespace {

TEST(FormDataTest, FormEscapingKeepsOnlyUnreservedBytes) {
    struct Case {
        const char* text;
        StringEncoding encoding;
        const char* escaped;  // nullptr: cannot be encoded
    } cases[] = {
        {"aZ09-._", StringEncoding::UTF8, "aZ09-._"},
        {"a b+c&d=e~/?%", StringEncoding::UTF8, "a%20b%2Bc%26d%3De%7E%2F%3F%25"},
        {"张", StringEncoding::UTF8, "%E5%BC%A0"},
        {"张", StringEncoding::GB18030, "%D5%C5"},
        {"张", StringEncoding::ASCII, nullptr},
        {"", StringEncoding::UTF8, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        String e = formURLEncode(c.text, c.encoding);
        if (c.escaped) EXPECT_EQ(e, c.escaped);
        else EXPECT_TRUE(e.isNil());
    }
    EXPECT_EQ(urlEncodedFormBody({{"k", "v 1"}, {"名", "值"}}).toStdString(), "k=v%201&%E5%90%8D=%E5%80%BC");
    EXPECT_TRUE(urlEncodedFormBody({{"k", "张"}}, StringEncoding::ASCII).isNil());

    auto req = URLRequest::create("https://example.com/");
    req->setHTTPBody(Data::fromString("keep"));
    EXPECT_FALSE(req->setURLEncodedFormBody({{"k", "张"}}, StringEncoding::ASCII));
    EXPECT_EQ(req->HTTPBody().toStdString(), "keep");
    EXPECT_TRUE(req->setURLEncodedFormBody({{"k", "张"}}, StringEncoding::GB18030));
    EXPECT_EQ(req->valueForHTTPHeaderField("content-type"), "application/x-www-form-urlencoded; charset=GB18030");
}

TEST(FormDataTest, MultipartBodyLayout) {
    MultipartFormData form("XyZ", StringEncoding::GB18030);
    form.addTextPart("t", "张");
    form.addFilePart("f", "a.bin", "", Data::fromString(std::string("\0\1", 2)));
    std::string expected =
        "--XyZ\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\n\xD5\xC5\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a.bin\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n" +
        std::string("\0\1", 2) + "\r\n--XyZ--\r\n";
    EXPECT_EQ(form.body().toStdString(), expected);
    EXPECT_EQ(form.contentType(), "multipart/form-data; charset=GB18030; boundary=XyZ");
    EXPECT_NE(MultipartFormData().boundary(), MultipartFormData().boundary());
}

TEST(URLRequestTest, DefaultsHeadersAndCopy) {
    auto req = URLRequest::create("https://example.com/a");
    EXPECT_EQ(req->HTTPMethod(), "GET");
    EXPECT_EQ(req->timeoutInterval(), 60);
    EXPECT_TRUE(req->HTTPShouldHandleCookies());
    EXPECT_EQ(req->cachePolicy(), URLRequestCachePolicy::UseProtocolCachePolicy);
    req->setValueForHTTPHeaderField("a", "X-Field");
    req->setValueForHTTPHeaderField("b", "x-field");
    req->addValueForHTTPHeaderField("c", "X-FIELD");
    EXPECT_EQ(req->allHTTPHeaderFields(), (Dictionary{{"X-Field", "b,c"}}));
    auto copy = req->copy();
    req->setValueForHTTPHeaderField(String(), "X-Field");
    EXPECT_TRUE(req->valueForHTTPHeaderField("x-field").isNil());
    EXPECT_EQ(copy->valueForHTTPHeaderField("x-field"), "b,c");
}

TEST(HTTPURLResponseTest, HeaderLookupAndContentType) {
    auto r = HTTPURLResponse::create("https://h/x", 201,
                                     {{"Content-Type", "Text/HTML; Charset=\"GBK\""},
                                      {"Set-Cookie", "a=1"},
                                      {"set-cookie", "b=2"},
                                      {"Content-Length", "12"}});
    EXPECT_EQ(r->MIMEType(), "text/html");
    EXPECT_EQ(r->textEncodingName(), "gbk");
    EXPECT_EQ(r->expectedContentLength(), 12);
    EXPECT_EQ(r->valueForHTTPHeaderField("SET-COOKIE"), "a=1, b=2");
    EXPECT_EQ(r->allHeaderFields()["Set-Cookie"].string(), "a=1, b=2");
    EXPECT_EQ(r->allHeaderFields().count(), 3u);
    auto bare = HTTPURLResponse::create("https://h/", 204, {{"Content-Length", "x"}});
    EXPECT_TRUE(bare->MIMEType().isNil());
    EXPECT_TRUE(bare->textEncodingName().isNil());
    EXPECT_EQ(bare->expectedContentLength(), -1);
}

TEST(URLErrorTest, StreamCodeAndUnderlyingError) {
    ErrorRef e = makeURLError(URLErrorServerCertificateHasBadDate, "https://pay.example.com/x", errSSLCertExpired);
    EXPECT_EQ(e->domain(), "NSURLErrorDomain");
    EXPECT_EQ(e->code(), -1201);
    EXPECT_EQ(e->userInfo()["_kCFStreamErrorCodeKey"].integerValue(), -9814);
    EXPECT_EQ(e->userInfo()["NSErrorFailingURLStringKey"].string(), "https://pay.example.com/x");
    EXPECT_TRUE(e->localizedDescription().containsString("pay.example.com"));
    ASSERT_NE(e->underlyingError(), nullptr);
    EXPECT_EQ(e->underlyingError()->userInfo()["_kCFNetworkCFStreamSSLErrorOriginalValue"].integerValue(), -9814);
    ErrorRef plain = makeURLError(URLErrorNotConnectedToInternet, "http://h/");
    EXPECT_EQ(plain->underlyingError(), nullptr);
    EXPECT_EQ(streamErrorCode(plain), 0);
    EXPECT_EQ(plain->localizedDescription(), "The Internet connection appears to be offline.");
}

TEST(NetworkInfoTest, LoopbackInterfaceAndHostLookup) {
    bool loopback = false;
    for (auto& a : interfaceAddresses())
        if (a.family == 4 && a.address == "127.0.0.1") loopback = a.isLoopback && a.isUp && !a.name.isEmpty();
    EXPECT_TRUE(loopback);
    ErrorRef error;
    auto addrs = lookupHost("127.0.0.1", &error);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(addrs, std::vector<String>{"127.0.0.1"});
    EXPECT_TRUE(lookupHost("", &error).empty());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), URLErrorCannotFindHost);
}

}  // namespace

namespace {

TEST(URLRequestTest, URLObjects) {
    auto req = URLRequest::create(URL::URLWithString("https://example.com/a?b=1"));
    EXPECT_EQ(req->url(), "https://example.com/a?b=1");
    ASSERT_NE(req->URL(), nullptr);
    EXPECT_EQ(req->URL()->host(), "example.com");
    EXPECT_TRUE(URLRequest::create(URLRef())->url().isNil());
    req->setURL("not a url");
    EXPECT_EQ(req->URL(), nullptr);
    auto resp = HTTPURLResponse::create("https://h.example/x", 200, {});
    EXPECT_EQ(resp->URL()->path(), "/x");
}

}  // namespace
