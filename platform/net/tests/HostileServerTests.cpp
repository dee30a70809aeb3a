// The transport against servers that lie, trickle or flood: pins on chains that do not verify,
// redirects to plain HTTP, answers that never end and answers too long to hold.
#include <chrono>

#include <gtest/gtest.h>

#include <px/net/Errors.h>
#include <px/net/HTTPClient.h>
#include <px/testing/TestSession.h>

#include "HostileServer.h"

using namespace px;
using namespace px::net;
using nettest::hostileCertPath;
using nettest::hostileCertText;
using nettest::HostileConnection;
using nettest::HostileServer;

namespace {

const char* const kOk =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

// Reads the whole request before answering, so that received() holds it by the time the client
// sees the reply; an empty request means that there is nobody to answer.
void answerOk(HostileConnection& c) {
    if (!c.readRequest().empty()) c.write(kOk);
}

struct Outcome {
    HTTPURLResponseRef response;
    Data data;
    ErrorRef error;
    double seconds = 0;
};

// Timed with the steady clock, so that a change of the system time cannot distort the durations
// that the deadline tests compare.
Outcome send(const URLRequestRef& request, const HTTPClientRef& client = HTTPClient::shared()) {
    Outcome o;
    auto start = std::chrono::steady_clock::now();
    o.data = client->sendSynchronousRequest(request, &o.response, &o.error);
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return o;
}

class HostileServerTest : public px::testing::SessionTest {};

// ----- pins ---------------------------------------------------------------------------------

struct PinCase {
    const char* name;
    const char* chain;  // what the server sends
    const char* key;    // the key it holds
    const char* pin;    // the pinned key's file, "" for none
    bool trustCA;       // the genuine CA is a configured CA
    bool accepted;
};

// The first two rows succeed without a configured CA, so a matching pin can stand in for a trusted
// root. The appended rows show the limit: the pinned certificate is among those sent, but it does
// not vouch for the key the server holds, so the pin must not count.
const PinCase kPinCases[] = {
    // The genuine server: its leaf or its CA pinned, with or without the CA configured.
    {"genuine, leaf pinned", "genuine-chain.pem", "leaf.key", "leaf.pin", false, true},
    {"genuine, CA pinned", "genuine-chain.pem", "leaf.key", "ca.pin", false, true},
    {"genuine, CA trusted and leaf pinned", "genuine-chain.pem", "leaf.key", "leaf.pin", true, true},
    {"genuine, CA trusted, no pin", "genuine-chain.pem", "leaf.key", "", true, true},
    // A self-signed leaf with the genuine (public) certificates appended.
    {"appended, leaf pinned", "appended-chain.pem", "attacker.key", "leaf.pin", false, false},
    {"appended, CA pinned", "appended-chain.pem", "attacker.key", "ca.pin", false, false},
    {"appended, CA trusted and CA pinned", "appended-chain.pem", "attacker.key", "ca.pin", true, false},
    {"appended, no pin", "appended-chain.pem", "attacker.key", "", false, false},
    // A leaf from a fake CA of the genuine CA's name, the genuine CA certificate appended.
    {"fake CA, CA pinned", "fakeca-chain.pem", "attacker.key", "ca.pin", false, false},
    {"fake CA, CA trusted and CA pinned", "fakeca-chain.pem", "attacker.key", "ca.pin", true, false},
    {"fake CA, no pin", "fakeca-chain.pem", "attacker.key", "", false, false},
};

TEST_F(HostileServerTest, APinIsHonouredOnlyOnAChainThatVerifies) {
    for (const PinCase& c : kPinCases) {
        SCOPED_TRACE(c.name);
        auto trust = TrustStore::shared();
        // The store is shared, so each row starts by emptying it. The fourth row configures the
        // CA, for example, and the fifth expects to run without it.
        trust->removeAll();
        if (c.trustCA) {
            ASSERT_TRUE(trust->addCertificateAuthorityFile(String(hostileCertPath("ca.pem"))));
        }
        // An empty pin name means that the row sets no pin at all, not that it pins an empty key.
        if (*c.pin) trust->pinPublicKey("127.0.0.1", String(hostileCertText(c.pin)));
        HostileServer server(answerOk, HostileServer::Tls{hostileCertPath(c.chain), hostileCertPath(c.key)});
        Outcome o = send(URLRequest::create(server.url("/pay")));
        if (c.accepted) {
            ASSERT_EQ(o.error, nullptr) << o.error->userInfo()["_pxTransportMessage"].string();
            EXPECT_EQ(o.response->statusCode(), 200);
            EXPECT_EQ(o.data.toStdString(), "ok");
        } else {
            ASSERT_NE(o.error, nullptr);
            EXPECT_EQ(o.error->domain(), kURLErrorDomain);
            // The codes run downwards, with unknown root below untrusted, so this pair of bounds
            // admits those two and whatever lies between them.
            EXPECT_LE(o.error->code(), URLErrorServerCertificateUntrusted);
            EXPECT_GE(o.error->code(), URLErrorServerCertificateHasUnknownRoot);
            EXPECT_EQ(o.response, nullptr);
            EXPECT_EQ(server.received(), "") << "nothing may reach an unverified server";
        }
    }
}

// ----- redirects ----------------------------------------------------------------------------

TEST_F(HostileServerTest, ARedirectToPlainHTTPIsNeverFollowed) {
    ASSERT_TRUE(TrustStore::shared()->addCertificateAuthorityFile(String(hostileCertPath("ca.pem"))));
    // Lives across all the cases, so its counters add up and a single stray visit would fail every
    // later case too. Being plain TCP, it counts a connection even if no request follows.
    HostileServer thief(answerOk);
    struct Case {
        int status;
        const char* method;
    };
    // 307 and 308 keep the method and body, so following them would resend the form in clear text.
    // The others usually turn into a GET, which must be refused as well.
    for (Case c : {Case{307, "POST"}, Case{308, "POST"}, Case{302, "GET"}, Case{301, "POST"}, Case{303, "POST"}}) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.method);
        const std::string location = thief.url("/steal").utf8();
        // The handler captures by reference. That holds because the server is declared after the
        // location and its destructor joins the workers before the location goes away.
        HostileServer server(
            [&](HostileConnection& conn) {
                if (conn.readRequest().empty()) return;
                conn.write("HTTP/1.1 " + std::to_string(c.status) + " Moved\r\nLocation: " + location +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            },
            HostileServer::Tls{hostileCertPath("genuine-chain.pem"), hostileCertPath("leaf.key")});
        auto request = URLRequest::create(server.url("/pay"));
        request->setHTTPMethod(c.method);
        if (std::string(c.method) == "POST")
            request->setURLEncodedFormBody({{"pwd", "digest"}, {"card_no", "6222020000000000"}});
        Outcome o = send(request);
        ASSERT_NE(o.error, nullptr);
        // The exact code matters: a refused connection or a failed handshake would also give an
        // error, but would not show that the redirect itself was rejected.
        EXPECT_EQ(o.error->code(), URLErrorAppTransportSecurityRequiresSecureConnection);
        EXPECT_EQ(thief.connections(), 0);
        EXPECT_EQ(thief.received(), "");
    }
}

