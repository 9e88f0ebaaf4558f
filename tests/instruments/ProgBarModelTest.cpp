// SPDX-License-Identifier: MIT
// The progress bar's model: setter clamps and repaint rules, the colour table, the value
// text, the background picture, the automatic increment on the virtual clock, and Assign.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/platform/headless/Headless.h"
#include "host/runtime/Component.h"
#include "instruments/ProgBar.h"
#include "instruments/gradfl.h"

using namespace kovo;

namespace {

// Each test gets a fresh bar with no owner, named "Bar1". The paints counter counts OnShowValue
// calls, which is how these tests count repaints while the value text is shown.
struct BarFixture : ::testing::Test {
    TProgBar bar{nullptr};
    int paints = 0;  // OnShowValue runs once per paint while the text is visible

    void SetUp() override {
        Headless::Instance();
        // The name is what error messages begin with: later tests expect them to start with
        // Component "Bar1": .
        bar.SetName("Bar1");
        // Tests that need the text itself replace this counting handler with their own.
        bar.OnShowValue = [this](TObject*, std::string&) { ++paints; };
    }
    // Reads one pixel of the picture that the bar's last repaint left on its canvas.
    TColor At(int x, int y) { return bar.Canvas()->Pixels(x, y); }
};

// A directory of picture files of our own, removed afterwards.
struct TempDir {
    std::filesystem::path Path;
    // mkdtemp turns the trailing X characters into a unique suffix and creates the directory. If
    // it fails, Path stays empty.
    TempDir() {
        std::string p = (std::filesystem::temp_directory_path() / "kovo-progbar-XXXXXX").string();
        // p.data() gives mkdtemp the writable buffer it needs, because it rewrites the template in
        // place.
        if (mkdtemp(p.data()) != nullptr) Path = p;
    }
    ~TempDir() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    // Writes a 4 x 4 picture of one colour and returns its full path, for tests that need an image
    // that really loads.
    std::string Picture(const std::string& Name, TColor Color) {
        TBitmap b(4, 4);
        b.Canvas()->Brush()->SetColor(Color);
        b.Canvas()->FillRect(Rect(0, 0, 4, 4));
        const std::string file = (Path / Name).string();
        b.SaveToFile(file);
        return file;
    }
    // Writes the given bytes under the given name, for files with a picture extension but no
    // readable picture in them.
    std::string Bytes(const std::string& Name, const std::string& Content) {
        const std::string file = (Path / Name).string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(file, std::ios::binary) << Content;
        return file;
    }
};

}  // namespace

TEST_F(BarFixture, Defaults) {
    EXPECT_EQ(bar.Width(), 300);
    EXPECT_EQ(bar.Height(), 28);
    EXPECT_EQ(bar.Value(), 10.0);
    EXPECT_EQ(bar.Min(), 0.0);
    EXPECT_EQ(bar.Max(), 100.0);
    EXPECT_EQ(bar.Direction(), drRight);
    EXPECT_EQ(bar.ColorMapMode(), cgmStretch);
    EXPECT_EQ(bar.FrameStyleOuter(), fsRaised);
    EXPECT_EQ(bar.FrameStyleInner(), fsSunken);
    EXPECT_EQ(bar.ColorMin(), TColor(0xFF0000));
    EXPECT_EQ(bar.ColorMax(), TColor(0x0000FF));
    EXPECT_EQ(bar.StartInterval(), 1500);
    EXPECT_EQ(bar.RepeatInterval(), 700);
    EXPECT_EQ(bar.AutoIncStep(), 1.0);
    EXPECT_FALSE(bar.AutoInc());
    EXPECT_EQ(bar.TextPosX(), 14);
    EXPECT_EQ(bar.TextAlignment(), taCenter);
    EXPECT_TRUE(bar.TextVisible());
}

