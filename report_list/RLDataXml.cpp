// SPDX-License-Identifier: MIT
// Report list documents: the root-line rule, the XML writer and the reader.
//
// Layout, one element per line:
//   <?xml version="1.0" encoding="UTF-8"?>             (with CreateHeader)
//   <replist dataid="Sales" creator="kovopack" version="1">
//   <numcols>3</numcols>
//   <numrows>2</numrows>
//   <commonheader>...</commonheader>
//   <comment>first&#10;second</comment>                (when not empty)
//   <colname col="1">Name</colname>                    (every column)
//   <columnformat col="1">[s]</columnformat>           (when not empty)
//   <checkedcolumn col="2" mode="radio"/>              (box or radio columns)
//   <cell col="0" row="1">stored text</cell>           (non-empty cells, row by row)
//   </replist>
// A cell holds its stored text, so a check-mark cell begins with its state character. A row
// without any text is written as one empty cell of column 0: every row and every column
// then costs bytes in the document, which lets the reader refuse documents that claim more
// cells than they could hold. Texts that XML cannot carry (control characters other than
// tab, line feed and carriage return, ill-formed UTF-8, U+FFFE, U+FFFF) are written as
// hexadecimal bytes with enc="hex".
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "host/runtime/FileUtils.h"
#include "host/runtime/SafeSave.h"
#include "host/runtime/SysUtils.h"
#include "report_list/RLDataInput.h"
#include "report_list/replist.h"

namespace kovo {

const char* const RepListXmlTagNames[xmlInvalid + 1] = {
    "numcols",      "numrows", "colname", "checkedcolumn", "commonheader",
    "columnformat", "cell",    "comment", "/replist",      "invalidtag",
};

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameAscii(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (AsciiLower(A[i]) != AsciiLower(B[i])) return false;
    return true;
}

// The same for a text that ends with a zero (the parser's names), without measuring it.
bool SameAscii(const char* A, std::string_view B) {
    for (char c : B)
        if (*A == '\0' || AsciiLower(*A++) != AsciiLower(c)) return false;
    return *A == '\0';
}

// True when Name (ending with a zero) is Letters in any case; Letters are lower-case ASCII
// letters, so setting the case bit compares exactly (the reader's element and attribute
// names, looked at for every cell).
inline bool NameIs(const char* Name, std::string_view Letters) {
    for (char c : Letters)
        if ((*Name++ | 0x20) != c) return false;
    return *Name == '\0';
}

// The root-line rule: the line, lower-cased, holds "<replist" and "kovopack"; its ID is the
// text between the double quote of the first `id="` and the next double quote, trimmed.
// Only the first RootLineBytes of a line count, in every reader and in the check alike, so
// that looking for the root never holds a long line in memory.
constexpr size_t RootLineBytes = size_t(1) << 16;

bool IsRootLine(std::string_view Line, std::string& ID) {
    const std::string lower = LowerCase(Line.substr(0, RootLineBytes));
    if (lower.find("<replist") == std::string::npos || lower.find("kovopack") == std::string::npos)
        return false;
    ID.clear();
    const size_t p = lower.find("id=\"");
    if (p != std::string::npos) {
        const size_t start = p + 4;
        const size_t end = lower.find('"', start);
        if (end != std::string::npos) ID = Trim(std::string_view(lower).substr(start, end - start));
    }
    return true;
}

// DataIDLower is the wanted ID, already lower-cased.
bool QualifyingRootLine(std::string_view Line, const std::string& DataIDLower) {
    std::string id;
    return IsRootLine(Line, id) && (DataIDLower.empty() || DataIDLower == id);
}

// The offset of the first "<replist" (any case) in Line.
size_t RootTagOffset(std::string_view Line) {
    const std::string lower = LowerCase(Line.substr(0, RootLineBytes));
    return lower.find("<replist");
}

// Moves R to the first root line that qualifies for DataIDLower; At becomes the offset of
// its "<replist". False, with everything read, when there is none.
bool FindRootLine(rlinput::TReader& R, const std::string& DataIDLower, size_t& At) {
    while (R.Need(1) > 0) {
        const std::string line(
            R.PeekLine(RootLineBytes));  // a copy: reading on may move the buffer
        if (QualifyingRootLine(line, DataIDLower)) {
            At = RootTagOffset(line);
            return true;
        }
        R.SkipLine();
    }
    return false;
}

// True when Text, after the first byte, begins with the name "replist" (any case) and the
// name ends there; Final: Text holds everything there is.
bool StartsReplistName(std::string_view Text, bool Final) {
    static constexpr std::string_view name = "replist";
    if (Text.size() < name.size() + 1) return false;
    if (!SameAscii(Text.substr(0, name.size()), name)) return false;
    if (Text.size() == name.size()) return Final;
    const char c = Text[name.size()];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

// The offset of the next "<" at or after From that may matter for finding the end of a
// root element: one followed by "!", "?", "r" or "/r" (letters in any case), or too near the
// end to tell; npos when there is none. Sixteen bytes at a time where the processor can,
// since documents hold two tags per cell and nearly all of them are cells.
size_t NextMarkup(std::string_view Text, size_t From) {
    const char* const begin = Text.data();
    const char* const end = begin + Text.size();
    const char* p = begin + From;
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<'), slash = _mm_set1_epi8('/'), low = _mm_set1_epi8(0x20);
    const __m128i bang = _mm_set1_epi8('!'), ask = _mm_set1_epi8('?'), r = _mm_set1_epi8('r');
    for (; end - p >= 18; p += 16) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        const __m128i next = _mm_or_si128(v1, low);
        const __m128i wanted =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, bang), _mm_cmpeq_epi8(next, ask)),
                         _mm_or_si128(_mm_cmpeq_epi8(next, r),
                                      _mm_and_si128(_mm_cmpeq_epi8(v1, slash),
                                                    _mm_cmpeq_epi8(_mm_or_si128(v2, low), r))));
        const int mask = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(v0, lt), wanted));
        if (mask != 0) return size_t(p - begin) + size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; p < end; ++p) {
        if (*p != '<') continue;
        if (end - p < 3) return size_t(p - begin);
        const char next = char(p[1] | 0x20);
        if (next == '!' || next == '?' || next == 'r' || (p[1] == '/' && (p[2] | 0x20) == 'r'))
            return size_t(p - begin);
    }
    return std::string_view::npos;
}

