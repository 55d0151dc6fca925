// Placement and sizing helpers of clsTools on plain geometry (twips), with the worked examples.
#include "shell/clsTools.h"

#include <gtest/gtest.h>

namespace {

// Anything with the named properties can be placed; this one records every write.
struct Box {
    double l = 0, t = 0, w = 0, h = 0;
    bool vis = true;
    QString caption;
    // Starts true so that the vb::False later passed to Set_Object_Caption shows up as a change.
    bool bold = true;
    double scale_left = 0, scale_top = 0;
    // Counts calls to the position, size and visibility setters only; the caption, font and scale
    // setters leave it alone.
    int writes = 0;

    double Left() const { return l; }
    double Top() const { return t; }
    double Width() const { return w; }
    double Height() const { return h; }
    bool Visible() const { return vis; }
    // A setter counts even when it stores the value already there, so a count of 0 proves that no
    // such setter was called, which comparing coordinates alone could not.
    void setLeft(double v) { l = v; ++writes; }
    void setTop(double v) { t = v; ++writes; }
    void setWidth(double v) { w = v; ++writes; }
    void setHeight(double v) { h = v; ++writes; }
    void setVisible(bool v) { vis = v; ++writes; }
    void setCaption(const QString& s) { caption = s; }
    void setFontBold(bool b) { bold = b; }
    double ScaleLeft() const { return scale_left; }
    double ScaleTop() const { return scale_top; }
    void setScaleLeft(double v) { scale_left = v; }
    void setScaleTop(double v) { scale_top = v; }
};

// Fills the fields directly instead of through the setters, so a new box starts with writes at 0.
Box box(double l, double t, double w, double h) {
    Box b;
    b.l = l;
    b.t = t;
    b.w = w;
    b.h = h;
    return b;
}

struct PlaceCase {
    const char* name;
    // The eight helpers share this signature, reference first and moved control second, which lets
    // one loop run them all. The table has to name the template arguments to take each address.
    void (clsTools::*member)(Box&, Box&, float);
    double left, top;  // expected c2 position
};

// Worked from the reference: right side 1000 + 600 + 150 = 1750; left side 1000 - 150 - 400 = 450;
// below 2000 + 300 + 150 = 2450. Right-aligned left edge is 1000 + 600 - 400 = 1200,
// bottom-aligned top is 2000 + 300 - 100 = 2200, and the centred values add half the size
// difference, 100 in both directions.
TEST(Placement, NextToAnother) {
    // Reference 1000,2000 600x300; placed control 400x100; gap 150.
    const PlaceCase cases[] = {
        {"PlaceHorizontal", &clsTools::PlaceHorizontal<Box, Box>, 1750, 2000},
        {"PlaceHorizontalCentering", &clsTools::PlaceHorizontalCentering<Box, Box>, 1750, 2100},
        {"PlaceHorizontal_On_Bottom", &clsTools::PlaceHorizontal_On_Bottom<Box, Box>, 1750, 2200},
        {"PlaceHorizontalFromRight", &clsTools::PlaceHorizontalFromRight<Box, Box>, 450, 2000},
        {"PlaceVertical", &clsTools::PlaceVertical<Box, Box>, 1000, 2450},
        {"PlaceVerticalFromRight", &clsTools::PlaceVerticalFromRight<Box, Box>, 1200, 2450},
        {"PlaceVerticalFromTopRight", &clsTools::PlaceVerticalFromTopRight<Box, Box>, 1200, 1850},
        {"PlaceVerticalCenter", &clsTools::PlaceVerticalCenter<Box, Box>, 1100, 2450},
    };
    for (const auto& c : cases) {
        // New boxes for each case keep one helper's result out of the next. The start position 7,7
        // matches no expected value, so a coordinate left unset fails.
        Box c1 = box(1000, 2000, 600, 300), c2 = box(7, 7, 400, 100);
        (Tools().*c.member)(c1, c2, 150);
        EXPECT_DOUBLE_EQ(c2.l, c.left) << c.name;
        EXPECT_DOUBLE_EQ(c2.t, c.top) << c.name;
        EXPECT_DOUBLE_EQ(c2.w, 400) << c.name;
        EXPECT_DOUBLE_EQ(c2.h, 100) << c.name;
        EXPECT_DOUBLE_EQ(c1.l, 1000) << c.name;
        EXPECT_EQ(c1.writes, 0) << c.name << " must not change the reference";
    }
}

TEST(Placement, ChainedPlacementsKeepExactTwips) {
    Box a = box(120, 100, 1215, 255), b = box(0, 0, 1215, 255), c = box(0, 0, 1215, 255);
    // b has to be placed before c, because c is measured from b: b.t = 100 + 255 + 150 = 505, then
    // c.t = 505 + 255 + 150 = 910.
    Tools().PlaceVertical(a, b, 150);
    Tools().PlaceVertical(b, c, 150);
    EXPECT_DOUBLE_EQ(c.t, 100 + 2 * (255 + 150));
    EXPECT_DOUBLE_EQ(c.l, 120);
}

TEST(Placement, PlaceObjZeroLeavesCoordinate) {
    Box c = box(100, 200, 50, 50);
    // A 0 means "keep this coordinate", so PlaceObj cannot move a control to position 0.
    Tools().PlaceObj(c, 0, 500);
    EXPECT_DOUBLE_EQ(c.l, 100);
    EXPECT_DOUBLE_EQ(c.t, 500);
    // Clears the count left by the previous call, so the next check sees only the call with two
    // zeros.
    c.writes = 0;
    Tools().PlaceObj(c, 0, 0);
    EXPECT_EQ(c.writes, 0);
    Tools().PlaceObj(c, 300, 0);
    EXPECT_DOUBLE_EQ(c.l, 300);
    EXPECT_DOUBLE_EQ(c.t, 500);
}

TEST(Placement, PlaceObjAt) {
    // Visible reference, hidden control: they swap.
    Box ref = box(500, 600, 10, 10), c = box(0, 0, 20, 20);
    c.vis = false;
    Tools().PlaceObjAt(ref, c);
    EXPECT_DOUBLE_EQ(c.l, 500);
    EXPECT_DOUBLE_EQ(c.t, 600);
    EXPECT_FALSE(ref.vis);
    EXPECT_TRUE(c.vis);
    // Hidden reference, visible control: only the coordinates change.
    Box ref2 = box(10, 20, 1, 1), c2 = box(0, 0, 1, 1);
    ref2.vis = false;
    Tools().PlaceObjAt(ref2, c2);
    EXPECT_EQ(ref2.writes, 0);
    // The two writes are Left and Top. A setVisible call, even with the value already held, would
    // make it three.
    EXPECT_EQ(c2.writes, 2);
    EXPECT_DOUBLE_EQ(c2.l, 10);
    EXPECT_DOUBLE_EQ(c2.t, 20);
    EXPECT_TRUE(c2.vis);
}

TEST(Sizing, BoxSizeAppliesPositiveSizesOnly) {
    Box c = box(0, 0, 800, 252);
    Tools().Set_BoxSize(c, 0, 300);
    EXPECT_DOUBLE_EQ(c.w, 800);
    EXPECT_DOUBLE_EQ(c.h, 300);
    // Negative sizes are ignored just like 0, so the 800 and the 300 from the call before must
    // survive.
    Tools().Set_BoxSize(c, -50, -1);
    EXPECT_DOUBLE_EQ(c.w, 800);
    EXPECT_DOUBLE_EQ(c.h, 300);
    Tools().Set_BoxSize(c, 1200, 0);
    EXPECT_DOUBLE_EQ(c.w, 1200);
    EXPECT_DOUBLE_EQ(c.h, 300);
}

TEST(Sizing, CopiesAndContainers) {
    Box c1 = box(10, 20, 30, 40), c2 = box(0, 0, 0, 0);
    Tools().Set_Equal_Two_Objects(c1, c2);
    EXPECT_DOUBLE_EQ(c2.l, 10);
    EXPECT_DOUBLE_EQ(c2.t, 20);
    EXPECT_DOUBLE_EQ(c2.w, 30);
    EXPECT_DOUBLE_EQ(c2.h, 40);

    Box sized = box(1, 2, 3, 4);
    // The direction is the reverse of Set_Equal_Two_Objects: here the first argument receives the
    // size of the second, and its position stays.
    Tools().Object_Size(sized, c1);
    EXPECT_DOUBLE_EQ(sized.w, 30);
    EXPECT_DOUBLE_EQ(sized.h, 40);
    EXPECT_DOUBLE_EQ(sized.l, 1);

    // The container ends a margin past its right-most and bottom-most controls.
    Box frame = box(0, 0, 100, 100), right = box(2000, 100, 1000, 300), bottom = box(100, 3000, 500, 400);
    // Width is 2000 + 1000 + 240 = 3240 from the right-most control, height 3000 + 400 + 120 =
    // 3520 from the bottom-most one.
    Tools().Set_ObjectSize(frame, right, bottom, 240, 120);
    EXPECT_DOUBLE_EQ(frame.w, 3240);
    EXPECT_DOUBLE_EQ(frame.h, 3520);

    frame.scale_left = 60;
    frame.scale_top = 30;
    // Set_FormSize adds the scale origin to the same sums: 3240 + 60 = 3300 and 3520 + 30 = 3550.
    Tools().Set_FormSize(frame, right, bottom, 240, 120);
    EXPECT_DOUBLE_EQ(frame.w, 3300);
    EXPECT_DOUBLE_EQ(frame.h, 3550);

    // Needs the non-zero scale origin set above: this variant resets it to 0, so the size returns
    // to the plain 3240 x 3520.
    Tools().Set_FormSize2(frame, right, bottom, 240, 120);
    EXPECT_DOUBLE_EQ(frame.scale_left, 0);
    EXPECT_DOUBLE_EQ(frame.scale_top, 0);
    EXPECT_DOUBLE_EQ(frame.w, 3240);
    EXPECT_DOUBLE_EQ(frame.h, 3520);

    Box label = box(0, 0, 1, 1);
    Tools().Set_Object_Caption(label, "Tension", vb::False);
    EXPECT_EQ(label.caption, "Tension");
    EXPECT_FALSE(label.bold);
}

TEST(Centring, ObjectsAndWindows) {
    Box outer = box(1000, 2000, 3000, 1500), inner = box(0, 0, 1000, 500);
    // Half the differences are 1000 and 500; the last two arguments are then added as corrections,
    // giving 2010 and 2480.
    Tools().Centering_Object(outer, inner, 10, -20);
    EXPECT_DOUBLE_EQ(inner.l, 1000 + 1000 + 10);
    EXPECT_DOUBLE_EQ(inner.t, 2000 + 500 - 20);

    // The odd width gives half a twip, (3000 - 1001) / 2 = 999.5, which must not be rounded. Top
    // keeps its 77 because only the horizontal position is set.
    Box inner2 = box(0, 77, 1001, 500);
    Tools().Centering_Hirizontal_Object(outer, inner2);
    EXPECT_DOUBLE_EQ(inner2.l, 1000 + 999.5);
    EXPECT_DOUBLE_EQ(inner2.t, 77);

    // Coordinates inside a frame are relative to it, so the frame's own 5000,5000 must not appear:
    // (2000 - 1000) / 2 = 500 and (1000 - 400) / 2 + 50 = 350.
    Box frame = box(5000, 5000, 2000, 1000), in_frame = box(0, 0, 1000, 400);
    Tools().Centering_Object_inFrame(frame, in_frame, 0, 50);
    EXPECT_DOUBLE_EQ(in_frame.l, 500);
    EXPECT_DOUBLE_EQ(in_frame.t, 350);

    Box parent = box(315, 990, 18750, 12210), child = box(0, 0, 4095, 3585);
    Tools().Centering_2Forms(parent, child);
    EXPECT_DOUBLE_EQ(child.l, 315 + (18750 - 4095) * 0.5);
    EXPECT_DOUBLE_EQ(child.t, 990 + (12210 - 3585) * 0.5);
}

TEST(Centring, TwoObjectColumnWorkedExample) {
    // Outer of height 2000, controls of heights 500 and 300: c1 at outer.Top + 525 + correction.
    Box outer = box(100, 1000, 3000, 2000), c1 = box(0, 0, 1200, 500), c2 = box(0, 0, 800, 300);
    Tools().Centering_2Objects(outer, c1, c2, 0, 40);
    // The 525 is half of what remains after both controls and the 150 gap: (2000 - 500 - 300 -
    // 150) / 2.
    EXPECT_DOUBLE_EQ(c1.t, 1000 + 525 + 40);
    EXPECT_DOUBLE_EQ(c2.t, c1.t + c1.h + 150);
    // Widest control (1200) centred; the column is left-aligned.
    EXPECT_DOUBLE_EQ(c1.l, 100 + 900);
    EXPECT_DOUBLE_EQ(c2.l, c1.l);
}

TEST(Centring, FiveObjectColumnHasEqualMargins) {
    Box outer = box(0, 0, 4000, 3000);
    Box c[5] = {box(0, 0, 500, 200), box(0, 0, 1500, 250), box(0, 0, 700, 300), box(0, 0, 900, 220),
                box(0, 0, 300, 230)};
    // Heights add up to 1200 and the four gaps to 600, so each margin is (3000 - 1800) / 2 = 600.
    Tools().Centering_5Objects(outer, c[0], c[1], c[2], c[3], c[4], 0, 0);
    const double top_margin = c[0].t - outer.t;
    const double bottom_margin = outer.t + outer.h - (c[4].t + c[4].h);
    EXPECT_DOUBLE_EQ(top_margin, bottom_margin);
    for (int i = 1; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(c[i].t, c[i - 1].t + c[i - 1].h + 150) << i;
        EXPECT_DOUBLE_EQ(c[i].l, c[0].l) << i;
    }
    // The widest control is the second one, so this fails if the column width is taken from the
    // first control instead of the maximum.
    EXPECT_DOUBLE_EQ(c[0].l, (4000 - 1500) * 0.5);

    // Three and four: same rule.
    Box d[4] = {box(0, 0, 100, 100), box(0, 0, 100, 100), box(0, 0, 100, 100), box(0, 0, 100, 100)};
    Tools().Centering_3Objects(outer, d[0], d[1], d[2], 5, 0);
    EXPECT_DOUBLE_EQ(d[0].t, (3000 - 300 - 300) * 0.5);
    EXPECT_DOUBLE_EQ(d[0].l, 1950 + 5);
    // Reuses the boxes already placed: their old positions must not matter, since only sizes enter
    // the sum. The first top is 1075 and the fourth 1075 + 750 = 1825.
    Tools().Centering_4Objects(outer, d[0], d[1], d[2], d[3], 0, 0);
    EXPECT_DOUBLE_EQ(d[0].t, (3000 - 400 - 450) * 0.5);
    EXPECT_DOUBLE_EQ(d[3].t, d[0].t + 3 * 250);
}

TEST(Centring, HalfDifferencesAreSingles) {
    // (outer - inner) * 0.5 is stored as a Single before the outer position is added.
    Box outer = box(0, 0, 16777219, 10), inner = box(0, 0, 0, 10);
    Tools().Centering_Object(outer, inner, 0, 0);
    EXPECT_DOUBLE_EQ(inner.l, static_cast<double>(static_cast<float>(16777219 * 0.5)));
}

}  // namespace
