// SPDX-License-Identifier: MIT
// TNTabEd: a grid that shows and edits a numeric table. The values, their state bytes
// (empty, not a number, marks A and B), the names and attribute bytes of columns and rows
// and the comment live in a TDataTable, public as Data; the editor adds the grid
// presentation, a number of decimal places per column and the change notifications.
//
// Grid and table. Data column c is grid column c + FColOffset and data row r grid row
// r + FRowOffset. Grid column 0 holds the row names and, while AttribRowVisible, grid
// column 1 the row attributes (FColOffset 1); grid row 0 holds the column names and, while
// AttribColVisible, grid row 1 the column attributes (FRowOffset 1).
//
// Notifications. ChangedData, ChangedHeading, ChangedAttrib, ChangedLayout,
// ChangedCellStates, ChangedSelection and ChangedSetup fire their event only while neither
// SuppressPaint nor the editor's own bulk switch is on; a batch run with SuppressPaint on
// reports nothing and paints once when the switch goes off. OnPercentDone and
// OnTopLeftChanged are passed on in every case.
//
// Decisions taken here:
// - Sizes. A requested count below 1 keeps one column (row). A size the table refuses (more
//   than TDataTable::MaxCells cells, or no memory) raises EKovoNTabedError
//   `Component "<Name>": not enough memory on heap` and leaves table, grid and decimal
//   places as they were.
// - InsertColumn, RemoveColumn and MirrorColumns keep each column's decimal places and
//   grid width with the column (InsertRow, RemoveRow, MirrorRows the row heights); an
//   inserted column gets the width and decimal places of the last column, as a column
//   appended at the end does. A resize made on Data directly only appends or cuts at the
//   end.
// - Clear and FillMarkedCells report the new values once through OnChange at their end;
//   FillMarkedCells restores SuppressPaint to what it was rather than switching it off.
// - SortCols and SortRows: stable, ordered by the values of one row (column) of the table
//   inside the block LowCol..HighCol x LowRow..HighRow (clipped to the table); only the
//   block's cells move, with their states; empty and not-a-number cells come last in either
//   direction. With IncludeHeaders the names, attributes, scale types and nominal IDs move
//   with their columns (rows), and for columns the decimal places too.
// - SortColAttributes, SortRowAttributes, SortColNames, SortRowNames: stable orders of the
//   columns LowCol..HighCol (rows LowRow..HighRow) by attribute or by name; the key always
//   moves with its column (row), together with the rest of its heading (name, attribute,
//   scale type, nominal IDs, decimal places); the cells inside the block move along. Names
//   compare without regard to case unless IgnoreCase is false (case folding covers Latin,
//   Greek and Cyrillic letters); empty names come last in either direction.
// - After a sort: OnChange, and OnHeadingChanged and OnAttributeChanged when headings moved.
// - FindColIndex, FindRowIndex: the first column (row) whose name equals the given one
//   exactly (the given one cut to 50 characters as a stored name is); 0 when none.
// - AssignAnotherDataMatrix(T): the editor shows T, which it does not own
//   (FExtMatAssigned), and takes on its size; the table it showed before is freed when it
//   was its own. nullptr or the current table change nothing. When T is freed first, the
//   editor goes back to a table of its own of the same size, all zeros. When the editor
//   goes, it empties every notification slot of T it had filled (OnDataChanged,
//   OnSetupChanged, OnResized, OnPercentDone, OnSortExchange), so that a later change of T
//   calls nothing that is gone.
// - CopyContentsFrom(E): table (size, values, states, names, attributes, scale types,
//   nominal IDs, comment) and decimal places of another editor; colours and layout stay.
//   Then OnChangeSetup and OnChange.
// - SetCellState: the state byte as given; repaint; OnCellStateChanged.
// - CopyCellStatesFrom(E): every state byte of E's table when both tables have the same
//   size (true); otherwise nothing changes (false).
// - Cell texts. A value that is not finite shows as a row of asterisks, as a value whose
//   exponent does not fit. A categorical cell whose value lies beyond the integers shows
//   the scale type's name, ":" and the value in general form.
// - AutoColWidth measures what each cell shows (nothing for empty cells, "-nan-", nominal
//   IDs), so that categorical columns fit their IDs.
// - Editing. A text that reads as an infinity (1E999) is not a number, like any other text
//   that does not read. Enter advances (AutoAdvance) only when the key really was Enter.
// - Selection reports. A press that moves the selection is reported when the button goes
//   up; a key or wheel turn that also scrolls reports the selection once, not twice.
// - Menus. "Paste" is enabled only while a block has been copied and the data are not
//   read-only, whatever the mask says; the data-changing items "Clear", "Paste", "Extract
//   from Clipboard" and "Toggle Empty State" are disabled while DataReadOnly. Paste without
//   a copied block does nothing.
// - Clipboard. A line feed ends a line wherever it stands, also right behind a number, so
//   that texts with bare line feeds (the rule on this platform) keep their rows.
//   GetClipMatrixSize answers exactly the block Extract writes: a line end after the last
//   number starts no row. After Paste and Extract the selection is the block written,
//   clipped to the table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kovobase.h"
#include "foundation/kovocore.h"
#include "foundation/kovonum.h"
#include "host/graphics/Colors.h"
#include "host/graphics/Font.h"
#include "host/runtime/Strings.h"
#include "host/ui/controls/Edit.h"
#include "host/ui/controls/Memo.h"
#include "host/ui/controls/Menus.h"
#include "host/ui/grids/Grid.h"