// Finds where the root element that starts at offset 0 of a growing text ends: at the
// "</replist" that closes it (any case; replist elements inside it are counted), or at its
// own start tag when that closes itself. Comments, CDATA sections, processing instructions
// and declarations are skipped, since any text may stand in them as it is; the places of
// those sections are kept (see InSkipped).
class TEndFinder {
  public:
    enum TResult : uint8_t { frFound, frMore, frNone };

    // Text only ever grows between calls; Final: it holds everything there is. frFound: End()
    // is a place on the element's last line; frMore: call again with more text; frNone:
    // the element does not end.
    TResult Scan(std::string_view Text, bool Final) {
        for (;;) {
            if (!FCloser.empty()) {
                const size_t at = Text.find(FCloser, FSearch);
                if (at == std::string_view::npos) {
                    if (Text.size() >= FCloser.size()) FSearch = Text.size() - FCloser.size() + 1;
                    return Final ? frNone : frMore;
                }
                FPos = at + FCloser.size();
                FSkipped.push_back({FSectionStart, FPos});
                FCloser = std::string_view();
            }
            const size_t at = NextMarkup(Text, FPos);
            if (at == std::string_view::npos) {
                FPos = Text.size();
                return Final ? frNone : frMore;
            }
            // Ten bytes tell every kind of markup apart ("<![CDATA[" and "</replist>").
            if (!Final && Text.size() - at < 10) {
                FPos = at;
                return frMore;
            }
            const std::string_view t = Text.substr(at);
            if (t.size() >= 2 && (t[1] == '!' || t[1] == '?')) {
                FSectionStart = at;
                if (t.substr(0, 4) == "<!--") {
                    FCloser = "-->";
                    FSearch = at + 4;
                } else if (t.substr(0, 9) == "<![CDATA[") {
                    FCloser = "]]>";
                    FSearch = at + 9;
                } else {
                    FCloser = t[1] == '?' ? "?>" : ">";
                    FSearch = at + 2;
                }
                continue;
            }
            if (t.size() >= 2 && t[1] == '/') {
                if (t.size() >= 3 && (t[2] | 0x20) == 'r' &&
                    StartsReplistName(t.substr(2), Final)) {
                    if (FDepth <= 1) {
                        FEnd = at;
                        return frFound;
                    }
                    --FDepth;
                }
                FPos = at + 2;
                continue;
            }
            const char first = char(t.size() >= 2 ? t[1] | 0x20 : 0);
            if (first == 'r' && StartsReplistName(t.substr(1), Final)) {
                // A replist start tag: the nesting changes unless it closes itself.
                size_t i = at + 8;
                char quote = 0;
                for (; i < Text.size(); ++i) {
                    const char c = Text[i];
                    if (quote != 0) {
                        if (c == quote) quote = 0;
                    } else if (c == '"' || c == '\'') {
                        quote = c;
                    } else if (c == '>') {
                        break;
                    }
                }
                if (i == Text.size()) {
                    FPos = at;
                    return Final ? frNone : frMore;
                }
                if (Text[i - 1] != '/') {
                    ++FDepth;
                } else if (FDepth == 0) {
                    FEnd = at;
                    return frFound;
                }
                FPos = i + 1;
                continue;
            }
            FPos = at + 1;
        }
    }
    size_t End() const { return FEnd; }
    // True when Offset lies in a comment, CDATA section, processing instruction or
    // declaration seen before the end.
    bool InSkipped(size_t Offset) const {
        for (const auto& [from, to] : FSkipped)
            if (Offset >= from && Offset < to) return true;
        return false;
    }

