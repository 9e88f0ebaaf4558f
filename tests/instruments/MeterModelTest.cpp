// SPDX-License-Identifier: MIT
// The meter's model: layout parameters, the value/angle/pixel mappings, the major step rule,
// the setters with their clamping and the limit events, loading and the mouse report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/runtime/Component.h"
#include "host/platform/headless/Headless.h"
#include "instruments/Meter.h"

using namespace kovo;

namespace {

// Degrees-to-radians factor for turning the dial angles of the arc walk into cos and sin.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Each test gets a fresh meter built with its default size and layout. SetUp hooks handlers that
// count repaints and record the limit events in the order they fire, so a test clears paints and
// events just before the step it checks.
struct MeterFixture : ::testing::Test {
    TMeter m{nullptr};
    int paints = 0;
    std::vector<std::string> events;

    void SetUp() override {
        m.OnMeterRendered = [this](TObject*, TCanvas*) { ++paints; };
        // The overflow handler also checks that the sender is the meter itself.
        m.OnOverFlow = [this](TObject* s) {
            EXPECT_EQ(s, &m);
            events.push_back("over");
        };
        m.OnUnderFlow = [this](TObject*) { events.push_back("under"); };
        m.OnNormalRange = [this](TObject*) { events.push_back("normal"); };
    }
    // The scale angle A, from the needle angles of the range ends.
    double ScaleAngle() { return m.CalcNeedleAngle(1e300) - m.CalcNeedleAngle(-1e300); }
};

// ---------------------------------------------------------------------------------------
// Layout parameters

struct LayoutCase {
    // Inputs are a layout and a size with the default rims (top 8, bottom 10, side 10). The rest
    // is the expected centre, radius and scale angle.
    TMeterLayout layout;
    int w, h;
    int cx, cy;
    double r;
    double angle;
};

// Mapped out for mlCirc90 at 297x209: cx = 297/2 = 148 in integer division, cy = 209 - 10 - 8 =
// 191, and R = cy - 8 - 8 = 175. For mlCirc120 the width rules: (297 - 2*10 - 16)/2 = 130.5 is
// divided by sin 60, giving 150.688. For mlCirc300 at 297x209 the lowest arc point lies R*sin 60
// below the centre, so R*(1 + 0.866) = 175 gives R = 93.78 and cy = 16 + 93.78, which is 110.
TEST_F(MeterFixture, LayoutParametersFollowSizeLayoutAndRims) {
    const LayoutCase cases[] = {
        {mlCirc90, 297, 209, 148, 191, 175, 90},
        {mlCirc120, 297, 209, 148, 191, 150.68835, 120},
        {mlCirc300, 200, 200, 100, 98, 82, 300},
        {mlCirc300, 297, 209, 148, 110, 175 / 1.866, 300},
        // Half circle on the bottom rim: 8 pixels from the side rims to the arc's ends.
        {mlCirc180, 297, 209, 148, 191, 130.5, 180},
        {mlCirc180, 600, 209, 300, 191, 175, 180},
        // Full-width circles as for mlCirc300, limited by the height their lowest point
        // needs (the ends 45 degrees below the centre, the circle's bottom).
        {mlCirc270, 297, 209, 148, 119, 175 / (1 + std::sqrt(0.5)), 270},
        {mlCirc270, 200, 400, 100, 98, 82, 270},
        {mlCirc360, 297, 209, 148, 104, 87.5, 360},
        {mlCirc360, 200, 400, 100, 98, 82, 360},
        // An unknown layout keeps the defaults.
        {TMeterLayout(9), 297, 209, 148, 191, 175, 90},
    };
    // The same meter is reused across all the cases. The layout is set before the bounds, and each
    // case's values are read after both.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << int(c.layout) << " " << c.w << "x" << c.h);
        m.SetMeterLayout(c.layout);
        m.SetBounds(0, 0, c.w, c.h);
        EXPECT_EQ(m.OriginX(), c.cx);
        EXPECT_EQ(m.OriginY(), c.cy);
        EXPECT_NEAR(m.ScaleRadius(), c.r, 1e-4);
        EXPECT_DOUBLE_EQ(ScaleAngle(), c.angle);
    }
}

