/*
 * Checks rectangles, affine transforms and the default screen with values small enough to work out
 * by hand. Rectangles carry two special cases through the tests: a negative size, which is read as
 * the same area measured from the other corner, and the null rectangle, which operations return
 * when nothing is left. Transforms are checked by the order in which they move a point. The screen
 * test changes state shared by the process and therefore resets it at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <px/ui/Geometry.h>
#include <px/ui/Screen.h>

using namespace px::ui;

namespace {
// Rotations go through sine and cosine, which leave tiny residues where zero is expected, so
// results are compared within a tolerance instead of with ==.
void expectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-9);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-9);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-9);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-9);
}
}  // namespace

TEST(Rect, AccessorsStandardiseNegativeSizes) {
    // Starting at x 10 with width -4 covers 6 to 10, and the accessors answer for that span
    // although the stored fields stay as given.
    Rect r = CGRectMake(10, 20, -4, 6);
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.midX(), 8);
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.maxY(), 26);
    // Equality also compares the covered area, so two rectangles with different stored fields can
    // be equal.
    EXPECT_EQ(r, CGRectMake(6, 20, 4, 6));
    EXPECT_EQ(r.standardized().size.width, 4);
}

TEST(Rect, InsetOffsetAndEmpty) {
    EXPECT_EQ(CGRectInset(CGRectMake(0, 0, 100, 50), 10, 5), CGRectMake(10, 5, 80, 40));
    EXPECT_EQ(CGRectInset(CGRectMake(0, 0, 100, 50), -10, 0), CGRectMake(-10, 0, 120, 50));
    // Taking 6 from both sides of a width of 10 would leave -2; the answer is the null rectangle,
    // not one with a negative width.
    EXPECT_TRUE(CGRectIsNull(CGRectInset(CGRectMake(0, 0, 10, 10), 6, 0)));
    EXPECT_EQ(CGRectOffset(CGRectMake(1, 2, 3, 4), 10, -2), CGRectMake(11, 0, 3, 4));
    EXPECT_TRUE(CGRectIsNull(CGRectOffset(CGRectNull, 1, 1)));
    EXPECT_TRUE(CGRectIsEmpty(CGRectMake(5, 5, 0, 10)));
    EXPECT_TRUE(CGRectIsEmpty(CGRectNull));
    // Null is a value of its own: the zero rectangle is not null, while the null one counts as
    // empty.
    EXPECT_FALSE(CGRectIsNull(CGRectZero));
    EXPECT_FALSE(CGRectIsEmpty(CGRectMake(0, 0, 1, 1)));
}

TEST(Rect, UnionAndIntersection) {
    Rect a = CGRectMake(0, 0, 10, 10), b = CGRectMake(5, 5, 10, 10);
    EXPECT_EQ(CGRectUnion(a, b), CGRectMake(0, 0, 15, 15));
    EXPECT_EQ(CGRectUnion(CGRectNull, b), b);
    EXPECT_EQ(CGRectUnion(a, CGRectNull), a);
    EXPECT_EQ(CGRectIntersection(a, b), CGRectMake(5, 5, 5, 5));
    // Touching edges do not meet; apart rectangles neither.
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(a, CGRectMake(10, 0, 5, 5))));
    EXPECT_FALSE(CGRectIntersectsRect(a, CGRectMake(10, 0, 5, 5)));
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(a, CGRectMake(20, 20, 5, 5))));
    // A point-sized rectangle inside meets.
    EXPECT_EQ(CGRectIntersection(a, CGRectMake(3, 4, 0, 0)), CGRectMake(3, 4, 0, 0));
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(CGRectNull, a)));
}

TEST(Rect, ContainsIsHalfOpen) {
    Rect r = CGRectMake(0, 0, 10, 10);
    EXPECT_TRUE(CGRectContainsPoint(r, CGPointMake(0, 0)));
    EXPECT_TRUE(CGRectContainsPoint(r, CGPointMake(9.99, 9.99)));
    EXPECT_FALSE(CGRectContainsPoint(r, CGPointMake(10, 5)));
    EXPECT_FALSE(CGRectContainsPoint(r, CGPointMake(5, 10)));
    EXPECT_FALSE(CGRectContainsPoint(CGRectNull, CGPointMake(0, 0)));
    // Rectangles may share edges with their container, unlike points, so a rectangle contains
    // itself. The last case fails because 2 + 9 reaches 11.
    EXPECT_TRUE(CGRectContainsRect(r, CGRectMake(0, 0, 10, 10)));
    EXPECT_TRUE(CGRectContainsRect(r, CGRectMake(2, 2, 3, 3)));
    EXPECT_FALSE(CGRectContainsRect(r, CGRectMake(2, 2, 9, 3)));
}

TEST(Rect, IntegralRoundsOutwards) {
    // The edges are rounded, not the size: x runs from 0.5 to 10.7 and becomes 0 to 11, y runs
    // from 1.2 to 4.5 and becomes 1 to 5.
    EXPECT_EQ(CGRectIntegral(CGRectMake(0.5, 1.2, 10.2, 3.3)), CGRectMake(0, 1, 11, 4));
    EXPECT_EQ(CGRectIntegral(CGRectMake(-0.5, -0.5, 1, 1)), CGRectMake(-1, -1, 2, 2));
    EXPECT_TRUE(CGRectIsNull(CGRectIntegral(CGRectNull)));
}

TEST(Rect, DescriptionsAndInsets) {
    EXPECT_EQ(description(CGRectMake(1, 2.5, 3, 4)), "{{1, 2.5}, {3, 4}}");
    EXPECT_EQ(description(CGSizeMake(320, 44)), "{320, 44}");
    EXPECT_EQ(NSStringFromCGRect(CGRectMake(0, 0, 320, 44)), "{{0, 0}, {320, 44}}");
    // Insets are given as top, left, bottom, right: the width is 100 - 2 - 4 = 94 and the height
    // 50 - 1 - 3 = 46.
    EXPECT_EQ(UIEdgeInsetsInsetRect(CGRectMake(0, 0, 100, 50), UIEdgeInsetsMake(1, 2, 3, 4)), CGRectMake(2, 1, 94, 46));
    EXPECT_TRUE(CGRectIsInfinite(CGRectInfinite));
}

TEST(AffineTransform, ComposesInThePlatformOrder) {
    // Translate applied before the existing scale: points are translated, then scaled.
    AffineTransform t = CGAffineTransformTranslate(CGAffineTransformMakeScale(2, 3), 10, 1);
    // The origin moves to (10, 1) first and is then scaled to (20, 3); the other order would give
    // (10, 1).
    EXPECT_EQ(t.apply(CGPointMake(0, 0)), CGPointMake(20, 3));
    // Concat(a, b) applies a first.
    AffineTransform c =
        CGAffineTransformConcat(CGAffineTransformMakeTranslation(10, 0), CGAffineTransformMakeScale(2, 2));
    // The x value is (1 + 10) x 2 = 22; scaling first would give 12.
    EXPECT_EQ(c.apply(CGPointMake(1, 1)), CGPointMake(22, 2));
    AffineTransform r = CGAffineTransformMakeRotation(M_PI / 2);
    Point p = r.apply(CGPointMake(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    EXPECT_TRUE(CGAffineTransformIsIdentity(CGAffineTransformIdentity));
}

TEST(AffineTransform, InvertAndApplyToRects) {
    AffineTransform t = CGAffineTransformRotate(CGAffineTransformMakeTranslation(5, 7), 0.3).scale(2, 4);
    AffineTransform back = t.concat(t.invert());
    EXPECT_NEAR(back.a, 1, 1e-12);
    EXPECT_NEAR(back.b, 0, 1e-12);
    EXPECT_NEAR(back.c, 0, 1e-12);
    EXPECT_NEAR(back.d, 1, 1e-12);
    EXPECT_NEAR(back.tx, 0, 1e-12);
    EXPECT_NEAR(back.ty, 0, 1e-12);
    // A singular transform is answered unchanged.
    AffineTransform s = CGAffineTransformMakeScale(0, 1);
    EXPECT_EQ(s.invert(), s);
    EXPECT_FALSE(s.isInvertible());
    // A quarter turn of a rectangle gives its bounding box.
    expectNear(CGRectApplyAffineTransform(CGRectMake(0, 0, 20, 10), CGAffineTransformMakeRotation(M_PI / 2)),
               CGRectMake(-10, 0, 10, 20));
    // A transformed size keeps its sign, so a mirrored height comes out as -4 and is not made
    // positive.
    EXPECT_EQ(CGSizeApplyAffineTransform(CGSizeMake(3, 4), CGAffineTransformMakeScale(2, -1)), CGSizeMake(6, -4));
}

TEST(Screen, DefaultsAreSettableAndReplaceable) {
    Screen::resetDefaultScreen();
    auto main = Screen::mainScreen();
    EXPECT_EQ(main->bounds(), CGRectMake(0, 0, 375, 667));
    EXPECT_EQ(main->scale(), 2);
    main->setSize({320, 480});
    main->setScale(1);
    // Asking again gives the same shared screen, so the changes made through the earlier reference
    // are visible here.
    EXPECT_EQ(Screen::mainScreen()->bounds(), CGRectMake(0, 0, 320, 480));
    auto other = Screen::create({414, 736}, 3);
    Screen::setMainScreenProvider([other] { return other; });
    EXPECT_EQ(Screen::mainScreen(), other);
    // Clearing the provider brings back the default screen object with its identity intact.
    // Leaving the provider set would let later tests in this process see the replacement.
    Screen::setMainScreenProvider(nullptr);
    EXPECT_EQ(Screen::mainScreen(), main);
    Screen::resetDefaultScreen();
    // The reset restores the values inside the existing object, so a reference taken before it
    // sees the default size again.
    EXPECT_EQ(main->bounds(), CGRectMake(0, 0, 375, 667));
}