  private:
    size_t FPos = 0;  // where to look for the next '<'
    int FDepth = 0;   // open replist elements
    size_t FEnd = 0;
    std::string_view FCloser;  // the end of the section being skipped, if any
    size_t FSearch = 0;        // where to look for it
    size_t FSectionStart = 0;
    std::vector<std::pair<size_t, size_t>> FSkipped;
};

// True when Text holds a character reference to U+0000 ("&#0;", "&#x00;", ...) outside the
// sections Finder skipped. XML allows no such character; the parser would end the text
// there and silently cut it, so a document holding one is not well-formed.
bool HasZeroReference(std::string_view Text, const TEndFinder& Finder) {
    for (size_t at = 0;;) {
        const void* hit = std::memchr(Text.data() + at, '&', Text.size() - at);
        if (hit == nullptr) return false;
        at = size_t(static_cast<const char*>(hit) - Text.data()) + 1;
        if (at >= Text.size() || Text[at] != '#') continue;
        size_t i = at + 1;
        if (i < Text.size() && (Text[i] == 'x' || Text[i] == 'X')) ++i;
        const size_t digits = i;
        while (i < Text.size() && Text[i] == '0') ++i;
        if (i > digits && i < Text.size() && Text[i] == ';' && !Finder.InSkipped(at - 1))
            return true;
    }
}

// True when S is well-formed UTF-8 of characters XML 1.0 allows; Tab, LF and CR count as
// allowed (they are written as character references).
bool XmlCarries(std::string_view S) {
    const auto* p = reinterpret_cast<const unsigned char*>(S.data());
    const size_t n = S.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + size_t(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + size_t(k)] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + size_t(k)] & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
        i += size_t(len);
    }
    return true;
}

void AppendEscaped(std::string& Out, std::string_view S) {
    size_t plain = 0;
    for (size_t i = 0; i < S.size(); ++i) {
        const char* rep;
        switch (S[i]) {
            case '<':
                rep = "&lt;";
                break;
            case '>':
                rep = "&gt;";
                break;
            case '&':
                rep = "&amp;";
                break;
            case '"':
                rep = "&quot;";
                break;
            case '\'':
                rep = "&apos;";
                break;
            case '\t':
                rep = "&#9;";
                break;
            case '\n':
                rep = "&#10;";
                break;
            case '\r':
                rep = "&#13;";
                break;
            case '\x7F':
                rep = "&#127;";
                break;
            default:
                continue;
        }
        Out.append(S.data() + plain, i - plain);
        Out += rep;
        plain = i + 1;
    }
    Out.append(S.data() + plain, S.size() - plain);
}

void AppendInt(std::string& Out, int64_t V) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, V);
    Out.append(buf, res.ptr);
}

// <Tag[ col="C"][ row="R"][ enc="hex"]>Text</Tag> and a line feed.
void AppendElement(std::string& Out, TRepListXmlTag Tag, int Col, int Row, std::string_view Text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const char* name = RepListXmlTagNames[Tag];
    Out += '<';
    Out += name;
    if (Col >= 0) {
        Out += " col=\"";
        AppendInt(Out, Col);
        Out += '"';
    }
    if (Row >= 0) {
        Out += " row=\"";
        AppendInt(Out, Row);
        Out += '"';
    }
    if (XmlCarries(Text)) {
        Out += '>';
        AppendEscaped(Out, Text);
    } else {
        Out += " enc=\"hex\">";
        for (unsigned char c : Text) {
            Out += hex[c >> 4];
            Out += hex[c & 15];
        }
    }
    Out += "</";
    Out += name;
    Out += ">\n";
}

// Reports OnPercentDone every Step cells of NumCells.
struct TProgress {
    TRLData* Owner;
    const TOnPercentDoneEvent& Event;
    int64_t NumCells, Step, Next;
    TProgress(TRLData* AOwner, const TOnPercentDoneEvent& AEvent, int64_t ANumCells, int64_t AStep)
        : Owner(AOwner),
          Event(AEvent),
          NumCells(std::max<int64_t>(ANumCells, 1)),
          Step(std::max<int64_t>(AStep, 1)),
          Next(Step) {}
    // Done cells are finished (a running count that only grows).
    void At(int64_t Done) {
        if (!Event || Done < Next) return;
        Next = (Done / Step + 1) * Step;
        Event(Owner, int(std::min<int64_t>(100, Done * 100 / NumCells)));
    }
    void Finish() {
        if (Event) Event(Owner, 100);
    }
};

