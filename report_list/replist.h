// SPDX-License-Identifier: MIT
/// @file
/// The report list unit: TRLData, a table of short text cells in named columns with check
/// marks, column formats and default values, over a TStringArray.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/kovobase.h"
#include "foundation/kovocore.h"
#include "host/runtime/Component.h"
#include "host/graphics/Font.h"
#include "host/ui/grids/Grid.h"
#include "host/runtime/Streams.h"
#include "host/runtime/TextFile.h"

namespace kovo {

// Column names: at most 50 characters. Column formats: at most 80. Cells: at most 255.
/// A column name, at most NameStrLength characters.
using TNameStrType = std::string;
/// A column format, at most ColFmtLength characters.
using TColFmtString = std::string;
constexpr int NameStrLength = 50;    ///< the most characters of a column name
constexpr int ColFmtLength = 80;     ///< the most characters of a column format
constexpr int CellTextLength = 255;  ///< the most characters of a stored cell text

/// How a column shows check marks.
enum TCheckMode : uint8_t {
    cmNone,   ///< plain text column
    cmBox,    ///< an independent check box in every row
    cmRadio,  ///< at most one checked row
};

/// The element names of a report list document, in this order; xmlInvalid stands for any
/// name not in the table.
enum TRepListXmlTag : uint8_t {
    xmlNumCols,        ///< "numcols": the number of columns
    xmlNumRows,        ///< "numrows": the number of rows
    xmlColName,        ///< "colname": a column's name
    xmlCheckedColumn,  ///< "checkedcolumn": a column's check mode
    xmlCommonHd,       ///< "commonheader": the common header
    xmlColumnFormat,   ///< "columnformat": a column's format
    xmlCell,           ///< "cell": a stored cell text
    xmlComment,        ///< "comment": the comment
    xmlEndReplist,     ///< "/replist": the end of the root element
    xmlInvalid,        ///< any other name
};
/// The names of TRepListXmlTag, indexed by it.
extern const char* const RepListXmlTagNames[xmlInvalid + 1];

/// True when a line of the text file FileName (from its first line) or of Stream (from its
/// position) is a report-list root line whose data ID equals DataID without regard to case
/// (any ID when DataID is empty). Only the first 64 KiB of a line count for the rule, here
/// and in every reader, so that no line of any length is held while looking for a root. The
/// file form raises EInOutError when the file cannot be read, and for a FIFO, a device or a
/// socket (error 5: one would block, another never end); the stream is left after the line
/// that qualified, or at its end.
bool CheckIfValidReplist(const std::string& FileName, const std::string& DataID);
/// The same test on Stream from its position (see the other CheckIfValidReplist).
bool CheckIfValidReplist(TStream* Stream, const std::string& DataID);

/// Fired for every text ExportHTMLTable writes (Row 0 for the header row), before it is
/// escaped; a handler may change Text.
using TBeforeHTMLExportEvent =
    std::function<void(TObject* Sender, std::string& Text, int Col, int Row)>;

/// The data of a report list. Columns 1..NrOfColumns are described (name, format, check
/// mode); column 0 is an undescribed plain column that is never shown but travels with its
/// row. In a check-mark column a non-empty stored cell starts with a state character, a
/// blank for unchecked and "X" (any other character) for checked, followed by the visible
/// text; an empty stored cell is unchecked. Indexes outside the table are no errors: getters
/// answer empty texts, false or 0 and setters do nothing.
///
/// A column format reads `[type][width]rest`; the type letters are "c" (proposals), "l" (a
/// fixed list), "d" (a date), "e", "f", "h", "i" (numbers) and "s" (text), and the rest
/// holds the proposals or the default value (see GetCellDefaultValue).
class TRLData : public TComponent {
  public:
    /// A store of one column named "C-1" and no rows. Raises EKovoRLDataError "failed to
    /// initialize (out of memory)" when the column arrays cannot be made.
    explicit TRLData(TComponent* AOwner);
    /// Frees the string store.
    ~TRLData() override;

    /// The number of described columns (1..), column 0 not counted; default 1.
    int NrOfColumns() const { return FNrOfCols; }
    /// Below 1 gives 1; new columns are named "C-" and their number, with no format and
    /// cmNone. Raises EKovoRLDataError "not enough memory on heap", the count unchanged,
    /// when the store or the column arrays cannot grow.
    void SetNrOfColumns(int Value) { SetNrCols(Value); }
    /// The number of rows (0..); default 0.
    int NrOfRows() const { return FNrOfRows; }
    /// Below 0 gives 0; new rows are empty. Raises as SetNrOfColumns.
    void SetNrOfRows(int Value) { SetNrRows(Value); }

    /// A header over all columns; default "Kovo Report Listview".
    const std::string& CommonHeader() const { return FCommonHeader; }
    /// Sets CommonHeader; no event.
    void SetCommonHeader(const std::string& Value);
    /// A free comment that travels with the document; default empty.
    const std::string& Comment() const { return FComment; }
    /// Sets Comment; no event.
    void SetComment(const std::string& Value) { FComment = Value; }
    /// The identifier of the data set, written to and checked in documents; default empty.
    const std::string& DataID() const { return FDataID; }
    /// Sets DataID; no event.
    void SetDataID(const std::string& Value) { FDataID = Value; }
    /// The column of the last Sort; -1 unsorted (default, and after UnSort).
    int LastSortColumn() const { return FSortColumn; }
    /// The secondary column of the last Sort; -1 unsorted.
    int SecondarySortColumn() const { return FSortColumnSec; }
    /// Whether the last Sort was ascending; default true.
    bool LastSortOrder() const { return FSortOrder; }
    /// The direction memory for sorting by header click; default true.
    bool SortToggle() const { return FSortToggle; }
    /// Sets SortToggle.
    void SetSortToggle(bool Value) { FSortToggle = Value; }
    /// Cells for progress reports (rows x (columns + 1), at least 1).
    int FeedbackNumCells() const { return FFeedbkNumCells; }
    /// Cells per progress step: a hundredth of FeedbackNumCells, plus 1.
    int FeedbackStep() const { return FFeedbkStep; }

    // Array properties.
    /// Same as GetAsNumber.
    double AsNumber(int ACol, int ARow) const { return GetAsNumber(ACol, ARow); }
    /// Same as GetCellDefaultValue.
    std::string DefaultValue(int ACol, int ARow) const { return GetCellDefaultValue(ACol, ARow); }
    /// Same as GetElem.
    std::string Elem(int ACol, int ARow) const { return GetElem(ACol, ARow); }
    /// Same as GetElemChecked.
    bool ElemChecked(int ACol, int ARow) const { return GetElemChecked(ACol, ARow); }
    /// Same as GetColumnFormat.
    std::string ColumnFormat(int ColNr) const { return GetColumnFormat(ColNr); }
    /// Same as GetColCheckMode.
    TCheckMode ColumnCheckMode(int ColNr) const { return GetColCheckMode(ColNr); }
    /// Same as SetColCheckMode.
    void SetColumnCheckMode(int ColNr, TCheckMode Value) { SetColCheckMode(ColNr, Value); }
    /// Same as GetColName.
    std::string Header(int ColNr) const { return GetColName(ColNr); }
    /// Same as SetColName.
    void SetHeader(int ColNr, const std::string& Value) { SetColName(ColNr, Value); }
    /// Same as GetCheckedCol.
    bool IsCheckedColumn(int ColNr) const { return GetCheckedCol(ColNr); }
    /// Same as SetCheckedCol.
    void SetIsCheckedColumn(int ColNr, bool Value) { SetCheckedCol(ColNr, Value); }

    /// The visible text (a check-mark cell without its state character); ACol may be 0.
    std::string GetElem(int ACol, int ARow) const;
    /// Stores Value (cut to 255 characters with the state character); in a check-mark
    /// column the state character stays (an empty cell gets a blank).
    void SetElem(int ACol, int ARow, const std::string& Value);
    /// True when the cell lies in a check-mark column and is checked.
    bool GetElemChecked(int ACol, int ARow) const;
    /// In a cmRadio column every cell is unchecked first; plain columns are ignored.
    void SetElemChecked(int ACol, int ARow, bool Value);

