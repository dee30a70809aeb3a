/*
 * Checks two ways of getting an image: by name from the app bundle, where the scale picks the
 * file, and by URL, where a placeholder stands in until the download ends. The bundle test writes
 * its PNG files first and then looks them up. The download test serves a small PNG from a local
 * server started in SetUp, and runs the session until the completion has counted itself.
 */
#include <memory>

#include <gtest/gtest.h>

#include <px/dispatch/Clock.h>
#include <px/net/TrustStore.h>
#include <px/storage/FileManager.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>
#include <px/ui/Bitmap.h>
#include <px/ui/ImageNamed.h>
#include <px/ui/Screen.h>

using namespace px;
using namespace px::ui;

namespace {

// The bitmap is left undrawn, since the tests tell images apart by pixel width or by pointer.
Data png(int w, int h) { return imagePNGRepresentation(Image::imageWithCGImage(Bitmap::create(w, h))); }

class ImageNamedTest : public px::testing::SessionTest {
protected:
    // Writes into the app's bundle directory under the full file name, scale suffix included.
    // ASSERT_TRUE in a helper returns from the helper alone, so after a failed write the test body
    // still runs on.
    void put(const std::string& file, int w) {
        auto fm = storage::FileManager::defaultManager();
        ASSERT_TRUE(fm->createFileAtPath(String(bundlePath() + "/" + file), png(w, w)));
    }
    std::string bundlePath() { return app()->bundlePath().str(); }
};

TEST_F(ImageNamedTest, VariantsByScreenScaleAndNamesThatCarryTheirOwn) {
    put("icon.png", 10);
    put("icon@2x.png", 20);
    put("icon@3x.png", 30);
    put("only3@3x.png", 30);
    // Each width is 10 points times the scale: "icon" gives the 20 pixel file at scale 2, while
    // "only3", with no 2x file to find, gives 30 pixels at scale 3.
    struct Case {
        const char* name;
        int pixels;
        double scale;
    } cases[] = {{"icon", 20, 2},        {"icon.png", 20, 2}, {"icon@3x", 30, 3},
                 {"icon@3x.png", 30, 3}, {"only3", 30, 3},    {"icon@2x.png", 20, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = imageNamed(c.name);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->CGImage()->width(), c.pixels);
        EXPECT_EQ(img->scale(), c.scale);
        EXPECT_EQ(img->size().width, 10);
    }
    EXPECT_EQ(imageNamed("missing"), nullptr);
    EXPECT_EQ(imageNamed("only3@2x"), nullptr);         // a name's own scale is not substituted
    EXPECT_EQ(imageNamed("icon"), imageNamed("icon"));  // cached
    auto file = imageWithContentsOfFile(String(bundlePath() + "/icon@3x.png"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->scale(), 3);
    EXPECT_EQ(imageWithContentsOfFile(String(bundlePath() + "/none.png")), nullptr);
}

class DownloaderTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>();
        ASSERT_TRUE(net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        // The image is 3 pixels wide, so it cannot be mistaken for the 1 by 1 placeholder.
        server_->server().route("GET", "/img", [](const sandbox::Request&) {
            sandbox::Reply r;
            r.contentType = "image/png";
            r.body = png(3, 2);
            return r;
        });
    }
    void TearDown() override {
        server_.reset();
        SessionTest::TearDown();
    }
    std::unique_ptr<sandbox::LoopbackServer> server_;
};

TEST_F(DownloaderTest, PlaceholderAtOnceThenTheImageAndACacheByURL) {
    ts().useMockClock();
    auto view = ImageView::create();
    auto placeholder = Image::imageWithCGImage(Bitmap::create(1, 1));
    String url = server_->url("/img");
    int done = 0;
    ErrorRef error;
    sd_setImageWithURL(view, url, placeholder, [&](const ImageRef&, const ErrorRef& e, const String& u) {
        error = e;
        EXPECT_EQ(u, url);
        ++done;
    });
    // Read before the session is run, so the call itself must have set the placeholder.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(runUntil([&] { return done == 1; }, 20));
    EXPECT_EQ(error, nullptr);
    ASSERT_NE(view->image(), placeholder);
    EXPECT_EQ(view->image()->CGImage()->width(), 3);
    EXPECT_EQ(ImageDownloader::shared()->cachedImageForURL(url), view->image());

    // A later call for the same view cancels the earlier one; a bad scheme fails.
    int first = 0, second = 0;
    sd_setImageWithURL(view, server_->url("/slow?delay=5"), placeholder,
                       [&](const ImageRef&, const ErrorRef&, const String&) { ++first; });
    sd_setImageWithURL(view, "ftp://127.0.0.1/x.png", placeholder,
                       [&](const ImageRef& i, const ErrorRef& e, const String&) {
                           EXPECT_EQ(i, nullptr);
                           ASSERT_NE(e, nullptr);
                           EXPECT_EQ(e->code(), -1002);
                           ++second;
                       });
    ASSERT_TRUE(runUntil([&] { return second == 1; }, 20));
    // Lets a stray completion of the cancelled load run before its count is checked to be zero.
    drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(view->image(), placeholder);
}

}  // namespace
