// The account web view's page side: the stack of visited pages, the URLs its loads change, and
// the session-token loads, driven through real pages of the sandbox on its named hosts.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <px/base/DateFormatter.h>
#include <px/net/HostMap.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/Window.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Models/KIRUTOLoginModel.h"
#include "accountlib/Share/KIRULoginShareService.h"

using namespace qxw;
using px::testing::UiDriver;

namespace {

class KIRUWebViewPagesTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        win = px::ui::Window::createWithFrame(px::ui::Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        web = KIRUWebView::createWithFrame(px::ui::Rect(0, 20, 320, 460));
        web->setEngine(px::ui::ScriptPageEngine::create());
        win->addSubview(web);
    }
    void TearDown() override {
        web->removeFromSuperview();
        web.reset();
        win->setHidden(true);
        win.reset();
        drain();
        AccountLoginTest::TearDown();
    }
    void waitForLoad() {
        ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
        drain();
    }
    void open(const std::string& url) {
        web->loadRequest(px::net::URLRequest::create(px::String(url)));
        ASSERT_TRUE(runUntil([&] { return web->isLoading(); }, 5));
        waitForLoad();
    }
    std::vector<std::string> stackURLs() const {
        std::vector<std::string> out;
        for (const auto& r : web->moduleStack()) out.push_back(r->url().utf8());
        return out;
    }
    static std::string page(const char* host, const char* path) {
        return sandbox::LoopbackServer::namedURL(host, path).utf8();
    }
    // Alice logged in as the current account.
    static void aliceIsCurrent() {
        auto model = KIRUTOLoginModel::create();
        model->setUid(alice().uid);
        model->setQxuss(alice().qxuss());
        model->setDisplayname(alice().displayname);
        model->setUname(alice().uname);
        KIRUMainManager::sharedManager()->persistentModel(model);
    }
    static px::String currentUname() {
        auto m = KIRUMainManager::sharedManager()->currentLoginModel();
        return m ? m->uname() : px::String();
    }
    void waitFor(const char* text) {
        ASSERT_TRUE(UiDriver::runUntilVisible(text, 20)) << UiDriver::screenText().str();
        waitForLoad();
    }
    void type(const char* id, const char* text) {
        ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById(id), text)) << id;
    }
    void tap(const char* text) { ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementByText(text))) << text; }
    std::string firstLoadedURL() const { return web->moduleStack().empty() ? "" : web->moduleStack()[0]->url().utf8(); }

    px::ui::WindowRef win;
    std::shared_ptr<KIRUWebView> web;
};

TEST(KIRUWebViewURLTextTest, BannerAndAdapterValuesAreReplacedWhole) {
    const struct {
        const char* url;
        const char* recordIndex;
        const char* bind;
    } cases[] = {
        {"https://a.test/wp?x=1&banner=0", "https://a.test/wp?x=1&banner=1", "https://a.test/wp?x=1&banner=0"},
        {"https://a.test/wp?x=1", "https://a.test/wp?x=1&banner=1", "https://a.test/wp?x=1"},
        {"https://a.test/wp?BANNER=10&y=2", "https://a.test/wp?BANNER=1&y=2", "https://a.test/wp?BANNER=10&y=2"},
        {"https://a.test/wp?banner=0#top", "https://a.test/wp?banner=1#top", "https://a.test/wp?banner=0#top"},
        {"https://a.test/wp?adapter=8&u=1", "https://a.test/wp?adapter=8&u=1&banner=1",
         "https://a.test/wp?adapter=3&u=1"},
        {"https://a.test/wp?adapter=12", "https://a.test/wp?adapter=12&banner=1", "https://a.test/wp?adapter=3"},
        // "adapter" is matched as written; a value-less "banner=" at the end is not a match.
        {"https://a.test/wp?ADAPTER=8&banner=", "https://a.test/wp?ADAPTER=8&banner=&banner=1",
         "https://a.test/wp?ADAPTER=8&banner="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KIRUWebView::recordIndexURLText(c.url), c.recordIndex) << c.url;
        EXPECT_EQ(KIRUWebView::bindURLText(c.url), c.bind) << c.url;
    }
}