namespace kovo {

// The last word on a data cell's look: the text, its colour, the background and the font
// style may be changed. colix and rowix are data indices.
using TBeforeRenderCellEvent =
    std::function<void(TObject* Sender, int colix, int rowix, std::string& Text, TColor& ColorText,
                       TColor& ColorBakg, TFontStyles& FontStyles)>;
// Fired just before one of the editor's own popup menus opens.
using TBeforePopupEvent = std::function<void(TObject* Sender, TPopupMenu* PMenu)>;

class TNTabEd : public TCustomDrawGrid {
  public:
    // Raises EKovoNTabedError "failed to initialize table editor (out of memory)" when the
    // table cannot be made.
    explicit TNTabEd(TComponent* AOwner);
    ~TNTabEd() override;

    // Text of a number. D >= 0: fixed point with D decimals, padded on the left to W
    // characters; D = -1: scientific in a field of W characters with a four-digit
    // exponent; D = -2: the same for W + 2 with the exponent cut to two digits, or a row
    // of asterisks when it needs more.
    static std::string FormatNumber(int W, int D, double x);
    // The text of a cell value with W = NumWidth and D its column's decimal places: fixed
    // point while the value fits the decimals, otherwise FormatNumber(W + 6, -2, x).
    static std::string FormatCellNumber(int W, int D, double x);

    // ---- size ----
    int NrOfColumns() const { return Data->NrOfColumns(); }
    void SetNrOfColumns(int Value);
    int NrOfRows() const { return Data->NrOfRows(); }
    void SetNrOfRows(int Value);
    void Redimension(int NrCols, int NrRows);
    // Ix in 1..count + 1; nothing otherwise.
    void InsertRow(int ix);
    void InsertColumn(int ix);
    // Ix in 1..count while count >= 2; nothing otherwise.
    void RemoveRow(int ix);
    void RemoveColumn(int ix);
    void MirrorRows();
    void MirrorColumns();
    // Values and states 0, names C-1.. and R-1.., attributes 0, decimal places 3.
    void Clear();
    // Every value; no repaint, no event.
    void Fill(double Value);
    int FillMarkedCells(double Value, uint8_t Statemask);