// Each row passes an out-of-range value through member-function pointers and checks the stored
// result. TextPosX is limited by width 300, TextPosY by height 28, decimal places to -2..10, the
// angle to 0..360 and both intervals to at least 10.
TEST_F(BarFixture, ClampedSetters) {
    struct Case {
        const char* What;
        void (TProgBar::*Set)(int);
        int (TProgBar::*Get)() const;
        int Given, Stored;
    };
    const Case cases[] = {
        {"TextPosX above width", &TProgBar::SetTextPosX, &TProgBar::TextPosX, 500, 300},
        {"TextPosX negative", &TProgBar::SetTextPosX, &TProgBar::TextPosX, -3, 0},
        {"TextPosY above height", &TProgBar::SetTextPosY, &TProgBar::TextPosY, 99, 28},
        {"TextDecPlaces low", &TProgBar::SetTextDecPlaces, &TProgBar::TextDecPlaces, -5, -2},
        {"TextDecPlaces high", &TProgBar::SetTextDecPlaces, &TProgBar::TextDecPlaces, 20, 10},
        {"TextAngle high", &TProgBar::SetTextAngle, &TProgBar::TextAngle, 400, 360},
        {"TextAngle negative", &TProgBar::SetTextAngle, &TProgBar::TextAngle, -1, 0},
        {"StartInterval", &TProgBar::SetStartInterval, &TProgBar::StartInterval, 3, 10},
        {"RepeatInterval", &TProgBar::SetRepeatInterval, &TProgBar::RepeatInterval, 0, 10},
    };
    for (const Case& c : cases) {
        (bar.*c.Set)(c.Given);
        EXPECT_EQ((bar.*c.Get)(), c.Stored) << c.What;
    }
}

TEST_F(BarFixture, RangeIsStoredInOrderAndMayBeEmpty) {
    // SetRange puts the smaller end into Min: 80, 20 gives Min 20 and Max 80.
    bar.SetRange(80, 20);
    EXPECT_EQ(bar.Min(), 20.0);
    EXPECT_EQ(bar.Max(), 80.0);
    bar.SetRange(5, 5);
    EXPECT_EQ(bar.Min(), 5.0);
    EXPECT_EQ(bar.Max(), 5.0);
    // Min, Max and Value are not ordered against each other.
    bar.SetMin(50);
    bar.SetValue(-3);
    EXPECT_EQ(bar.Min(), 50.0);
    EXPECT_EQ(bar.Max(), 5.0);
    EXPECT_EQ(bar.Value(), -3.0);
}

// Zero and NaN are refused and the step stays 1. A negative step is kept, so the bar can count
// down.
TEST_F(BarFixture, AutoIncStepIgnoresZeroAndNaN) {
    bar.SetAutoIncStep(0);
    EXPECT_EQ(bar.AutoIncStep(), 1.0);
    bar.SetAutoIncStep(std::nan(""));
    EXPECT_EQ(bar.AutoIncStep(), 1.0);
    bar.SetAutoIncStep(-2.5);
    EXPECT_EQ(bar.AutoIncStep(), -2.5);
}

// Rows run in order on the same bar, and each one zeroes paints first. SetValue(10) is a no-op
// only because 10 is the default. TextVisible and ColorMin repaint even without a change, while
// the step and a single table entry never repaint.
TEST_F(BarFixture, WhichSettersRepaint) {
    struct Case {
        const char* What;
        std::function<void()> Act;
        int Paints;
    };
    const std::vector<Case> cases = {
        {"same value", [&] { bar.SetValue(10); }, 0},
        {"new value", [&] { bar.SetValue(11); }, 1},
        {"same scheme", [&] { bar.SetColorScheme(csFixed); }, 0},
        {"same grid colour", [&] { bar.SetColorGrid(clBlack); }, 0},
        {"TextVisible without a change", [&] { bar.SetTextVisible(true); }, 1},
        {"ColorMin without a change", [&] { bar.SetColorMin(bar.ColorMin()); }, 1},
        {"step", [&] { bar.SetAutoIncStep(3); }, 0},
        {"one table entry", [&] { bar.SetBarColorElem(7, clLime); }, 0},
        {"hidden bar",
         [&] {
             bar.SetVisible(false);
             // Zeroed after hiding, so any repaint caused by SetVisible is not counted; the row
             // checks only that SetValue on a hidden bar draws nothing.
             paints = 0;
             bar.SetValue(12);
         },
         0},
    };
    for (const Case& c : cases) {
        paints = 0;
        c.Act();
        EXPECT_EQ(paints, c.Paints) << c.What;
    }
}