TEST_F(KIRUWebViewPagesTest, TheStackKeepsEachVisitedPageOnceMostRecentLast) {
    const std::string first = page(sandbox::kPassportHost, "/pages/greeting.html");
    const std::string second = page(sandbox::kMobileLoginHost, "/pages/greeting.html");
    open(first);
    open(second);
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{first, second}));
    // Revisiting moves the page to the top.
    open(first);
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{second, first}));
    // about:blank, a listed page and a page of another scheme never enter.
    web->loadHTMLString("<p>blank</p>", px::String());
    waitForLoad();
    const std::string listed = page(sandbox::kStaticHost, "/pages/greeting.html");
    web->addBlackListModule(px::URL::URLWithString(px::String(listed)));
    open(listed);
    web->loadHTMLString("<p>data</p>", px::String("data:text/html,x"));
    waitForLoad();
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{second, first}));
    // The fixed list: the outside OAuth pages of the settings, then about:blank.
    std::vector<std::string> black;
    for (const auto& u : web->moduleStackBlackList()) black.push_back(u->absoluteString().utf8());
    EXPECT_EQ(black,
              (std::vector<std::string>{"https://graph.qq.sandbox.test/oauth2.0/authorize",
                                        "https://graph.renren.sandbox.test/oauth/authorize",
                                        "https://open.t.qq.sandbox.test/cgi-bin/oauth2/authorize",
                                        "http://ui.ptlogin2.qq.sandbox.test/cgi-bin/login",
                                        "https://api.weibo.sandbox.test/oauth2/authorize", "about:blank", listed}));

    EXPECT_EQ(web->currentURL()->absoluteString(), first);
    auto popped = web->popModule();
    ASSERT_TRUE(popped);
    EXPECT_EQ(popped->url(), first);
    EXPECT_NE(popped, web->topModule());
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{second}));
    // Going back pops as well; the page goes back in its own history.
    EXPECT_TRUE(web->historyBack());
    EXPECT_TRUE(web->isEmptyStack());
    EXPECT_FALSE(web->popModule());
}

TEST_F(KIRUWebViewPagesTest, HistoryBackPopsTheStackAndStepsBackOnlyWithPageHistory) {
    const std::string first = page(sandbox::kPassportHost, "/pages/greeting.html");
    const std::string second = page(sandbox::kMobileLoginHost, "/pages/greeting.html");
    EXPECT_FALSE(web->historyBack());  // nothing shown yet
    open(first);
    // One page: it leaves the stack, but the page has nowhere to go back to.
    EXPECT_FALSE(web->historyBack());
    EXPECT_TRUE(web->isEmptyStack());
    EXPECT_EQ(web->request()->url(), first);
    open(first);
    open(second);
    EXPECT_TRUE(web->historyBack());
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{first}));
    // The page goes back to the first page, which stays the top of the stack.
    ASSERT_TRUE(runUntil([&] { return web->request() && web->request()->url() == px::String(first); }, 20));
    waitForLoad();
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{first}));
}