// A strict unsigned decimal (blanks around allowed) up to INT_MAX.
bool ParseCount(std::string_view S, int& Value) {
    size_t b = 0, e = S.size();
    while (b < e && (S[b] == ' ' || S[b] == '\t' || S[b] == '\n' || S[b] == '\r')) ++b;
    while (e > b && (S[e - 1] == ' ' || S[e - 1] == '\t' || S[e - 1] == '\n' || S[e - 1] == '\r'))
        --e;
    if (b < e && S[b] == '+') ++b;
    if (b == e) return false;
    int64_t v = 0;
    for (size_t i = b; i < e; ++i) {
        if (S[i] < '0' || S[i] > '9') return false;
        v = v * 10 + (S[i] - '0');
        if (v > INT_MAX) return false;
    }
    Value = int(v);
    return true;
}

// The same from a text that ends with a zero (an attribute's value), without measuring it.
bool ParseCount(const char* S, int& Value) {
    if (S == nullptr) return false;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (blank(*S)) ++S;
    if (*S == '+') ++S;
    if (*S < '0' || *S > '9') return false;
    int64_t v = 0;
    for (; *S >= '0' && *S <= '9'; ++S) {
        v = v * 10 + (*S - '0');
        if (v > INT_MAX) return false;
    }
    while (blank(*S)) ++S;
    if (*S != '\0') return false;
    Value = int(v);
    return true;
}

// The element names, measured once.
const std::string_view& TagName(TRepListXmlTag Tag) {
    static const std::string_view names[xmlInvalid + 1] = {
        RepListXmlTagNames[0], RepListXmlTagNames[1], RepListXmlTagNames[2], RepListXmlTagNames[3],
        RepListXmlTagNames[4], RepListXmlTagNames[5], RepListXmlTagNames[6], RepListXmlTagNames[7],
        RepListXmlTagNames[8], RepListXmlTagNames[9]};
    return names[Tag];
}

// By the first letter first: every name of the table but the end tag starts with "c" or
// "n", and cells are nearly all of a document.
TRepListXmlTag TagOf(const char* Name) {
    static constexpr TRepListXmlTag withC[] = {xmlCell,         xmlColName,  xmlCheckedColumn,
                                               xmlColumnFormat, xmlCommonHd, xmlComment};
    static constexpr TRepListXmlTag withN[] = {xmlNumCols, xmlNumRows};
    if (NameIs(Name, "cell")) return xmlCell;
    switch (AsciiLower(Name[0])) {
        case 'c':
            for (TRepListXmlTag t : withC)
                if (NameIs(Name, TagName(t))) return t;
            return xmlInvalid;
        case 'n':
            for (TRepListXmlTag t : withN)
                if (NameIs(Name, TagName(t))) return t;
            return xmlInvalid;
        default:
            return xmlInvalid;
    }
}

// The attributes the reader looks at, found in one walk over an element's attributes (names
// in any case; the first of each name counts). Values end with a zero; nullptr when absent.
struct TAttributes {
    const char* Col = nullptr;
    const char* Row = nullptr;
    const char* Enc = nullptr;
    const char* Mode = nullptr;
};