    // ---- values, states and marks (data indices) ----
    double GetElem(int ACol, int ARow) const { return Data->GetElem(ACol, ARow); }
    // Neither the state changes nor is anything painted or reported.
    void SetElem(int ACol, int ARow, double Value) { Data->Elements().SetElem(ACol, ARow, Value); }
    uint8_t GetCellState(int ACol, int ARow) const { return Data->GetCellState(ACol, ARow); }
    void SetCellState(int ACol, int ARow, uint8_t Value);
    bool GetIsNumber(int ACol, int ARow) const { return Data->GetIsNumber(ACol, ARow); }
    bool GetIsEmpty(int ACol, int ARow) const;
    // OnCellStateChanged, without repaint.
    void SetIsEmpty(int ACol, int ARow, bool Value);
    bool GetElemMarkedA(int ACol, int ARow) const;
    void SetElemMarkedA(int ACol, int ARow, bool Value);
    bool GetElemMarkedB(int ACol, int ARow) const;
    void SetElemMarkedB(int ACol, int ARow, bool Value);
    void MarkAllElemsA();
    void MarkAllElemsB();
    void UnMarkAllElems();
    void InvertCellStates(uint8_t StateMask);
    void ExchangeMarkings();
    int NrOfMarkedDataA() const;
    int NrOfMarkedDataB() const;
    bool IfRowMarked(int row) const;
    bool IfColumnMarked(int col) const;
    bool IfAnyMarked() const;

    // ---- headings and decimal places ----
    std::string GetColName(int ColNr) const { return Data->GetColName(ColNr); }
    void SetColName(int ColNr, const std::string& HLine);
    std::string GetRowName(int RowNr) const { return Data->GetRowName(RowNr); }
    void SetRowName(int RowNr, const std::string& HLine);
    uint8_t GetColAttrib(int ColNr) const { return Data->GetColAttrib(ColNr); }
    void SetColAttrib(int ColNr, uint8_t Attrib);
    uint8_t GetRowAttrib(int RowNr) const { return Data->GetRowAttrib(RowNr); }
    void SetRowAttrib(int RowNr, uint8_t Attrib);
    // -1: scientific form; 0..10 decimals. 0 outside the columns.
    int8_t GetDecPlaces(int ColNr) const;
    // Below -1 stored as -1, above 10 as 10; ignored outside the columns.
    void SetDecPlaces(int ColNr, int Dp);
    const std::string& Comment() const { return Data->Comment(); }
    // Control characters are removed; OnChange.
    void SetComment(const std::string& Value);