TEST_F(KIRUWebViewPagesTest, CleanDropsTheNormalisationAndModifyPasswordBlocks) {
    aliceIsCurrent();
    int calls = 0;
    auto count = [&](const KIRULoginModelRef&, const px::ErrorRef&) { ++calls; };
    // A normalisation result after the clean reaches no block (a broken one would report 500).
    web->loadAccountNormalizationURLWithQxussCallback(alice().qxuss(), count);
    waitFor("完善帐号");
    web->clean();
    web->loadHTMLString("<client><data><errno>0</errno></data></client>",
                        px::String(page(sandbox::kMobileLoginHost, "/v2/result")));
    waitForLoad();
    fastForward(1);
    drain();
    EXPECT_EQ(calls, 0);

    // A password changed after the clean: the session is still saved, but no block hears of it.
    web->loadModifyPasswordURLWithQxussCallback(alice().qxuss(), count);
    waitFor("修改密码");
    web->clean();
    KIRULoginShareService::sharedInstance()->deletePtokenForQxuss(alice().qxuss());
    type("pwd-old", alice().password.utf8().c_str());
    type("pwd-new", "alice-pass-2027");
    tap("确认修改");
    ASSERT_TRUE(runUntil(
        [&] {
            return KIRULoginShareService::sharedInstance()->ptokenInKeychainForQxuss(alice().qxuss()) == alice().ptoken;
        },
        20))
        << UiDriver::screenText().str();
    fastForward(1);
    drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(KIRUWebViewPagesTest, NormalisationReportsTheResultPageOfTheAccount) {
    const struct {
        bool shouldInputPassword;
        const char* username;
        long code;  // 0: success
        const char* message;
    } cases[] = {
        {false, "alice_new", 0, nullptr},
        {true, "bob_sbx", 110, "用户名已被占用"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.username);
        aliceIsCurrent();
        int calls = 0;
        KIRULoginModelRef model;
        px::ErrorRef error;
        web->loadAccountNormalizationURLWithQxussShouldInputPasswordCallback(
            alice().qxuss(), c.shouldInputPassword, [&](const KIRULoginModelRef& m, const px::ErrorRef& e) {
                ++calls;
                model = m;
                error = e;
            });
        waitFor("完善帐号");
        // The form page is no result: nothing reported yet.
        EXPECT_EQ(calls, 0);
        const std::string loaded = firstLoadedURL();
        EXPECT_NE(loaded.find("&tpl=qxwalletsdk"), std::string::npos) << loaded;
        EXPECT_EQ(loaded.find("&simplify=1") != std::string::npos, !c.shouldInputPassword) << loaded;
        EXPECT_EQ(bool(UiDriver::findPageElementById("norm-password")), c.shouldInputPassword);
        type("norm-username", c.username);
        if (c.shouldInputPassword) type("norm-password", "new-pass-2026");
        tap("提交");
        ASSERT_TRUE(runUntil([&] { return calls > 0; }, 20)) << UiDriver::screenText().str();
        EXPECT_EQ(calls, 1);
        if (c.code == 0) {
            ASSERT_TRUE(model);
            EXPECT_FALSE(error);
            EXPECT_EQ(model->uid(), alice().uid);
            EXPECT_EQ(model->uname(), c.username);
            EXPECT_EQ(currentUname(), c.username);
            EXPECT_EQ(KIRULoginShareService::sharedInstance()->ptokenInKeychainForQxuss(alice().qxuss()),
                      alice().ptoken);
        } else {
            EXPECT_FALSE(model);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code(), c.code);
            EXPECT_EQ(error->domain(), c.message);
            EXPECT_EQ(currentUname(), alice().uname);
        }
        web->clearModuleStack();
    }
}

TEST_F(KIRUWebViewPagesTest, ABrokenNormalisationResultLeavesTheAccount) {
    aliceIsCurrent();
    px::ErrorRef error;
    bool called = false;
    web->loadAccountNormalizationURLWithQxussCallback(alice().qxuss(),
                                                      [&](const KIRULoginModelRef& m, const px::ErrorRef& e) {
                                                          called = true;
                                                          EXPECT_FALSE(m);
                                                          error = e;
                                                      });
    waitFor("完善帐号");
    // A "<client>" page that is not well-formed XML, and one without an account.
    for (const char* body :
         {"<client><data><errno>0</errno><uid>7</data></client>", "<client><data><errno>0</errno></data></client>"}) {
        SCOPED_TRACE(body);
        called = false;
        web->loadHTMLString(body, px::String(page(sandbox::kMobileLoginHost, "/v2/result")));
        ASSERT_TRUE(runUntil([&] { return called; }, 20));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), 500);
        EXPECT_EQ(currentUname(), alice().uname);
    }
}

TEST_F(KIRUWebViewPagesTest, ModifyPasswordEndsWithTheSessionOfTheCookie) {
    aliceIsCurrent();
    int calls = 0;
    KIRULoginModelRef model;
    web->loadModifyPasswordURLWithQxussCallback(alice().qxuss(),
                                                [&](const KIRULoginModelRef& m, const px::ErrorRef& e) {
                                                    ++calls;
                                                    model = m;
                                                    EXPECT_FALSE(e);
                                                });
    waitFor("修改密码");
    type("pwd-old", "not-the-password");
    type("pwd-new", "alice-pass-2027");
    tap("确认修改");
    ASSERT_TRUE(UiDriver::runUntilVisible("原密码错误", 20));
    EXPECT_EQ(calls, 0);
    type("pwd-old", alice().password.utf8().c_str());
    type("pwd-new", "alice-pass-2027");
    tap("确认修改");
    ASSERT_TRUE(runUntil([&] { return calls > 0; }, 20)) << UiDriver::screenText().str();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->uid(), alice().uid);
    EXPECT_EQ(model->qxuss(), alice().qxuss());
    // The page's ptoken cookie is saved for the session; the indicator has gone.
    EXPECT_EQ(KIRULoginShareService::sharedInstance()->ptokenInKeychainForQxuss(alice().qxuss()), alice().ptoken);
    EXPECT_TRUE(UiDriver::findAllByClassName("UIActivityIndicatorView").empty());
    // The completion address never loads as a page.
    EXPECT_TRUE(UiDriver::runUntilVisible("密码修改成功", 5));
}