TEST_F(BarFixture, ColorTableIsGradedBetweenItsEnds) {
    // Channel by channel, truncated: blue 255 -> 0 and red 0 -> 255 meet at 127 each.
    EXPECT_EQ(bar.GetBarColorElem(512), TColor(0x7F007F));
    // With black and white ends, 255 * 1022 / 1023 = 254.75 is truncated to 254 (0xFE), and entry
    // 1 gives 0.25, truncated to 0.
    bar.SetColorMin(0x000000);
    bar.SetColorMax(0xFFFFFF);
    EXPECT_EQ(bar.GetBarColorElem(1), TColor(0x000000));
    EXPECT_EQ(bar.GetBarColorElem(1022), TColor(0xFEFEFE));

    // A single entry stays until the next grading.
    bar.SetBarColorElem(300, clRed);
    EXPECT_EQ(bar.GetBarColorElem(300), clRed);
    // The end colour is the same as before, yet the whole table is graded again and the single
    // override is lost.
    bar.SetColorMax(0xFFFFFF);
    EXPECT_NE(bar.GetBarColorElem(300), clRed);

    // Outside the table: ignored, read as 0.
    bar.SetBarColorElem(1024, clRed);
    bar.SetBarColorElem(-1, clRed);
    EXPECT_EQ(bar.GetBarColorElem(1024), TColor(0));
    EXPECT_EQ(bar.GetBarColorElem(-1), TColor(0));
}

TEST_F(BarFixture, SystemColorsAreGradedThroughTheirRgb) {
    bar.SetColorMin(clBtnFace);
    bar.SetColorMax(clBtnFace);
    EXPECT_EQ(bar.ColorMin(), clBtnFace);  // the end keeps the colour as written
    // The table is graded from the RGB value of each end. With both ends the same system colour,
    // every entry equals ColorToRGB of it.
    EXPECT_EQ(bar.GetBarColorElem(500), ColorToRGB(clBtnFace));
}

TEST_F(BarFixture, ColorSchemeDecidesTheFrameLines) {
    // A left margin of 10 and no inner frame leave only the outer frame at columns 0 and 1 of row
    // 10.
    bar.SetMarginLeft(10);
    bar.SetFrameStyleInner(fsNone);
    // The outer raised frame: shadow rectangle at column 0, light line at column 1.
    EXPECT_EQ(At(0, 10), clGray);
    EXPECT_EQ(At(1, 10), clWhite);
    bar.SetColorScheme(TColorScheme(7));  // any ordinal but csFixed is csSystem
    EXPECT_EQ(At(0, 10), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(1, 10), ColorToRGB(clBtnHighlight));
}

TEST_F(BarFixture, ValueTextByDecimalPlaces) {
    struct Case {
        int Decimals;
        double Value;
        const char* Text;
    };
    // Negative places switch to exponent form in eight characters, with a leading space for
    // positive values. With -1 the exponent has two digits, and stars appear when the number does
    // not fit. With -2 the exponent has four digits, so 1e150 still fits.
    const Case cases[] = {
        {0, 10, "10"},
        {0, 9.5, "10"},
        {2, 3.14159, "3.14"},
        {10, 1.0 / 3, "0.3333333333"},
        {2, -0.5, "-0.50"},
        {-1, 123, " 1.2E+02"},
        {-1, -0.00123, "-1.2E-03"},
        {-1, 1e150, "********"},
        {-2, 123, " 1.2E+0002"},
        {-2, 1e150, " 1.0E+0150"},
    };
    std::string shown;
    bar.OnShowValue = [&](TObject* Sender, std::string& Text) {
        EXPECT_EQ(Sender, &bar);
        shown = Text;
    };
    // shown keeps the text of the latest paint, so each row relies on at least one of its two
    // setters repainting with that row's settings.
    for (const Case& c : cases) {
        bar.SetValue(c.Value);
        bar.SetTextDecPlaces(c.Decimals);
        EXPECT_EQ(shown, c.Text) << c.Decimals << " " << c.Value;
    }
    shown = "none";
    // Hiding the text stops OnShowValue from running, so the marker string survives.
    bar.SetTextVisible(false);
    EXPECT_EQ(shown, "none");
}

