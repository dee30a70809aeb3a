#pragma once
#include <gtest/gtest.h>
#include <px/testing/TestSession.h>
#include <px/ui/Color.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

// Colours compare by their components.
inline bool sameColor(const px::ui::ColorRef& a, const px::ui::ColorRef& b) { return a && b && a->isEqual(*b); }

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
