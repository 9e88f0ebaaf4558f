// SPDX-License-Identifier: MIT
// TReportListView::FilterAndSort: selecting the rows that match a substring, a Boolean
// expression of terms or a regular expression, then sorting.
//
// No filter text can exhaust the stack or hold the program up: a Boolean expression and a
// regular expression are at most FilterTextLimit bytes long and nest at most
// FilterNestingLimit levels (parentheses, and NOT in a Boolean expression); chains of AND
// and OR are kept flat, so their length is no nesting. Regular expressions run on RE2, an
// automaton engine whose time grows with the text and the expression, never exponentially.
#include <re2/re2.h>

#include <cctype>
#include <memory>
#include <stdexcept>

#include "host/runtime/Utf8.h"
#include "report_list/replist.h"

namespace kovo {

namespace {

// Filter texts longer than this or nesting deeper are refused; typed or pasted filters
// stay far inside both.
constexpr size_t FilterTextLimit = 8192;
constexpr int FilterNestingLimit = 100;
// The expression in an error message is cut to this many characters.
constexpr int QuotedExpressionChars = 40;

std::string Lower(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// A refused expression, quoted (cut when long) with the reason.
std::string Refusal(const char* What, const std::string& Exp, const std::string& Reason) {
    std::string quoted = Utf8Truncate(Exp, QuotedExpressionChars);
    if (quoted.size() < Exp.size()) quoted += "...";
    return std::string("invalid ") + What + " \"" + quoted + "\": " + Reason;
}

// A Boolean filter expression: words or "quoted phrases" as substrings, NOT, AND (also
// implied between two terms), OR, parentheses; keywords in any case. The words are kept
// once each, so a row tests every distinct word at most once.
class TBoolFilter {
  public:
    explicit TBoolFilter(const std::string& Exp) {
        if (Exp.size() > FilterTextLimit) throw std::invalid_argument("too long");
        Tokenize(Exp);
        if (FTokens.empty()) throw std::invalid_argument("empty");
        FRoot = ParseOr();
        if (FPos != FTokens.size()) throw std::invalid_argument("unexpected token");
    }
    const std::vector<std::string>& Words() const { return FWords; }
    // Has(i) answers whether word i occurs.
    template <class F>
    bool Eval(F&& Has) const {
        return EvalNode(FRoot, Has);
    }

  private:
    enum TKind { tkWord, tkAnd, tkOr, tkNot, tkOpen, tkClose };
    struct TToken {
        TKind Kind;
        std::string Text;
    };
    struct TNode {
        TKind Kind;              // tkWord, tkAnd, tkOr, tkNot
        int Word = -1;           // tkWord: the index into FWords
        std::vector<int> Parts;  // tkAnd, tkOr: all operands; tkNot: one
    };

    void Tokenize(const std::string& s) {
        size_t i = 0;
        while (i < s.size()) {
            char ch = s[i];
            if (std::isspace(static_cast<unsigned char>(ch))) {
                ++i;
            } else if (ch == '(' || ch == ')') {
                FTokens.push_back({ch == '(' ? tkOpen : tkClose, ""});
                ++i;
            } else if (ch == '"') {
                size_t e = s.find('"', i + 1);
                if (e == std::string::npos) throw std::invalid_argument("open quote");
                FTokens.push_back({tkWord, s.substr(i + 1, e - i - 1)});
                i = e + 1;
            } else {
                size_t e = i;
                while (e < s.size() && !std::isspace(static_cast<unsigned char>(s[e])) &&
                       s[e] != '(' && s[e] != ')' && s[e] != '"')
                    ++e;
                std::string w = s.substr(i, e - i), u = Lower(w);
                TKind k = u == "and" ? tkAnd : u == "or" ? tkOr : u == "not" ? tkNot : tkWord;
                FTokens.push_back({k, w});
                i = e;
            }
        }
    }
    bool Peek(TKind K) const { return FPos < FTokens.size() && FTokens[FPos].Kind == K; }
    int Add(TNode N) {
        FNodes.push_back(std::move(N));
        return int(FNodes.size()) - 1;
    }
    int AddWord(const std::string& Word) {
        size_t i = 0;
        while (i < FWords.size() && FWords[i] != Word) ++i;
        if (i == FWords.size()) FWords.push_back(Word);
        return Add({tkWord, int(i), {}});
    }
    // One level deeper for a parenthesis or a NOT.
    void Deeper() {
        if (++FDepth > FilterNestingLimit) throw std::invalid_argument("nests too deeply");
    }
    int ParseOr() {
        std::vector<int> parts{ParseAnd()};
        while (Peek(tkOr)) {
            ++FPos;
            parts.push_back(ParseAnd());
        }
        return parts.size() == 1 ? parts[0] : Add({tkOr, -1, std::move(parts)});
    }
    int ParseAnd() {
        std::vector<int> parts{ParseNot()};
        for (;;) {
            if (Peek(tkAnd))
                ++FPos;
            else if (!(Peek(tkWord) || Peek(tkNot) || Peek(tkOpen)))
                break;
            parts.push_back(ParseNot());
        }
        return parts.size() == 1 ? parts[0] : Add({tkAnd, -1, std::move(parts)});
    }
    int ParseNot() {
        if (Peek(tkNot)) {
            ++FPos;
            Deeper();
            const int a = ParseNot();
            --FDepth;
            return Add({tkNot, -1, {a}});
        }
        if (Peek(tkOpen)) {
            ++FPos;
            Deeper();
            const int a = ParseOr();
            --FDepth;
            if (!Peek(tkClose)) throw std::invalid_argument("missing )");
            ++FPos;
            return a;
        }
        if (Peek(tkWord)) return AddWord(FTokens[FPos++].Text);
        throw std::invalid_argument("term expected");
    }
    template <class F>
    bool EvalNode(int I, F& Has) const {
        const TNode& n = FNodes[size_t(I)];
        switch (n.Kind) {
            case tkWord:
                return Has(n.Word);
            case tkNot:
                return !EvalNode(n.Parts[0], Has);
            case tkAnd:
                for (int p : n.Parts)
                    if (!EvalNode(p, Has)) return false;
                return true;
            default:
                for (int p : n.Parts)
                    if (EvalNode(p, Has)) return true;
                return false;
        }
    }

    std::vector<TToken> FTokens;
    std::vector<TNode> FNodes;
    std::vector<std::string> FWords;
    size_t FPos = 0;
    int FDepth = 0;
    int FRoot = -1;
};

// The pattern in RE2's terms: the \uXXXX escapes of the documented syntax become \x{XXXX}.
// Checks the length and the nesting of groups first.
std::string RegexPattern(const std::string& Exp) {
    if (Exp.size() > FilterTextLimit) throw std::invalid_argument("too long");
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    out.reserve(Exp.size());
    int depth = 0;
    bool inClass = false;
    for (size_t i = 0; i < Exp.size(); ++i) {
        const char c = Exp[i];
        if (c == '\\' && i + 1 < Exp.size()) {
            if (Exp[i + 1] == 'u' && i + 5 < Exp.size() && hex(Exp[i + 2]) && hex(Exp[i + 3]) &&
                hex(Exp[i + 4]) && hex(Exp[i + 5])) {
                out += "\\x{" + Exp.substr(i + 2, 4) + "}";
                i += 5;
            } else {
                out += Exp.substr(i, 2);
                ++i;
            }
            continue;
        }
        if (inClass) {
            if (c == ']') inClass = false;
        } else if (c == '[') {
            inClass = true;
            out += c;
            if (i + 1 < Exp.size() && Exp[i + 1] == '^') out += Exp[++i];
            if (i + 1 < Exp.size() && Exp[i + 1] == ']') out += Exp[++i];  // a leading ] is text
            continue;
        } else if (c == '(') {
            if (++depth > FilterNestingLimit) throw std::invalid_argument("nests too deeply");
        } else if (c == ')') {
            --depth;
        }
        out += c;
    }
    return out;
}

// What RE2 found wrong, in a few words (its own message repeats the expression).
const char* RegexError(RE2::ErrorCode Code) {
    switch (Code) {
        case RE2::ErrorBadEscape:
            return "bad escape sequence";
        case RE2::ErrorBadCharClass:
        case RE2::ErrorBadCharRange:
            return "bad character class";
        case RE2::ErrorMissingBracket:
            return "missing ]";
        case RE2::ErrorMissingParen:
            return "missing )";
        case RE2::ErrorUnexpectedParen:
            return "unexpected )";
        case RE2::ErrorTrailingBackslash:
            return "trailing \\";
        case RE2::ErrorRepeatArgument:
            return "repetition without an argument";
        case RE2::ErrorRepeatSize:
        case RE2::ErrorRepeatOp:
            return "bad repetition";
        case RE2::ErrorBadPerlOp:
            return "unsupported group (no lookaround)";
        case RE2::ErrorBadUTF8:
            return "invalid UTF-8";
        case RE2::ErrorBadNamedCapture:
            return "bad named group";
        case RE2::ErrorPatternTooLarge:
            return "too large";
        default:
            return "not understood";
    }
}

bool Combine(bool Builtin, bool Found, TLogicOp Op) {
    switch (Op) {
        case loAnd:
            return Builtin && Found;
        case loOr:
            return Builtin || Found;
        case loXor:
            return Builtin != Found;
        case loAndNot:
            return Builtin && !Found;
        case loOrNot:
            return Builtin || !Found;
    }
    return Builtin;
}

}  // namespace

int TReportListView::FilterAndSort(const std::string& FilterExp,
                                   const std::vector<int>& FilterColumns, bool IgnoreCase,
                                   TFilterMode FilterMode, int SortColumn, bool Ascending) {
    // Everything that can fail is prepared before the first row changes.
    std::vector<int> cols;
    for (int c : FilterColumns)
        if (c >= 1 && c <= NrOfColumns()) cols.push_back(c);
    if (FilterColumns.empty())
        for (int c = 1; c <= NrOfColumns(); ++c) cols.push_back(c);
    std::unique_ptr<RE2> re;
    std::unique_ptr<TBoolFilter> boolean;
    const std::string needle = IgnoreCase ? Lower(FilterExp) : FilterExp;
    if (FilterMode == fmGrep) {
        std::string pattern;
        try {
            pattern = RegexPattern(FilterExp);
        } catch (const std::invalid_argument& e) {
            RaiseKovoError<EKovoRepListError>(this,
                                              Refusal("regular expression", FilterExp, e.what()));
        }
        RE2::Options options;
        options.set_case_sensitive(!IgnoreCase);
        options.set_log_errors(false);
        re = std::make_unique<RE2>(pattern, options);
        if (!re->ok())
            RaiseKovoError<EKovoRepListError>(
                this, Refusal("regular expression", FilterExp, RegexError(re->error_code())));
    } else if (FilterMode == fmBoolean) {
        try {
            boolean = std::make_unique<TBoolFilter>(needle);
        } catch (const std::invalid_argument& e) {
            RaiseKovoError<EKovoRepListError>(this,
                                              Refusal("filter expression", FilterExp, e.what()));
        }
    }
    // The row's texts, lower-cased when case is ignored, made once per row.
    std::vector<std::string> texts(cols.size());
    int textsRow = 0;
    auto rowTexts = [&](int r) -> const std::vector<std::string>& {
        if (textsRow != r) {
            for (size_t i = 0; i < cols.size(); ++i) {
                texts[i] = FRLData->GetElem(cols[i], r);
                if (IgnoreCase) texts[i] = Lower(std::move(texts[i]));
            }
            textsRow = r;
        }
        return texts;
    };
    auto rowHas = [&](int r, const std::string& word) {
        for (const std::string& t : rowTexts(r))
            if (t.find(word) != std::string::npos) return true;
        return false;
    };
    // Per row: 0 not yet tested, 1 absent, 2 present, for each word of a Boolean filter.
    std::vector<uint8_t> wordState(boolean ? boolean->Words().size() : 0);
    int count = 0;
    HideEditor();
    PaintBatch([&] {
        TStringArray* s = FRLData->Strings;
        for (int r = 1; r <= NrOfRows(); ++r) {
            bool hit = false;
            if (FilterMode == fmGrep) {
                for (int c : cols)
                    if (RE2::PartialMatch(FRLData->GetElem(c, r), *re)) {
                        hit = true;
                        break;
                    }
            } else if (FilterMode == fmBoolean) {
                std::fill(wordState.begin(), wordState.end(), uint8_t(0));
                hit = boolean->Eval([&](int w) {
                    uint8_t& state = wordState[size_t(w)];
                    if (state == 0) state = rowHas(r, boolean->Words()[size_t(w)]) ? 2 : 1;
                    return state == 2;
                });
            } else {
                hit = rowHas(r, needle);
            }
            if (OnBeforeFilter) {
                bool found = true;
                TLogicOp op = loAnd;
                OnBeforeFilter(this, r, found, op);
                hit = Combine(hit, found, op);
            }
            uint8_t a = s->GetRowAttrib(r);
            s->SetRowAttrib(r, hit ? uint8_t(a | AttrSelected) : uint8_t(a & ~AttrSelected));
            count += hit;
        }
        if (SortColumn >= 1) FRLData->Sort(SortColumn, SecondarySortColumn(), Ascending);
    });
    ChangedSelection();
    return count;
}

}  // namespace kovo