// The layouts with a rule of their own keep the whole arc 8 pixels inside the rims.
TEST_F(MeterFixture, ArcsStayInsideTheRims) {
    // mlCirc90 is left out, because its radius follows the default rule checked above.
    const TMeterLayout layouts[] = {mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360};
    const int sizes[][2] = {{297, 209}, {200, 400}, {640, 200}, {120, 120}};
    // Top, bottom and side rims all differ from each other and from the defaults, so a rule that
    // mixes them up fails.
    m.SetRimTop(6);
    m.SetRimBottom(12);
    m.SetRimSide(9);
    for (TMeterLayout layout : layouts)
        for (auto& size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << "layout " << int(layout) << " " << size[0] << "x" << size[1]);
            m.SetMeterLayout(layout);
            m.SetBounds(0, 0, size[0], size[1]);
            const double A = ScaleAngle(), R = m.ScaleRadius();
            ASSERT_GT(R, 0);
            // Walks the whole arc in 1-degree steps. The 1e-9 keeps the far end in despite the sum
            // drifting.
            for (double a = 90 - A / 2; a <= 90 + A / 2 + 1e-9; a += 1) {
                double x = m.OriginX() + R * std::cos(a * kDeg);
                double y = m.OriginY() - R * std::sin(a * kDeg);
                // Each bound allows one pixel because the centre is a whole pixel.
                ASSERT_GE(x, 9 + 8 - 1) << "angle " << a;
                ASSERT_LE(x, size[0] - 9 - 8 + 1) << "angle " << a;
                ASSERT_GE(y, 6 + 8 - 1) << "angle " << a;
                ASSERT_LE(y, size[1] - 12 - 8 + 1) << "angle " << a;
            }
        }
}

// Starts from 297x209. Bottom rim 20 gives cy = 181 and R = cy - top - 8 = 165. Top rim 0 gives R
// = 173. Width 101 gives cx = 50 by integer halving. Height 34 with rims 8 and 10 gives cy = 16
// and R = 16 - 8 - 8 = 0.
TEST_F(MeterFixture, RimsAndBoundsRecomputeTheLayout) {
    m.SetRimBottom(20);
    EXPECT_EQ(m.OriginY(), 209 - 20 - 8);
    EXPECT_DOUBLE_EQ(m.ScaleRadius(), 209 - 20 - 8 - 16);
    m.SetRimTop(0);
    EXPECT_DOUBLE_EQ(m.ScaleRadius(), 209 - 20 - 16);
    m.SetWidth(101);
    EXPECT_EQ(m.OriginX(), 50);
    m.SetHeight(34);
    m.SetRimTop(8);
    m.SetRimBottom(10);
    EXPECT_LE(m.ScaleRadius(), 0);
}

// ---------------------------------------------------------------------------------------
// Value, angle and pixel

TEST_F(MeterFixture, NeedleAngleRunsClockwiseFromSixOClock) {
    // Default range 0..1 in the 90-degree layout. The angle is 135 + 90*(v - Min)/(Max - Min), so
    // Min is at 135, the middle straight up at 180, and Max at 225.
    EXPECT_DOUBLE_EQ(m.CalcNeedleAngle(0), 135);
    EXPECT_DOUBLE_EQ(m.CalcNeedleAngle(0.5), 180);
    EXPECT_DOUBLE_EQ(m.CalcNeedleAngle(1), 225);
    // Values outside the range are clamped to the ends of the arc.
    EXPECT_DOUBLE_EQ(m.CalcNeedleAngle(-7), 135);  // clamped
    EXPECT_DOUBLE_EQ(m.CalcNeedleAngle(7), 225);
    m.SetMeterMaxValue(1000);
    m.SetMeterMinValue(1);
    m.SetLogarithmic(true);
    ASSERT_TRUE(m.Logarithmic());
    // On a log scale the fraction is log(v/Min)/log(Max/Min). sqrt(1000) gives 0.5, so 180
    // degrees. 10 gives 1/3, so 135 + 30.
    EXPECT_NEAR(m.CalcNeedleAngle(std::sqrt(1000.0)), 180, 1e-9);
    EXPECT_NEAR(m.CalcNeedleAngle(10), 135 + 30, 1e-9);
}