    /// The name of column ColNr (1..NrOfColumns); default "C-" and its number.
    std::string GetColName(int ColNr) const;
    /// Sets a column's name, cut to 50 characters.
    void SetColName(int ColNr, const TNameStrType& HLine);
    /// The format of column ColNr; default empty.
    std::string GetColumnFormat(int ColNr) const;
    /// Sets a column's format, cut to 80 characters.
    void SetColumnFormat(int ColNr, const TColFmtString& DefValue);
    /// The check mode of column ColNr; default cmNone (also outside the columns).
    TCheckMode GetColCheckMode(int ColNr) const;
    /// Rewrites the column's cells for the new mode (state characters added, removed or
    /// reset) without change notifications of the store.
    void SetColCheckMode(int ColNr, TCheckMode Value);
    /// True when the column's mode is cmBox.
    bool GetCheckedCol(int ColNr) const;
    /// Sets the column's mode to cmBox (true) or cmNone (false).
    void SetCheckedCol(int ColNr, bool Value);

    // cmBox columns only.
    /// Checks (or unchecks) every cell of a cmBox column; other columns are ignored.
    void SetAllCheckmarksOfCol(int Column, bool Checked);
    /// Flips every check mark of a cmBox column; other columns are ignored.
    void InvertAllCheckmarksOfCol(int Column);

    /// The number of checked cells of a check-mark column; 0 for other columns.
    int CountCheckedElemsInCol(int Column) const;
    /// The number of checked cells of a row, over its check-mark columns.
    int CountCheckedElemsInRow(int Row) const;
    /// The first checked row of a check-mark column, 0 when there is none.
    int FirstCheckedElemInCol(int ColNr) const;
    /// The first checked column of a row, 0 when there is none.
    int FirstCheckedElemInRow(int RowNr) const;

    /// The highest-numbered column whose name equals Head (or contains it, with
    /// PartialMatch), ignoring case; -1 when none.
    int ColumnIndex(const std::string& Head, bool PartialMatch) const;

    /// Removes row r (in presented order, which becomes the stored order). Removing the
    /// only row empties it instead.
    void RemoveRow(int r);
    /// Removes every row whose cells (column 0 included) are all empty, in one pass.
    void RemoveEmptyRows();
    /// Stored texts of columns 0..NrOfColumns and the row attribute.
    void CopyRow(int Source, int Target);
    /// Every cell of columns 1..NrOfColumns becomes s (after its state character).
    void Fill(const std::string& s);
    /// Cells emptied; names, formats and modes back to their defaults.
    void Clear();

    /// Orders the rows stably by column Col, ties by ColSec (see TStringArray::Sort) and
    /// remembers both and the direction.
    void Sort(int Col, int ColSec, bool Ascending);
    /// Back to the stored order; the sort memory reads unsorted.
    void UnSort();

    /// The stored text read as a number; 0 when it is no number. In a check-mark column the
    /// state character is part of that text, so a checked cell reads as 0.
    double GetAsNumber(int ACol, int ARow) const;
    /// The default value of a cell computed from its column's format: for "c" and "l" the
    /// first entry of the rest (entries separated by "|"), for "d" the rest; for "e", "f",
    /// "h" and "i" the rest, or the row number when the rest holds "rix" and a count of
    /// decimals (e, f) or digits (h, i); for "s" the rest, or an invented password when
    /// the rest holds "$pwd$" and a length. Empty for other formats.
    std::string GetCellDefaultValue(int ACol, int ARow) const;

    /// Puts the cells LeftCol..RightCol x TopRow..BottomRow on the clipboard as text, lines
    /// ending in a line feed: with AddHeader first the column names and an empty line; tab
    /// separated (UseTabs) or in fixed-width columns. The rows are clipped to the table;
    /// columns outside it give empty entries (at most max(NrOfColumns + 1, 10 000) columns
    /// are copied).
    void CopyToClipBoard(int LeftCol, int TopRow, int RightCol, int BottomRow, bool AddHeader,
                         bool UseTabs);
    /// The same with Separator between the entries.
    void CopyToClipBoard(int LeftCol, int TopRow, int RightCol, int BottomRow, bool AddHeader,
                         const std::string& Separator);
    /// A string literal is a separator (not a flag).
    void CopyToClipBoard(int LeftCol, int TopRow, int RightCol, int BottomRow, bool AddHeader,
                         const char* Separator) {
        CopyToClipBoard(LeftCol, TopRow, RightCol, BottomRow, AddHeader,
                        std::string(Separator ? Separator : ""));
    }
    /// The clipboard text itself: fixed-width, or the entries joined by Separator.
    std::string ClipboardText(int LeftCol, int TopRow, int RightCol, int BottomRow, bool AddHeader,
                              bool FixedWidth, const std::string& Separator) const;

    // Documents. A document holds the counts, the common header, the comment, every column's
    // name, format and check mode and every non-empty stored cell of columns 0..NrOfColumns
    // (state characters included); row and column attributes and the sort memory are not
    // part of it.
    /// Reads a document from InString. A document holds the counts, the common header, the
    /// comment, every column's name, format and check mode and every non-empty stored cell
    /// of columns 0..NrOfColumns (state characters included); row and column attributes and
    /// the sort memory are not part of it. Readers start at the first root line that
    /// qualifies for DataID as in CheckIfValidReplist, read to the end of that root element
    /// and answer false, leaving the store as it was, for a document that is not well-formed
    /// or holds impossible or conflicting counts, positions or values; after a successful
    /// read DataID() is the document's ID and the store is unsorted. Large documents report
    /// OnPercentDone.
    /// Also refused: a character reference to U+0000 (`&#0;`, which XML does not allow and
    /// which would cut a text short), and a claim of more rows than the document has cell
    /// elements or more columns than it has column elements (beyond 4096 rows and 256
    /// columns, which any document may claim): a writer gives every row a cell and every
    /// column its name, so such a claim has no text behind it and would only cost memory.
    /// The end of the root element is found outside comments, CDATA sections and
    /// processing instructions, and nested replist elements are counted. Memory that runs out
    /// raises EKovoRLDataError "not enough memory on heap", the store unchanged.
    bool ReadFromXMLString(const std::string& InString, const std::string& DataID);
    /// Reads a document from InStream as ReadFromXMLString does. The stream is read only to
    /// the end of the line that ends the root element and left there, or where it was on
    /// failure.
    bool ReadFromXMLStream(TStream* InStream, const std::string& DataID);
    /// Reads a document from InFile, open for input, as ReadFromXMLString does; the file is
    /// left after the lines read (never read beyond them).
    bool ReadFromOpenXMLFile(TextFile& InFile, const std::string& DataID);
    /// Reads a document from the file FileName as ReadFromXMLString does. Raises EInOutError
    /// when the file cannot be opened or read, and for a file that is no regular file (as
    /// CheckIfValidReplist). A file of up to 256 MiB is read in one block.
    bool LoadFromXMLFile(const std::string& FileName, const std::string& DataID);
    /// Writes the document to OutFile, open for output, under DataID; CreateHeader writes
    /// an XML declaration first. Writers raise EKovoRLDataError for a DataID that no root
    /// line could carry recognisably (a double quote, "&", "<", a control character,
    /// invalid UTF-8 or blanks at either end).
    void WriteToOpenXMLFile(TextFile& OutFile, bool CreateHeader, const std::string& DataID);
    /// Writes the document to OutStream, as WriteToOpenXMLFile.
    void WriteToXMLStream(TStream* OutStream, bool CreateHeader, const std::string& DataID);
    /// Writes the document to the file FileName, as WriteToOpenXMLFile, with an XML
    /// declaration.
    /// Saved with the host's SaveFileSafely (host/runtime/SafeSave.h): a failed or killed
    /// save leaves an existing file whole; a link is saved through to its target; a file
    /// that is not a regular one or is read-only is refused. Failures raise EInOutError
    /// naming FileName (code 3 for a missing directory, 101 for a full disk, else 5).
    void SaveAsXMLFile(const std::string& FileName, const std::string& DataID);