TEST_F(KIRUWebViewPagesTest, BindPagesFinishOrReportAPhoneBoundElsewhere) {
    const struct {
        long type;
        bool handleConflict;
        const char* value;
        const char* shown;  // what the page shows afterwards
        bool finishes;
        bool conflicts;
    } cases[] = {
        {3, false, "alice@mail.sandbox.test", "绑定成功", true, false},
        {1, false, "13700137000", "换绑成功", true, false},
        {0, true, "13900139000", nullptr, false, true},
        {0, false, "13900139000", "该手机号已被其他帐号绑定", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        KIRUMainManager::sharedManager()->setHandleBindMobileConflict(c.handleConflict);
        int finishes = 0;
        px::Value conflict;
        web->setHandleBindConflictBlock([&](const px::Value& info) { conflict = info; });
        web->loadBindWidgetURLWithTypeQxussCallback(c.type, alice().qxuss(), [&](const px::ErrorRef& e) {
            ++finishes;
            EXPECT_FALSE(e);
        });
        waitFor("确定");
        // The page is asked for with adapter=3 in place of the page's own value.
        const std::string loaded = web->moduleStack().back()->url().utf8();
        EXPECT_NE(loaded.find("adapter=3"), std::string::npos) << loaded;
        EXPECT_EQ(loaded.find("adapter=2"), std::string::npos) << loaded;
        type("bind-value", c.value);
        tap("确定");
        if (c.finishes) {
            ASSERT_TRUE(runUntil([&] { return finishes > 0; }, 20)) << UiDriver::screenText().str();
        }
        if (c.conflicts) {
            ASSERT_TRUE(runUntil([&] { return conflict.isDictionary(); }, 20));
        }
        if (c.shown) {
            ASSERT_TRUE(UiDriver::runUntilVisible(c.shown, 20));
        }
        waitForLoad();
        EXPECT_EQ(finishes, c.finishes ? 1 : 0);
        EXPECT_EQ(conflict.isDictionary(), c.conflicts);
        if (c.conflicts) {
            EXPECT_EQ(conflict["phone"].string(), "13900139000");
            EXPECT_EQ(conflict["uname"].string(), "bob_sbx");
        }
    }
}

TEST_F(KIRUWebViewPagesTest, TheAccountOfflineFlowEndsAtTheFinishCommand) {
    int finishes = 0;
    web->setRenRenOffLineBindMobileFinishHandler([&](const px::ErrorRef& e) {
        ++finishes;
        EXPECT_FALSE(e);
    });
    KIRUCookieManager::setQxussToCookie(alice().qxuss());
    web->loadRequest(px::net::URLRequest::create(KIRUMainManager::sharedManager()->bindMobileUrl()->absoluteString()));
    waitFor("确定");
    type("bind-value", "13700137000");
    tap("确定");
    ASSERT_TRUE(runUntil([&] { return finishes > 0; }, 20)) << UiDriver::screenText().str();
    EXPECT_FALSE(web->parseBindManage());
}

TEST_F(KIRUWebViewPagesTest, APartnerAccountsInlineLoginBecomesTheCurrentAccount) {
    int calls = 0;
    px::ErrorRef error;
    web->setQorvidBindCopletionHandler([&](const px::Value& first, const px::ErrorRef& e) {
        ++calls;
        EXPECT_TRUE(first.isNil());
        error = e;
    });
    web->loadRequest(px::net::URLRequest::create(px::String(page(sandbox::kMobileLoginHost, "/wp/partner-login"))));
    waitFor("途万视频帐号登录");
    type("partner-username", "bob_sbx");
    type("partner-password", "wrong");
    tap("连接并登录");
    ASSERT_TRUE(UiDriver::runUntilVisible("帐号或密码错误", 20));
    EXPECT_EQ(calls, 0);
    type("partner-username", "bob_sbx");
    type("partner-password", "bob-pass-2026");
    tap("连接并登录");
    ASSERT_TRUE(runUntil([&] { return calls > 0; }, 20)) << UiDriver::screenText().str();
    EXPECT_FALSE(error);
    auto current = KIRUMainManager::sharedManager()->currentLoginModel();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->uid(), "2050002");
    EXPECT_EQ(current->displayname(), "Bob");
    // A broken result stores nothing and tells the handler.
    web->stringByEvaluatingJavaScriptFromString(
        "window.kiru_bridge.invoke('loginSucceed', {result: '<client><data><res>'})");
    ASSERT_TRUE(runUntil([&] { return calls > 1; }, 20));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 500);
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), "2050002");
}

