#pragma once
#include <gtest/gtest.h>
#include <px/testing/TestSession.h>
#include <px/ui/Screen.h>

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