// The second argument is a percentage of the radius. Value 0 lies at dial angle 135,
// counter-clockwise from three o'clock: x = 148 - 123.74 rounds to 24 and y = 191 - 123.74 rounds
// to 67. Value 1 at 50% uses R = 87.5 at 45 degrees, giving (209.87, 129.13) and so (210, 129).
TEST_F(MeterFixture, PixelCoordinatesOfValues) {
    int x = 0, y = 0;
    m.ConvertToPixelCoords(0, 100, x, y);  // left end of the arc
    EXPECT_EQ(x, int(std::nearbyint(148 + 175 * std::cos(135 * kDeg))));
    EXPECT_EQ(y, int(std::nearbyint(191 - 175 * std::sin(135 * kDeg))));
    EXPECT_EQ(x, 24);
    EXPECT_EQ(y, 67);
    m.ConvertToPixelCoords(1, 50, x, y);  // half-way to the centre at the right end
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 129);
    m.ConvertToPixelCoords(0.5, 100, x, y);
    EXPECT_EQ(x, 148);
    EXPECT_EQ(y, 16);
    // 99 is clamped to Max, but a 0% radius puts the point on the centre whatever the angle.
    m.ConvertToPixelCoords(99, 0, x, y);
    EXPECT_EQ(x, 148);
    EXPECT_EQ(y, 191);
}

// dx and dy are screen offsets from the centre, so a negative dy is above it.
struct PixelCase {
    TMeterLayout layout;
    int dx, dy;  // from the centre
    bool within;
    double value;
};

// For mlCirc90, (-9, -10) is atan(9/10) = 41.99 degrees left of straight up, inside the 45-degree
// half sector, giving 0.5 - 41.99/90 = 0.0335. (-10, -9) is at 48 degrees, outside the sector. For
// mlCirc360 the values run clockwise from the bottom: left 0.25, up 0.5, right 0.75.
TEST_F(MeterFixture, PixelToValue) {
    const PixelCase cases[] = {
        {mlCirc90, 0, 0, true, 0.5},    // the centre counts as straight up
        {mlCirc90, 0, -50, true, 0.5},  // distance does not matter
        {mlCirc90, 0, -500, true, 0.5},
        {mlCirc90, -9, -10, true, 0.03347541671314818},  // just inside the left end
        {mlCirc90, 9, -10, true, 0.9665245832868519},
        {mlCirc90, -10, -9, false, 0},  // just outside the sector
        {mlCirc90, 0, 30, false, 0},    // straight down
        {mlCirc90, 40, 0, false, 0},    // to the right
        {mlCirc300, 0, 30, false, 0},
        {mlCirc300, -40, 0, true, 0.5 - 90.0 / 300},
        {mlCirc360, 0, 30, true, 0},  // straight down: the start of a full circle
        {mlCirc360, 40, 0, true, 0.75},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "layout " << int(c.layout) << " at " << c.dx << "," << c.dy);
        m.SetMeterLayout(c.layout);
        // v starts at -1, so the check also shows that a point outside the sector writes 0.
        double v = -1;
        EXPECT_EQ(m.ConvertPixelToValue(m.OriginX() + c.dx, m.OriginY() + c.dy, v), c.within);
        EXPECT_NEAR(v, c.value, 1e-12);
    }
}

TEST_F(MeterFixture, PixelToValueInvertsValueToPixel) {
    for (TMeterLayout layout : {mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360})
        for (bool log : {false, true}) {
            // Log is switched off before the range changes, because a log scale ignores
            // non-positive bounds. Max is set before Min so that Min never passes the old Max and
            // pushes it up.
            m.SetMeterLayout(layout);
            m.SetLogarithmic(false);
            m.SetMeterMaxValue(log ? 1000 : 40);
            m.SetMeterMinValue(log ? 1 : -10);
            m.SetLogarithmic(log);
            for (double f : {0.05, 0.3, 0.5, 0.77, 0.95}) {
                double v = log ? std::pow(1000.0, f) : -10 + 50 * f;
                int x, y;
                m.ConvertToPixelCoords(v, 100, x, y);
                double back = 0;
                ASSERT_TRUE(m.ConvertPixelToValue(x, y, back)) << layout << " " << v;
                // One pixel on the arc is at most about 1/R radians.
                double span = log ? std::log(1000.0) : 50;
                double got = log ? std::log(back) : back, want = log ? std::log(v) : v;
                // The tolerance is two pixels' worth of the span along the radius. With linear 50
                // and R = 175 this is about 0.57, and it absorbs the rounding of x and y to whole
                // pixels.
                EXPECT_NEAR(got, want, span * 2.0 / m.ScaleRadius()) << layout << " " << v;
            }
        }
}

