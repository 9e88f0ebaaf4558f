// SPDX-License-Identifier: MIT
// Report-list documents: round trips, the document's form, refused documents and safe saves.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/runtime/Exceptions.h"
#include "host/runtime/FileUtils.h"
#include "report_list/replist.h"

using namespace kovo;

namespace {

// Everything a document keeps, for comparing two stores.
struct TSnapshot {
    // Shape of the store; Cells holds every row in order, each from column 0 to the last column.
    int Cols, Rows;
    std::string Header, Comment, ID;
    std::vector<std::string> Names, Formats, Cells;
    std::vector<int> Modes;
    // The defaulted equality compares field by field, so any difference in counts, texts, formats,
    // modes or cells fails a comparison.
    bool operator==(const TSnapshot&) const = default;
};

// Reads cells straight from Strings, starting at column 0. The hidden column 0 and raw check-state
// text such as "*star state" are therefore compared as stored, not as GetElem presents them. Rows
// and named columns count from 1.
TSnapshot Snap(const TRLData& d) {
    TSnapshot s{
        d.NrOfColumns(), d.NrOfRows(), d.CommonHeader(), d.Comment(), d.DataID(), {}, {}, {}, {}};
    for (int c = 1; c <= d.NrOfColumns(); ++c) {
        s.Names.push_back(d.Header(c));
        s.Formats.push_back(d.ColumnFormat(c));
        s.Modes.push_back(d.ColumnCheckMode(c));
    }
    for (int r = 1; r <= d.NrOfRows(); ++r)
        for (int c = 0; c <= d.NrOfColumns(); ++c) s.Cells.push_back(d.Strings->GetString(c, r));
    return s;
}

// Header decides whether the XML declaration line is written. Without it the output starts
// directly with "<replist ", as the form test checks.
std::string ToXml(TRLData& d, const std::string& ID, bool Header = true) {
    TStringStream s;
    d.WriteToXMLStream(&s, Header, ID);
    return s.DataString();
}

// getline splits on '\n' only. A final newline adds no empty element, so back() is the last text
// line, and a '\r' would stay in the line.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> v;
    std::istringstream in(Text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// A store with the awkward content a document must keep.
struct XmlFixture : ::testing::Test {
    TRLData d{nullptr};
    std::string Dir;
    void SetUp() override {
        char dir[] = "/tmp/rlxmlXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        Dir = dir;
        // The setup stores markup characters, non-ASCII text, blanks at both ends, control bytes,
        // bytes that are not UTF-8, a 255-character cell and the closers of CDATA, comments and
        // instructions. Each is text a writer must escape or encode so that it reads back
        // unchanged.
        d.SetNrOfColumns(4);
        d.SetNrOfRows(5);
        d.SetHeader(1, "Name <&> \"q\" 'a'");
        d.SetHeader(2, "Größe");
        d.SetColumnFormat(2, "[i][60]rix3");
        d.SetColumnFormat(4, "[c]red|green & <blue>");
        d.SetColumnCheckMode(3, cmBox);
        d.SetColumnCheckMode(4, cmRadio);
        d.SetCommonHeader("  Sales & <Co>  ");
        d.SetComment("first line\nsecond\r\nthird\ttabbed\n");
        d.SetElem(0, 1, "hidden column 0");
        d.SetElem(1, 1, "<b>&amp;</b> \"x\" 'y'");
        d.SetElem(2, 1, "  blanks at both ends  ");
        d.SetElem(1, 2, " ");
        d.SetElem(2, 2, "日本語 ✓ 𝄞");
        d.SetElem(3, 1, "box on");
        // Column 3 is a box column, so this sets the cell's check state rather than its text.
        d.SetElemChecked(3, 1, true);
        d.SetElem(3, 2, "box off");
        d.Strings->SetString(3, 3, "*star state");  // any non-blank state counts as checked
        d.SetElemChecked(4, 2, true);               // an empty radio cell becomes "X"
        // The bytes 0x01, 0x1F and 0x7F cannot appear as themselves in XML text, so the cell tests
        // how the writer encodes them.
        d.SetElem(1, 3, std::string("ctl\x01\x1F\x7F end"));
        // 0xE9 and 0xFF alone are not valid UTF-8, yet the round trip must keep them byte for
        // byte.
        d.SetElem(2, 3, std::string("latin1 \xE9\xFF bytes"));
        d.SetElem(1, 4, std::string(255, 'w'));
        d.SetElem(2, 4, "]]> --> <!-- <?pi?>");
        // Row 5 stays empty.
    }
    void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }
    std::string Path(const std::string& Name) { return Dir + "/" + Name; }
    std::string ReadFile(const std::string& Name) {
        std::ifstream in(Path(Name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Lists every name in the directory, hidden ones included, except "." and "..". The save tests
    // use it to show that no temporary file is left behind.
    std::vector<std::string> DirEntries() {
        std::vector<std::string> v;
        TSearchRec f;
        for (int rc = FindFirst(Dir + "/*", faAnyFile | faHidden, f); rc == 0; rc = FindNext(f))
            if (f.Name != "." && f.Name != "..") v.push_back(f.Name);
        return v;
    }
};

}  // namespace

// One document is read four ways: from a string, from a stream, and from a file by load and by
// check. The wanted ID differs in case each time, or is empty, and every read must still give an
// equal snapshot. The stream read leaves Position at Size, and the saved file equals the stream
// output byte for byte.
TEST_F(XmlFixture, RoundTripsThroughStringStreamAndFiles) {
    d.SetDataID("Sales");
    const TSnapshot before = Snap(d);
    const std::string xml = ToXml(d, "Sales");

    TRLData a(nullptr);
    ASSERT_TRUE(a.ReadFromXMLString(xml, "sales"));
    EXPECT_EQ(Snap(a), before);

    TRLData b(nullptr);
    TStringStream s(xml);
    ASSERT_TRUE(b.ReadFromXMLStream(&s, ""));
    EXPECT_EQ(Snap(b), before);
    EXPECT_EQ(s.Position(), s.Size());

    d.SaveAsXMLFile(Path("list.xml"), "Sales");
    TRLData c(nullptr);
    ASSERT_TRUE(c.LoadFromXMLFile(Path("list.xml"), "SALES"));
    EXPECT_EQ(Snap(c), before);
    EXPECT_EQ(ReadFile("list.xml"), xml);
    EXPECT_TRUE(CheckIfValidReplist(Path("list.xml"), "sales"));
}

// Each ID holds '>', an apostrophe, non-ASCII letters or '=', and must be found again by both the
// check and the reader after writing.
TEST_F(XmlFixture, IDsWithMarkupCharactersAreFoundAgain) {
    // Characters a quoted value may hold as they are must stay so: readers look for the ID in
    // the root line's raw text.
    for (const char* id : {"a>b", "it's", "Grüße", "x=\'1\'"}) {
        SCOPED_TRACE(id);
        d.SetDataID(id);
        const std::string xml = ToXml(d, id);
        TStringStream s(xml);
        EXPECT_TRUE(CheckIfValidReplist(&s, id));
        TRLData a(nullptr);
        ASSERT_TRUE(a.ReadFromXMLString(xml, id));
        EXPECT_EQ(a.DataID(), id);
    }
}

TEST_F(XmlFixture, TheDocumentHasOneElementPerLineAndARecognisableRoot) {
    const std::vector<std::string> withHeader = Lines(ToXml(d, "Orders"));
    ASSERT_GE(withHeader.size(), 3u);
    EXPECT_EQ(withHeader[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(withHeader[1], "<replist dataid=\"Orders\" creator=\"kovopack\" version=\"1\">");
    EXPECT_EQ(withHeader.back(), "</replist>");
    for (size_t i = 2; i + 1 < withHeader.size(); ++i) {
        SCOPED_TRACE(withHeader[i]);
        const std::string& l = withHeader[i];
        ASSERT_EQ(l.front(), '<');
        // The name runs up to the first blank, '>' or '/'. For "<numcols>4</numcols>" that first
        // match is at index 8, and substr(1, 7) gives "numcols".
        const std::string name = l.substr(1, l.find_first_of(" >/") - 1);
        bool known = false;
        for (int t = 0; t < xmlEndReplist; ++t) known |= name == RepListXmlTagNames[t];
        EXPECT_TRUE(known);
    }
    const std::string noHeader = ToXml(d, "Orders", false);
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the root tag.
    EXPECT_EQ(noHeader.rfind("<replist ", 0), 0u);
    TStringStream s(noHeader);
    EXPECT_TRUE(CheckIfValidReplist(&s, "orders"));
    // A row without text is still written, as one empty cell.
    TRLData blank(nullptr);
    blank.SetNrOfRows(2);
    blank.SetElem(1, 1, "a");
    const std::vector<std::string> lines = Lines(ToXml(blank, ""));
    EXPECT_EQ(lines[lines.size() - 3], "<cell col=\"1\" row=\"1\">a</cell>");
    EXPECT_EQ(lines[lines.size() - 2], "<cell col=\"0\" row=\"2\"></cell>");
}

// The name table is indexed by the tag enum, so expected[t] lines up with t only if xmlNumCols is
// 0 and the values run in this order up to xmlInvalid.
TEST(RepListXmlTag, NamesInTheirOrder) {
    const char* expected[] = {"numcols",      "numrows", "colname", "checkedcolumn", "commonheader",
                              "columnformat", "cell",    "comment", "/replist",      "invalidtag"};
    for (int t = xmlNumCols; t <= xmlInvalid; ++t) EXPECT_STREQ(RepListXmlTagNames[t], expected[t]);
}

// Reading replaces the target's whole shape: back starts as 7 by 3 and must end equal to the empty
// one-column store.
TEST_F(XmlFixture, EdgeStoresRoundTrip) {
    TRLData empty(nullptr);  // one column, no rows
    empty.SetCommonHeader("");
    TRLData back(nullptr);
    back.SetNrOfColumns(7);
    back.SetNrOfRows(3);
    ASSERT_TRUE(back.ReadFromXMLString(ToXml(empty, ""), ""));
    EXPECT_EQ(Snap(back), Snap(empty));

    // Rows with no text keep their number: 2000 empty rows written across 10 columns come back as
    // 2000 rows.
    TRLData blankRows(nullptr);  // rows without any text keep their number
    blankRows.SetNrOfColumns(10);
    blankRows.SetNrOfRows(2000);
    ASSERT_TRUE(back.ReadFromXMLString(ToXml(blankRows, "b"), "b"));
    EXPECT_EQ(back.NrOfRows(), 2000);
    EXPECT_EQ(back.NrOfColumns(), 10);
}

// The presented column-2 order is recorded after sorting. The reader must get the same order with
// no sort column recorded, so only the rows' order is saved, not the sort itself.
TEST_F(XmlFixture, ASortedStoreIsSavedInItsPresentedOrder) {
    d.Sort(2, -1, false);
    std::vector<std::string> presented;
    for (int r = 1; r <= d.NrOfRows(); ++r) presented.push_back(d.GetElem(2, r));
    TRLData back(nullptr);
    ASSERT_TRUE(back.ReadFromXMLString(ToXml(d, ""), ""));
    for (int r = 1; r <= back.NrOfRows(); ++r)
        EXPECT_EQ(back.GetElem(2, r), presented[size_t(r - 1)]);
    EXPECT_EQ(back.LastSortColumn(), -1);
}

// Two lists are written back to back and followed by a tail line. A reader with an ID skips any
// list whose ID differs and stops right after its own list. With an empty ID, each read takes the
// next list. A third read finds none and must leave Position unchanged.
TEST_F(XmlFixture, ReadersPickTheListWithTheirIDAndStopAfterIt) {
    TRLData other(nullptr);
    other.SetNrOfRows(1);
    other.SetElem(1, 1, "other");
    const std::string twoLists = ToXml(other, "first") + ToXml(d, "second") + "tail\n";

    TStringStream s(twoLists);
    TRLData a(nullptr);
    ASSERT_TRUE(a.ReadFromXMLStream(&s, "second"));
    EXPECT_EQ(a.GetElem(0, 1), "hidden column 0");
    EXPECT_EQ(a.DataID(), "second");
    EXPECT_EQ(s.ReadString(100), "tail\n");

    TStringStream t(twoLists);
    ASSERT_TRUE(a.ReadFromXMLStream(&t, ""));
    EXPECT_EQ(a.GetElem(1, 1), "other");
    ASSERT_TRUE(a.ReadFromXMLStream(&t, ""));  // the next one follows
    EXPECT_EQ(a.GetElem(0, 1), "hidden column 0");
    const int64_t at = t.Position();
    EXPECT_FALSE(a.ReadFromXMLStream(&t, ""));
    EXPECT_EQ(t.Position(), at);  // a failed read leaves the stream where it was

    // Text files: several lists written one after another, read back in turn.
    TextFile f;
    AssignFile(f, Path("two.xml"));
    Rewrite(f);
    other.WriteToOpenXMLFile(f, true, "first");
    d.WriteToOpenXMLFile(f, false, "second");
    CloseFile(f);
    Reset(f);
    TRLData b(nullptr), c(nullptr);
    EXPECT_TRUE(b.ReadFromOpenXMLFile(f, "first"));
    EXPECT_TRUE(c.ReadFromOpenXMLFile(f, "second"));
    EXPECT_TRUE(Eof(f));
    CloseFile(f);
    // Only cells are compared for b, because other never had its ID set. d gets "second" first,
    // because a read takes its DataID from the document.
    EXPECT_EQ(Snap(b).Cells, Snap(other).Cells);
    d.SetDataID("second");
    EXPECT_EQ(Snap(c), Snap(d));
}

// The document mixes case, puts kovopack in a "by" attribute, and places the ID in "listid", which
// still contains id=". The ID " Mixed " comes back trimmed. The unknown "extra" element and the
// cell inside it are skipped, "41 0a42" is hex with a blank in it, the leading X of "Xon" becomes
// the check state, and the 60-character name is cut to 50. Missing names and headers take their
// defaults.
TEST_F(XmlFixture, HandWrittenDocumentsUseDefaultsAndIgnoreUnknownElements) {
    const std::string doc =
        "junk before the root\n"
        "<REPLIST by=\"KovoPack\" listid=\" Mixed \">"
        "<NumRows>2</NumRows><numcols> 2 </numcols><extra><cell col=\"9\" row=\"9\"/></extra>"
        "<cell col=\"2\" row=\"2\" enc=\"hex\">41 0a42</cell>"
        "<checkedcolumn col=\"1\"/><cell col=\"1\" row=\"1\">Xon<![CDATA[<raw>]]></cell>"
        "<colname col=\"2\">" +
        std::string(60, 'n') + "</colname></REPLIST>";
    ASSERT_TRUE(d.ReadFromXMLString(doc, "mixed"));
    EXPECT_EQ(d.DataID(), "Mixed");
    EXPECT_EQ(d.NrOfColumns(), 2);
    EXPECT_EQ(d.NrOfRows(), 2);
    EXPECT_EQ(d.Header(1), "C-1");
    EXPECT_EQ(d.Header(2), std::string(50, 'n'));  // cut as names are
    EXPECT_EQ(d.CommonHeader(), "Kovo Report Listview");
    EXPECT_EQ(d.Comment(), "");
    EXPECT_EQ(d.ColumnCheckMode(1), cmBox);
    EXPECT_TRUE(d.ElemChecked(1, 1));
    EXPECT_EQ(d.GetElem(1, 1), "on<raw>");
    EXPECT_EQ(d.GetElem(2, 2), "A\nB");
    EXPECT_EQ(d.GetElem(0, 1), "");
}

// Every entry breaks exactly one rule. A count can be missing, repeated, zero, negative,
// fractional, non-numeric or too large, or a cell can lie out of range. Each refused read must
// leave the snapshot unchanged, even partway through.
TEST_F(XmlFixture, RefusedDocumentsLeaveTheStoreAlone) {
    d.SetDataID("keep");
    const TSnapshot before = Snap(d);
    const std::string head = "<replist creator=\"kovopack\" id=\"t\">\n";
    auto doc = [&](const std::string& Body) { return head + Body + "</replist>\n"; };
    const std::string counts = "<numcols>2</numcols><numrows>3</numrows>";
    const std::string bad[] = {
        "",
        "<replist id=\"t\"><numcols>1</numcols><numrows>0</numrows></replist>",  // no kovopack
        "<replist kovopack id=\"t\"><numcols>1</numcols><numrows>0</numrows></replist>",
        head + counts,                                          // not closed
        doc(counts + "<cell col=\"1\" row=\"1\">a<b></cell>"),  // not well-formed
        doc("<numrows>3</numrows>"),                            // no column count
        doc("<numcols>2</numcols>"),                            // no row count
        doc("<numcols>0</numcols><numrows>1</numrows>"),
        doc("<numcols>2</numcols><numrows>-1</numrows>"),
        doc("<numcols>2</numcols><numrows>1.5</numrows>"),
        doc("<numcols>x</numcols><numrows>1</numrows>"),
        doc("<numcols>2</numcols><numrows>99999999999</numrows>"),
        doc("<numcols>2</numcols><numrows>1000000000</numrows>"),  // far more than it holds
        doc("<numcols>100000</numcols><numrows>100000</numrows>"),
        doc(counts + "<numrows>3</numrows>"),  // said twice
        doc(counts + "<cell col=\"3\" row=\"1\">a</cell>"),
        doc(counts + "<cell col=\"1\" row=\"0\">a</cell>"),
        doc(counts + "<cell col=\"1\" row=\"4\">a</cell>"),
        doc(counts + "<cell col=\"-1\" row=\"1\">a</cell>"),
        doc(counts + "<cell row=\"1\">a</cell>"),
        doc(counts + "<cell col=\"1\" row=\"1\">a</cell><cell col=\"1\" row=\"1\">b</cell>"),
        doc(counts + "<cell col=\"1\" row=\"1\" enc=\"hex\">4</cell>"),
        doc(counts + "<cell col=\"1\" row=\"1\" enc=\"hex\">zz</cell>"),
        doc(counts + "<cell col=\"1\" row=\"1\" enc=\"base64\">QQ==</cell>"),
        doc(counts + "<colname col=\"0\">a</colname>"),
        doc(counts + "<colname col=\"3\">a</colname>"),
        doc(counts + "<colname col=\"1\">a</colname><colname col=\"1\">b</colname>"),
        doc(counts + "<checkedcolumn col=\"1\" mode=\"tick\"/>"),
        doc(counts + "<comment>a</comment><comment>b</comment>"),
        doc(counts + "<columnformat col=\"2\">a</columnformat><columnformat col=\"2\"/>"),
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(d.ReadFromXMLString(text, "t"));
        EXPECT_EQ(Snap(d), before);
    }
    // A good document with another ID is refused too.
    EXPECT_FALSE(d.ReadFromXMLString(doc(counts), "u"));
    // The wanted ID "T" matches "t", since IDs are compared without regard to case.
    EXPECT_TRUE(d.ReadFromXMLString(doc(counts), "T"));
    EXPECT_EQ(d.NrOfRows(), 3);
}

// Writing 3000 rows must report between 50 and 102 percentages, in non-decreasing order and ending
// at 100. Reading must fire Strings' OnChange once for the whole read. A handler that raises
// EAbort at 50 percent must leave the store as it was.
TEST_F(XmlFixture, ProgressIsReportedAndARaisingHandlerChangesNothing) {
    TRLData big(nullptr);
    big.SetNrOfColumns(4);
    big.SetNrOfRows(3000);
    big.Fill("v");
    std::vector<int> seen;
    big.OnPercentDone = [&](TObject* Sender, int Percent) {
        EXPECT_EQ(Sender, &big);
        seen.push_back(Percent);
    };
    const std::string xml = ToXml(big, "");
    ASSERT_GE(seen.size(), 50u);
    EXPECT_LE(seen.size(), 102u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);

    int changes = 0;
    d.Strings->OnChange = [&](TObject*) { ++changes; };
    std::vector<int> read;
    d.OnPercentDone = [&](TObject*, int Percent) { read.push_back(Percent); };
    ASSERT_TRUE(d.ReadFromXMLString(xml, ""));
    EXPECT_EQ(changes, 1);  // one notification for the whole read
    EXPECT_GE(read.size(), 50u);
    EXPECT_EQ(read.back(), 100);

    const TSnapshot before = Snap(d);
    TRLData small(nullptr);
    small.SetNrOfRows(1000);
    d.OnPercentDone = [](TObject*, int Percent) {
        if (Percent >= 50) throw EAbort("stop");
    };
    EXPECT_THROW(d.ReadFromXMLString(ToXml(small, ""), ""), EAbort);
    EXPECT_EQ(Snap(d), before);
}

// The save is cancelled at 60 percent of a large write. The old file must stay byte for byte, and
// the directory must hold only list.xml.
TEST_F(XmlFixture, AnInterruptedSaveKeepsTheOldFile) {
    d.SaveAsXMLFile(Path("list.xml"), "v1");
    const std::string old = ReadFile("list.xml");
    TRLData big(nullptr);
    big.SetNrOfColumns(3);
    big.SetNrOfRows(20000);
    big.Fill("some text to make the document large");
    big.OnPercentDone = [](TObject*, int Percent) {
        if (Percent >= 60) throw EAbort("cancelled");
    };
    EXPECT_THROW(big.SaveAsXMLFile(Path("list.xml"), "v2"), EAbort);
    EXPECT_EQ(ReadFile("list.xml"), old);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"list.xml"});  // no temporary file left
}

// The error message must name the file that could not be written. A directory as target raises
// EInOutError and the directory survives. IDs with a quote, '&', '<', blanks at either end or a
// tab raise EKovoRLDataError on both the file and stream paths, and keep.xml stays as it was.
TEST_F(XmlFixture, SaveErrorsNameTheFile) {
    const std::string missingDir = Path("no/such/dir/list.xml");
    try {
        d.SaveAsXMLFile(missingDir, "");
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find(missingDir), std::string::npos) << e.Message();
    }
    ASSERT_TRUE(CreateDir(Path("adir")));
    EXPECT_THROW(d.SaveAsXMLFile(Path("adir"), ""), EInOutError);
    EXPECT_TRUE(DirectoryExists(Path("adir")));

    // A data ID that no root line could carry recognisably is refused before writing.
    d.SaveAsXMLFile(Path("keep.xml"), "ok");
    const std::string old = ReadFile("keep.xml");
    for (const char* id : {"a\"b", "a&b", "a<b", " lead", "trail ", "tab\t"}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(d.SaveAsXMLFile(Path("keep.xml"), id), EKovoRLDataError);
        TStringStream s;
        EXPECT_THROW(d.WriteToXMLStream(&s, true, id), EKovoRLDataError);
    }
    EXPECT_EQ(ReadFile("keep.xml"), old);
    const std::vector<std::string> expected{"adir", "keep.xml"};
    EXPECT_EQ(DirEntries(), expected);
}

// The file is saved, made 0640, and saved again. The replacing save must keep those permission
// bits.
TEST_F(XmlFixture, ASavedFileKeepsItsPermissions) {
    d.SaveAsXMLFile(Path("p.xml"), "");
    ASSERT_EQ(chmod(Path("p.xml").c_str(), 0640), 0);
    d.SaveAsXMLFile(Path("p.xml"), "");
    struct stat st;
    ASSERT_EQ(stat(Path("p.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Saving through a symlink must keep the link and update its target. A FIFO and a read-only file
// must both be refused by the XML save and the HTML export, with ErrorCode 5 and the path in the
// message. The FIFO stays a FIFO, and the read-only file keeps its content.
TEST_F(XmlFixture, SavesGoThroughLinksAndRefuseWhatTheyMayNotReplace) {
    d.SaveAsXMLFile(Path("real.xml"), "v1");
    ASSERT_EQ(symlink("real.xml", Path("link.xml").c_str()), 0);
    d.SetElem(1, 5, "through the link");
    d.SaveAsXMLFile(Path("link.xml"), "v2");
    struct stat st;
    ASSERT_EQ(lstat(Path("link.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    TRLData back(nullptr);
    ASSERT_TRUE(back.LoadFromXMLFile(Path("real.xml"), "v2"));
    EXPECT_EQ(back.GetElem(1, 5), "through the link");

    ASSERT_EQ(mkfifo(Path("fifo.xml").c_str(), 0644), 0);
    d.SaveAsXMLFile(Path("ro.xml"), "");
    const std::string old = ReadFile("ro.xml");
    ASSERT_EQ(chmod(Path("ro.xml").c_str(), 0444), 0);
    for (const char* name : {"fifo.xml", "ro.xml"}) {
        SCOPED_TRACE(name);
        for (int form = 0; form < 2; ++form) {
            try {
                if (form == 0)
                    d.SaveAsXMLFile(Path(name), "");
                else
                    d.ExportHTMLTable(Path(name), 1, 1, 4, 5, {}, 1, 0, 0, true, "", "", "");
                ADD_FAILURE() << "no error";
            } catch (const EInOutError& e) {
                EXPECT_EQ(e.ErrorCode, 5);
                EXPECT_NE(e.Message().find(Path(name)), std::string::npos) << e.Message();
            }
        }
    }
    ASSERT_EQ(lstat(Path("fifo.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(ReadFile("ro.xml"), old);
}

// A save killed at random moments leaves the old or the new document, whole, and the
// temporary file of the killed save goes with the next save.
TEST_F(XmlFixture, AKilledSaveLeavesAWholeDocument) {
    // About 20000 rows of long text make each save last long enough to be killed mid-write. The
    // delays run from 1000 µs up to 29500 µs as trial grows by 1500 µs each time.
    TRLData big(nullptr);
    big.SetNrOfColumns(4);
    big.SetNrOfRows(20000);
    big.Fill("a text that makes the document a few megabytes long");
    d.SaveAsXMLFile(Path("k.xml"), "old");
    const std::string old = ReadFile("k.xml");
    constexpr int Trials = 20;
    for (int trial = 0; trial < Trials; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves forever, and only SIGKILL ends it, so the child never returns into
            // the test body.
            for (;;) big.SaveAsXMLFile(Path("k.xml"), "new");
        }
        usleep(useconds_t(1000 + trial * 1500));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        TRLData back(nullptr);
        // An unchanged file is fine. Otherwise the file must be the whole new document, loadable
        // with all 20000 rows.
        if (ReadFile("k.xml") == old) continue;
        ASSERT_TRUE(back.LoadFromXMLFile(Path("k.xml"), "new")) << "trial " << trial;
        EXPECT_EQ(back.NrOfRows(), 20000);
    }
    // A normal save after the kills must remove any temporary file a killed save left, leaving
    // only k.xml.
    d.SaveAsXMLFile(Path("k.xml"), "last");
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"k.xml"});
}

TEST_F(XmlFixture, MarkupInsideTextSectionsAndZeroReferences) {
    const std::string head =
        "<replist by=\"kovopack\" id=\"t\">\n<numcols>1</numcols><numrows>1</numrows>\n";
    struct TCase {
        std::string Body;
        bool Valid;
        const char* Cell;
    };
    const TCase cases[] = {
        // The root's end written inside a CDATA section, a comment or an instruction is text.
        {"<cell col=\"1\" row=\"1\"><![CDATA[a</replist>b]]></cell>", true, "a</replist>b"},
        {"<!-- </replist> --><cell col=\"1\" row=\"1\">c</cell>", true, "c"},
        {"<?note </replist>?><cell col=\"1\" row=\"1\">p</cell>", true, "p"},
        // A replist element inside the list is counted, not taken for its end.
        {"<x><replist>in</replist><replist/></x><cell col=\"1\" row=\"1\">n</cell>", true, "n"},
        // A reference to U+0000 would end the cell's text early: the document is refused.
        {"<cell col=\"1\" row=\"1\">ab&#0;cd</cell>", false, ""},
        {"<cell col=\"1\" row=\"1\">ab&#x0000;cd</cell>", false, ""},
        {"<comment>&#00;</comment>", false, ""},
        {"<cell col=\"1\" row=\"1\"><![CDATA[&#0;]]></cell>", true, "&#0;"},
        {"<cell col=\"1\" row=\"1\">&#10;&#x30;</cell>", true, "\n0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body);
        // The trailing "after" line shows where a stream reader stopped. It must be the next text
        // left once the root's end is read.
        const std::string doc = head + c.Body + "\n</replist>\nafter\n";
        TRLData r(nullptr);
        EXPECT_EQ(r.ReadFromXMLString(doc, "t"), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(r.GetElem(1, 1), c.Cell);
        }
        TStringStream s(doc);
        EXPECT_EQ(r.ReadFromXMLStream(&s, "t"), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(s.ReadString(100), "after\n");
        }
    }
}

// A 131000-byte padded document claiming 8 million rows, or 60000 columns by 200 rows, is refused.
// A 300 by 5000 store with one filled corner cell, as a writer writes it, is still read.
TEST_F(XmlFixture, ClaimsWithoutTextBehindThemAreRefused) {
    // A small document padded to 131 KB that claims 8 million rows (or many columns).
    const std::string padding = "<!--" + std::string(131000, ' ') + "-->\n";
    for (const char* counts : {"<numcols>1</numcols><numrows>8000000</numrows>",
                               "<numcols>60000</numcols><numrows>200</numrows>"}) {
        SCOPED_TRACE(counts);
        const std::string doc =
            "<replist by=\"kovopack\">\n" + std::string(counts) + padding + "</replist>\n";
        EXPECT_FALSE(d.ReadFromXMLString(doc, ""));
    }
    // What a writer writes for a large, nearly empty store is still read.
    TRLData wide(nullptr);
    wide.SetNrOfColumns(300);
    wide.SetNrOfRows(5000);
    wide.SetElem(300, 5000, "corner");
    TRLData back(nullptr);
    ASSERT_TRUE(back.ReadFromXMLString(ToXml(wide, ""), ""));
    EXPECT_EQ(back.GetElem(300, 5000), "corner");
}

namespace {

// A stream that holds a document followed by lines without end, and counts what was read.
class TEndlessStream : public TStream {
  public:
    // Yields the given head and then endless filler: 'x', with a newline wherever the position is
    // a multiple of 64. Size reports 2^40 bytes, so a reader cannot count on reaching the end.
    explicit TEndlessStream(std::string Head) : FHead(std::move(Head)) {}
    int64_t Read(void* Buffer, int64_t Count) override {
        auto* out = static_cast<char*>(Buffer);
        for (int64_t i = 0; i < Count; ++i, ++FPos)
            out[i] = FPos < int64_t(FHead.size()) ? FHead[size_t(FPos)] : (FPos % 64 ? 'x' : '\n');
        FRead += Count;
        return Count;
    }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
        const int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPos : Size();
        FPos = base + Offset;
        return FPos;
    }
    int64_t Size() override { return int64_t(1) << 40; }
    void SetSize(int64_t) override {}
    // Counts every byte handed out, read-ahead included, so a test can bound how far a reader went
    // past the document.
    int64_t FRead = 0;

  private:
    std::string FHead;
    int64_t FPos = 0;
};

}  // namespace

// The reader must end at 5 bytes for "junk\n" plus the document's length, and must have fetched
// less than 1 MiB from the endless stream.
TEST_F(XmlFixture, AStreamIsReadOnlyToTheDocumentsEnd) {
    const std::string xml = ToXml(d, "s");
    TEndlessStream s("junk\n" + xml);
    TRLData r(nullptr);
    ASSERT_TRUE(r.ReadFromXMLStream(&s, "s"));
    EXPECT_EQ(r.GetElem(0, 1), "hidden column 0");
    EXPECT_EQ(s.Position(), int64_t(5 + xml.size()));
    EXPECT_LT(s.FRead, int64_t(1) << 20);
}

// A FIFO and /dev/zero are not regular files, and both load and check must refuse them with
// EInOutError.
TEST_F(XmlFixture, FilesThatAreNoRegularFilesAreRefused) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    for (const std::string& name : {Path("fifo"), std::string("/dev/zero")}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(d.LoadFromXMLFile(name, ""), EInOutError);
        EXPECT_THROW(CheckIfValidReplist(name, ""), EInOutError);
    }
}

// With 60000 blanks the root starts within the first 65536 bytes of its line and is found. With
// 70000 it is not. All four readers must agree on both cases.
TEST_F(XmlFixture, OnlyTheStartOfALongLineCountsForTheRoot) {
    // The same rule in the check and the readers: a root line is recognised within its first
    // 64 KiB, so no reader holds a longer line while looking for it.
    for (size_t lead : {size_t(60000), size_t(70000)}) {
        SCOPED_TRACE(lead);
        const std::string doc = std::string(lead, ' ') +
                                "<replist by=\"kovopack\"><numcols>1</numcols><numrows>0</numrows>"
                                "</replist>\n";
        const bool expected = lead < 65536;
        TStringStream s(doc);
        EXPECT_EQ(CheckIfValidReplist(&s, ""), expected);
        TRLData r(nullptr);
        EXPECT_EQ(r.ReadFromXMLString(doc, ""), expected);
        std::ofstream(Path("long.xml"), std::ios::binary) << doc;
        EXPECT_EQ(CheckIfValidReplist(Path("long.xml"), ""), expected);
        EXPECT_EQ(r.LoadFromXMLFile(Path("long.xml"), ""), expected);
    }
}