    /// The lines of a text file go into Column (0..NrOfColumns) from FirstRow (below 1
    /// counts as 1) down, through SetElem; rows are added as needed. Answers the number of
    /// lines read (0, nothing read, for a column outside the table). Raises EInOutError when
    /// the file cannot be read or is no regular file. Lines are cut to a cell's 255
    /// characters while they are read, so a line of any length costs no more; a file with
    /// more lines than rows fit into the store raises EKovoRLDataError "not enough memory
    /// on heap" and changes nothing.
    int LoadLinesFromFile(int Column, int FirstRow, const std::string& FileName);

    /// Writes an HTML5 page with one table of rows LoR..HiR and the columns listed in
    /// ColumnSelection (in that order; an empty selection means LoC..HiC), clipped to
    /// 0..NrOfColumns and 1..NrOfRows. IncludeHeader adds a header row of the column names.
    /// Every text goes through BeforeHTMLExport (Row 0 for the header) and is then escaped;
    /// a check-mark column shows a disabled check box before its text. Border, CellSpacing
    /// and Cellpadding are pixels (below 0 count as 0); empty classes are left out. Saved
    /// like SaveAsXMLFile.
    void ExportHTMLTable(const std::string& FileName, int LoC, int LoR, int HiC, int HiR,
                         const std::vector<int>& ColumnSelection, int Border, int CellSpacing,
                         int Cellpadding, bool IncludeHeader, const std::string& HeadClass,
                         const std::string& CellClass, const std::string& TableClass);

    /// Another TRLData: counts, sort memory, texts, attributes, order, column descriptions,
    /// comment, common header, data ID and OnBeforeSortExchange. The store is made anew.
    void Assign(TPersistent* Source) override;

    TBeforeSortExchgEvent OnBeforeSortExchange;  ///< the sort keys of Sort, see the type
    TBeforeHTMLExportEvent OnBeforeHTMLExport;   ///< each text ExportHTMLTable writes
    TOnPercentDoneEvent OnPercentDone;           ///< progress of writing and reading documents

    TStringArray* Strings = nullptr;  ///< the string store, owned

  protected:
    /// Copies into another TRLData; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Fires OnBeforeSortExchange with this data store as Sender.
    void BeforeSortExchange(TObject* Sender, const std::string& Text, std::string& Key);
    /// Fires OnBeforeHTMLExport with this data store as Sender.
    void BeforeHTMLExport(std::string& Text, int Col, int Row);

    /// Sets NrOfColumns (see there).
    void SetNrCols(int a);
    /// Sets NrOfRows (see there).
    void SetNrRows(int a);

  private:
    bool ValidCell(int ACol, int ARow) const {
        return ACol >= 0 && ACol <= FNrOfCols && ARow >= 1 && ARow <= FNrOfRows;
    }
    bool ValidCol(int ColNr) const { return ColNr >= 1 && ColNr <= FNrOfCols; }
    // True when the column has a check mode (column 0 never has).
    bool IsCheckCol(int ColNr) const {
        return ValidCol(ColNr) && FColButMode[size_t(ColNr)] != cmNone;
    }
    bool StoredChecked(int ACol, int ARow) const;
    void SetStateChar(int ACol, int ARow, char State);
    void UpdateFeedback();
    void HookStore(TStringArray* Store);
    static std::string DefaultColName(int ColNr);
    // Saves FileName through Produce with the host's safe save; its errors become EInOutError.
    static void SaveDocument(const std::string& FileName,
                             const std::function<void(TStream* Out)>& Produce);
    friend struct TRLDataXml;      // the document reader and writer
    friend class TReportListView;  // records the secondary sort column for the next sort

    // Entries 1..FNrOfCols are the columns; entry 0 is unused.
    std::string FComment;                      // free comment text
    std::vector<TNameStrType> FColName;        // column names
    std::vector<TColFmtString> FColumnFormat;  // column formats
    std::string FCommonHeader;                 // header common to all columns
    std::vector<TCheckMode> FColButMode;       // check mode per column
    int FNrOfCols = 1;                         // number of columns, at least 1
    int FNrOfRows = 0;                         // number of rows, at least 0
    int FSortColumn = -1;                      // column of the last sort, -1 unsorted
    int FSortColumnSec = -1;                   // its secondary column
    bool FSortOrder = true;                    // the last sort was ascending
    std::string FDataID;                       // identifier of the data set
    bool FSortToggle = true;                   // direction memory for header clicks
    int FFeedbkNumCells = 1;                   // cells for progress reports
    int FFeedbkStep = 1;                       // progress step
};

// ---------------------------------------------------------------------------------------
// The report list view

/// How FilterAndSort reads its filter text.
enum TFilterMode : uint8_t {
    fmSimple,   ///< the filter text is a substring
    fmBoolean,  ///< terms joined by AND, OR, NOT and parentheses
    fmGrep,     ///< a regular expression (ECMAScript syntax, see FilterAndSort)
};

/// A check-mark event: State, and the data column Col and row Row of the clicked cell.
using TCheckStateChangeEvent = std::function<void(TObject* Sender, bool& State, int Col, int Row)>;
/// Fired by FilterAndSort for each data row: Found is the application's result (initially true) and
/// CombineWithInternalSearch how it combines with the built-in test (initially loAnd).
using TBeforeFilterEvent =
    std::function<void(TObject* Sender, int Row, bool& Found, TLogicOp& CombineWithInternalSearch)>;
/// The last word on a data cell's look (data column ACol, data row ARow): pen, brush and font
/// colour, font styles and the text drawn.
using TRenderCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TColor& PenColor, TColor& BrushColor,
                       TColor& FontColor, TFontStyles& FontStyles, std::string& Text)>;
/// Fired by the row editor for each column (Row the edited row): a handler may replace the column's
/// Format for the dialog.
using TRequestEditFormatEvent =
    std::function<void(TObject* Sender, int Col, int Row, std::string& Format)>;

class TForm;
class TSpeedButton;

/// A grid showing the report list of its own TRLData (FRLData). Header rows (an optional
/// common header, then the column headers) are the grid's fixed rows; data row r is grid
/// row CountHeadRows() + r - 1 and grid column g shows data column ColumnOrder(g + 1). Row
/// selection, disabling and column selection live in the attribute bytes of the string
/// store: bit 0x80 of a row (column) selects it, bit 0x40 of a row disables it. Setters
/// of the appearance draw at once (unless SuppressPaint is on); indexes out of range are
/// ignored by writers and read as 0 or false.
class TReportListView : public TCustomDrawGrid {
  public:
    /// A view of 5 columns and 4 empty rows with the column headers shown, one row selectable at a
    /// time. Raises EKovoRepListError "failed to initialize table editor (out of memory)" when the
    /// column arrays cannot be made.
    explicit TReportListView(TComponent* AOwner);
    /// Frees the data store.
    ~TReportListView() override;

    /// the attribute bit of a selected row or column
    static constexpr uint8_t AttrSelected = 0x80;
    static constexpr uint8_t AttrDisabled = 0x40;  ///< the attribute bit of a disabled row