TEST_F(BarFixture, ReplacedTextIsWhatIsDrawn) {
    bar.SetTextPosX(150);
    bar.Font()->SetColor(clRed);
    // With no handler the default value text is drawn in the red font, so red pixels appear. A
    // handler that empties the string then leaves none, which shows the handler's output is what
    // gets drawn.
    bar.OnShowValue = nullptr;
    bar.Repaint();
    auto redPixels = [&] {
        int n = 0;
        for (int y = 0; y < bar.Height(); ++y)
            for (int x = 0; x < bar.Width(); ++x) n += At(x, y) == clRed;
        return n;
    };
    EXPECT_GT(redPixels(), 0);
    bar.OnShowValue = [](TObject*, std::string& Text) { Text.clear(); };
    bar.Repaint();
    EXPECT_EQ(redPixels(), 0);
}

// ---------------------------------------------------------------------------------------
// Background picture

TEST_F(BarFixture, BackgroundPictureFillsTheInnerArea) {
    TempDir dir;
    const std::string green = dir.Picture("green.png", clLime);
    // Value 0 leaves no bar over (150, 12), so the picture shows through there.
    bar.SetValue(0);
    bar.SetBackGroundImg(green);
    EXPECT_EQ(bar.BackGroundImg(), green);
    EXPECT_EQ(At(150, 12), clLime);
    EXPECT_EQ(At(2, 12), clSilver);  // the margin stays
    // An empty name clears the picture, and the inner area is silver again.
    bar.SetBackGroundImg("");
    EXPECT_EQ(bar.BackGroundImg(), "");
    EXPECT_EQ(At(150, 12), clSilver);
}

TEST_F(BarFixture, UnreadablePictureRaisesAndLeavesTheBarAsItWas) {
    TempDir dir;
    const std::string green = dir.Picture("green.png", clLime);
    bar.SetValue(0);
    bar.SetBackGroundImg(green);
    // Three kinds of bad file: one that does not exist, one with bytes that are no picture, and
    // one that is empty.
    const std::string bad[] = {(dir.Path / "missing.png").string(),
                               dir.Bytes("damaged.png", "no picture in here"),
                               dir.Bytes("empty.bmp", "")};
    for (const std::string& file : bad) {
        try {
            bar.SetBackGroundImg(file);
            ADD_FAILURE() << file << " was accepted";
        } catch (const EKovoProgBar& E) {
            // rfind with position 0 returns 0 only when the message starts with the prefix.
            EXPECT_EQ(E.Message().rfind("Component \"Bar1\": ", 0), 0u) << E.Message();
            EXPECT_NE(E.Message().find(file), std::string::npos) << E.Message();
        }
        EXPECT_EQ(bar.BackGroundImg(), green);
        // An explicit repaint shows that the kept state still draws the earlier green picture, not
        // just that old pixels remain.
        bar.Repaint();
        EXPECT_EQ(At(150, 12), clLime);
    }
}

TEST_F(BarFixture, PictureNamedWhileLoadingIsReadInLoaded) {
    TempDir dir;
    const std::string green = dir.Picture("green.png", clLime);
    TComponent form(nullptr);
    auto* good = new TProgBar(&form);
    auto* missing = new TProgBar(&form);
    {
        // Pictures named inside this scope are only checked once the scope ends. A missing file
        // then clears the name instead of raising, and the bar still leaves the loading state.
        TLoadingScope loading(&form);
        good->SetValue(0);
        good->SetBackGroundImg(green);
        missing->SetBackGroundImg((dir.Path / "gone.png").string());
    }
    EXPECT_EQ(good->Canvas()->Pixels(150, 12), clLime);
    EXPECT_EQ(missing->BackGroundImg(), "");  // dropped, and the form loaded all the same
    EXPECT_FALSE(missing->ComponentState().contains(csLoading));
}

// ---------------------------------------------------------------------------------------
// Automatic increment

namespace {

// Records the virtual-clock time of each OnAutoInc call. Application->OnException is saved here
// and restored in TearDown because one test replaces it. Timers are allowed again at both ends
// because one test refuses them.
struct TimerFixture : BarFixture {
    std::vector<uint64_t> steps;
    TExceptionEvent savedHandler;

