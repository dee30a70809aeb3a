#include <gtest/gtest.h>

#include <cmath>

#include <px/testing/TestSession.h>
#include <px/ui/Layer.h>
#include <px/ui/MenuController.h>
#include <px/ui/TextField.h>
#include <px/ui/Transform3D.h>
#include <px/ui/View.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;

namespace {

class EditMenuTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Keyboard::reset();
        win = Window::createWithFrame(Rect(0, 0, 375, 667));
        win->makeKeyAndVisible();
    }
    void TearDown() override {
        win.reset();
        Keyboard::reset();
        SessionTest::TearDown();
    }
    WindowRef win;
};

// A field that allows no edit action, as a field with its menu switched off does.
class NoMenuField : public TextField {
public:
    bool canPerformActionWithSender(const String&, const ObjectRef&) const override { return false; }

protected:
    friend struct UiAccess;
};

// A field whose input views are its own answers, not set ones.
class OwnInputViewsField : public TextField {
public:
    ViewRef inputView() const override { return pad; }
    ViewRef inputAccessoryView() const override { return bar; }
    ViewRef pad = View::createWithFrame(Rect(0, 0, 375, 220));
    ViewRef bar = View::createWithFrame(Rect(0, 0, 375, 40));

protected:
    friend struct UiAccess;
};

}  // namespace

TEST_F(EditMenuTest, ShowingTheMenuUsesTheSharedMenuOfTheSession) {
    auto menu = MenuController::sharedMenuController();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu, MenuController::sharedMenuController());
    EXPECT_FALSE(menu->isMenuVisible());

    auto field = TextField::createWithFrame(Rect(10, 10, 200, 30));
    win->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("hello");
    field->setSelectedRange(Range(0, 5));
    EXPECT_EQ(field->showEditMenu(), (std::vector<String>{"cut:", "copy:", "paste:"}));
    EXPECT_TRUE(menu->isMenuVisible());
    EXPECT_EQ(menu->actions(), field->lastEditMenu());
    EXPECT_EQ(menu->responder(), field);

    // A field that allows nothing shows no menu (and the other one's is gone).
    auto none = make<NoMenuField>();
    none->initWithFrame(Rect(10, 50, 200, 30));
    win->addSubview(none);
    EXPECT_TRUE(none->showEditMenu().empty());
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_TRUE(menu->actions().empty());

    field->showEditMenu();
    menu->setMenuVisibleAnimated(false, true);
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_EQ(menu->responder(), nullptr);
    menu->setMenuVisible(true);  // nothing to show
    EXPECT_FALSE(menu->isMenuVisible());
}

TEST_F(EditMenuTest, TheKeyboardTakesTheInputViewsTheResponderAnswers) {
    auto field = make<OwnInputViewsField>();
    field->initWithFrame(Rect(10, 10, 200, 30));
    win->addSubview(field);
    EXPECT_EQ(field->inputView(), field->pad);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(Keyboard::frame(), Rect(0, 667 - 260, 375, 260));
}

TEST(Transform3DTest, RotationsAndTheirFlatPart) {
    // Half a turn about the vertical axis mirrors x, keeps y and turns z over.
    Transform3D t = Transform3D::makeRotation(M_PI, 0, 1, 0);
    EXPECT_NEAR(t.m11, -1, 1e-12);
    EXPECT_NEAR(t.m22, 1, 1e-12);
    EXPECT_NEAR(t.m33, -1, 1e-12);
    EXPECT_FALSE(t.isAffine());
    AffineTransform flat = t.affineTransform();
    EXPECT_NEAR(flat.a, -1, 1e-12);
    EXPECT_NEAR(flat.d, 1, 1e-12);

    // About z it is the affine rotation.
    Transform3D z = Transform3D::makeRotation(M_PI / 2, 0, 0, 2);
    AffineTransform r = AffineTransform::makeRotation(M_PI / 2);
    EXPECT_NEAR(z.m11, r.a, 1e-12);
    EXPECT_NEAR(z.m12, r.b, 1e-12);
    EXPECT_NEAR(z.m21, r.c, 1e-12);
    EXPECT_NEAR(z.m22, r.d, 1e-12);
    EXPECT_TRUE(Transform3D::makeRotation(1, 0, 0, 0).isIdentity());

    // "this then that": scale, then move.
    Transform3D st = Transform3D::makeScale(2, 3, 1).concat(Transform3D::makeTranslation(5, 7, 0));
    EXPECT_EQ(st.affineTransform(), AffineTransform(2, 0, 0, 3, 5, 7));
    EXPECT_TRUE(st.isAffine());
    EXPECT_EQ(Transform3D::makeAffineTransform(st.affineTransform()), st);
}

TEST(Transform3DTest, ALayerShowsTheFlatPartOfItsTransform) {
    auto layer = Layer::layer();
    layer->setBounds(Rect(0, 0, 20, 10));
    layer->setPosition(Point(50, 50));
    Transform3D flip = Transform3D::makeRotation(M_PI, 0, 1, 0);
    layer->setTransform(flip);
    EXPECT_EQ(layer->transform(), flip);
    EXPECT_NEAR(layer->affineTransform().a, -1, 1e-12);
    Rect f = layer->frame();
    EXPECT_NEAR(f.minX(), 40, 1e-9);
    EXPECT_NEAR(f.width(), 20, 1e-9);
    EXPECT_NEAR(f.height(), 10, 1e-9);

    // Once the affine transform is set (by the layer or its view) that is the transform.
    layer->setAffineTransform(AffineTransform::makeScale(2, 2));
    EXPECT_EQ(layer->transform(), Transform3D::makeScale(2, 2, 1));
    auto view = View::createWithFrame(Rect(0, 0, 10, 10));
    view->layer()->setTransform(flip);
    view->setTransform(AffineTransform::identity());
    EXPECT_TRUE(view->layer()->transform().isIdentity());
}

namespace {

// Counts how often it is asked whether it may become first responder.
class CountingField : public TextField {
public:
    bool canBecomeFirstResponder() const override {
        ++asked;
        return TextField::canBecomeFirstResponder();
    }
    mutable int asked = 0;

protected:
    friend struct UiAccess;
};

}  // namespace

TEST_F(EditMenuTest, BecomingFirstResponderAsksOnce) {
    auto field = make<CountingField>();
    field->initWithFrame(Rect(10, 10, 200, 30));
    win->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->asked, 1);
    EXPECT_TRUE(field->becomeFirstResponder());  // already first: not asked
    EXPECT_EQ(field->asked, 1);
    field->resignFirstResponder();
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_EQ(field->asked, 2);
}