    // ---- layout ----
    /// The number of header rows shown, 0..2.
    int CountHeadRows() const { return (FComHdVis ? 1 : 0) + (FColHdVis ? 1 : 0); }
    /// The number of data columns; default 5.
    int NrOfColumns() const { return FRLData->NrOfColumns(); }
    /// Sets the number of columns (below 1 gives 1); new columns take the width of the last one.
    /// Scrolls to the top, repaints and fires OnChangeSetup. Raises EKovoRLDataError (from the data
    /// store) or EKovoRepListError "not enough memory on heap" when the store or the arrays cannot
    /// grow.
    void SetNrOfColumns(int Value);
    /// The number of data rows; default 4.
    int NrOfRows() const { return FRLData->NrOfRows(); }
    /// Sets the number of rows (below 0 gives 0; new rows are empty); the grid's selection is
    /// reset, the view repaints and fires OnChangeSetup. The data store raises EKovoRLDataError
    /// when it cannot grow.
    void SetNrOfRows(int Value);
    /// The 1-based data row at the top of the view.
    int TopRow() const { return TCustomGrid::TopRow() - CountHeadRows() + 1; }
    /// Scrolls data row Value to the top, held to 1..NrOfRows.
    void SetTopRow(int Value);
    /// The 1-based first scrolled column.
    int LeftCol() const { return TCustomGrid::LeftCol() + 1; }
    /// Scrolls column Value to the left edge, held to the scrollable columns.
    void SetLeftCol(int Value);
    /// The width of columns without a width of their own; default 64.
    int DefaultColWidth() const { return TCustomGrid::DefaultColWidth(); }
    /// Sets DefaultColWidth; repaints and fires OnChangeSetup.
    void SetDefaultColWidth(int Value);
    /// The height of the data rows; default 24.
    int DefaultRowHeight() const { return TCustomGrid::DefaultRowHeight(); }
    /// Sets DefaultRowHeight (the header heights stay); repaints and fires OnChangeSetup.
    void SetDefaultRowHeight(int Value);
    /// True keeps the first shown column in view while scrolling, drawn raised in the column-header
    /// colour; default false.
    bool FixedFirstColumn() const { return FFixedColOne; }
    /// Sets FixedFirstColumn; fires OnChange and repaints.
    void SetFixedFirstColumn(bool Value);

    /// Width of the grid column at order position Index (1-based); the set fires OnChangeSetup in
    /// every case.
    int ColWidths(int Index) const;
    /// Sets the width of the column at order position Index (see ColWidths).
    void SetColWidths(int Index, int Value);
    /// False, with nothing changed, unless ColList has NrOfColumns entries; entries outside
    /// 1..NrOfColumns are skipped and make the answer false. No repaint.
    bool SetColumnOrder(const std::vector<int>& ColList);
    /// The data column shown at display position Index (1-based); 0 outside.
    int ColumnOrder(int Index) const;
    /// The width in pixels column ColNr needs: its widest text (with room for the check box, the
    /// sort arrow of the header with IncludeHeader, and italics) plus 9; 9 outside the columns.
    int DetermineMaxColWidth(int ColNr, bool IncludeHeader);
    /// Sets the column's width to DetermineMaxColWidth plus Addon (at least 4); fires
    /// OnChangeSetup.
    void AutoColWidth(int ColNr, bool IncludeHeader, int Addon);
    /// The same, at most MaxWidth.
    void AutoColWidth(int ColNr, bool IncludeHeader, int Addon, int MaxWidth);
    /// Fits every column but ExpandColumn (AutoColWidth, at most MaxWidth) and gives ExpandColumn
    /// the rest (ExpandColWidth); paints once.
    void FitAllColWidths(int ExpandColumn, bool IncludeHeader, int Addon, int MaxWidth,
                         int RightMargin);
    /// Gives column ColIx what the other columns leave of the client width less RightMargin (at
    /// least 16 pixels); fires OnChangeSetup.
    void ExpandColWidth(int ColIx, int RightMargin);

    // ---- headers ----
    /// The text of the common header row, lines separated by line feeds (the data store's).
    const std::string& CommonHeader() const { return FRLData->CommonHeader(); }
    /// Sets CommonHeader; a new text fires OnChange and repaints.
    void SetCommonHeader(const std::string& Value);
    /// Where the common header's text lies; default taCenter.
    TAlignment CommonHeaderAlignment() const { return FHeaderAlignment; }
    /// Sets CommonHeaderAlignment; a new value fires OnChange and repaints.
    void SetCommonHeaderAlignment(TAlignment Value);
    /// True shows the common header row above the column headers; default false.
    bool CommonHeaderVisible() const { return FComHdVis; }
    /// Sets CommonHeaderVisible; a new value fires OnChange and repaints.
    void SetCommonHeaderVisible(bool Value);
    /// True shows the row of column headers; default true.
    bool ColumnHeadersVisible() const { return FColHdVis; }
    /// Sets ColumnHeadersVisible; a new value fires OnChange and repaints.
    void SetColumnHeadersVisible(bool Value);
    /// Height in pixels of the common header row, 8..127; default 20.
    int CommonHeaderHeight() const { return FComHdHgt; }
    /// Sets CommonHeaderHeight, clamped to 8..127; fires OnChange and repaints.
    void SetCommonHeaderHeight(int Value);  // clamped to 8..127
    /// Height in pixels of the column header row, 8..127; default 20.
    int ColumnHeadersHeight() const { return FColHdHgt; }
    /// Sets ColumnHeadersHeight, clamped to 8..127; fires OnChange and repaints.
    void SetColumnHeadersHeight(int Value);  // clamped to 8..127

    // ---- columns ----
    /// Where the texts of column ColNr lie; default taLeftJustify.
    TAlignment ColumnAlignment(int ColNr) const;
    /// Sets a column's alignment; a new value fires OnChange and repaints.
    void SetColumnAlignment(int ColNr, TAlignment Value);
    /// True shows every cell of the column as "******"; default false.
    bool ColumnIsPwd(int ColNr) const;
    /// Sets ColumnIsPwd; a new value fires OnChange and repaints.
    void SetColumnIsPwd(int ColNr, bool Value);
    /// True lets the cells of the column be edited in place (not in disabled rows); default false.
    bool ColumnEditable(int ColNr) const;
    /// Sets ColumnEditable; no event.
    void SetColumnEditable(int ColNr, bool Value);
    /// The name of column ColNr, shown in its header (lines separated by line feeds).
    std::string Header(int ColNr) const { return FRLData->GetColName(ColNr); }
    /// Sets a column's name (cut to 50 characters); fires OnChange and repaints.
    void SetHeader(int ColNr, const std::string& Value);
    /// The format of column ColNr (see TRLData).
    std::string ColumnFormat(int ColNr) const { return FRLData->GetColumnFormat(ColNr); }
    /// Sets a column's format (cut to 80 characters); fires OnChange and repaints.
    void SetColumnFormat(int ColNr, const std::string& Value);
    /// The check mode of column ColNr; default cmNone.
    TCheckMode ColumnCheckMode(int ColNr) const { return FRLData->GetColCheckMode(ColNr); }
    /// Sets a column's check mode (see TRLData::SetColCheckMode); fires OnChange and repaints.
    void SetColumnCheckMode(int ColNr, TCheckMode Value);
    /// True when the column's check mode is cmBox.
    bool IsCheckedColumn(int ColNr) const { return FRLData->GetCheckedCol(ColNr); }
    /// Sets the column's mode to cmBox (true) or cmNone; fires OnChange and repaints.
    void SetIsCheckedColumn(int ColNr, bool Value);