    // ---- sorting and finding (see the header comment) ----
    void SortCols(int SortRowIx, bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                  bool IncludeHeaders);
    void SortRows(int SortColIx, bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                  bool IncludeHeaders);
    void SortColAttributes(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    void SortRowAttributes(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    void SortColNames(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    void SortColNames(bool Ascending, bool IgnoreCase, int LowCol, int LowRow, int HighCol,
                      int HighRow);
    void SortRowNames(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    void SortRowNames(bool Ascending, bool IgnoreCase, int LowCol, int LowRow, int HighCol,
                      int HighRow);
    int FindColIndex(const std::string& ColID) const;
    int FindRowIndex(const std::string& RowID) const;

    // ---- other tables and editors ----
    void AssignAnotherDataMatrix(TDataTable* NewDTab);
    bool ExtMatAssigned() const { return FExtMatAssigned; }
    void CopyContentsFrom(TNTabEd* ExtTab);
    bool CopyCellStatesFrom(TNTabEd* ExtTab);

    // ---- editing and navigation ----
    bool DataReadOnly() const { return FReadOnly; }
    // True hides a shown in-place editor; no event.
    void SetDataReadOnly(bool Value);
    bool AutoAdvance() const { return FAutoAdvance; }
    void SetAutoAdvance(bool Value) { FAutoAdvance = Value; }
    TOrientation AutoAdvanceDir() const { return FAutoAdvDir; }
    void SetAutoAdvanceDir(TOrientation Value) { FAutoAdvDir = Value; }
    bool CommentEditingAllowed() const { return FCommEdAllowed; }
    void SetCommentEditingAllowed(bool Value) { FCommEdAllowed = Value; }
    int NomEditDropDownCount() const { return FDropdownCount; }
    void SetNomEditDropDownCount(int Value);
    // The heading editor and the comment memo (nullptr in the designer), and whether they
    // are open.
    TEdit* HeadingEditor() const { return FNameEd; }
    bool HeadingEditorActive() const { return FNameEdActive; }
    TMemo* CommentMemo() const { return FCommentMM; }
    bool CommentMemoActive() const { return FCommentMMActive; }
    // The click state, one for all table editors of the program: the last press inside a
    // grid (client pixels), the cell under it in the grid last pressed, and the cell under
    // the current press, which the menus and the heading editor act on.
    struct TClickState {
        TPoint LastClickPos{-1, -1};
        TGridCoord PrevClickCell{-1, -1};
        TGridCoord PopupCell{-1, -1};
    };
    static TClickState& ClickState();
    // Draws the top-left corner's text at once (brush clWindow, ColorNormal).
    void DrawCornerNow();

    // ---- the built-in popup menus ----
    TPopupMenu* DataPopupMenu() const { return FPopupD; }
    TPopupMenu* HeadingPopupMenu() const { return FPopupH; }
    int PopupDMask() const { return FPopupDMask; }
    void SetPopupDMask(int Value);
    int PopupHMask() const { return FPopupHMask; }
    void SetPopupHMask(int Value);
    bool BlockInternalPopup() const { return FBlockIntPopup; }
    void SetBlockInternalPopup(bool Value) { FBlockIntPopup = Value; }
    // Captions: data items 1..12, the items 1..4 of both marking (M) and both unmarking (U)
    // submenus, heading items 1..5. Cut to 50 characters; other indexes read empty and are
    // ignored.
    std::string GetPopupDCaption(int ix) const;
    void SetPopupDCaption(int ix, const std::string& Text);
    std::string GetPopupMCaption(int ix) const;
    void SetPopupMCaption(int ix, const std::string& Text);
    std::string GetPopupUCaption(int ix) const;
    void SetPopupUCaption(int ix, const std::string& Text);
    std::string GetPopupHCaption(int ix) const;
    void SetPopupHCaption(int ix, const std::string& Text);
    // The menus' actions, on the selection or the popup cell.
    void PopupMenuClickMarkARange(TObject* Sender);
    void PopupMenuClickMarkAColumn(TObject* Sender);
    void PopupMenuClickMarkARow(TObject* Sender);
    void PopupMenuClickMarkAAll(TObject* Sender);
    void PopupMenuClickMarkBRange(TObject* Sender);
    void PopupMenuClickMarkBColumn(TObject* Sender);
    void PopupMenuClickMarkBRow(TObject* Sender);
    void PopupMenuClickMarkBAll(TObject* Sender);
    void PopupMenuClickUnMarkARange(TObject* Sender);
    void PopupMenuClickUnMarkAColumn(TObject* Sender);
    void PopupMenuClickUnMarkARow(TObject* Sender);
    void PopupMenuClickUnMarkAAll(TObject* Sender);
    void PopupMenuClickUnMarkBRange(TObject* Sender);
    void PopupMenuClickUnMarkBColumn(TObject* Sender);
    void PopupMenuClickUnMarkBRow(TObject* Sender);
    void PopupMenuClickUnMarkBAll(TObject* Sender);
    void PopupMenuClickUnMarkAll(TObject* Sender);
    void PopupMenuClickClear(TObject* Sender);
    void PopupMenuClickCopy(TObject* Sender);
    void PopupMenuClickPaste(TObject* Sender);
    void PopupMenuClickEdit(TObject* Sender);  // the read-only switch
    void PopupMenuClickExtClip(TObject* Sender);
    void PopupMenuClickSelAll(TObject* Sender);
    void PopupMenuClickEmptyCells(TObject* Sender);
    void PopupMenuClickChangeID(TObject* Sender);  // opens the heading editor
    void PopupMenuClickPrecision(TObject* Sender);
    void PopupMenuClickSelectCol(TObject* Sender);
    void PopupMenuClickSelectRow(TObject* Sender);
    void PopupMenuClickInsertCol(TObject* Sender);
    void PopupMenuClickInsertRow(TObject* Sender);
    void PopupMenuClickDeleteCol(TObject* Sender);
    void PopupMenuClickDeleteRow(TObject* Sender);

    // ---- clipboard ----
    bool ClipboardUseFullPrec() const { return FClipUseFullPrec; }
    void SetClipboardUseFullPrec(bool Value) { FClipUseFullPrec = Value; }
    bool DataCopyAvailable() const { return FDataCopyAvail; }
    // The text Copy writes for the data block LeftCol..RightCol x TopRow..BottomRow.
    std::string ClipText(int LeftCol, int TopRow, int RightCol, int BottomRow) const;
    // The size of the block Extract would read from the clipboard's text; false (1 x 1)
    // without text or without a number in it.
    bool GetClipMatrixSize(int& NCols, int& NRows);
    // One number of Text read from the 1-based position P, which is left on the character
    // that stopped the reading: "." and "," separate decimals, an exponent may follow; a
    // malformed number reads as 0. Limited to -uc_MaxDouble..uc_MaxDouble.
    static double ScanNumber(const std::string& Text, int& P);
    // Every number of a clipboard text, walked as Extract does, with its 0-based place in
    // the line (Col) and line (Row); answers their count.
    static int ExtractClipNumbers(const std::string& Text,
                                  const std::function<void(int Col, int Row, double Value)>& Put);
    // The block ExtractClipNumbers fills: the most numbers in a line, and the lines up to the
    // last one with a number. False (1 x 1) when there is no number.
    static bool ClipMatrixSize(const std::string& Text, int& NCols, int& NRows);

    // ---- notifications ----
    void ChangedData();
    void ChangedHeading();
    void ChangedAttrib();
    void ChangedLayout();
    void ChangedCellStates();
    void ChangedSelection();
    void ChangedSetup();
    bool SuppressPaint() const { return FSuppressPaint; }
    // Back to false paints.
    void SetSuppressPaint(bool Value);

    // ---- colours and layout ----
    TColor ColorBackground() const { return FColorBkgnd; }
    void SetColorBackground(TColor Value);
    TColor ColorFixed() const { return FColorFixed; }
    void SetColorFixed(TColor Value);
    TColor ColorNormal() const { return FColorNormal; }
    void SetColorNormal(TColor Value) { StoreLayoutColor(FColorNormal, Value); }
    TColor ColorSelected() const { return FColorSelected; }
    void SetColorSelected(TColor Value) { StoreLayoutColor(FColorSelected, Value); }
    TColor ColorMarkedA() const { return FColorMarked1; }
    void SetColorMarkedA(TColor Value) { StoreLayoutColor(FColorMarked1, Value); }
    TColor ColorMarkedB() const { return FColorMarked2; }
    void SetColorMarkedB(TColor Value) { StoreLayoutColor(FColorMarked2, Value); }
    TColor ColorMarkedBoth() const { return FColorMarkedBoth; }
    void SetColorMarkedBoth(TColor Value) { StoreLayoutColor(FColorMarkedBoth, Value); }
    TColor ColorRangeSelFG() const { return FColorRngSelFG; }
    void SetColorRangeSelFG(TColor Value) { StoreLayoutColor(FColorRngSelFG, Value); }
    TColor ColorRangeSelBG() const { return FColorRngSelBG; }
    void SetColorRangeSelBG(TColor Value) { StoreLayoutColor(FColorRngSelBG, Value); }
    bool BoldMarks() const { return FBoldMarks; }
    void SetBoldMarks(bool Value);
    bool BoldSelHeads() const { return FBoldSelHeads; }
    void SetBoldSelHeads(bool Value);
    int NumWidth() const { return FNumWidth; }
    // 1..20 stored and painted; any value reports OnLayoutChanged.
    void SetNumWidth(int Value);
    bool OptimizeRowHeight() const { return FOptRowHeight; }
    void SetOptimizeRowHeight(bool Value);
    bool AttribRowVisible() const { return FColOffset == 1; }
    void SetAttribRowVisible(bool Value);
    bool AttribColVisible() const { return FRowOffset == 1; }
    void SetAttribColVisible(bool Value);
    int DefaultColWidth() const { return TCustomGrid::DefaultColWidth(); }
    void SetDefaultColWidth(int Value);
    // Index > 0 data column, 0 the name column, < 0 the row-attribute column (0 and
    // ignored while hidden).
    int GetColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    // Grid row indices.
    int GetRowHeights(int Index) const { return TCustomGrid::RowHeights(Index); }
    void SetRowHeights(int Index, int Value) { TCustomGrid::SetRowHeights(Index, Value); }
    // Fits a column (-1 the attribute column, 0 the name column) to its texts; answers the
    // width set.
    int AutoColWidth(int ColNr, bool IncludeHeader, int Addon);
    // The height of a text line + Addon + 2 (at least 8), given to data row RowNr (0 the
    // name row, < 0 the attribute row while shown); answers it.
    int AutoRowHeight(int RowNr, int Addon);
    // Data index of the first data column (row) in view; set values are limited to the data.
    int LeftCol() const { return TCustomGrid::LeftCol() - FColOffset; }
    void SetLeftCol(int Value);
    int TopRow() const { return TCustomGrid::TopRow() - FRowOffset; }
    void SetTopRow(int Value);
    // The text a data cell shows (before OnBeforeRenderCell).
    std::string CellText(int ACol, int ARow) const;
    void BeforeRenderCell(TObject* Sender, int colix, int rowix, std::string& Text,
                          TColor& ColorText, TColor& ColorBakg, TFontStyles& FontStyles);

    // Public so that a program (or a benchmark) can paint at once.
    void Paint() override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

    // ---- events (Sender: the editor) ----
    TNotifyEvent OnChange;                      // values changed
    TBeforePopupEvent OnBeforePopup;            // before a built-in popup menu opens
    TNotifyEvent OnHeadingChanged;              // a column or row name changed
    TNotifyEvent OnAttributeChanged;            // a column or row attribute changed
    TNotifyEvent OnLayoutChanged;               // colours, widths, decimal places, ...
    TNotifyEvent OnCellStateChanged;            // cell states changed
    TBeforeRenderCellEvent OnBeforeRenderCell;  // last word on a data cell's look
    TNotifyEvent OnChangeSetup;                 // size, read-only state or menu masks
    TNotifyEvent OnSelectionChanged;            // the selection changed
    TNotifyEvent OnPaste;                       // a block was pasted, extracted or cleared
    TOnPercentDoneEvent OnPercentDone;          // progress reported by the table
    // OnTopLeftChanged, OnGetEditText and OnSetEditText are the grid's.

    TDataTable* Data = nullptr;  // the table shown (owned unless FExtMatAssigned)

  protected:
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    TEditStyle GetEditStyle(int ACol, int ARow) override;
    TInplaceEdit* CreateEditor() override;
    void KeyPress(char32_t& Key) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TopLeftChanged() override;
    LRESULT GetDlgCode() const override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void CMFontChanged(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

  private:
    // Sets the editor's own switch for a scope and puts back what it was.
    class TInternBatch {
      public:
        explicit TInternBatch(TNTabEd* Editor) : FEditor(Editor), FSaved(Editor->FInternSuppPaint) {
            Editor->FInternSuppPaint = true;
        }
        ~TInternBatch() { FEditor->FInternSuppPaint = FSaved; }
        TInternBatch(const TInternBatch&) = delete;
        TInternBatch& operator=(const TInternBatch&) = delete;

      private:
        TNTabEd* FEditor;
        bool FSaved;
    };
    // Marks a key or wheel turn whose selection report follows the host's handling.
    class TReportingSelection {
      public:
        explicit TReportingSelection(TNTabEd* Editor)
            : FEditor(Editor), FSaved(Editor->FReportingSel) {
            Editor->FReportingSel = true;
        }
        ~TReportingSelection() { FEditor->FReportingSel = FSaved; }
        TReportingSelection(const TReportingSelection&) = delete;
        TReportingSelection& operator=(const TReportingSelection&) = delete;

      private:
        TNTabEd* FEditor;
        bool FSaved;
    };
    // A column's or a row's heading, moved as one piece by the name and attribute sorts.
    struct THeading;

    bool Suppressed() const { return FSuppressPaint || FInternSuppPaint; }
    // Paints at once unless a switch is on.
    void RepaintNow();
    void Fire(const TNotifyEvent& Event);
    void StoreLayoutColor(TColor& Field, TColor Value);
    [[noreturn]] void RaiseNoHeap() const;
    // Room for Cols decimal places before a resize, so that growing cannot fail halfway.
    void ReserveDecP(int Cols);
    // Connects (or, with Connect false, empties) the slots of Data the editor listens to.
    void HookTable(TDataTable* Table, bool Connect);
    // Grid counts, widths and decimal places after the table changed its size.
    void TableResized(int OldCols, int OldRows, int NewCols, int NewRows);
    void TableSortExchange(int Kind, int A, int B);
    void ResizeTable(int Cols, int Rows);
    // Moves a grid column (row) with its size, without reporting it as a user's move.
    void ShiftColumn(int FromIndex, int ToIndex);
    void ShiftRow(int FromIndex, int ToIndex);
    void SetAllMarks(uint8_t Set, uint8_t Clear);
    THeading ColHeading(int Col) const;
    THeading RowHeading(int Row) const;
    void PutColHeading(int Col, const THeading& H);
    void PutRowHeading(int Row, const THeading& H);
    // Orders columns LowCol..HighCol (rows LowRow..HighRow) by Less on their headings; the
    // block's cells and the whole headings move.
    void PermuteColumns(const std::vector<int>& Order, int LowCol, int LowRow, int HighRow);
    void PermuteRows(const std::vector<int>& Order, int LowRow, int LowCol, int HighCol);
    void SortColHeadings(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                         const std::function<int(const THeading&, const THeading&)>& Compare,
                         const std::function<bool(const THeading&)>& Last);
    void SortRowHeadings(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                         const std::function<int(const THeading&, const THeading&)>& Compare,
                         const std::function<bool(const THeading&)>& Last);
    void AfterSort(bool HeadingsMoved);
    void OwnTableLost();

    // Painting.
    void DrawDataCell(int ACol, int ARow, const TRect& Rect, TGridDrawState AState);
    void DrawFixedCell(int ACol, int ARow, TRect Rect);
    // Font colour and style of a heading of the current column (row) or another one.
    void HeadingFont(bool Current);
    void DrawCornerText(const TRect& Rect);

    // Input.
    void SetEditing(bool On);
    void TrackSelection();
    void OpenCommentMemo();
    void CloseCommentMemo(bool Store);
    void CloseHeadingEditor(bool Store);
    void HeadingEditorKeyPress(char32_t& Key);
    void CommentMemoKeyPress(char32_t& Key);

    // Menus.
    void BuildPopupMenus();
    TMenuItem* DataItem(int i) const;
    TMenuItem* HeadingItem(int i) const;
    // Item ix (1..4) of submenu Sub (1..4: mark A, mark B, unmark A, unmark B).
    TMenuItem* SubItem(int Sub, int ix) const;
    void LoadReadOnlyGlyph();
    void OpenDataPopup(int X, int Y);
    void OpenHeadingPopup();
    void InvertCell(TGridCoord Cell);
    // The selection in data indices, clipped to the table; false when it holds no data cell.
    bool DataSelection(int& Left, int& Top, int& Right, int& Bottom) const;
    // Sets (or clears) Bit in the cells of Scope: 0 the selected range, 1 the selected
    // columns, 2 the selected rows, 3 all.
    void MarkBlock(uint8_t Bit, bool Set, int Scope);
    // Runs Work with the table's OnDataChanged emptied and the editor's own switch on.
    void QuietDataWork(const std::function<void()>& Work);
    // The selection becomes data cells Left..Right x Top..Bottom, clipped to the table.
    void SelectDataBlock(int Left, int Top, int Right, int Bottom);

    bool FAutoAdvance = true;                    // Enter moves the selection on
    TOrientation FAutoAdvDir = orVertical;       // direction of that move
    TGridRect FOldSel{-1, -1, -1, -1};           // last selection reported
    int FClassColWidth = 32;                     // width of the row-attribute column
    bool FOptRowHeight = false;                  // row height follows the font
    int FColOffset = 1;                          // 1 while the row-attribute column shows
    int FRowOffset = 0;                          // 1 while the column-attribute row shows
    std::vector<int8_t> FDecP;                   // decimal places per data column
    bool FClipUseFullPrec = true;                // copies carry full precision
    TDataTable* FDataCopy = nullptr;             // the last block copied, owned
    bool FDataCopyAvail = false;                 // a block has been copied
    bool FExtMatAssigned = false;                // Data belongs to someone else
    int FNumWidth = 1;                           // minimum width of numbers, 1..20
    bool FSortIncludeHd = false;                 // a sort moves decimal places along
    bool FSuppressPaint = false;                 // the application's switch
    bool FInternSuppPaint = true;                // the editor's own switch
    bool FBlockIntPopup = false;                 // the built-in menus stay closed
    bool FCommEdAllowed = true;                  // the comment memo may open
    bool FReadOnly = false;                      // values cannot be edited
    TPopupMenu* FPopupD = nullptr;               // data menu, owned
    int FPopupDMask = 0x7FFFFFFF;                // enabled items of the data menu
    TPopupMenu* FPopupH = nullptr;               // heading menu, owned
    int FPopupHMask = 0x7FFFFFFF;                // enabled items of the heading menu
    TColor FColorBkgnd = clWindow;               // the grid's cell colour
    TColor FColorFixed = clBtnFace;              // the grid's fixed-cell colour
    TColor FColorNormal = TColor(0x002000);      // text of plain cells and headings
    TColor FColorSelected = TColor(0x404040);    // headings of the current column and row
    TColor FColorMarked1 = TColor(0x0000FF);     // text of cells with mark A only
    TColor FColorMarked2 = TColor(0xFF0000);     // text of cells with mark B only
    TColor FColorMarkedBoth = TColor(0xCC00BB);  // text of cells with both marks
    TColor FColorRngSelFG = TColor(0x80552C);    // text of selected unmarked cells
    TColor FColorRngSelBG = TColor(0xF8E8E0);    // background of selected cells
    bool FBoldSelHeads = true;                   // current headings in bold
    bool FBoldMarks = true;                      // marked cells in bold
    bool FNameEdActive = false;                  // the heading editor is open
    TEdit* FNameEd = nullptr;                    // heading editor, a child
    bool FCommentMMActive = false;               // the comment memo is open
    TMemo* FCommentMM = nullptr;                 // comment memo, a child
    int FDropdownCount = 8;                      // rows of the pick list
    std::unique_ptr<TStringList> FColPickList;   // scratch list for pick lists
    bool FShifting = false;                      // ShiftColumn/ShiftRow at work
    TGridCoord FHeadingCell{-1, -1};             // the heading the heading editor edits
    bool FReportingSel = false;                  // a key or the wheel reports the selection
};

}  // namespace kovo