TEST_F(MeterFixture, PixelToValueOnALogarithmicScale) {
    m.SetMeterMaxValue(1000);
    m.SetMeterMinValue(1);
    m.SetLogarithmic(true);
    double v = 0;
    // The centre counts as straight up, which on a 1..1000 log scale is sqrt(1000), about 31.62.
    ASSERT_TRUE(m.ConvertPixelToValue(m.OriginX(), m.OriginY(), v));
    EXPECT_NEAR(v, std::sqrt(1000.0), 1e-9);
}

// ---------------------------------------------------------------------------------------
// Major step rule

struct StepCase {
    // n is the tick count and lo..hi the range. The expected results are the first major tick, the
    // major step and the number of subdivisions.
    int n;
    double lo, hi;
    double first, step;
    int nsub;
};

// The raw step is (hi - lo)/n. Its mantissa below 2 gives 1, below 5 gives 2, otherwise 5, with
// nsub 5, 4 and 5 respectively. For example, 3 over 0..1 has raw 0.333 and mantissa 3.33, which
// gives step 0.2 with 4 subdivisions. First is the smallest multiple of the step at or above lo.
TEST(MeterScaleSteps, StepRule) {
    const StepCase cases[] = {
        {3, 0, 1, 0, 0.2, 4},
        {3, 0, 100, 0, 20, 4},
        {10, 0, 1, 0, 0.1, 5},   // a raw step of exactly a power of ten
        {4, 0, 10, 0, 2, 4},     // raw 2.5
        {3, -1, 1, -1, 0.5, 5},  // raw 0.667, below 1: decade -1, mantissa 5
        {5, 3, 8, 3, 1, 5},      // First is the first step multiple at or above lo
        {3, 0.5, 0.8, 0.5, 0.1, 5},
        {3, 0.07, 1, 0.2, 0.2, 4},  // lo between multiples: First is the next one up
        {3, 1, 1000, 200, 200, 4},
        {21, 0, 1e6, 0, 20000, 4},
        // A raw step of exactly 2 or 5 times a power of ten is itself the step, also when
        // the division leaves it a hair below (0.6 / 3 = 0.19999999999999998).
        {5, 0, 10, 0, 2, 4},
        {2, 0, 10, 0, 5, 5},
        {20, 0, 1, 0, 0.05, 5},
        {2, 0, 100, 0, 50, 5},
        {3, 0, 0.6, 0, 0.2, 4},
        {3, 0, 5.9, 0, 1, 5},   // raw 1.97: below 2
        {3, 0, 14.9, 0, 2, 4},  // raw 4.97: below 5
        {2, 1, 1, 1, 0, 1},     // an empty range
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.lo << ".." << c.hi);
        double first = -99, step = -99;
        int nsub = -99;
        TMeter::CalcScaleSteps(c.n, c.lo, c.hi, first, step, nsub);
        // The step is compared relative to its own size, so both 0.05 and 20000 are checked
        // tightly.
        EXPECT_NEAR(step, c.step, 1e-12 * std::fabs(c.step));
        EXPECT_NEAR(first, c.first, 1e-9 * (1 + std::fabs(c.step)));
        EXPECT_EQ(nsub, c.nsub);
    }
}

TEST(MeterScaleSteps, RangesAtTheEdgeOfDoublePrecisionEnd) {
    double first, step;
    int nsub;
    // Doubles near 1e20 are 16384 apart, so this range spans just four representable steps. Only a
    // positive step is asked for.
    TMeter::CalcScaleSteps(21, 1e20, 1e20 + 16384 * 4, first, step, nsub);
    EXPECT_GT(step, 0);
    // The span is 2e308, which overflows to infinity. The rule then reports a step of 0.
    TMeter::CalcScaleSteps(3, -1e308, 1e308, first, step, nsub);  // the span overflows
    EXPECT_EQ(step, 0);
}