    // ---- colours (stored and drawn unconditionally, then OnChangeSetup) ----
    /// Declares the colour property Name, kept in Field: its getter, and a setter that
    /// stores the colour, draws and fires OnChangeSetup.
#define KOVO_RL_COLOR(Name, Field) \
    TColor Name() const {          \
        return Field;              \
    }                              \
    void Set##Name(TColor Value) { \
        StoreSetup(Field, Value);  \
    }
    /// Text of the data cells; default 0x002000.
    KOVO_RL_COLOR(ColorText, FColorNormal)
    /// @fn void SetColorText(TColor Value)
    /// Sets ColorText; draws and fires OnChangeSetup.

    /// Background of the unshaded rows; default white.
    KOVO_RL_COLOR(ColorBkgdNormal, FRColorNormal)
    /// @fn void SetColorBkgdNormal(TColor Value)
    /// Sets ColorBkgdNormal; draws and fires OnChangeSetup.

    /// Background of the shaded rows (see RowColPattern); default 0xF0EFE8.
    KOVO_RL_COLOR(ColorBkgdShaded, FRColorShaded)
    /// @fn void SetColorBkgdShaded(TColor Value)
    /// Sets ColorBkgdShaded; draws and fires OnChangeSetup.

    /// Background of the highlighted row and column; default 0xCC9966.
    KOVO_RL_COLOR(ColorHigh, FHiLgtColor)
    /// @fn void SetColorHigh(TColor Value)
    /// Sets ColorHigh; draws and fires OnChangeSetup.

    /// Text of the highlighted row and column; default white.
    KOVO_RL_COLOR(ColorHighText, FHiLgtTextColor)
    /// @fn void SetColorHighText(TColor Value)
    /// Sets ColorHighText; draws and fires OnChangeSetup.

    /// Background of selected rows; default 0x94BAED.
    KOVO_RL_COLOR(ColorSelectedRow, FSelRowColor)
    /// @fn void SetColorSelectedRow(TColor Value)
    /// Sets ColorSelectedRow; draws and fires OnChangeSetup.

    /// Text of selected rows; default navy (0x800000).
    KOVO_RL_COLOR(ColorSelectedRowText, FSelRowTextColor)
    /// @fn void SetColorSelectedRowText(TColor Value)
    /// Sets ColorSelectedRowText; draws and fires OnChangeSetup.

    /// Background of selected columns; default black.
    KOVO_RL_COLOR(ColorSelectedCol, FSelColColor)
    /// @fn void SetColorSelectedCol(TColor Value)
    /// Sets ColorSelectedCol; draws and fires OnChangeSetup.

    /// Text of selected columns; default black.
    KOVO_RL_COLOR(ColorSelectedColText, FSelColTextColor)
    /// @fn void SetColorSelectedColText(TColor Value)
    /// Sets ColorSelectedColText; draws and fires OnChangeSetup.

    /// Background of cells in a selected row and a selected column; default black.
    KOVO_RL_COLOR(ColorSelectedBoth, FSelBothColor)
    /// @fn void SetColorSelectedBoth(TColor Value)
    /// Sets ColorSelectedBoth; draws and fires OnChangeSetup.

    /// Text of cells in a selected row and a selected column; default black.
    KOVO_RL_COLOR(ColorSelectedBothText, FSelBothTextColor)
    /// @fn void SetColorSelectedBothText(TColor Value)
    /// Sets ColorSelectedBothText; draws and fires OnChangeSetup.

    /// Background of disabled rows; default 0xF0F0F0.
    KOVO_RL_COLOR(ColorDisabledBkgd, FDisabledBkgdColor)
    /// @fn void SetColorDisabledBkgd(TColor Value)
    /// Sets ColorDisabledBkgd; draws and fires OnChangeSetup.

    /// Text of disabled rows; default silver.
    KOVO_RL_COLOR(ColorDisabledText, FDisabledTextColor)
    /// @fn void SetColorDisabledText(TColor Value)
    /// Sets ColorDisabledText; draws and fires OnChangeSetup.

    /// Background of the column headers and the fixed first column; default clBtnFace.
    KOVO_RL_COLOR(ColorColumnHd, FColHdColor)
    /// @fn void SetColorColumnHd(TColor Value)
    /// Sets ColorColumnHd; draws and fires OnChangeSetup.

    /// Text of the column headers; default black.
    KOVO_RL_COLOR(ColorColumnHdText, FColHdTxtColor)
    /// @fn void SetColorColumnHdText(TColor Value)
    /// Sets ColorColumnHdText; draws and fires OnChangeSetup.

    /// Background of the common header; default clBtnFace.
    KOVO_RL_COLOR(ColorCommonHd, FComHdColor)
    /// @fn void SetColorCommonHd(TColor Value)
    /// Sets ColorCommonHd; draws and fires OnChangeSetup.

    /// Text of the common header; default black.
    KOVO_RL_COLOR(ColorCommonHdText, FComHdTxtColor)
    /// @fn void SetColorCommonHdText(TColor Value)
    /// Sets ColorCommonHdText; draws and fires OnChangeSetup.

    /// Colour of the line between two rows; default red.
    KOVO_RL_COLOR(InterRowIndicatorColor, FInterRowColor)
    /// @fn void SetInterRowIndicatorColor(TColor Value)
    /// Sets InterRowIndicatorColor; draws and fires OnChangeSetup.

