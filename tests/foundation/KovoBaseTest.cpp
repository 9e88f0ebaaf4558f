// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "foundation/kovobase.h"
#include "host/graphics/StyleServices.h"

using namespace kovo;

namespace {

// Builds an ownerless component whose name appears in error messages.
std::unique_ptr<TComponent> Named(const std::string& Name) {
    auto c = std::make_unique<TComponent>(nullptr);
    c->SetName(Name);
    return c;
}

// RaiseKovoError<E> must throw an E that can be caught as EKovoError. Its message is Component
// "Meter1": followed by the reason.
template <class E>
void ExpectUnitError(const char* Reason) {
    auto c = Named("Meter1");
    try {
        RaiseKovoError<E>(c.get(), Reason);
        FAIL() << "nothing raised";
    } catch (const EKovoError& e) {
        EXPECT_NE(dynamic_cast<const E*>(&e), nullptr);
        EXPECT_EQ(e.Message(), std::string("Component \"Meter1\": ") + Reason);
    }
}

}  // namespace

TEST(KovoError, EveryUnitClassCarriesTheOneMessageForm) {
    // Every listed error class must produce the same message form.
    ExpectUnitError<EKovoNumIO2Error>("integer overflow");
    ExpectUnitError<EKovoRLDataError>("failed to initialize (out of memory)");
    ExpectUnitError<EKovoRepListError>("not enough memory on heap");
    ExpectUnitError<EKovoNTabedError>("failed to initialize table editor (out of memory)");
    ExpectUnitError<EKovoRasterLabError>("no timer available");
    ExpectUnitError<EKovoRepSpeedButton>("no timer available");
    ExpectUnitError<EKovoProgBar>("no timer available");
}

TEST(KovoError, IsAHostExceptionAndToleratesAMissingComponent) {
    // A null component gives empty quotes. The same text comes from what() through the Exception
    // base and from KovoErrorMessage.
    EKovoError e(nullptr, "x");
    EXPECT_EQ(e.Message(), "Component \"\": x");
    const Exception& base = e;
    EXPECT_STREQ(base.what(), "Component \"\": x");
    EXPECT_EQ(KovoErrorMessage("A", "b"), "Component \"A\": b");
}

TEST(LineColors, SchemeRuleSetsTheTwoDependentLinesAndReportsChanges) {
    TLineColors lines;
    EXPECT_EQ(lines.FColorScheme, csFixed);
    EXPECT_EQ(lines.FColBlackLine, clBlack);
    EXPECT_EQ(lines.FColGrayLine, clGray);
    EXPECT_EQ(lines.FColWhiteLine, clWhite);
    // SetColorScheme returns true only when the scheme changes.
    EXPECT_FALSE(lines.SetColorScheme(csFixed));  // unchanged: no redraw

    // The system scheme takes the gray and white lines from clBtnShadow and clBtnHighlight. The
    // black line stays clBlack in both schemes.
    EXPECT_TRUE(lines.SetColorScheme(csSystem));
    EXPECT_EQ(lines.FColGrayLine, clBtnShadow);
    EXPECT_EQ(lines.FColWhiteLine, clBtnHighlight);
    EXPECT_FALSE(lines.SetColorScheme(csSystem));

    // Any ordinal other than 0 counts as the system scheme.
    EXPECT_TRUE(lines.SetColorScheme(TColorScheme(7)));
    EXPECT_EQ(lines.FColGrayLine, clBtnShadow);
    EXPECT_TRUE(lines.SetColorScheme(csFixed));
    EXPECT_EQ(lines.FColGrayLine, clGray);
    EXPECT_EQ(lines.FColWhiteLine, clWhite);
    EXPECT_EQ(lines.FColBlackLine, clBlack);
}

TEST(FrameWidth, FollowsTheStyleTable) {
    // Ridge and groove are 2 pixels wide, the other drawn styles 1, and none and unknown ordinals
    // 0.
    const std::pair<int, int> cases[] = {{fsNone, 0},  {fsSingle, 1}, {fsSunken, 1}, {fsRaised, 1},
                                         {fsRidge, 2}, {fsGroove, 2}, {6, 0},        {255, 0}};
    for (auto [style, width] : cases) EXPECT_EQ(FrameWidth(TFrameStyle(style)), width) << style;
}

TEST(EnumerationOrdinals, MatchTheirStoredValues) {
    EXPECT_EQ(int(dpBoth), 3);
    EXPECT_EQ(int(lgSpanish), 4);
    EXPECT_EQ(int(drRight), 3);
    EXPECT_EQ(int(orHorizontal), 1);
    EXPECT_EQ(int(bfTile), 2);
    // TFrameStyle takes one byte.
    EXPECT_EQ(sizeof(TFrameStyle), 1u);
}

struct StyleFixture : ::testing::Test {
    // Turns style services off after each test, so enabling them cannot leak into later tests.
    void TearDown() override { StyleServices()->SetEnabled(false); }
};