TAttributes AttributesOf(const pugi::xml_node& Node) {
    TAttributes found;
    for (pugi::xml_attribute a = Node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char** slot = nullptr;
        switch (AsciiLower(name[0])) {
            case 'c':
                if (NameIs(name, "col")) slot = &found.Col;
                break;
            case 'r':
                if (NameIs(name, "row")) slot = &found.Row;
                break;
            case 'e':
                if (NameIs(name, "enc")) slot = &found.Enc;
                break;
            case 'm':
                if (NameIs(name, "mode")) slot = &found.Mode;
                break;
            default:
                break;
        }
        if (slot != nullptr && *slot == nullptr) *slot = a.value();
    }
    return found;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = AsciiLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The element's text: its character data, decoded from hexadecimal with enc="hex" (Enc is
// the element's enc attribute).
bool ElementText(const pugi::xml_node& Node, const char* Enc, std::string& Text) {
    Text.clear();
    for (pugi::xml_node child = Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            Text += child.value();
    if (Enc == nullptr) return true;
    if (!SameAscii(Enc, "hex")) return false;
    std::string bytes;
    int high = -1;
    for (char c : Text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const int d = HexDigit(c);
        if (d < 0) return false;
        if (high < 0) {
            high = d;
        } else {
            bytes += char(high * 16 + d);
            high = -1;
        }
    }
    if (high >= 0) return false;
    Text = std::move(bytes);
    return true;
}

// A cell's text as a view into the document where it can be, else decoded or cut into Owned.
bool CellText(const pugi::xml_node& Node, const char* Enc, std::string_view& Text,
              std::deque<std::string>& Owned) {
    const pugi::xml_node first = Node.first_child();
    const bool plain = Enc == nullptr;
    if (plain && !first) {
        Text = std::string_view();
    } else if (plain && !first.next_sibling() &&
               (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        Text = first.value();
    } else {
        Owned.emplace_back();
        if (!ElementText(Node, Enc, Owned.back())) return false;
        Text = Owned.back();
    }
    if (Text.size() > size_t(CellTextLength) && Utf8Length(Text) > CellTextLength) {
        Owned.push_back(Utf8Truncate(Text, CellTextLength));
        Text = Owned.back();
    }
    return true;
}

// What a document may claim. A writer gives every row at least one cell element and every
// column its name, so rows beyond the cell elements and columns beyond the column elements
// are claims without text behind them; a small table may make them all the same. And a
// document may claim this many cells beyond what its size justifies.
constexpr int64_t RowAllowance = 4096;
constexpr int64_t ColAllowance = 256;
constexpr int64_t CellAllowance = 4096;
// Cells a document may claim per byte it holds. Every row and column costs a writer at
// least some twenty bytes, so any store it writes stays far inside this.
constexpr int64_t CellsPerByte = 128;

}  // namespace

// The reader and writer, with access to the store's fields.
struct TRLDataXml {
    struct TCell {
        int Col, Row;
        std::string_view Text;  // into the parsed document or TDocument::Owned
    };

    // What a document holds, checked, before anything of the store changes.
    struct TDocument {
        int Cols = 0, Rows = 0;
        std::string DataID, CommonHeader, Comment;
        std::vector<std::string> Names, Formats;
        std::vector<TCheckMode> Modes;
        std::vector<TCell> Cells;
        std::deque<std::string> Owned;  // cell texts that had to be decoded or cut
    };

    static void CheckDataID(TRLData& D, const std::string& DataID) {
        bool ok = XmlCarries(DataID) && DataID.find_first_of("\"&<\t\n\r\x7F") == std::string::npos;
        if (ok && !DataID.empty()) ok = DataID.front() != ' ' && DataID.back() != ' ';
        if (!ok) throw EKovoRLDataError(&D, "invalid data ID for a document");
    }

    // Writes the document in pieces of about 64 KiB to Sink.
    static void Write(TRLData& D, bool CreateHeader, const std::string& DataID,
                      const std::function<void(const std::string&)>& Sink) {
        CheckDataID(D, DataID);
        constexpr size_t chunk = 1 << 16;
        std::string out;
        out.reserve(chunk + 1024);
        auto flush = [&](bool Always) {
            if (out.size() >= chunk || (Always && !out.empty())) {
                Sink(out);
                out.clear();
            }
        };
        if (CreateHeader) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // The ID goes in as it is (CheckDataID keeps out what a quoted value cannot hold): the
        // root-line rule compares the line's raw text, so an entity would hide the ID.
        out += "<replist dataid=\"";
        out += DataID;
        out += "\" creator=\"kovopack\" version=\"1\">\n";
        const int cols = D.FNrOfCols, rows = D.FNrOfRows;
        out += "<numcols>";
        AppendInt(out, cols);
        out += "</numcols>\n<numrows>";
        AppendInt(out, rows);
        out += "</numrows>\n";
        AppendElement(out, xmlCommonHd, -1, -1, D.FCommonHeader);
        if (!D.FComment.empty()) AppendElement(out, xmlComment, -1, -1, D.FComment);
        for (int c = 1; c <= cols; ++c) {
            AppendElement(out, xmlColName, c, -1, D.FColName[size_t(c)]);
            if (!D.FColumnFormat[size_t(c)].empty())
                AppendElement(out, xmlColumnFormat, c, -1, D.FColumnFormat[size_t(c)]);
            if (D.FColButMode[size_t(c)] != cmNone) {
                out += "<checkedcolumn col=\"";
                AppendInt(out, c);
                out += D.FColButMode[size_t(c)] == cmRadio ? "\" mode=\"radio\"/>\n"
                                                           : "\" mode=\"box\"/>\n";
            }
            flush(false);
        }
        TProgress progress(&D, D.OnPercentDone, D.FFeedbkNumCells, D.FFeedbkStep);
        for (int r = 1; r <= rows; ++r) {
            bool any = false;
            for (int c = 0; c <= cols; ++c) {
                const std::string& s = D.Strings->StringRef(c, r);
                if (s.empty()) continue;
                AppendElement(out, xmlCell, c, r, s);
                any = true;
            }
            if (!any) AppendElement(out, xmlCell, 0, r, std::string_view());
            flush(false);
            progress.At(int64_t(r) * (cols + 1));
        }
        out += "</replist>\n";
        flush(true);
        progress.Finish();
    }

    // A column's name, format or check mode, kept until the column arrays are made.
    struct TColumnItem {
        int Col;
        TRepListXmlTag Tag;
        TCheckMode Mode;
        std::string Text;
    };

    // Checks and collects the root element Root, in one walk over its elements.
    static bool Collect(TRLData& D, const pugi::xml_node& Root, size_t DocumentSize,
                        TDocument& Doc) {
        if (!SameAscii(Root.name(), "replist")) return false;
        for (pugi::xml_attribute a : Root.attributes()) {
            std::string_view name = a.name();
            if (name.size() >= 2 && SameAscii(name.substr(name.size() - 2), "id")) {
                Doc.DataID = Trim(a.value());
                break;
            }
        }
        // The counts, which a writer puts first: the elements up to the second of them.
        bool haveCols = false, haveRows = false;
        std::string text;
        for (pugi::xml_node n = Root.first_child(); n && !(haveCols && haveRows);
             n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            const TRepListXmlTag tag = TagOf(n.name());
            if (tag != xmlNumCols && tag != xmlNumRows) continue;
            bool& have = tag == xmlNumCols ? haveCols : haveRows;
            int& count = tag == xmlNumCols ? Doc.Cols : Doc.Rows;
            if (have || !ElementText(n, AttributesOf(n).Enc, text) || !ParseCount(text, count))
                return false;
            have = true;
        }
        if (!haveCols || !haveRows || Doc.Cols < 1) return false;
        // The store holds columns 0..Cols of at least one row.
        const int64_t cells = (int64_t(Doc.Cols) + 1) * std::max(Doc.Rows, 1);
        if (cells > TStringArray::MaxCells ||
            cells > CellAllowance + CellsPerByte * int64_t(DocumentSize))
            return false;

        // Nothing in proportion to the claimed columns is made before the claim has been
        // checked against the elements (a bit per cell is at most 2 MiB).
        const size_t ncols = size_t(Doc.Cols) + 1;
        std::vector<bool> filled(size_t(cells), false);
        std::vector<TColumnItem> columns;
        Doc.Cells.reserve(size_t(std::min<int64_t>(cells, int64_t(DocumentSize / 24))));
        int64_t cellElements = 0;
        bool haveHeader = false, haveComment = false;
        int counts = 0;
        // Progress is reported here, before the store changes, so that a handler that
        // raises cannot leave a half-read store.
        const int64_t feedbackCells = std::max<int64_t>(int64_t(Doc.Rows) * int64_t(ncols), 1);
        TProgress progress(&D, D.OnPercentDone, feedbackCells, feedbackCells / 100 + 1);
        int64_t reached = 0;
        for (pugi::xml_node n = Root.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            const TRepListXmlTag tag = TagOf(n.name());
            if (tag == xmlInvalid) continue;
            if (tag == xmlNumCols || tag == xmlNumRows) {
                if (++counts > 2) return false;  // a count given twice
                continue;
            }
            const TAttributes attrs = AttributesOf(n);
            int col = 0, row = 0;
            switch (tag) {
                case xmlCell: {
                    if (!ParseCount(attrs.Col, col) || !ParseCount(attrs.Row, row) ||
                        col > Doc.Cols || row < 1 || row > Doc.Rows)
                        return false;
                    const size_t at = size_t(row - 1) * ncols + size_t(col);
                    if (filled[at]) return false;
                    filled[at] = true;
                    ++cellElements;
                    std::string_view cellText;
                    if (!CellText(n, attrs.Enc, cellText, Doc.Owned)) return false;
                    if (!cellText.empty()) Doc.Cells.push_back({col, row, cellText});
                    reached = std::max(reached, int64_t(row - 1) * int64_t(ncols) + col + 1);
                    progress.At(reached);
                    break;
                }
                case xmlColName:
                case xmlColumnFormat:
                case xmlCheckedColumn: {
                    if (!ParseCount(attrs.Col, col) || col < 1 || col > Doc.Cols) return false;
                    TColumnItem item{col, tag, cmNone, std::string()};
                    if (tag == xmlCheckedColumn) {
                        if (attrs.Mode == nullptr || SameAscii(attrs.Mode, "box"))
                            item.Mode = cmBox;
                        else if (SameAscii(attrs.Mode, "radio"))
                            item.Mode = cmRadio;
                        else
                            return false;
                    } else {
                        if (!ElementText(n, attrs.Enc, text)) return false;
                        item.Text =
                            Utf8Truncate(text, tag == xmlColName ? NameStrLength : ColFmtLength);
                    }
                    columns.push_back(std::move(item));
                    break;
                }
                case xmlCommonHd:
                case xmlComment: {
                    bool& have = tag == xmlCommonHd ? haveHeader : haveComment;
                    if (have || !ElementText(n, attrs.Enc, text)) return false;
                    have = true;
                    (tag == xmlCommonHd ? Doc.CommonHeader : Doc.Comment) = text;
                    break;
                }
                default:
                    break;
            }
        }
        if ((Doc.Rows > RowAllowance && Doc.Rows > cellElements) ||
            (Doc.Cols > ColAllowance && Doc.Cols > int64_t(columns.size())))
            return false;

        Doc.Names.assign(ncols, std::string());
        for (int c = 1; c <= Doc.Cols; ++c) Doc.Names[size_t(c)] = TRLData::DefaultColName(c);
        Doc.Formats.assign(ncols, std::string());
        Doc.Modes.assign(ncols, cmNone);
        if (!haveHeader) Doc.CommonHeader = "Kovo Report Listview";
        // Items given once at most: bit 0 name, 1 format, 2 check mode, per column.
        std::vector<uint8_t> described(ncols, 0);
        for (TColumnItem& item : columns) {
            const uint8_t bit = item.Tag == xmlColName ? 1 : item.Tag == xmlColumnFormat ? 2 : 4;
            if (described[size_t(item.Col)] & bit) return false;
            described[size_t(item.Col)] |= bit;
            if (item.Tag == xmlCheckedColumn)
                Doc.Modes[size_t(item.Col)] = item.Mode;
            else
                (item.Tag == xmlColName ? Doc.Names : Doc.Formats)[size_t(item.Col)] =
                    std::move(item.Text);
        }
        return true;
    }

    // Makes the store what Doc describes.
    static void Commit(TRLData& D, TDocument& Doc) {
        TStringArray* store = D.Strings;
        // One change notification for the whole read.
        TNotifyEvent changed = std::move(store->OnChange);
        store->OnChange = nullptr;
        if (!store->Resize(Doc.Cols, std::max(Doc.Rows, 1))) {
            store->OnChange = std::move(changed);
            throw EKovoRLDataError(&D, ReasonNoHeap);
        }
        store->Clear();
        D.FNrOfCols = Doc.Cols;
        D.FNrOfRows = Doc.Rows;
        D.UpdateFeedback();
        if (Doc.Rows == 0) {  // as SetNrRows counts
            D.FFeedbkNumCells = 1;
            D.FFeedbkStep = 1;
        }
        D.FColName.swap(Doc.Names);
        D.FColumnFormat.swap(Doc.Formats);
        D.FColButMode.swap(Doc.Modes);
        D.FCommonHeader = std::move(Doc.CommonHeader);
        D.FComment = std::move(Doc.Comment);
        D.FDataID = std::move(Doc.DataID);
        D.FSortColumn = -1;
        D.FSortColumnSec = -1;
        std::string text;
        for (const TCell& cell : Doc.Cells) {
            text.assign(cell.Text);
            store->SetString(cell.Col, cell.Row, text);
        }
        store->OnChange = std::move(changed);
        if (store->OnChange) store->OnChange(store);
        if (D.OnPercentDone) D.OnPercentDone(&D, 100);
    }

    // Parses Text (in place when Mutable, Text's own memory, is given) and makes the store
    // what it holds; false, nothing changed, for a document that is refused.
    static bool Parse(TRLData& D, std::string_view Text, char* Mutable) {
        TDocument doc;
        pugi::xml_document xml;  // kept until the commit: cells point into it
        constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
        const pugi::xml_parse_result res =
            Mutable ? xml.load_buffer_inplace(Mutable, Text.size(), options, pugi::encoding_utf8)
                    : xml.load_buffer(Text.data(), Text.size(), options, pugi::encoding_utf8);
        if (res.status == pugi::status_out_of_memory) throw std::bad_alloc();
        if (!res) return false;
        if (!Collect(D, xml.document_element(), Text.size(), doc)) return false;
        Commit(D, doc);
        return true;
    }

    // Reads the first report list of R that qualifies for DataID: from its root line to the
    // end of the line that ends its root element, where R is left (also when the document
    // was refused; R is at its end when no root line qualified). Memory that runs out is
    // reported as the store's error.
    static bool Read(TRLData& D, rlinput::TReader& R, const std::string& DataID) {
        try {
            size_t rootAt = 0;
            if (!FindRootLine(R, LowerCase(DataID), rootAt)) return false;
            R.Skip(rootAt);
            TEndFinder finder;
            bool final = false;
            size_t end;
            for (;;) {
                const size_t have = R.Ahead().size();
                const TEndFinder::TResult found = finder.Scan(R.Ahead(), final);
                if (found == TEndFinder::frFound) {
                    end = finder.End();
                    break;
                }
                if (found == TEndFinder::frNone) {
                    end = have;
                    break;
                }
                final = R.Need(have + 1) == have;
            }
            const size_t docEnd = R.AfterLine(end);
            const std::string_view text = R.Ahead().substr(0, docEnd);
            const bool ok = !HasZeroReference(text, finder) && Parse(D, text, R.Mutable());
            R.Skip(docEnd);
            return ok;
        } catch (const std::bad_alloc&) {
            throw EKovoRLDataError(&D, ReasonNoHeap);
        } catch (const EOutOfMemory&) {
            throw EKovoRLDataError(&D, ReasonNoHeap);
        }
    }
};

namespace {

// Runs Work on a reader over Stream from its position and leaves the stream after what
// Work consumed (where it was when Work fails and Rewind is set). A memory stream is read
// where it lies.
bool OnStream(TStream* Stream, bool Rewind, const std::function<bool(rlinput::TReader&)>& Work) {
    const int64_t start = Stream->Position();
    uint64_t consumed = 0;
    bool ok;
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(Stream)) {
        const int64_t size = memory->Size();
        const std::string_view text =
            start < size ? std::string_view(static_cast<const char*>(memory->Memory()) + start,
                                            size_t(size - start))
                         : std::string_view();
        rlinput::TReader r(text);
        ok = Work(r);
        consumed = r.Consumed();
    } else {
        rlinput::TStreamSource source(Stream);
        rlinput::TReader r(source);
        try {
            ok = Work(r);
        } catch (...) {
            Stream->SetPosition(start);
            throw;
        }
        consumed = r.Consumed();
    }
    Stream->SetPosition(ok || !Rewind ? start + int64_t(consumed) : start);
    return ok;
}

}  // namespace

bool CheckIfValidReplist(const std::string& FileName, const std::string& DataID) {
    rlinput::TFileSource source(FileName, false);
    rlinput::TReader r(source);
    size_t at = 0;
    return FindRootLine(r, LowerCase(DataID), at);
}

bool CheckIfValidReplist(TStream* Stream, const std::string& DataID) {
    if (Stream == nullptr) return false;
    return OnStream(Stream, false, [&](rlinput::TReader& R) {
        size_t at = 0;
        if (!FindRootLine(R, LowerCase(DataID), at)) return false;
        R.SkipLine();
        return true;
    });
}

bool TRLData::ReadFromXMLString(const std::string& InString, const std::string& DataID) {
    rlinput::TReader r(InString);
    return TRLDataXml::Read(*this, r, DataID);
}

bool TRLData::ReadFromXMLStream(TStream* InStream, const std::string& DataID) {
    if (InStream == nullptr) return false;
    return OnStream(InStream, true,
                    [&](rlinput::TReader& R) { return TRLDataXml::Read(*this, R, DataID); });
}

bool TRLData::ReadFromOpenXMLFile(TextFile& InFile, const std::string& DataID) {
    rlinput::TTextFileSource source(InFile);
    rlinput::TReader r(source);
    const bool ok = TRLDataXml::Read(*this, r, DataID);
    r.GiveBack();
    return ok;
}

bool TRLData::LoadFromXMLFile(const std::string& FileName, const std::string& DataID) {
    rlinput::TFileSource source(FileName, true);
    rlinput::TReader r(source);
    return TRLDataXml::Read(*this, r, DataID);
}

void TRLData::WriteToOpenXMLFile(TextFile& OutFile, bool CreateHeader, const std::string& DataID) {
    TRLDataXml::Write(*this, CreateHeader, DataID,
                      [&](const std::string& Piece) { kovo::Write(OutFile, Piece); });
}

void TRLData::WriteToXMLStream(TStream* OutStream, bool CreateHeader, const std::string& DataID) {
    if (OutStream == nullptr) return;
    TRLDataXml::Write(*this, CreateHeader, DataID, [&](const std::string& Piece) {
        OutStream->WriteBuffer(Piece.data(), int64_t(Piece.size()));
    });
}

void TRLData::SaveAsXMLFile(const std::string& FileName, const std::string& DataID) {
    TRLDataXml::CheckDataID(*this, DataID);
    SaveDocument(FileName, [&](TStream* Out) { WriteToXMLStream(Out, true, DataID); });
}

void TRLData::SaveDocument(const std::string& FileName,
                           const std::function<void(TStream* Out)>& Produce) {
    try {
        SaveFileSafely(FileName, Produce);
    } catch (const ESafeSaveError& e) {
        // The classic code of the text-file routines for what went wrong.
        int code;
        switch (e.ErrorCode) {
            case ENOENT:
            case ENOTDIR:
            case ENAMETOOLONG:
                code = 3;  // path not found
                break;
            case ENOSPC:
            case EFBIG:
            case EDQUOT:
            case EIO:
                code = 101;  // disk write error
                break;
            default:
                code = 5;  // access denied
        }
        throw EInOutError(e.Message(), code);
    }
}

}  // namespace kovo