// ---------------------------------------------------------------------------------------
// Setters

TEST_F(MeterFixture, TickAndDecimalCountsAreClamped) {
    // Pairs of requested and stored values. The tick count is clamped to 2..21 and the decimals to
    // 0..4.
    const int ticks[][2] = {{1, 2}, {30, 21}, {5, 5}, {-4, 2}, {21, 21}};
    for (auto& c : ticks) {
        m.SetMeterNrTicks(c[0]);
        EXPECT_EQ(m.MeterNrTicks(), c[1]) << c[0];
    }
    const int decimals[][2] = {{-1, 0}, {9, 4}, {2, 2}};
    for (auto& c : decimals) {
        m.SetMeterDecPlaces(c[0]);
        EXPECT_EQ(m.MeterDecPlaces(), c[1]) << c[0];
    }
}

// The stored value is the clamped result. The event and both flags are what that value should
// produce.
struct ValueCase {
    double low, high, value;
    double stored;
    const char* event;
    bool over, under;
};

// A value at or above High overflows and one at or below Low underflows. Overflow is tested first,
// so 0.5 with both thresholds at 0.5 reports only "over". Each change fires exactly one event and
// one repaint.
TEST_F(MeterFixture, ValueSetterRaisesTheLimitEvents) {
    const ValueCase cases[] = {
        {0.3, 0.7, 0.9, 0.9, "over", true, false},
        {0.3, 0.7, 0.7, 0.7, "over", true, false},
        {0.3, 0.7, 0.5, 0.5, "normal", false, false},
        {0.3, 0.7, 0.3, 0.3, "under", false, true},
        {0.3, 0.7, 0.1, 0.1, "under", false, true},
        {0.3, 0.7, 5, 1, "over", true, false},  // above Max: Max
        {0.3, 0.7, -3, 0, "under", false, true},
        {0.5, 0.5, 0.5, 0.5, "over", true, false},  // equal to both: overflow first
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " value " << c.value);
        m.SetValue(0.42);
        m.SetThresholdHigh(c.high);
        m.SetThresholdLow(c.low);
        // High is set a second time, because setting Low above the old High would have raised
        // High.
        m.SetThresholdHigh(c.high);
        // The thresholds are settled first. Then 0.4242, a value no case uses, is evaluated
        // against them, so the event checked next comes from the case's value alone.
        m.SetValue(0.4242);  // leave the flags of the thresholds behind
        events.clear();
        paints = 0;
        m.SetValue(c.value);
        EXPECT_DOUBLE_EQ(m.Value(), c.stored);
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(m.Overflow(), c.over);
        EXPECT_EQ(m.Underflow(), c.under);
        EXPECT_EQ(paints, 1);
    }
}