// ----- deadlines ----------------------------------------------------------------------------

TEST_F(HostileServerTest, AServerThatDripsBytesCannotOutlastTheTimeOut) {
    // One byte of the head or of the body every 200 ms: never idle for the 1 s time-out.
    for (bool dripHead : {true, false}) {
        SCOPED_TRACE(dripHead ? "head" : "body");
        HostileServer server([dripHead](HostileConnection& conn) {
            if (conn.readRequest().empty()) return;
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
            // In the body case the head goes out in one write and only the body drips; in the head
            // case everything drips, starting with the status line.
            if (!dripHead && !conn.write(head)) return;
            // The head is 41 bytes long, so at 0.2 s a byte it needs about 8.2 s, and the 1000
            // body bytes need about 200 s. Either way the answer is far from complete when the 1 s
            // limit passes.
            const std::string drip = dripHead ? head + std::string(1000, 'x') : std::string(1000, 'x');
            for (char ch : drip)
                if (!conn.write(std::string(1, ch)) || conn.pause(0.2)) return;
        });
        auto request = URLRequest::create(server.url("/slow"));
        request->setTimeoutInterval(1);
        Outcome o = send(request);
        ASSERT_NE(o.error, nullptr);
        EXPECT_EQ(o.error->code(), URLErrorTimedOut);
        // The upper bound leaves room for a slow machine yet stays below the 8.2 s of the dripped
        // head. The lower one shows that the request ran to its deadline instead of failing early.
        EXPECT_LT(o.seconds, 5);
        EXPECT_GE(o.seconds, 0.9);
    }
}

TEST_F(HostileServerTest, TheDeadlineSpansRedirectHops) {
    // Each hop takes 0.6 s and redirects again: no hop is slow, the request as a whole is.
    HostileServer server([](HostileConnection& conn) {
        // One connection can carry several hops, since each answer ends with its empty body and
        // does not ask to close. The counter gives each hop on it a different target: /hop0, /hop1
        // and so on.
        for (int i = 0;; ++i) {
            if (conn.readRequest().empty() || conn.pause(0.6)) return;
            if (!conn.write("HTTP/1.1 302 Found\r\nLocation: /hop" + std::to_string(i) +
                            "\r\nContent-Length: 0\r\n\r\n"))
                return;
        }
    });
    auto request = URLRequest::create(server.url("/hop"));
    // The hops end at about 0.6 s and 1.2 s, and the third would end at 1.8 s, so the deadline
    // falls within the third. A timer restarted at each hop would never fire.
    request->setTimeoutInterval(1.5);
    Outcome o = send(request);
    ASSERT_NE(o.error, nullptr);
    EXPECT_EQ(o.error->code(), URLErrorTimedOut);
    EXPECT_LT(o.seconds, 5);
}