    void SetUp() override {
        BarFixture::SetUp();
        Headless::SetTimersRefused(false);
        savedHandler = Application->OnException;
        bar.SetOnAutoInc([this](TObject* Sender) {
            EXPECT_EQ(Sender, &bar);
            steps.push_back(Headless::Now());
        });
    }
    void TearDown() override {
        // Auto increment goes off first, so no step runs once the test is over.
        bar.SetAutoInc(false);
        Headless::SetTimersRefused(false);
        Application->OnException = savedHandler;
    }
};

}  // namespace

TEST_F(TimerFixture, StepsAfterTheStartIntervalThenEveryRepeatInterval) {
    bar.SetAutoIncStep(2.5);
    const uint64_t t0 = Headless::Now();
    bar.SetAutoInc(true);
    Headless::Advance(1499);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(bar.Value(), 10.0);
    // Advance(1499) stopped one short. This advance crosses 1500, 2200 and 2900, and three steps
    // of 2.5 take 10 to 17.5.
    Headless::Advance(1 + 700 + 700);
    EXPECT_EQ(steps, (std::vector<uint64_t>{t0 + 1500, t0 + 2200, t0 + 2900}));
    EXPECT_EQ(bar.Value(), 17.5);
    EXPECT_GE(paints, 3);

    // No clamping at Max: stopping there is the application's business.
    bar.SetValue(99);
    // Value 99 is set at t0 + 2900. Steps at 3600 and 4300 add 2.5 each, reaching 104, past Max
    // 100.
    Headless::Advance(1400);
    EXPECT_EQ(bar.Value(), 104.0);

    bar.SetAutoInc(false);
    Headless::Advance(5000);
    EXPECT_EQ(bar.Value(), 104.0);
}

TEST_F(TimerFixture, IntervalChangesRestartThePhases) {
    bar.SetAutoInc(true);
    const uint64_t t0 = Headless::Now();
    // Setting the start interval while waiting for the first step makes the wait 100 from now, so
    // the first step lands at t0 + 100.
    bar.SetStartInterval(100);  // a new start phase
    Headless::Advance(100);
    EXPECT_EQ(steps, (std::vector<uint64_t>{t0 + 100}));
    bar.SetRepeatInterval(50);  // continues with the new repeat interval
    Headless::Advance(100);
    EXPECT_EQ(steps, (std::vector<uint64_t>{t0 + 100, t0 + 150, t0 + 200}));
    // Assigning OnAutoInc continues in the repeat phase.
    bar.SetStartInterval(1000);
    int handled = 0;
    bar.SetOnAutoInc([&](TObject*) { ++handled; });
    // The step at t0 + 250 reaches the new handler 50 ms later, so the 1000 ms start interval set
    // just before is not waited for.
    Headless::Advance(50);
    EXPECT_EQ(handled, 1);
}

TEST_F(TimerFixture, RefusedTimerRaisesAndLeavesAutoIncOff) {
    // With timers refused, SetAutoInc raises with this exact message and AutoInc stays off. Once
    // timers are allowed again, the same call succeeds.
    Headless::SetTimersRefused(true);
    try {
        bar.SetAutoInc(true);
        ADD_FAILURE() << "no error";
    } catch (const EKovoProgBar& E) {
        EXPECT_EQ(E.Message(), "Component \"Bar1\": no timer available");
    }
    EXPECT_FALSE(bar.AutoInc());
    Headless::SetTimersRefused(false);
    bar.SetAutoInc(true);
    EXPECT_TRUE(bar.AutoInc());
}

TEST_F(TimerFixture, ErrorInTheHandlerGoesToTheApplicationAndTheTimerRuns) {
    std::vector<std::string> reported;
    Application->OnException = [&](TObject* Sender, Exception& E) {
        EXPECT_EQ(Sender, &bar);
        reported.push_back(E.Message());
    };
    // The handler throws on every step. Each error reaches Application->OnException with the bar
    // as Sender, and the timer keeps going: steps at 10, 20 and 30 still raise the value from 10
    // to 13.
    bar.SetOnAutoInc([](TObject*) { throw Exception("handler failed"); });
    bar.SetStartInterval(10);
    bar.SetRepeatInterval(10);
    bar.SetAutoInc(true);
    Headless::Advance(30);
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(bar.Value(), 13.0);
}