TEST_F(MeterFixture, AnUnchangedValueDoesNothing) {
    m.SetValue(0.5);
    events.clear();
    paints = 0;
    // Setting the current value again fires no event and no repaint. NaN is dropped without
    // touching the stored value.
    m.SetValue(0.5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(paints, 0);
    m.SetValue(NAN);  // not a number: ignored
    EXPECT_DOUBLE_EQ(m.Value(), 0.5);
    EXPECT_EQ(paints, 0);
}

// With the primary needle hidden, its value is still stored and repainted, but the flags are
// cleared and no event fires.
TEST_F(MeterFixture, HiddenNeedlesRaiseNoEventsAndClearTheFlags) {
    m.SetValue(1);
    ASSERT_TRUE(m.Overflow());
    m.NeedleLayout()->SetVisible(false);
    events.clear();
    paints = 0;
    m.SetValue(0.9);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(m.Overflow());
    EXPECT_FALSE(m.Underflow());
    EXPECT_EQ(paints, 1);  // the primary value repaints all the same

    // The secondary needle is hidden at first: its value is stored and clears the shared
    // flags, with neither event nor repaint.
    m.NeedleLayout()->SetVisible(true);
    m.SetValue(0);
    ASSERT_TRUE(m.Underflow());
    events.clear();
    paints = 0;
    m.SetValueSec(0.6);
    EXPECT_DOUBLE_EQ(m.ValueSec(), 0.6);
    EXPECT_FALSE(m.Underflow());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(paints, 0);

    m.NeedleLayoutSec()->SetVisible(true);
    paints = 0;
    // 7 is clamped to Max 1, which is at ThresholdHigh 1, so the now visible secondary needle
    // raises the overflow.
    m.SetValueSec(7);
    EXPECT_DOUBLE_EQ(m.ValueSec(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"over"});
    EXPECT_TRUE(m.Overflow());
    EXPECT_EQ(paints, 1);
}

// Min 5 above Max 1 moves Max to Min + 1 = 6. Both values and both thresholds are raised to 5.
// SetValue would flag 5 as over, but this path leaves the flags and events alone.
TEST_F(MeterFixture, RaisingMinPushesEverythingUp) {
    m.SetValue(0.2);
    m.SetThresholdLow(0.1);
    m.SetThresholdHigh(0.9);
    events.clear();
    m.SetMeterMinValue(5);
    EXPECT_DOUBLE_EQ(m.MeterMinValue(), 5);
    EXPECT_DOUBLE_EQ(m.MeterMaxValue(), 6);
    EXPECT_DOUBLE_EQ(m.Value(), 5);
    EXPECT_DOUBLE_EQ(m.ValueSec(), 5);
    EXPECT_DOUBLE_EQ(m.ThresholdLow(), 5);
    EXPECT_DOUBLE_EQ(m.ThresholdHigh(), 5);
    EXPECT_TRUE(events.empty());  // no event, flags untouched
    EXPECT_FALSE(m.Overflow());
}

// With log on, Max 0.5 below Min 1 would give Min = Max - 1 = -0.5, which is not positive, so Min
// becomes Max/10 = 0.05.
TEST_F(MeterFixture, LoweringMaxBelowMinOnALogarithmicScale) {
    m.SetMeterMaxValue(10);
    m.SetMeterMinValue(1);
    m.SetLogarithmic(true);
    m.SetValue(8);
    m.SetMeterMaxValue(0.5);
    EXPECT_DOUBLE_EQ(m.MeterMaxValue(), 0.5);
    EXPECT_DOUBLE_EQ(m.MeterMinValue(), 0.05);  // 0.5 - 1 is not positive
    EXPECT_DOUBLE_EQ(m.Value(), 0.5);
    EXPECT_DOUBLE_EQ(m.ThresholdHigh(), 0.5);
    EXPECT_DOUBLE_EQ(m.ThresholdLow(), 0.5);
    EXPECT_TRUE(m.Logarithmic());

    m.SetLogarithmic(false);
    m.SetMeterMaxValue(-3);  // linear: Min becomes Max - 1
    EXPECT_DOUBLE_EQ(m.MeterMinValue(), -4);
}

// Log mode is refused while Min is 0. Once the range is 1..1000 it is accepted with one repaint.
TEST_F(MeterFixture, LogarithmicNeedsAPositiveRange) {
    m.SetLogarithmic(true);
    EXPECT_FALSE(m.Logarithmic());  // Min is 0
    m.SetMeterMaxValue(1000);
    m.SetMeterMinValue(1);
    paints = 0;
    m.SetLogarithmic(true);
    EXPECT_TRUE(m.Logarithmic());
    EXPECT_EQ(paints, 1);
    // Numbers below 1e-100 are ignored by the range and threshold setters.
    m.SetMeterMinValue(0);
    m.SetMeterMinValue(-5);
    m.SetThresholdLow(1e-101);
    m.SetMeterMaxValue(0);
    EXPECT_DOUBLE_EQ(m.MeterMinValue(), 1);
    EXPECT_DOUBLE_EQ(m.MeterMaxValue(), 1000);
    EXPECT_DOUBLE_EQ(m.ThresholdLow(), 1);
}

// Setting Low 6 above High 4 raises High to 6, and setting High 2 lowers Low with it. Out-of-range
// thresholds are clamped to Min..Max, here 0..10.
TEST_F(MeterFixture, ThresholdsStayOrderedAndInRange) {
    m.SetMeterMaxValue(10);
    m.SetThresholdHigh(4);
    m.SetThresholdLow(6);  // above High: High follows
    EXPECT_DOUBLE_EQ(m.ThresholdLow(), 6);
    EXPECT_DOUBLE_EQ(m.ThresholdHigh(), 6);
    m.SetThresholdHigh(2);  // below Low: Low follows
    EXPECT_DOUBLE_EQ(m.ThresholdLow(), 2);
    EXPECT_DOUBLE_EQ(m.ThresholdHigh(), 2);
    m.SetThresholdHigh(50);
    EXPECT_DOUBLE_EQ(m.ThresholdHigh(), 10);
    m.SetThresholdLow(-50);
    EXPECT_DOUBLE_EQ(m.ThresholdLow(), 0);
}

// The threshold setters compare against the primary value even while its needle is hidden. Moving
// a threshold back clears the flag without an event.
TEST_F(MeterFixture, ThresholdSettersTestThePrimaryValue) {
    m.SetValue(0.5);
    m.NeedleLayout()->SetVisible(false);  // not looked at by the threshold setters
    events.clear();
    m.SetThresholdLow(0.6);
    EXPECT_EQ(events, std::vector<std::string>{"under"});
    EXPECT_TRUE(m.Underflow());
    events.clear();
    m.SetThresholdLow(0.2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(m.Underflow());
    m.SetThresholdHigh(0.4);
    EXPECT_EQ(events, std::vector<std::string>{"over"});
    EXPECT_TRUE(m.Overflow());
    events.clear();
    m.SetThresholdHigh(0.8);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(m.Overflow());
}

TEST_F(MeterFixture, LoadingStoresWithoutTestsAndClampsValueOnce) {
    {
        // Inside the loading scope the setters store their arguments as given: no clamping, tests,
        // events or paints. When the scope ends, only Value is clamped to Max 10, and one repaint
        // follows.
        TLoadingScope scope(&m);
        m.SetMeterMaxValue(10);
        m.SetValue(50);
        m.SetValueSec(50);
        m.SetThresholdHigh(80);
        m.SetMeterMinValue(-20);
        m.SetLogarithmic(true);  // stored as given while loading
        EXPECT_DOUBLE_EQ(m.Value(), 50);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(paints, 0);
        // Log is switched off again, so the scope ends on the linear range -20..10.
        m.SetLogarithmic(false);
    }
    EXPECT_DOUBLE_EQ(m.Value(), 10);
    EXPECT_DOUBLE_EQ(m.ValueSec(), 50);  // only Value is clamped
    EXPECT_DOUBLE_EQ(m.ThresholdHigh(), 80);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(paints, 1);  // Loaded paints once
}

// The length is clamped to 0..100 before it is compared with the current 100, so 150 is no change
// and no repaint. The four paints come from the length 0, the head angles 180 and 0, and the
// thickness -3. Repeating -3 paints nothing.
TEST_F(MeterFixture, NeedleLayoutSettersClampAndNotify) {
    TNeedleLayout* l = m.NeedleLayout();
    paints = 0;
    l->SetPercentNeedleLength(150);
    EXPECT_EQ(l->PercentNeedleLength(), 100);  // clamped before the comparison: no change
    EXPECT_EQ(paints, 0);
    l->SetPercentNeedleLength(-5);
    EXPECT_EQ(l->PercentNeedleLength(), 0);
    l->SetHeadAngle(200);
    EXPECT_EQ(l->HeadAngle(), 180);
    l->SetHeadAngle(-1);
    EXPECT_EQ(l->HeadAngle(), 0);
    l->SetThickness(-3);  // any integer
    EXPECT_EQ(l->Thickness(), -3);
    EXPECT_EQ(paints, 4);
    l->SetThickness(-3);
    EXPECT_EQ(paints, 4);
}

// SetNeedleLayoutSec copies the other layout's fields into the meter's own layout. The meter's
// change handler stays in place, the copy paints once, and later edits reach neither the other
// layout nor its handler.
TEST_F(MeterFixture, LayoutSettersCopyValuesAndKeepTheOwnHandler) {
    TNeedleLayout other;
    int otherChanges = 0;
    other.OnChange = [&](TObject*) { ++otherChanges; };
    other.SetColorBody(clRed);
    other.SetHeadSize(7);
    other.SetShadowDx(2);
    other.SetVisible(false);
    otherChanges = 0;
    paints = 0;
    m.SetNeedleLayoutSec(&other);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(m.NeedleLayoutSec()->ColorBody(), clRed);
    EXPECT_EQ(m.NeedleLayoutSec()->HeadSize(), 7);
    EXPECT_EQ(m.NeedleLayoutSec()->ShadowDx(), 2);
    EXPECT_FALSE(m.NeedleLayoutSec()->Visible());
    m.NeedleLayoutSec()->SetHeadSize(9);  // the meter's handler is still in place
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(otherChanges, 0);
    EXPECT_EQ(other.HeadSize(), 7);
}

TEST_F(MeterFixture, DefaultsAfterConstruction) {
    EXPECT_EQ(m.Width(), 297);
    EXPECT_EQ(m.Height(), 209);
    EXPECT_EQ(m.MeterLayout(), mlCirc90);
    EXPECT_EQ(m.MeterNrTicks(), 3);
    EXPECT_EQ(m.MeterDecPlaces(), 1);
    EXPECT_EQ(m.RimTop(), 8);
    EXPECT_EQ(m.RimBottom(), 10);
    EXPECT_EQ(m.RimSide(), 10);
    EXPECT_DOUBLE_EQ(m.MeterMaxValue(), 1);
    EXPECT_DOUBLE_EQ(m.ThresholdHigh(), 1);
    EXPECT_TRUE(m.NeedleLayout()->Visible());
    EXPECT_FALSE(m.NeedleLayoutSec()->Visible());
    EXPECT_EQ(m.FrameStyle(), fsRaised);
    EXPECT_EQ(m.ColorCover(), clBtnFace);
    EXPECT_EQ(m.AnchorSize(), 24);
    EXPECT_EQ(m.FontCaption()->Name(), m.Font()->Name());
    EXPECT_EQ(m.FontCaption()->Size(), m.Font()->Size());
}

TEST_F(MeterFixture, CaptionIsTheControlText) {
    paints = 0;
    // The caption is stored as the control's Text and repaints once.
    m.SetCaption("kPa");
    EXPECT_EQ(m.Caption(), "kPa");
    EXPECT_EQ(m.Text(), "kPa");
    EXPECT_EQ(paints, 1);
}

// Setting the scheme already in use paints nothing. Any other value, even the unnamed 7, paints
// once.
TEST_F(MeterFixture, ColorSchemeSetsTheLineColoursOnce) {
    paints = 0;
    m.SetColorScheme(csFixed);
    EXPECT_EQ(paints, 0);
    m.SetColorScheme(TColorScheme(7));
    EXPECT_EQ(paints, 1);
}

// ---------------------------------------------------------------------------------------
// Mouse

TEST_F(MeterFixture, MouseMovesReportTheValueUnderTheMouse) {
    std::vector<std::string> log;
    m.OnMouseMove = [&](TObject*, TShiftState, int X, int Y) {
        log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    };
    bool within = false;
    double value = -1;
    TShiftState shift;
    m.OnMouseMoveInMeter = [&](TObject* s, bool w, TShiftState sh, double v) {
        EXPECT_EQ(s, &m);
        log.push_back("meter");
        within = w;
        shift = sh;
        value = v;
    };
    // (148, 100) is straight above the centre (148, 191), so the value is 0.5. The plain move
    // handler fires before the meter one, and the shift state is passed through.
    Headless::MouseMove(&m, 148, 100, TShiftState{ssShift});
    EXPECT_EQ(log, (std::vector<std::string>{"move 148,100", "meter"}));
    EXPECT_TRUE(within);
    EXPECT_NEAR(value, 0.5, 1e-9);
    EXPECT_TRUE(shift.contains(ssShift));
    // (290, 190) is almost due right of the centre, outside the 90-degree sector, so the report is
    // not within and has value 0.
    Headless::MouseMove(&m, 290, 190);
    EXPECT_FALSE(within);
    EXPECT_EQ(value, 0);
}

}  // namespace