#undef KOVO_RL_COLOR
    /// The column header colour; the grid's FixedColor too.
    TColor FixedColor() const {
        return FColHdColor;
    }
    /// Sets ColorColumnHd.
    void SetFixedColor(TColor Value) {
        SetColorColumnHd(Value);
    }
    /// Rows are shaded in alternating bands of this many rows, the first band in ColorBkgdShaded; 0
    /// or less shades none; default 1.
    int RowColPattern() const {
        return FRowColPattern;
    }
    /// Sets RowColPattern; draws and fires OnChangeSetup.
    void SetRowColPattern(int Value) {
        StoreSetup(FRowColPattern, Value);
    }
    /// True draws the highlighted row and column in bold; default false.
    bool HighLightBold() const {
        return FHiLgtBold;
    }
    /// Sets HighLightBold; draws and fires OnChangeSetup.
    void SetHighLightBold(bool Value) {
        StoreSetup(FHiLgtBold, Value);
    }
    /// The data row drawn in ColorHigh; 0 (default) for none.
    int HighLightRow() const {
        return FHiLgtRow;
    }
    /// Sets HighLightRow; draws and fires OnChangeSetup.
    void SetHighLightRow(int Value) {
        StoreSetup(FHiLgtRow, Value);
    }
    /// The data column drawn in ColorHigh; 0 (default) for none.
    int HighLightColumn() const {
        return FHiLgtColumn;
    }
    /// Sets HighLightColumn; draws and fires OnChangeSetup.
    void SetHighLightColumn(int Value) {
        StoreSetup(FHiLgtColumn, Value);
    }
    /// The pen width of the line between two rows; default 3.
    int InterRowIndicatorWidth() const {
        return FInterRowWidth;
    }
    /// Sets InterRowIndicatorWidth; draws and fires OnChangeSetup.
    void SetInterRowIndicatorWidth(int Value) {
        StoreSetup(FInterRowWidth, Value);
    }
    /// The colour of EmptyMessage; default black.
    TColor ColorEmptyMsg() const {
        return FColorEmptyMsg;
    }
    /// Sets ColorEmptyMsg; a new value draws and fires OnChangeSetup.
    void SetColorEmptyMsg(TColor Value);
    /// The text shown in a list without rows, default empty. Lines separated by "|", centred in the
    /// empty list.
    const std::string& EmptyMessage() const {
        return FEmptyMsg;
    }
    /// Sets EmptyMessage; a new text draws and fires OnChangeSetup.
    void SetEmptyMessage(const std::string& Value);
    /// The line above data row k (NrOfRows + 1: below the last row); 0 for none.
    int InterRowIndicatorPos() const {
        return FInterRowIndi;
    }
    /// Sets InterRowIndicatorPos; a new value repaints.
    void SetInterRowIndicatorPos(int Value);
    /// True shows check marks without their boxes and keeps clicks from changing them; default
    /// false.
    bool CheckMarksReadOnly() const {
        return FROCheckMarks;
    }
    /// Sets CheckMarksReadOnly; a new value repaints.
    void SetCheckMarksReadOnly(bool Value);
    /// True shows (and lets clicks toggle) the check box of a check-mark cell without text; default
    /// true.
    bool ShowEmptyCheckBoxes() const {
        return FShowEmptyCBx;
    }
    /// Sets ShowEmptyCheckBoxes; a new value repaints.
    void SetShowEmptyCheckBoxes(bool Value);

    /// True stops the view from painting, for a batch of changes; true until the window exists.
    bool SuppressPaint() const {
        return FSuppressPaint;
    }
    /// Sets SuppressPaint; back to false paints.
    void SetSuppressPaint(bool Value);
    /// Enables or disables the view; a disabled view draws every text in clInactiveCaption without
    /// the selection colours.
    void SetEnabled(bool Value) override;
    /// Moves and sizes the view, then paints.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // ---- selection ----
    /// How rows are selected: 0 none (the grid's selection leaves the grid), 1 one row (default), 2
    /// several rows.
    int RowSelectMode() const {
        return FRowSelectMode;
    }
    /// Sets RowSelectMode; any mode but 2 deselects every row (and 0 moves the grid's selection out
    /// of the grid), paints once and fires OnSelectedChange.
    void SetRowSelectMode(int Value);
    /// In mode 2: true makes a plain click select only its row and Ctrl+click toggle one, false
    /// makes every click toggle; default true.
    bool UseCtrlForMultiSel() const {
        return FCtrlForMultiSel;
    }
    /// Sets UseCtrlForMultiSel.
    void SetUseCtrlForMultiSel(bool Value) {
        FCtrlForMultiSel = Value;
    }
    /// True lets a click on a column header sort by that column, in alternating directions; default
    /// true.
    bool SortEnabled() const {
        return FSortEnabled;
    }
    /// Sets SortEnabled.
    void SetSortEnabled(bool Value) {
        FSortEnabled = Value;
    }
    /// True moves to the next row after Enter; default false.
    bool AutoAdvance() const {
        return FAutoAdvance;
    }
    /// Sets AutoAdvance.
    void SetAutoAdvance(bool Value) {
        FAutoAdvance = Value;
    }
    /// The column that breaks ties when sorting by header click; -1 for none.
    int SecondarySortColumn() const {
        return FRLData->SecondarySortColumn();
    }
    /// Sets SecondarySortColumn (-1..NrOfColumns, others ignored) for the next sort; the rows stay
    /// as they are. Fires OnChangeSetup.
    void SetSecondarySortColumn(int Value);  // -1..NrOfColumns
    /// True when data row r is selected.
    bool RowSelected(int r) const;
    /// Selects or deselects data row r; fires OnSelectedChange and repaints.
    void SetRowSelected(int r, bool Value);
    /// True when data row r is enabled (false outside the rows).
    bool RowEnabled(int r) const;
    /// Enables or disables data row r; fires OnSelectedChange and repaints.
    void SetRowEnabled(int r, bool Value);
    /// True when data column c is selected.
    bool ColumnSelected(int c) const;
    /// Selects or deselects data column c; fires OnSelectedChange and repaints.
    void SetColumnSelected(int c, bool Value);
    /// The first selected row when it is enabled, else 0.
    int FirstSelectedRow() const;
    /// The first selected column, 0 when none.
    int FirstSelectedColumn() const;
    /// The number of selected rows.
    int NumSelectedRows() const;
    /// The number of enabled rows.
    int NumEnabledRows() const;
    /// The number of selected columns.
    int NumSelectedColumns() const;
    /// Selects every row; paints once and fires OnSelectedChange.
    void SelectAllRows();
    /// Deselects every row; paints once and fires OnSelectedChange.
    void DeselectAllRows();
    /// Enables every row; paints once and fires OnSelectedChange.
    void EnableAllRows();
    /// Disables every row; paints once and fires OnSelectedChange.
    void DisableAllRows();
    /// Selects every column; paints once and fires OnSelectedChange.
    void SelectAllColumns();
    /// Deselects every column; paints once and fires OnSelectedChange.
    void DeselectAllColumns();
    /// Selects only Row and scrolls it to the middle of the view.
    void CenterScrollAndSelect(int Row);
    /// X: 1-based display position of the column (0 outside); Y: the data row, -1 on the column
    /// headers, -2 on the common header, 0 outside. Client coordinates.
    TGridCoord MouseCell(int X, int Y) const;

    // ---- check marks ----
    /// Same as GetElemChecked.
    bool ElemChecked(int ACol, int ARow) const {
        return GetElemChecked(ACol, ARow);
    }
    /// True when the cell lies in a check-mark column and is checked.
    bool GetElemChecked(int ACol, int ARow) const {
        return FRLData->GetElemChecked(ACol, ARow);
    }
    /// Checks or unchecks a cell (see TRLData::SetElemChecked); fires OnChange and repaints.
    void SetElemChecked(int ACol, int ARow, bool Value);
    /// Checks (or unchecks) every cell of a cmBox column; paints once.
    void SetAllCheckmarksOfCol(int Column, bool Checked);
    /// Flips every check mark of a cmBox column; paints once.
    void InvertAllCheckmarksOfCol(int Column);
    /// The number of checked cells of a check-mark column. Disabled rows are not counted.
    int CountCheckedElemsInCol(int Column) const;
    /// The number of checked cells of a row (see TRLData).
    int CountCheckedElemsInRow(int Row) const {
        return FRLData->CountCheckedElemsInRow(Row);
    }
    /// The first checked row of a check-mark column, 0 when none.
    int FirstCheckedElemInCol(int ColNr) const {
        return FRLData->FirstCheckedElemInCol(ColNr);
    }
    /// The first checked column of a row, 0 when none.
    int FirstCheckedElemInRow(int RowNr) const {
        return FRLData->FirstCheckedElemInRow(RowNr);
    }

    // ---- sorting and filtering ----
    /// Sorts the rows by column Col, ties by ColSec (see TRLData::Sort); repaints.
    void Sort(int Col, int ColSec, bool Ascending);
    /// Back to the stored order; repaints.
    void UnSort();
    /// Selects the rows that match FilterExp in FilterColumns (every column when empty), and
    /// only them (rows that do not match are deselected, nothing is removed); then sorts by
    /// SortColumn when it is 1 or more. fmSimple: FilterExp is a substring; fmBoolean: words
    /// (or "quoted phrases") joined by AND, OR, NOT and parentheses, two terms in a row
    /// meaning AND, each word a substring; fmGrep: an ECMAScript regular expression searched
    /// in each cell. OnBeforeFilter gets each row with the built-in result and may change it
    /// and choose how the built-in test combines with it (loAnd, loOr, loXor, loAndNot,
    /// loOrNot; initially loAnd with Found true, which keeps the built-in result). Returns
    /// the number of selected rows and fires OnSelectedChange. An invalid expression raises
    /// EKovoRepListError naming it (cut to 40 characters) with a short reason, and changes
    /// nothing.
    /// Limits: fmBoolean and fmGrep texts of at most 8192 bytes that nest at most 100 levels
    /// (parentheses; NOT counts as a level too), else refused; chains of AND and OR of any
    /// length up to that are fine. Regular expressions run on an automaton engine, so a
    /// filter takes time in proportion to the text and the expression, never exponential
    /// time. What that engine cannot do, and how it reads the syntax:
    /// - no back references (`\1`) and no lookaround (`(?=`, `(?!`, `(?<=`, `(?<!`): refused;
    /// - `\uXXXX` works as written; `\cX` and `[^]` do not;
    /// - patterns and cells are UTF-8: "." is one character, IgnoreCase folds case beyond
    ///   ASCII, `\w`, `\d`, `\s` and `\b` are ASCII classes; "." does not match a line feed but
    ///   matches a carriage return; `^` and `$` are the cell's start and end;
    /// - named groups are written `(?P<name>...)`; `(?i)` and similar flags are accepted.
    int FilterAndSort(const std::string& FilterExp, const std::vector<int>& FilterColumns,
                      bool IgnoreCase, TFilterMode FilterMode, int SortColumn, bool Ascending);
    /// The column of the last sort; -1 unsorted.
    int LastSortColumn() const {
        return FRLData->LastSortColumn();
    }
    /// Whether the last sort was ascending.
    bool LastSortOrder() const {
        return FRLData->LastSortOrder();
    }

    // ---- rows ----
    /// Closes the in-place editor and appends an empty row; answers its number.
    int AddRow();
    /// Inserts an empty row before row r (appends for r > NrOfRows, nothing for r <= 0);
    /// answers r. Closes the in-place editor; the sort memory is forgotten while the shown
    /// order stays.
    int InsertRow(int r);
    /// Closes the in-place editor and removes data row r; fires OnChangeSetup.
    void RemoveRow(int r);
    /// Removes every row whose cells (column 0 included) are all empty.
    void RemoveEmptyRows();
    /// Closes the in-place editor and fills every cell (see TRLData::Fill); paints once.
    void Fill(const std::string& s);
    /// Closes the in-place editor and clears the data (see TRLData::Clear); alignments, password
    /// and editable flags and the column order go back to their defaults. Repaints.
    void Clear();

    // ---- pass-throughs to the data store ----
    /// Same as TRLData::ColumnIndex.
    int ColumnIndex(const std::string& Head, bool PartialMatch) const {
        return FRLData->ColumnIndex(Head, PartialMatch);
    }
    /// Same as TRLData::GetElem.
    std::string GetElem(int ACol, int ARow) const {
        return FRLData->GetElem(ACol, ARow);
    }
    /// Same as TRLData::SetElem; a changed text fires OnChange and repaints.
    void SetElem(int ACol, int ARow, const std::string& Value) {
        FRLData->SetElem(ACol, ARow, Value);
    }
    /// Same as TRLData::GetAsNumber.
    double GetAsNumber(int ACol, int ARow) const {
        return FRLData->GetAsNumber(ACol, ARow);
    }
    /// Same as TRLData::GetCellDefaultValue.
    std::string GetCellDefaultValue(int ACol, int ARow) const {
        return FRLData->GetCellDefaultValue(ACol, ARow);
    }
    /// The data store's comment.
    const std::string& Comment() const {
        return FRLData->Comment();
    }
    /// Sets the data store's comment.
    void SetComment(const std::string& Value) {
        FRLData->SetComment(Value);
    }
    /// The data store's data set identifier.
    const std::string& DataID() const {
        return FRLData->DataID();
    }
    /// Sets the data store's data set identifier.
    void SetDataID(const std::string& Value) {
        FRLData->SetDataID(Value);
    }
    /// Same as TRLData::CopyToClipBoard with UseTabs.
    void CopyToClipBoard(int LeftCol, int TopRow, int RightCol, int BottomRow, bool AddHeader,
                         bool UseTabs) {
        FRLData->CopyToClipBoard(LeftCol, TopRow, RightCol, BottomRow, AddHeader, UseTabs);
    }
    /// Same as TRLData::CopyToClipBoard with a Separator.
    void CopyToClipBoard(int LeftCol, int TopRow, int RightCol, int BottomRow, bool AddHeader,
                         const std::string& Separator) {
        FRLData->CopyToClipBoard(LeftCol, TopRow, RightCol, BottomRow, AddHeader, Separator);
    }

    // The data store's file and export operations; after a read the view takes on the
    // new shape of the table (columns, rows, header rows) and repaints.
    /// TRLData::LoadLinesFromFile, then the view follows the table.
    int LoadLinesFromFile(int Column, int FirstRow, const std::string& FileName) {
        return AfterLoad(FRLData->LoadLinesFromFile(Column, FirstRow, FileName));
    }
    /// TRLData::ReadFromXMLString, then the view follows the table.
    bool ReadFromXMLString(const std::string& InString, const std::string& ADataID) {
        return AfterLoad(FRLData->ReadFromXMLString(InString, ADataID));
    }
    /// TRLData::ReadFromXMLStream, then the view follows the table.
    bool ReadFromXMLStream(TStream* InStream, const std::string& ADataID) {
        return AfterLoad(FRLData->ReadFromXMLStream(InStream, ADataID));
    }
    /// TRLData::ReadFromOpenXMLFile, then the view follows the table.
    bool ReadFromOpenXMLFile(TextFile& InFile, const std::string& ADataID) {
        return AfterLoad(FRLData->ReadFromOpenXMLFile(InFile, ADataID));
    }
    /// TRLData::LoadFromXMLFile, then the view follows the table.
    bool LoadFromXMLFile(const std::string& FileName, const std::string& ADataID) {
        return AfterLoad(FRLData->LoadFromXMLFile(FileName, ADataID));
    }
    /// Same as TRLData::WriteToOpenXMLFile.
    void WriteToOpenXMLFile(TextFile& OutFile, bool CreateHeader, const std::string& ADataID) {
        FRLData->WriteToOpenXMLFile(OutFile, CreateHeader, ADataID);
    }
    /// Same as TRLData::WriteToXMLStream.
    void WriteToXMLStream(TStream* OutStream, bool CreateHeader, const std::string& ADataID) {
        FRLData->WriteToXMLStream(OutStream, CreateHeader, ADataID);
    }
    /// Same as TRLData::SaveAsXMLFile.
    void SaveAsXMLFile(const std::string& FileName, const std::string& ADataID) {
        FRLData->SaveAsXMLFile(FileName, ADataID);
    }
    /// Same as TRLData::ExportHTMLTable.
    void ExportHTMLTable(const std::string& FileName, int LoC, int LoR, int HiC, int HiR,
                         const std::vector<int>& ColumnSelection, int Border, int CellSpacing,
                         int CellPadding, bool IncludeHeader, const std::string& HeadClass,
                         const std::string& CellClass, const std::string& TableClass) {
        FRLData->ExportHTMLTable(FileName, LoC, LoR, HiC, HiR, ColumnSelection, Border, CellSpacing,
                                 CellPadding, IncludeHeader, HeadClass, CellClass, TableClass);
    }

    // ---- row editor ----
    /// Edits the cells of data row Row in a dialog built from the column formats: one right-aligned
    /// label per column (`<name>:`) and beside it a text field ("s", and an empty type), a combo
    /// box with proposals ("c"), a fixed list ("l"), a date-time picker (`d<format>`) or a numeric
    /// field ("e", "f", "h", "i"); a "#" before the letter makes the field read-only (grey,
    /// disabled). OnRequestEditFormat may replace a column's format first. The controls are named
    /// `runtime_rlre_<Label|Edit|CBox|DtPick|NumIO><c>` and carry their column c in Tag. Enter in a
    /// field means OK; on OK every field is written back into the row (check states kept). Answers
    /// the modal result: 1 (OK), 2 (Cancel) or what a container form answers. This form makes a
    /// dialog of its own at screen position (PosLeft, PosTop), captioned `Editing Row <Row>`, with
    /// the buttons "OK" and "Cancel" (Esc cancels too).
    int EditRowEntries(int Row, int PosLeft, int PosTop);
    /// The same with the dialog's caption and the captions of its two buttons.
    int EditRowEntries(int Row, int PosLeft, int PosTop, const std::string& FormCaption,
                       const std::string& ButOKCaption, const std::string& ButCancelCaption);
    /// The controls go into ContainerForm at the offset (PosLeft, PosTop); the form is only
    /// enlarged and its caption emptied. A nil ContainerForm gives an own dialog with empty texts.
    /// Every generated control is freed before the call returns. A date text that does not follow
    /// its column's format reads as the zero date; one whose fields make no date or time (month 13,
    /// hour 25) raises EConvertError naming the column and the reason, before the dialog is shown:
    /// the controls made so far are freed and the row is left unchanged.
    int EditRowEntries(int Row, TForm* ContainerForm, int PosLeft, int PosTop);
    /// The form of the last row editor dialog and its own Cancel button. After the call a container
    /// form stays set until it is freed; an own form and its button are freed with the dialog, and
    /// both read nullptr then.
    TForm* EditRowForm() const {
        return FContainerForm;
    }
    /// The Cancel button of the view's own row editor dialog (see EditRowForm).
    TSpeedButton* EditRowCancelButton() const {
        return FSBERCancel;
    }

    // Fire the three change events when assigned.
    /// Fires OnChange.
    void Changed() override;
    /// Fires OnChangeSetup.
    void ChangedSetup();
    /// Fires OnSelectedChange.
    void ChangedSelection();

    /// Another view: appearance, selection state, events and data (not position, size, header
    /// heights, the disabled and empty-message colours, the empty message, CheckMarksReadOnly and
    /// UseCtrlForMultiSel).
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;          ///< the data's texts changed, or a column or header setting
    TNotifyEvent OnChangeSetup;     ///< the size, widths, colours or other settings changed
    TNotifyEvent OnSelectedChange;  ///< the selection or the enabling of rows or columns changed
    /// After a click stored a check mark; State is the opposite of the proposed new state
    /// (after OnBeforeCheckedChange).
    TCheckStateChangeEvent OnCheckedChange;
    /// Before a click changes a check mark; State holds the proposed new state and may be changed.
    TCheckStateChangeEvent OnBeforeCheckedChange;
    TBeforeFilterEvent OnBeforeFilter;            ///< each row tested by FilterAndSort
    TRequestEditFormatEvent OnRequestEditFormat;  ///< each column's format for the row editor
    TOnPercentDoneEvent OnPercentDone;    ///< progress of sorting and of the data store's documents
    TRenderCellEvent OnBeforeRenderCell;  ///< the last word on a data cell's look
    TBeforeSortExchgEvent OnBeforeSortExchange;  ///< the sort keys, with the view as Sender
    TBeforeHTMLExportEvent OnBeforeHTMLExport;   ///< each text ExportHTMLTable writes

    TRLData* FRLData = nullptr;  ///< the data store, owned

    /// Draws the grid (nothing while SuppressPaint), then the message of an empty list and the
    /// inter-row indicator. The drawing entry points are public so that a program (or a benchmark)
    /// can paint.
    void Paint() override;

  protected:
    /// Copies into another TReportListView; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Creates the window; the view paints from then on.
    void CreateWnd() override;
    /// Draws a data cell (colours by state, cut texts with "...", check boxes and radio marks,
    /// OnBeforeRenderCell) or a header cell (with the sort arrow), then the grid's OnDrawCell.
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    /// Redraws the whole grid after scrolling, then the grid's OnTopLeftChanged.
    void TopLeftChanged() override;
    /// Switches in-place editing on for editable columns, then asks OnSelectCell.
    bool SelectCell(int ACol, int ARow) override;
    /// The cell's visible text for the in-place editor (without the state character), after
    /// OnGetEditText with the data row.
    std::string GetEditText(int ACol, int ARow) override;
    /// Stores the first line of an edited text (a cell is one line), without NUL characters.
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    /// A left press on a column header sorts (not near a border); on a check box it toggles the
    /// mark (OnBeforeCheckedChange, OnCheckedChange); then rows are selected by RowSelectMode.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// In mode 2 a release right of or below the grid deselects every row.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Remembers the mouse position for DblClick.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// On a column header's border fits the column's width; elsewhere the grid's double click.
    void DblClick() override;
    /// The grid's keys; the movement keys select the new current row only and fire
    /// OnSelectedChange.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// The grid's handling; with AutoAdvance, Enter moves to the next row.
    void KeyPress(char32_t& Key) override;
    /// The row editor behind every EditRowEntries.
    int EditRowEntriesIntern(int Row, TForm* ContainerForm, int PosLeft, int PosTop,
                             const std::string& FormCaption, const std::string& ButOKCaption,
                             const std::string& ButCancelCaption);
    // The row editor's buttons and keys: close the dialog with 1 (OK) or 2 (Cancel); Enter
    // in a field is OK, Esc in an own dialog is Cancel.
    /// Closes the row editor dialog with OK.
    void EdRowOKClick(TObject* Sender);
    /// Closes the row editor dialog with Cancel.
    void EdRowCancelClick(TObject* Sender);
    /// Enter in a field of the row editor means OK.
    void EdRowKeyPress(TObject* Sender, char32_t& Key);
    /// Forgets a row editor form or button that is being freed.
    void Notification(TComponent* AComponent, TOperation Operation) override;

  public:
    /// The grid's wheel handling; an empty list leaves the wheel to the parent.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// The grid's wheel handling; an empty list leaves the wheel to the parent.
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

  private:
    template <class T>
    void StoreSetup(T& Field, T Value) {
        Field = Value;
        Paint();
        ChangedSetup();
    }
    void HookStore();
    // Follows a change of the table's shape made by the data store; answers Result.
    template <class T>
    T AfterLoad(T Result) {
        SyncWithData();
        return Result;
    }
    void SyncWithData();
    void StringsHasChanged(TObject* Sender);
    void UpdateGridMapping();
    void SetHeaderHeights();
    void ResizeColumnArrays(int Count, bool Initial);
    int GridColOfData(int Index) const;  // grid column of order position Index (1-based)
    int DataColOfGrid(int ACol) const;   // data column shown in grid column ACol
    void SortByClick(int X, int g);
    void SetRowBits(uint8_t Bit, bool Value);
    int HeaderRightEdge();
    void DrawDataCell(int ACol, int ARow, const TRect& Rect, TRect& TextR);
    void DrawHeaderCell(int ACol, int ARow, const TRect& Rect, TRect& TextR);
    void DrawEmptyAndIndicator();
    void PaintBatch(const std::function<void()>& Work);

    bool FAutoAdvance = false;
    int FLastMousePosX = 0, FLastMousePosY = 0;
    std::vector<TAlignment> FColAlignment;  // per data column, entry 0 unused
    TAlignment FHeaderAlignment = taCenter;
    std::string FEmptyMsg;
    std::vector<char> FColumnEditable;  // per data column, entry 0 unused
    std::vector<char> FColumnIsPwd;     // per data column, entry 0 unused
    std::vector<int> FColOrder;         // per grid column: 0-based data column
    bool FComHdVis = false;
    TColor FComHdColor = clBtnFace, FComHdTxtColor = clBlack;
    int FComHdHgt = 20;
    bool FColHdVis = true;
    TColor FColHdColor = clBtnFace, FColHdTxtColor = clBlack;
    int FColHdHgt = 20;
    TColor FColorEmptyMsg = clBlack;
    TColor FDisabledTextColor = clSilver, FDisabledBkgdColor = TColor(0xF0F0F0);
    bool FEnabled = true;
    int FSelectAnchor = 1, FRowSelectMode = 1;
    bool FCtrlForMultiSel = true, FSortEnabled = true;
    TColor FSelRowColor = TColor(0x94BAED), FSelRowTextColor = TColor(0x800000);
    TColor FSelColColor = clBlack, FSelColTextColor = clBlack;
    TColor FSelBothColor = clBlack, FSelBothTextColor = clBlack;
    bool FShowEmptyCBx = true;
    bool FROCheckMarks = false;
    TColor FHiLgtColor = TColor(0xCC9966), FHiLgtTextColor = clWhite;
    bool FHiLgtBold = false;
    int FHiLgtRow = 0, FHiLgtColumn = 0;
    bool FSuppressPaint = true;
    TColor FColorNormal = TColor(0x002000);
    TColor FRColorNormal = clWhite, FRColorShaded = TColor(0xF0EFE8);
    int FRowColPattern = 1;
    int FInterRowIndi = 0;
    TColor FInterRowColor = clRed;
    int FInterRowWidth = 3;
    bool FFixedColOne = false;
    TForm* FContainerForm = nullptr;      // row editor form (own or supplied)
    TSpeedButton* FSBERCancel = nullptr;  // Cancel button of the own row editor form
    bool FOwnEditForm = false;            // the row editor form is the view's own
};

}  // namespace kovo
