// SPDX-License-Identifier: MIT
// Row filters under hostile filter texts: deep nesting, long chains, regular expressions
// that would backtrack without end, and error messages of bounded length.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/platform/headless/Headless.h"
#include "report_list/replist.h"

using namespace kovo;

namespace {

struct FilterFixture : ::testing::Test {
    std::unique_ptr<TReportListView> view;

    void SetUp() override {
        Headless::Instance();
        view = std::make_unique<TReportListView>(nullptr);
        view->SetBounds(0, 0, 300, 200);
        view->SetNrOfColumns(2);
        const std::string texts[] = {"alpha", "beta", std::string(20, 'a'), "Äpfel über", "c"};
        view->SetNrOfRows(5);
        for (int r = 1; r <= 5; ++r) view->SetElem(1, r, texts[r - 1]);
        view->SetRowSelected(2, true);
    }
    std::vector<int> SelectedRows() {
        std::vector<int> out;
        for (int r = 1; r <= view->NrOfRows(); ++r)
            if (view->RowSelected(r)) out.push_back(r);
        return out;
    }
    // The message of the refusal, or "" when the filter was accepted.
    std::string Refusal(const std::string& Exp, TFilterMode Mode) {
        try {
            view->FilterAndSort(Exp, {}, true, Mode, 0, true);
        } catch (const EKovoRepListError& e) {
            return e.Message();
        }
        return "";
    }
};

std::string Repeat(const std::string& S, int N) {
    std::string out;
    for (int i = 0; i < N; ++i) out += S;
    return out;
}

}  // namespace

TEST_F(FilterFixture, NestingBeyondTheLimitIsRefusedNotACrash) {
    struct TCase {
        std::string Exp;
        TFilterMode Mode;
        const char* Reason;
    };
    const TCase cases[] = {
        {Repeat("(", 24000) + "a" + Repeat(")", 24000), fmBoolean, "too long"},
        {Repeat("not ", 100000) + "a", fmBoolean, "too long"},
        {Repeat("(", 22000) + "a" + Repeat(")", 22000), fmGrep, "too long"},
        {Repeat("(", 101) + "a" + Repeat(")", 101), fmBoolean, "nests too deeply"},
        {Repeat("not ", 101) + "a", fmBoolean, "nests too deeply"},
        {Repeat("(", 101) + "a" + Repeat(")", 101), fmGrep, "nests too deeply"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Exp.substr(0, 20) + " (" + std::to_string(c.Exp.size()) + " bytes)");
        const std::string message = Refusal(c.Exp, c.Mode);
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        EXPECT_LT(message.size(), 200u);  // the expression is cut in the message
        EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    }
}

TEST_F(FilterFixture, DeepButAllowedExpressionsAndLongChainsWork) {
    EXPECT_EQ(view->FilterAndSort(Repeat("(", 100) + "beta" + Repeat(")", 100), {}, true, fmBoolean,
                                  0, true),
              1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(view->FilterAndSort(Repeat("not ", 100) + "beta", {}, true, fmBoolean, 0, true), 1);
    // A chain of a thousand terms is flat, not a thousand levels.
    EXPECT_EQ(view->FilterAndSort(Repeat("zz or ", 1000) + "c", {}, true, fmBoolean, 0, true), 1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(view->FilterAndSort(Repeat("a and ", 1000) + "p", {}, true, fmBoolean, 0, true), 1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(view->FilterAndSort(Repeat("(", 100) + "^c$" + Repeat(")", 100), {}, false, fmGrep, 0,
                                  true),
              1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
}

TEST_F(FilterFixture, ARegularExpressionCannotBacktrackWithoutEnd) {
    // With a backtracking engine each of these runs for minutes on the row of 20 "a".
    struct TCase {
        const char* Exp;
        std::vector<int> Rows;
    };
    for (const TCase& c : {TCase{"(a*)*c", {5}}, TCase{"(a|aa)*c", {5}}, TCase{"(a+)+$x", {}},
                           TCase{"^(a|a)*$b", {}}, TCase{"^(a*)*$", {3}}}) {
        SCOPED_TRACE(c.Exp);
        view->FilterAndSort(c.Exp, {1}, false, fmGrep, 0, true);
        EXPECT_EQ(SelectedRows(), c.Rows);
    }
}

TEST_F(FilterFixture, RegularExpressionSyntax) {
    struct TCase {
        std::string Exp;
        bool IgnoreCase;
        std::vector<int> Rows;
    };
    const TCase cases[] = {
        {"\\u0062eta", false, {2}},     // an escape of the documented syntax
        {"[\\u0061]lpha", false, {1}},  // also inside a class
        {"[]x]|^c$", false, {5}},       // a ] that opens a class is text
        {"\\(", false, {}},             // an escaped parenthesis is no group
        {"äpfel", true, {4}},           // case is ignored beyond ASCII
        {"^\\S+ \\S+$", false, {4}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Exp);
        view->FilterAndSort(c.Exp, {1}, c.IgnoreCase, fmGrep, 0, true);
        EXPECT_EQ(SelectedRows(), c.Rows);
    }
    // What the engine does not offer is refused with a short reason.
    for (const char* exp : {"a(?=b)", "(a)\\1", "a{2,1}"}) {
        SCOPED_TRACE(exp);
        const std::string message = Refusal(exp, fmGrep);
        EXPECT_NE(message.find(std::string("\"") + exp + "\""), std::string::npos) << message;
    }
}

TEST_F(FilterFixture, ALongInvalidExpressionIsCutInTheMessage) {
    const std::string exp = "([" + std::string(5000, 'x');
    const std::string message = Refusal(exp, fmGrep);
    EXPECT_NE(message.find("\"([xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""), std::string::npos)
        << message;
    EXPECT_LT(message.size(), 200u);
}