TEST_F(TimerFixture, NoTimerWhileDesigning) {
    // While designing, AutoInc is stored as true but no steps run. The designing state is cleared
    // afterwards for TearDown.
    SetDesigning(&bar, true);
    bar.SetAutoInc(true);
    bar.SetStartInterval(20);
    Headless::Advance(3000);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(bar.AutoInc());
    SetDesigning(&bar, false);
}

// ---------------------------------------------------------------------------------------
// Copying

TEST_F(BarFixture, AssignCopiesTheLookButNotTheTimerOrBounds) {
    TempDir dir;
    TProgBar src(nullptr);
    src.SetBounds(5, 6, 200, 40);
    src.SetValue(42);
    src.SetRange(-10, 90);
    src.SetDirection(drUp);
    src.SetColorMapMode(cgmMove);
    src.SetShowColorGradient(true);
    src.SetColorMin(clNavy);
    src.SetBarColorElem(100, clLime);
    src.SetColorScheme(csSystem);
    src.SetGridDist(7);
    src.SetMarginLeft(9);
    src.SetTextAngle(90);
    src.SetTextDecPlaces(-1);
    src.SetFrameStyleOuter(fsGroove);
    src.SetBackGroundImg(dir.Picture("green.png", clLime));
    src.SetAutoIncStep(5);
    src.SetStartInterval(300);
    src.Font()->SetSize(20);
    int srcTexts = 0;
    // srcTexts counts calls of this handler after Assign copies it into bar and repaints.
    src.OnShowValue = [&](TObject*, std::string&) { ++srcTexts; };

    bar.Assign(&src);
    EXPECT_EQ(bar.Value(), 42.0);
    EXPECT_EQ(bar.Min(), -10.0);
    EXPECT_EQ(bar.Max(), 90.0);
    EXPECT_EQ(bar.Direction(), drUp);
    EXPECT_EQ(bar.ColorMapMode(), cgmMove);
    EXPECT_TRUE(bar.ShowColorGradient());
    EXPECT_EQ(bar.ColorMin(), clNavy);
    EXPECT_EQ(bar.GetBarColorElem(100), clLime);
    EXPECT_EQ(bar.ColorScheme(), csSystem);
    EXPECT_EQ(bar.GridDist(), 7);
    EXPECT_EQ(bar.MarginLeft(), 9);
    EXPECT_EQ(bar.TextAngle(), 90);
    EXPECT_EQ(bar.TextDecPlaces(), -1);
    EXPECT_EQ(bar.FrameStyleOuter(), fsGroove);
    EXPECT_EQ(bar.BackGroundImg(), src.BackGroundImg());
    EXPECT_GT(srcTexts, 0);  // OnShowValue came along and ran in the repaint

    // Not copied: the step, the intervals, the bounds and the font size, which keep the target's
    // defaults.
    EXPECT_EQ(bar.AutoIncStep(), 1.0);
    EXPECT_EQ(bar.StartInterval(), 1500);
    EXPECT_EQ(bar.Width(), 300);
    EXPECT_EQ(bar.Left(), 0);
    EXPECT_NE(bar.Font()->Size(), 20);

    // The picture is a copy: the source may change its own afterwards.
    src.SetBackGroundImg(dir.Picture("red.png", clRed));
    // -10 is the copied Min, so no bar covers (150, 12) and the copied green picture shows there.
    bar.SetValue(-10);
    EXPECT_EQ(At(150, 12), clLime);
}

TEST_F(BarFixture, AssignFromAnotherClassIsRefused) {
    TGradFill fill(nullptr);
    // Assign between TProgBar and TGradFill raises in both directions, and the bar's value stays
    // at its default of 10.
    EXPECT_THROW(bar.Assign(&fill), Exception);
    EXPECT_THROW(fill.Assign(&bar), Exception);
    EXPECT_EQ(bar.Value(), 10.0);
}