TEST_F(KIRUWebViewPagesTest, TheRecordIndexLoadsWithTheBannerAndTheSession) {
    web->loadRecordIndexURLWithQxuss(alice().qxuss());
    waitForLoad();
    const std::string loaded = firstLoadedURL();
    EXPECT_NE(loaded.find("/wp/recordindex?"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("&adapter=3"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.substr(loaded.size() - 9), "&banner=1") << loaded;
    EXPECT_EQ(KIRUCookieManager::getQxussFromCookie(), alice().qxuss());
}

TEST_F(KIRUWebViewPagesTest, ABindLoadWithoutSessionTokenFailsAtOnce) {
    px::ErrorRef error;
    bool called = false;
    web->loadBindWidgetURLWithTypeQxussCallback(0, px::String(), [&](const px::ErrorRef& e) {
        called = true;
        error = e;
    });
    ASSERT_TRUE(called);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "qxuss is empty");
    EXPECT_EQ(error->code(), 160102);
    EXPECT_FALSE(web->isLoading());
    EXPECT_FALSE(web->parseBindManage());
}

TEST_F(KIRUWebViewPagesTest, AnExpiredCertificateAtThePingAsksToSetTheDeviceTime) {
    sandbox::Options options;
    options.certificate = sandbox::Certificate::Expired;
    sandbox::LoopbackServer expired(options);
    ASSERT_TRUE(px::net::HostMap::shared()->mapHost(std::string(sandbox::kMobileLoginHost) + ":443",
                                                    "127.0.0.1:" + std::to_string(expired.port())));
    web->load(px::URL::URLWithString(px::String(page(sandbox::kPassportHost, "/pages/greeting.html"))));
    ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 20));
    EXPECT_EQ(UiDriver::alertTitle(), "系统时间错误");
    // Today in the device's time zone, by hand.
    const px::Date now = px::Date::now();
    std::time_t local = std::time_t(now.timeIntervalSince1970()) + px::TimeZone::local().secondsFromGMTForDate(now);
    std::tm day{};
    gmtime_r(&local, &day);
    char today[64];
    std::snprintf(today, sizeof today, "%04d年%02d月%02d日", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    EXPECT_EQ(UiDriver::alertMessage(),
              std::string("当前设备时间为") + today +
                  "，请到系统【设置 > 通用 > "
                  "日期和时间】中设置正确的系统时间。途万已启用HTTPS加密请求，设备时间正确时才能正常访问。");
    EXPECT_EQ(UiDriver::alertButtonTitles(), std::vector<px::String>{"好的"});
    ASSERT_TRUE(runUntil([&] { return !pingNames().empty(); }, 20));
    EXPECT_EQ(pingNames().front(), "sslerr_view -9814");
    ASSERT_TRUE(UiDriver::answerAlert("好的"));
    ASSERT_TRUE(runUntil([&] { return pingNames().size() > 1; }, 20));
    EXPECT_EQ(pingNames().back(), "sslerr_date_cancel");

    // A ping that goes through shows nothing.
    server().mapNamedHosts();
    const long before = server().server().requestCount();
    web->load(px::URL::URLWithString(px::String(page(sandbox::kPassportHost, "/pages/greeting.html"))));
    ASSERT_TRUE(runUntil([&] { return server().server().requestCount() >= before + 2 && !web->isLoading(); }, 20));
    drain();
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_EQ(pingNames().size(), 2u);
}

}  // namespace
