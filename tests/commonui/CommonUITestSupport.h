#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <px/storage/Bundle.h>
#include <px/testing/TestSession.h>
#include <px/ui/Color.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

// Colours, fonts and other values compare by their own equality; nil equals nothing.
template <class A, class B>
bool same(const A& a, const B& b) {
    return a && b && a->isEqual(*b);
}

// The resource bundle inside the app's main bundle (made when missing), which is searched first.
inline std::filesystem::path resourceBundleDir() {
    auto dir =
        std::filesystem::path(px::storage::Bundle::mainBundle()->bundlePath().str()) / "TulvanWallet_Portal.bundle";
    std::filesystem::create_directories(dir);
    return dir;
}

// A one-colour PNG of the size (in pixels).
inline px::Data pngOf(const px::ui::ColorRef& color, px::ui::Size pixels) {
    return px::ui::imagePNGRepresentation(qxw::TulvanWalletCommonUIConstant::imageWithColorSize(color, pixels));
}

// A one-colour PNG of the size (in pixels) put into the resource bundle under the file name.
inline void putBundleImage(const std::string& file, const px::ui::ColorRef& color, px::ui::Size pixels) {
    auto data = pngOf(color, pixels);
    std::ofstream(resourceBundleDir() / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.bytes()), data.length());
}

inline void removeBundleImage(const std::string& file) { std::filesystem::remove(resourceBundleDir() / file); }

// A session per test on a screen of a chosen size; the process-wide screen is put back after.
class CommonUITest : public px::testing::SessionTest {
protected:
    void TearDown() override {
        px::ui::Screen::resetDefaultScreen();
        px::testing::SessionTest::TearDown();
    }
    static void useScreen(double width, double height, double scale = 2) {
        auto screen = px::ui::Screen::mainScreen();
        screen->setSize(px::ui::Size(width, height));
        screen->setScale(scale);
    }
};

// The same with a key window shown for the test, released (and the main queue drained) after.
class CommonUIWindowTest : public CommonUITest {
protected:
    void SetUp() override {
        CommonUITest::SetUp();
        window = px::ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        drain();
        CommonUITest::TearDown();
    }
    px::ui::WindowRef window;
};