// ----- sizes --------------------------------------------------------------------------------

TEST_F(HostileServerTest, AnswersLongerThanTheCapFail) {
    // Equal to 160 blocks of 64 KiB, so the loops below send exactly the announced length with no
    // partial block.
    const std::size_t big = 10 * 1024 * 1024;
    struct Case {
        const char* name;
        bool announced;  // Content-Length, else chunked
    };
    // With an announced length the client can refuse from the head alone; with chunks it learns
    // the size only by counting what arrives.
    for (Case c : {Case{"announced", true}, Case{"chunked", false}}) {
        SCOPED_TRACE(c.name);
        HostileServer server([&](HostileConnection& conn) {
            if (conn.readRequest().empty()) return;
            const std::string block(64 * 1024, 'a');
            if (c.announced) {
                if (!conn.write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big) + "\r\n\r\n")) return;
                for (std::size_t sent = 0; sent < big; sent += block.size())
                    if (!conn.write(block)) return;
            } else {
                if (!conn.write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
                char size[32];
                // Chunk sizes are hexadecimal: a block of 65536 bytes gives the line "10000".
                std::snprintf(size, sizeof size, "%zx\r\n", block.size());
                for (std::size_t sent = 0; sent < big; sent += block.size())
                    if (!conn.write(size + block + "\r\n")) return;
                // The zero-length chunk ends the body. The client with the larger cap needs it to
                // know that the answer is complete.
                conn.write("0\r\n\r\n");
            }
        });
        Outcome o = send(URLRequest::create(server.url("/big")));
        ASSERT_NE(o.error, nullptr);
        EXPECT_EQ(o.error->code(), URLErrorDataLengthExceedsMaximum);
        // A body cut off at the cap must not be handed over as if it were the whole answer.
        EXPECT_TRUE(o.data.isNil());

        // The cap is a setting of the client.
        HTTPClient::Configuration roomy;
        // 16 MiB leaves room for the 10 MiB answer. The same server replies again, so the limit is
        // what separates this success from the failure above.
        roomy.maximumResponseLength = 16 * 1024 * 1024;
        Outcome fits = send(URLRequest::create(server.url("/big")), HTTPClient::create(roomy));
        ASSERT_EQ(fits.error, nullptr) << fits.error->code();
        EXPECT_EQ(fits.data.length(), big);
    }
}

TEST_F(HostileServerTest, TheDefaultCapIsAFewMegabytes) {
    // The bounds are 1 MiB and 16 MiB. The test above also relies on the default being below its
    // 10 MiB answer.
    EXPECT_GE(kDefaultMaximumResponseLength, std::size_t(1) << 20);
    EXPECT_LE(kDefaultMaximumResponseLength, std::size_t(16) << 20);
    EXPECT_EQ(HTTPClient::shared()->configuration().maximumResponseLength, kDefaultMaximumResponseLength);
}

}  // namespace

namespace {

// ----- cookies over the wire ----------------------------------------------------------------

TEST_F(HostileServerTest, CookiesGoBackExactlyAsTheyCame) {
    // The values hold inner spaces, quotes and a run of blanks that a tidying parser would alter.
    // The last line names two paths: the later, empty one must win and fall back to the default,
    // or "dog" would be limited to /dog and not reach /back.
    const std::vector<std::string> lines = {"AAA=BB ZYX", "foo=\"bar\"", "aBc=\"zzz \"   \"ppp\"",
                                            "dog=1; path=/dog; path="};
    HostileServer server([&](HostileConnection& conn) {
        // Serves requests until the peer closes, so the test works whether the client reuses its
        // connection or opens a second one.
        for (;;) {
            const std::string request = conn.readRequest();
            if (request.empty()) return;
            std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a prefix test.
            if (request.rfind("GET /set", 0) == 0)
                for (const auto& l : lines) head += "Set-Cookie: " + l + "\r\n";
            if (!conn.write(head + "\r\nok")) return;
        }
    });
    ASSERT_EQ(send(URLRequest::create(server.url("/set"))).error, nullptr);
    ASSERT_EQ(send(URLRequest::create(server.url("/back"))).error, nullptr);
    const std::string received = server.received();
    // The log joins all requests, so the cookie search starts here to keep the first request's
    // headers out of it.
    const std::size_t back = received.find("GET /back");
    ASSERT_NE(back, std::string::npos);
    // The line breaks on both sides make this a match of the complete header: no attribute, extra
    // cookie or changed order gets through.
    EXPECT_NE(received.find("\r\nCookie: AAA=BB ZYX; foo=\"bar\"; aBc=\"zzz \"   \"ppp\"; dog=1\r\n", back),
              std::string::npos)
        << received.substr(back);
}

}  // namespace