TEST_F(StyleFixture, LookupsUseTheStyleOnlyWhenOnAndTheElementIsAsked) {
    const TStyleElements all{seFont, seClient, seBorder};
    // With styles off, the given colours come back unchanged, and bevels use white, silver, gray
    // and black.
    EXPECT_EQ(StyledColor(all, clRed, scWindow), clRed);
    EXPECT_EQ(StyledFontColor(all, clBlue, sfPanelTextNormal), clBlue);
    TBevelColors plain = StyledBevelColors(all);
    EXPECT_EQ(plain.Light, clWhite);
    EXPECT_EQ(plain.Highlight, clSilver);
    EXPECT_EQ(plain.Shadow, clGray);
    EXPECT_EQ(plain.Dark, clBlack);

    StyleServices()->SetEnabled(true);
    auto* s = StyleServices();
    EXPECT_EQ(StyledColor(all, clRed, scWindow), s->GetStyleColor(scWindow));
    EXPECT_EQ(StyledFontColor(all, clBlue, sfPanelTextNormal),
              s->GetStyleFontColor(sfPanelTextNormal));
    TBevelColors styled = StyledBevelColors(all);
    EXPECT_EQ(styled.Light, s->GetSystemColor(cl3DLight));
    EXPECT_EQ(styled.Highlight, s->GetSystemColor(clBtnHighlight));
    EXPECT_EQ(styled.Shadow, s->GetSystemColor(clBtnShadow));
    EXPECT_EQ(styled.Dark, s->GetSystemColor(cl3DDkShadow));

    // Without the element the component's own colours stay.
    EXPECT_EQ(StyledColor(TStyleElements{seFont}, clRed, scWindow), clRed);
    EXPECT_EQ(StyledFontColor(TStyleElements{seClient}, clBlue, sfPanelTextNormal), clBlue);
    EXPECT_EQ(StyledBevelColors(TStyleElements{seBorder}).Light, clWhite);
    EXPECT_EQ(StyledBevelColors(TStyleElements{seBorder}, seBorder).Light,
              s->GetSystemColor(cl3DLight));
}

// A component that follows the paint-suppression rule.
struct Painted {
    bool FSuppressPaint = false;
    int paints = 0;
    // Ignores a value that does not change the flag. Switching suppression off counts as one
    // paint.
    void SetSuppressPaint(bool Value) {
        if (Value == FSuppressPaint) return;
        FSuppressPaint = Value;
        if (!Value) ++paints;
    }
    void Batch(const std::function<void()>& Work) {
        // The batch starts from the current flag and is given the setter to use.
        TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
        Work();
    }
};

TEST(PaintBatch, RepaintsOnceWhenPaintingWasOnAndNotAtAllWhenItWasOff) {
    Painted p;
    // Inside a batch, painting is suppressed. A nested batch finds it already suppressed, so
    // leaving the nested batch does not paint.
    p.Batch([&] {
        EXPECT_TRUE(p.FSuppressPaint);
        p.Batch([&] {});  // a nested batch does not paint
        EXPECT_EQ(p.paints, 0);
    });
    EXPECT_FALSE(p.FSuppressPaint);
    // Leaving the outer batch restores "off", which gives exactly one paint.
    EXPECT_EQ(p.paints, 1);

    p.FSuppressPaint = true;
    // When painting was already suppressed, the batch leaves it suppressed and no paint happens.
    p.Batch([] {});
    EXPECT_TRUE(p.FSuppressPaint);
    EXPECT_EQ(p.paints, 1);
}

TEST(PaintBatch, RestoresWhenTheWorkThrows) {
    Painted p;
    // The flag is restored and the single paint still happens when Work throws.
    EXPECT_THROW(p.Batch([] { throw Exception("boom"); }), Exception);
    EXPECT_FALSE(p.FSuppressPaint);
    EXPECT_EQ(p.paints, 1);
}

namespace {

struct Shape : TPersistent {
    int value = 0;
    // Copies only from another Shape; any other source goes to the base Assign.
    void Assign(TPersistent* Source) override {
        if (auto* s = dynamic_cast<Shape*>(Source)) {
            value = s->value;
            return;
        }
        TPersistent::Assign(Source);
    }
    // Gives public access to the protected AssignTo.
    void CopyTo(TPersistent* Dest) { AssignTo(Dest); }

  protected:
    void AssignTo(TPersistent* Dest) override {
        // AssignToSameClass handles a destination of the same class. Otherwise the base AssignTo
        // raises EConvertError with "Cannot assign".
        if (!AssignToSameClass(this, Dest)) TPersistent::AssignTo(Dest);
    }
};
struct Other : TPersistent {};

}  // namespace

TEST(CopyConvention, AssignToHandsOverToTheSameClassAndRefusesOthers) {
    Shape a, b;
    a.value = 42;
    a.CopyTo(&b);
    EXPECT_EQ(b.value, 42);
    Other o;
    try {
        a.CopyTo(&o);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_NE(e.Message().find("Cannot assign"), std::string::npos);
    }
}
