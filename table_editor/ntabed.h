// SPDX-License-Identifier: MIT
/// @file
/// TNTabEd: a grid that shows and edits a numeric table. The values, their state bytes
/// (empty, not a number, marks A and B), the names and attribute bytes of columns and rows
/// and the comment live in a TDataTable, public as Data; the editor adds the grid
/// presentation, a number of decimal places per column and the change notifications.
///
/// Grid and table. Data column c is grid column c + FColOffset and data row r grid row
/// r + FRowOffset. Grid column 0 holds the row names and, while AttribRowVisible, grid
/// column 1 the row attributes (FColOffset 1); grid row 0 holds the column names and, while
/// AttribColVisible, grid row 1 the column attributes (FRowOffset 1).
///
/// Notifications. ChangedData, ChangedHeading, ChangedAttrib, ChangedLayout,
/// ChangedCellStates, ChangedSelection and ChangedSetup fire their event only while neither
/// SuppressPaint nor the editor's own bulk switch is on; a batch run with SuppressPaint on
/// reports nothing and paints once when the switch goes off. OnPercentDone and
/// OnTopLeftChanged are passed on in every case.
///
/// Decisions taken here:
/// - Sizes. A requested count below 1 keeps one column (row). A size the table refuses (more
///   than TDataTable::MaxCells cells, or no memory) raises EKovoNTabedError
///   `Component "<Name>": not enough memory on heap` and leaves table, grid and decimal
///   places as they were.
/// - InsertColumn, RemoveColumn and MirrorColumns keep each column's decimal places and
///   grid width with the column (InsertRow, RemoveRow, MirrorRows the row heights); an
///   inserted column gets the width and decimal places of the last column, as a column
///   appended at the end does. A resize made on Data directly only appends or cuts at the
///   end.
/// - Clear and FillMarkedCells report the new values once through OnChange at their end;
///   FillMarkedCells restores SuppressPaint to what it was rather than switching it off.
/// - SortCols and SortRows: stable, ordered by the values of one row (column) of the table
///   inside the block LowCol..HighCol x LowRow..HighRow (clipped to the table); only the
///   block's cells move, with their states; empty and not-a-number cells come last in either
///   direction. With IncludeHeaders the names, attributes, scale types and nominal IDs move
///   with their columns (rows), and for columns the decimal places too.
/// - SortColAttributes, SortRowAttributes, SortColNames, SortRowNames: stable orders of the
///   columns LowCol..HighCol (rows LowRow..HighRow) by attribute or by name; the key always
///   moves with its column (row), together with the rest of its heading (name, attribute,
///   scale type, nominal IDs, decimal places); the cells inside the block move along. Names
///   compare without regard to case unless IgnoreCase is false (case folding covers Latin,
///   Greek and Cyrillic letters); empty names come last in either direction.
/// - After a sort: OnChange, and OnHeadingChanged and OnAttributeChanged when headings moved.
/// - FindColIndex, FindRowIndex: the first column (row) whose name equals the given one
///   exactly (the given one cut to 50 characters as a stored name is); 0 when none.
/// - AssignAnotherDataMatrix(T): the editor shows T, which it does not own
///   (FExtMatAssigned), and takes on its size; the table it showed before is freed when it
///   was its own. nullptr or the current table change nothing. When T is freed first, the
///   editor goes back to a table of its own of the same size, all zeros. When the editor
///   goes, it empties every notification slot of T it had filled (OnDataChanged,
///   OnSetupChanged, OnResized, OnPercentDone, OnSortExchange), so that a later change of T
///   calls nothing that is gone.
/// - CopyContentsFrom(E): table (size, values, states, names, attributes, scale types,
///   nominal IDs, comment) and decimal places of another editor; colours and layout stay.
///   Then OnChangeSetup and OnChange.
/// - SetCellState: the state byte as given; repaint; OnCellStateChanged.
/// - CopyCellStatesFrom(E): every state byte of E's table when both tables have the same
///   size (true); otherwise nothing changes (false).
/// - Cell texts. A value that is not finite shows as a row of asterisks, as a value whose
///   exponent does not fit. A categorical cell whose value lies beyond the integers shows
///   the scale type's name, ":" and the value in general form.
/// - AutoColWidth measures what each cell shows (nothing for empty cells, "-nan-", nominal
///   IDs), so that categorical columns fit their IDs.
/// - Editing. A text that reads as an infinity (1E999) is not a number, like any other text
///   that does not read. Enter advances (AutoAdvance) only when the key really was Enter.
/// - Selection reports. A press that moves the selection is reported when the button goes
///   up; a key or wheel turn that also scrolls reports the selection once, not twice.
/// - Menus. "Paste" is enabled only while a block has been copied and the data are not
///   read-only, whatever the mask says; the data-changing items "Clear", "Paste", "Extract
///   from Clipboard" and "Toggle Empty State" are disabled while DataReadOnly. Paste without
///   a copied block does nothing.
/// - Clipboard. A line feed ends a line wherever it stands, also right behind a number, so
///   that texts with bare line feeds (the rule on this platform) keep their rows.
///   GetClipMatrixSize answers exactly the block Extract writes: a line end after the last
///   number starts no row. After Paste and Extract the selection is the block written,
///   clipped to the table.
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

/// The last word on a data cell's look: the text, its colour, the background and the font
/// style may be changed. colix and rowix are data indices.
using TBeforeRenderCellEvent =
    std::function<void(TObject* Sender, int colix, int rowix, std::string& Text, TColor& ColorText,
                       TColor& ColorBakg, TFontStyles& FontStyles)>;
/// Fired just before one of the editor's own popup menus opens.
using TBeforePopupEvent = std::function<void(TObject* Sender, TPopupMenu* PMenu)>;

/// A grid that shows and edits a numeric table held in a TDataTable (Data): values with
/// their states and marks, column and row names and attributes, a comment, decimal places
/// per column, two built-in popup menus, the clipboard, sorting and change events. Indices
/// of columns and rows are data indices (1-based) unless said otherwise. See the file
/// description for the layout, the notification rules and the decisions taken.
class TNTabEd : public TCustomDrawGrid {
  public:
    /// An editor of 3 columns x 4 rows of zeros, 3 decimal places each, with the
    /// row-attribute column shown. Raises EKovoNTabedError "failed to initialize table
    /// editor (out of memory)" when the table cannot be made.
    explicit TNTabEd(TComponent* AOwner);
    /// Frees the table when it is the editor's own, and empties the slots of an assigned one.
    ~TNTabEd() override;

    /// Text of a number. D >= 0: fixed point with D decimals, padded on the left to W
    /// characters; D = -1: scientific in a field of W characters with a four-digit
    /// exponent; D = -2: the same for W + 2 with the exponent cut to two digits, or a row
    /// of asterisks when it needs more.
    static std::string FormatNumber(int W, int D, double x);
    /// The text of a cell value with W = NumWidth and D its column's decimal places: fixed
    /// point while the value fits the decimals, otherwise FormatNumber(W + 6, -2, x).
    static std::string FormatCellNumber(int W, int D, double x);

    // ---- size ----
    /// The number of data columns, at least 1; default 3.
    int NrOfColumns() const { return Data->NrOfColumns(); }
    /// Sets the number of columns (below 1 keeps one); cells, names and decimal places of
    /// the surviving columns stay. A new count fires OnChangeSetup. A size the table refuses
    /// raises EKovoNTabedError and changes nothing.
    void SetNrOfColumns(int Value);
    /// The number of data rows, at least 1; default 4.
    int NrOfRows() const { return Data->NrOfRows(); }
    /// Sets the number of rows, as SetNrOfColumns.
    void SetNrOfRows(int Value);
    /// Sets both counts at once, as SetNrOfColumns; fires OnChangeSetup even when the size
    /// stays, and repaints.
    void Redimension(int NrCols, int NrRows);
    /// Inserts a row of zeros before row ix (1..count + 1; nothing otherwise); row heights
    /// move with their rows. No event; raises EKovoNTabedError without memory.
    void InsertRow(int ix);
    /// Inserts a column of zeros before column ix (1..count + 1; nothing otherwise); widths
    /// and decimal places move with their columns. No event; raises EKovoNTabedError without
    /// memory.
    void InsertColumn(int ix);
    /// Removes row ix (1..count while count >= 2; nothing otherwise); closes the in-place
    /// editor. No event.
    void RemoveRow(int ix);
    /// Removes column ix (1..count while count >= 2; nothing otherwise); closes the in-place
    /// editor. No event.
    void RemoveColumn(int ix);
    /// Reverses the order of the rows, with their heights. No event.
    void MirrorRows();
    /// Reverses the order of the columns, with their widths and decimal places. No event.
    void MirrorColumns();
    /// Values and states 0, names C-1.. and R-1.., attributes 0, decimal places 3; the size
    /// stays. Repaints once and fires OnChange.
    void Clear();
    /// Sets every value; the states stay. No repaint, no event.
    void Fill(double Value);
    /// Cells whose state has every bit of Statemask set get Value and lose cstNaN and
    /// cstEmpty; answers their number. Repaints once and fires OnChange when any was filled.
    int FillMarkedCells(double Value, uint8_t Statemask);

    // ---- values, states and marks (data indices) ----
    /// The value of a cell; 0 outside the table.
    double GetElem(int ACol, int ARow) const { return Data->GetElem(ACol, ARow); }
    /// Neither the state changes nor is anything painted or reported.
    void SetElem(int ACol, int ARow, double Value) { Data->Elements().SetElem(ACol, ARow, Value); }
    /// The state byte of a cell (cstNaN, cstEmpty, cstMarkA, cstMarkB); 0 outside.
    uint8_t GetCellState(int ACol, int ARow) const { return Data->GetCellState(ACol, ARow); }
    /// Sets the state byte as given; repaints and fires OnCellStateChanged.
    void SetCellState(int ACol, int ARow, uint8_t Value);
    /// True when the cell is neither empty nor not-a-number (false outside).
    bool GetIsNumber(int ACol, int ARow) const { return Data->GetIsNumber(ACol, ARow); }
    /// True when the cell's state has cstEmpty.
    bool GetIsEmpty(int ACol, int ARow) const;
    /// Sets or clears cstEmpty; OnCellStateChanged, without repaint.
    void SetIsEmpty(int ACol, int ARow, bool Value);
    /// True when the cell has mark A.
    bool GetElemMarkedA(int ACol, int ARow) const;
    /// Sets or clears mark A; repaints and fires OnCellStateChanged.
    void SetElemMarkedA(int ACol, int ARow, bool Value);
    /// True when the cell has mark B.
    bool GetElemMarkedB(int ACol, int ARow) const;
    /// Sets or clears mark B; repaints and fires OnCellStateChanged.
    void SetElemMarkedB(int ACol, int ARow, bool Value);
    /// Marks every cell A; repaints and fires OnCellStateChanged.
    void MarkAllElemsA();
    /// Marks every cell B; repaints and fires OnCellStateChanged.
    void MarkAllElemsB();
    /// Takes both marks from every cell; repaints and fires OnCellStateChanged.
    void UnMarkAllElems();
    /// Flips the bits of StateMask in every cell's state; repaints and fires
    /// OnCellStateChanged.
    void InvertCellStates(uint8_t StateMask);
    /// Exchanges marks A and B in every cell; repaints and fires OnCellStateChanged.
    void ExchangeMarkings();
    /// The number of cells with mark A.
    int NrOfMarkedDataA() const;
    /// The number of cells with mark B.
    int NrOfMarkedDataB() const;
    /// True when a cell of the row has mark A or B (false outside the table).
    bool IfRowMarked(int row) const;
    /// True when a cell of the column has mark A or B (false outside the table).
    bool IfColumnMarked(int col) const;
    /// True when any cell has mark A or B.
    bool IfAnyMarked() const;

    // ---- headings and decimal places ----
    /// The name of a column; empty outside.
    std::string GetColName(int ColNr) const { return Data->GetColName(ColNr); }
    /// Sets a column's name (cut to 50 characters; ignored outside); fires OnHeadingChanged
    /// and repaints.
    void SetColName(int ColNr, const std::string& HLine);
    /// The name of a row; empty outside.
    std::string GetRowName(int RowNr) const { return Data->GetRowName(RowNr); }
    /// Sets a row's name, as SetColName.
    void SetRowName(int RowNr, const std::string& HLine);
    /// The attribute byte of a column; 0 outside.
    uint8_t GetColAttrib(int ColNr) const { return Data->GetColAttrib(ColNr); }
    /// Sets a column's attribute (ignored outside); repaints and fires OnAttributeChanged.
    void SetColAttrib(int ColNr, uint8_t Attrib);
    /// The attribute byte of a row; 0 outside.
    uint8_t GetRowAttrib(int RowNr) const { return Data->GetRowAttrib(RowNr); }
    /// Sets a row's attribute, as SetColAttrib.
    void SetRowAttrib(int RowNr, uint8_t Attrib);
    /// Decimal places of a column: -1 scientific form, 0..10 decimals; default 3. 0 outside
    /// the columns.
    int8_t GetDecPlaces(int ColNr) const;
    /// Sets a column's decimal places: below -1 stored as -1, above 10 as 10; ignored
    /// outside the columns. Repaints and fires OnLayoutChanged.
    void SetDecPlaces(int ColNr, int Dp);
    /// The table's comment; default empty.
    const std::string& Comment() const { return Data->Comment(); }
    /// Sets the comment with control characters removed; fires OnChange.
    void SetComment(const std::string& Value);

    // ---- sorting and finding (see the header comment) ----
    /// Orders the columns of the block LowCol..HighCol x LowRow..HighRow by their values in
    /// row SortRowIx (see the file description).
    void SortCols(int SortRowIx, bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                  bool IncludeHeaders);
    /// Orders the rows of the block by their values in column SortColIx (see the file
    /// description).
    void SortRows(int SortColIx, bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                  bool IncludeHeaders);
    /// Orders the columns LowCol..HighCol by attribute (see the file description).
    void SortColAttributes(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    /// Orders the rows LowRow..HighRow by attribute (see the file description).
    void SortRowAttributes(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    /// Orders the columns LowCol..HighCol by name, ignoring case.
    void SortColNames(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    /// Orders the columns LowCol..HighCol by name (see the file description).
    void SortColNames(bool Ascending, bool IgnoreCase, int LowCol, int LowRow, int HighCol,
                      int HighRow);
    /// Orders the rows LowRow..HighRow by name, ignoring case.
    void SortRowNames(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow);
    /// Orders the rows LowRow..HighRow by name (see the file description).
    void SortRowNames(bool Ascending, bool IgnoreCase, int LowCol, int LowRow, int HighCol,
                      int HighRow);
    /// The first column whose name equals ColID exactly (cut to 50 characters); 0 when none.
    int FindColIndex(const std::string& ColID) const;
    /// The first row whose name equals RowID exactly (cut to 50 characters); 0 when none.
    int FindRowIndex(const std::string& RowID) const;

    // ---- other tables and editors ----
    /// Shows NewDTab, which the editor does not own, and takes on its size; fires
    /// OnChangeSetup and OnChange (see the file description).
    void AssignAnotherDataMatrix(TDataTable* NewDTab);
    /// True while Data is a table assigned by AssignAnotherDataMatrix.
    bool ExtMatAssigned() const { return FExtMatAssigned; }
    /// Copies the table and decimal places of ExtTab (see the file description); fires
    /// OnChangeSetup and OnChange. Raises EKovoNTabedError without memory.
    void CopyContentsFrom(TNTabEd* ExtTab);
    /// Copies every state byte of ExtTab's table when both have the same size: repaints,
    /// fires OnCellStateChanged and answers true; otherwise changes nothing and answers false.
    bool CopyCellStatesFrom(TNTabEd* ExtTab);

    // ---- editing and navigation ----
    /// True keeps the values from being edited in place (and the menus from changing them);
    /// default false.
    bool DataReadOnly() const { return FReadOnly; }
    /// True hides a shown in-place editor; no event.
    void SetDataReadOnly(bool Value);
    /// True moves the selection on after Enter ends an edit; default true.
    bool AutoAdvance() const { return FAutoAdvance; }
    /// Sets AutoAdvance.
    void SetAutoAdvance(bool Value) { FAutoAdvance = Value; }
    /// Where AutoAdvance moves: orVertical down, orHorizontal right; default orVertical.
    TOrientation AutoAdvanceDir() const { return FAutoAdvDir; }
    /// Sets AutoAdvanceDir.
    void SetAutoAdvanceDir(TOrientation Value) { FAutoAdvDir = Value; }
    /// True lets a right click on the top-left corner open the comment memo; default true.
    bool CommentEditingAllowed() const { return FCommEdAllowed; }
    /// Sets CommentEditingAllowed.
    void SetCommentEditingAllowed(bool Value) { FCommEdAllowed = Value; }
    /// Rows of the pick list of nominal and ordinal columns, at least 1; default 8.
    int NomEditDropDownCount() const { return FDropdownCount; }
    /// Sets NomEditDropDownCount (values below 1 become 1).
    void SetNomEditDropDownCount(int Value);
    /// The heading editor (nullptr in the designer).
    TEdit* HeadingEditor() const { return FNameEd; }
    /// True while the heading editor is open.
    bool HeadingEditorActive() const { return FNameEdActive; }
    /// The comment memo (nullptr in the designer).
    TMemo* CommentMemo() const { return FCommentMM; }
    /// True while the comment memo is open.
    bool CommentMemoActive() const { return FCommentMMActive; }
    /// The click state, one for all table editors of the program: the last press inside a
    /// grid (client pixels), the cell under it in the grid last pressed, and the cell under
    /// the current press, which the menus and the heading editor act on.
    struct TClickState {
        TPoint LastClickPos{-1, -1};       ///< the last press inside a grid, client pixels
        TGridCoord PrevClickCell{-1, -1};  ///< the grid cell under the press before
        TGridCoord PopupCell{-1, -1};      ///< the grid cell under the current press
    };
    /// The click state shared by all table editors.
    static TClickState& ClickState();
    /// Draws the top-left corner's text at once (brush clWindow, ColorNormal): the
    /// selection's top-left cell as "column:row" in data indices, or "Comment:" while the
    /// memo is open. Nothing while suppressed.
    void DrawCornerNow();

    // ---- the built-in popup menus ----
    /// The menu of the data cells (owned by the editor).
    TPopupMenu* DataPopupMenu() const { return FPopupD; }
    /// The menu of the headings (owned by the editor).
    TPopupMenu* HeadingPopupMenu() const { return FPopupH; }
    /// Bit i - 1 enables item i (1..12) of the data menu; default 0x7FFFFFFF (all).
    int PopupDMask() const { return FPopupDMask; }
    /// Sets PopupDMask ("Paste" also needs a copied block and DataReadOnly off); fires
    /// OnChangeSetup.
    void SetPopupDMask(int Value);
    /// Bit i - 1 enables item i (1..5) of the heading menu; default 0x7FFFFFFF (all).
    int PopupHMask() const { return FPopupHMask; }
    /// Sets PopupHMask; fires OnChangeSetup.
    void SetPopupHMask(int Value);
    /// True keeps the built-in menus and the comment memo closed; default false. They stay
    /// closed as well while the control has a PopupMenu of its own.
    bool BlockInternalPopup() const { return FBlockIntPopup; }
    /// Sets BlockInternalPopup.
    void SetBlockInternalPopup(bool Value) { FBlockIntPopup = Value; }
    // Captions: data items 1..12, the items 1..4 of both marking (M) and both unmarking (U)
    // submenus, heading items 1..5. Cut to 50 characters; other indexes read empty and are
    // ignored.
    /// The caption of data menu item ix (1..12); empty for other indexes.
    std::string GetPopupDCaption(int ix) const;
    /// Sets the caption of data menu item ix (cut to 50 characters; others ignored).
    void SetPopupDCaption(int ix, const std::string& Text);
    /// The caption of item ix (1..4) of the marking submenus; empty for other indexes.
    std::string GetPopupMCaption(int ix) const;
    /// Sets the caption of item ix of both marking submenus (cut to 50 characters).
    void SetPopupMCaption(int ix, const std::string& Text);
    /// The caption of item ix (1..4) of the unmarking submenus; empty for other indexes.
    std::string GetPopupUCaption(int ix) const;
    /// Sets the caption of item ix of both unmarking submenus (cut to 50 characters).
    void SetPopupUCaption(int ix, const std::string& Text);
    /// The caption of heading menu item ix (1..5); empty for other indexes.
    std::string GetPopupHCaption(int ix) const;
    /// Sets the caption of heading menu item ix (cut to 50 characters; others ignored).
    void SetPopupHCaption(int ix, const std::string& Text);
    // The menus' actions, on the selection or the popup cell. The marking actions repaint
    // and fire OnCellStateChanged.
    /// Marks the selected cells A.
    void PopupMenuClickMarkARange(TObject* Sender);
    /// Marks the cells of the selected columns A.
    void PopupMenuClickMarkAColumn(TObject* Sender);
    /// Marks the cells of the selected rows A.
    void PopupMenuClickMarkARow(TObject* Sender);
    /// Marks every cell A.
    void PopupMenuClickMarkAAll(TObject* Sender);
    /// Marks the selected cells B.
    void PopupMenuClickMarkBRange(TObject* Sender);
    /// Marks the cells of the selected columns B.
    void PopupMenuClickMarkBColumn(TObject* Sender);
    /// Marks the cells of the selected rows B.
    void PopupMenuClickMarkBRow(TObject* Sender);
    /// Marks every cell B.
    void PopupMenuClickMarkBAll(TObject* Sender);
    /// Takes mark A from the selected cells.
    void PopupMenuClickUnMarkARange(TObject* Sender);
    /// Takes mark A from the cells of the selected columns.
    void PopupMenuClickUnMarkAColumn(TObject* Sender);
    /// Takes mark A from the cells of the selected rows.
    void PopupMenuClickUnMarkARow(TObject* Sender);
    /// Takes mark A from every cell.
    void PopupMenuClickUnMarkAAll(TObject* Sender);
    /// Takes mark B from the selected cells.
    void PopupMenuClickUnMarkBRange(TObject* Sender);
    /// Takes mark B from the cells of the selected columns.
    void PopupMenuClickUnMarkBColumn(TObject* Sender);
    /// Takes mark B from the cells of the selected rows.
    void PopupMenuClickUnMarkBRow(TObject* Sender);
    /// Takes mark B from every cell.
    void PopupMenuClickUnMarkBAll(TObject* Sender);
    /// Takes both marks from every cell.
    void PopupMenuClickUnMarkAll(TObject* Sender);
    /// Sets the selected cells to 0 with state 0; fires OnPaste, OnChange and
    /// OnCellStateChanged.
    void PopupMenuClickClear(TObject* Sender);
    /// Keeps the selected block (values and states) for Paste and puts its text (ClipText)
    /// on the clipboard. Raises EKovoNTabedError without memory.
    void PopupMenuClickCopy(TObject* Sender);
    /// Writes the kept block at the selection's top-left cell (what falls outside the table
    /// is dropped) and selects it; fires OnChange, OnCellStateChanged and OnPaste. Nothing
    /// without a copied block.
    void PopupMenuClickPaste(TObject* Sender);
    /// Switches DataReadOnly; fires OnChangeSetup.
    void PopupMenuClickEdit(TObject* Sender);  // the read-only switch
    /// Reads the numbers of the clipboard's text into the values from the selection's
    /// top-left cell on, a line per row (states stay; what falls outside is dropped), and
    /// selects the block written; fires OnChange and OnPaste.
    void PopupMenuClickExtClip(TObject* Sender);
    /// Selects every data cell; fires OnSelectionChanged.
    void PopupMenuClickSelAll(TObject* Sender);
    /// Toggles the empty state of the selected cells; fires OnCellStateChanged.
    void PopupMenuClickEmptyCells(TObject* Sender);
    /// Opens the heading editor on the name or attribute under the popup cell: Enter stores
    /// it (an attribute is read as a number, rounded and held to 0..255) and fires
    /// OnHeadingChanged, Esc closes it.
    void PopupMenuClickChangeID(TObject* Sender);  // opens the heading editor
    /// Steps the decimal places of the popup cell's column (3, 2, 1, 0, -1, 10, 9, ...) and
    /// opens the heading menu again; fires OnLayoutChanged.
    void PopupMenuClickPrecision(TObject* Sender);
    /// Selects the data cells of the popup cell's column; fires OnSelectionChanged.
    void PopupMenuClickSelectCol(TObject* Sender);
    /// Selects the data cells of the popup cell's row; fires OnSelectionChanged.
    void PopupMenuClickSelectRow(TObject* Sender);
    /// Inserts a column named "(...)" before the popup cell's column; fires
    /// OnHeadingChanged.
    void PopupMenuClickInsertCol(TObject* Sender);
    /// Inserts a row named "(...)" before the popup cell's row; fires OnHeadingChanged.
    void PopupMenuClickInsertRow(TObject* Sender);
    /// Removes the popup cell's column (not the last one); fires OnChangeSetup.
    void PopupMenuClickDeleteCol(TObject* Sender);
    /// Removes the popup cell's row (not the last one); fires OnChangeSetup.
    void PopupMenuClickDeleteRow(TObject* Sender);

    // ---- clipboard ----
    /// True copies numbers in full precision (scientific), false with their column's decimal
    /// places; default true.
    bool ClipboardUseFullPrec() const { return FClipUseFullPrec; }
    /// Sets ClipboardUseFullPrec.
    void SetClipboardUseFullPrec(bool Value) { FClipUseFullPrec = Value; }
    /// True once a block has been copied, so that Paste has something to write.
    bool DataCopyAvailable() const { return FDataCopyAvail; }
    /// The text Copy writes for the data block LeftCol..RightCol x TopRow..BottomRow: a
    /// line per row ending in CR LF, each cell after a blank (the first) or a tab, "####"
    /// for a cell that is not a number.
    std::string ClipText(int LeftCol, int TopRow, int RightCol, int BottomRow) const;
    /// The size of the block Extract would read from the clipboard's text; false (1 x 1)
    /// without text or without a number in it.
    bool GetClipMatrixSize(int& NCols, int& NRows);
    /// One number of Text read from the 1-based position P, which is left on the character
    /// that stopped the reading: "." and "," separate decimals, an exponent may follow; a
    /// malformed number reads as 0. Limited to -uc_MaxDouble..uc_MaxDouble.
    static double ScanNumber(const std::string& Text, int& P);
    /// Every number of a clipboard text, walked as Extract does, with its 0-based place in
    /// the line (Col) and line (Row); answers their count.
    static int ExtractClipNumbers(const std::string& Text,
                                  const std::function<void(int Col, int Row, double Value)>& Put);
    /// The block ExtractClipNumbers fills: the most numbers in a line, and the lines up to the
    /// last one with a number. False (1 x 1) when there is no number.
    static bool ClipMatrixSize(const std::string& Text, int& NCols, int& NRows);

    // ---- notifications ----
    // Each fires its event unless SuppressPaint or the editor's own bulk switch is on.
    /// Fires OnChange.
    void ChangedData();
    /// Fires OnHeadingChanged.
    void ChangedHeading();
    /// Fires OnAttributeChanged.
    void ChangedAttrib();
    /// Fires OnLayoutChanged.
    void ChangedLayout();
    /// Fires OnCellStateChanged.
    void ChangedCellStates();
    /// Fires OnSelectionChanged.
    void ChangedSelection();
    /// Fires OnChangeSetup.
    void ChangedSetup();
    /// True stops painting and the change events, for a batch of changes; default false.
    bool SuppressPaint() const { return FSuppressPaint; }
    /// Back to false paints.
    void SetSuppressPaint(bool Value);

    // ---- colours and layout ----
    /// The colour of the cells (the grid's Color); default clWindow.
    TColor ColorBackground() const { return FColorBkgnd; }
    /// Sets ColorBackground; no event.
    void SetColorBackground(TColor Value);
    /// The colour of the heading cells (the grid's FixedColor); default clBtnFace.
    TColor ColorFixed() const { return FColorFixed; }
    /// Sets ColorFixed; no event.
    void SetColorFixed(TColor Value);
    /// Text of plain cells and headings; default dark green (0x002000).
    TColor ColorNormal() const { return FColorNormal; }
    /// Sets ColorNormal; a new value repaints and fires OnLayoutChanged.
    void SetColorNormal(TColor Value) { StoreLayoutColor(FColorNormal, Value); }
    /// Text of the headings of the current column and row; default dark grey (0x404040).
    TColor ColorSelected() const { return FColorSelected; }
    /// Sets ColorSelected; a new value repaints and fires OnLayoutChanged.
    void SetColorSelected(TColor Value) { StoreLayoutColor(FColorSelected, Value); }
    /// Text of cells with mark A only; default red (0x0000FF).
    TColor ColorMarkedA() const { return FColorMarked1; }
    /// Sets ColorMarkedA; a new value repaints and fires OnLayoutChanged.
    void SetColorMarkedA(TColor Value) { StoreLayoutColor(FColorMarked1, Value); }
    /// Text of cells with mark B only; default blue (0xFF0000).
    TColor ColorMarkedB() const { return FColorMarked2; }
    /// Sets ColorMarkedB; a new value repaints and fires OnLayoutChanged.
    void SetColorMarkedB(TColor Value) { StoreLayoutColor(FColorMarked2, Value); }
    /// Text of cells with both marks; default purple (0xCC00BB).
    TColor ColorMarkedBoth() const { return FColorMarkedBoth; }
    /// Sets ColorMarkedBoth; a new value repaints and fires OnLayoutChanged.
    void SetColorMarkedBoth(TColor Value) { StoreLayoutColor(FColorMarkedBoth, Value); }
    /// Text of selected cells without marks; default 0x80552C.
    TColor ColorRangeSelFG() const { return FColorRngSelFG; }
    /// Sets ColorRangeSelFG; a new value repaints and fires OnLayoutChanged.
    void SetColorRangeSelFG(TColor Value) { StoreLayoutColor(FColorRngSelFG, Value); }
    /// Background of selected cells; default 0xF8E8E0.
    TColor ColorRangeSelBG() const { return FColorRngSelBG; }
    /// Sets ColorRangeSelBG; a new value repaints and fires OnLayoutChanged.
    void SetColorRangeSelBG(TColor Value) { StoreLayoutColor(FColorRngSelBG, Value); }
    /// True draws marked cells in bold; default true.
    bool BoldMarks() const { return FBoldMarks; }
    /// Sets BoldMarks; a new value fires OnLayoutChanged and shows at the next paint.
    void SetBoldMarks(bool Value);
    /// True draws the headings of the current column and row in bold; default true.
    bool BoldSelHeads() const { return FBoldSelHeads; }
    /// Sets BoldSelHeads; a new value fires OnLayoutChanged and shows at the next paint.
    void SetBoldSelHeads(bool Value);
    /// The least width of a number's text in characters, 1..20; default 1.
    int NumWidth() const { return FNumWidth; }
    /// 1..20 stored and painted; any value reports OnLayoutChanged.
    void SetNumWidth(int Value);
    /// True fits the default row height to the font at every paint; default false.
    bool OptimizeRowHeight() const { return FOptRowHeight; }
    /// Sets OptimizeRowHeight; a new value repaints.
    void SetOptimizeRowHeight(bool Value);
    /// True shows the column of row attributes (grid column 1); default true.
    bool AttribRowVisible() const { return FColOffset == 1; }
    /// Shows or hides the row attributes; the selection keeps its cells. A new value fires
    /// OnLayoutChanged.
    void SetAttribRowVisible(bool Value);
    /// True shows the row of column attributes (grid row 1); default false.
    bool AttribColVisible() const { return FRowOffset == 1; }
    /// Shows or hides the column attributes; the selection keeps its cells. A new value
    /// fires OnLayoutChanged.
    void SetAttribColVisible(bool Value);
    /// The width of the data columns that have none of their own; default 64.
    int DefaultColWidth() const { return TCustomGrid::DefaultColWidth(); }
    /// Sets DefaultColWidth; the name column keeps 80 pixels and the attribute column its
    /// width. Fires OnLayoutChanged.
    void SetDefaultColWidth(int Value);
    /// Index > 0 data column, 0 the name column, < 0 the row-attribute column (0 and
    /// ignored while hidden).
    int GetColWidths(int Index) const;
    /// Sets a column's width (see GetColWidths; ignored beyond the columns); fires
    /// OnLayoutChanged.
    void SetColWidths(int Index, int Value);
    /// The height of grid row Index (grid row indices).
    int GetRowHeights(int Index) const { return TCustomGrid::RowHeights(Index); }
    /// Sets the height of grid row Index; no event.
    void SetRowHeights(int Index, int Value) { TCustomGrid::SetRowHeights(Index, Value); }
    /// Fits a column (-1 the attribute column, 0 the name column) to its texts plus Addon
    /// and 8 pixels (at least 4); answers the width set. Fires OnLayoutChanged.
    int AutoColWidth(int ColNr, bool IncludeHeader, int Addon);
    /// The height of a text line + Addon + 2 (at least 8), given to data row RowNr (0 the
    /// name row, < 0 the attribute row while shown); answers it.
    int AutoRowHeight(int RowNr, int Addon);
    /// Data index of the first data column in view.
    int LeftCol() const { return TCustomGrid::LeftCol() - FColOffset; }
    /// Scrolls column Value to the left edge, held to 1..NrOfColumns.
    void SetLeftCol(int Value);
    /// Data index of the first data row in view.
    int TopRow() const { return TCustomGrid::TopRow() - FRowOffset; }
    /// Scrolls row Value to the top edge, held to 1..NrOfRows.
    void SetTopRow(int Value);
    /// The text a data cell shows (before OnBeforeRenderCell): nothing for an empty cell,
    /// "-nan-" for one that is not a number, the nominal ID in a categorical column, else
    /// FormatCellNumber.
    std::string CellText(int ACol, int ARow) const;
    /// Hands a data cell's look to OnBeforeRenderCell, when assigned.
    void BeforeRenderCell(TObject* Sender, int colix, int rowix, std::string& Text,
                          TColor& ColorText, TColor& ColorBakg, TFontStyles& FontStyles);

    /// Paints the grid at once (nothing while suppressed); fits the row height first when
    /// OptimizeRowHeight. Public so that a program (or a benchmark) can paint at once.
    void Paint() override;
    /// The grid's wheel handling, then one selection report (OnSelectionChanged).
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// The grid's wheel handling, then one selection report (OnSelectionChanged).
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

    // ---- events (Sender: the editor) ----
    TNotifyEvent OnChange;                      ///< values changed
    TBeforePopupEvent OnBeforePopup;            ///< before a built-in popup menu opens
    TNotifyEvent OnHeadingChanged;              ///< a column or row name changed
    TNotifyEvent OnAttributeChanged;            ///< a column or row attribute changed
    TNotifyEvent OnLayoutChanged;               ///< colours, widths, decimal places, ...
    TNotifyEvent OnCellStateChanged;            ///< cell states changed
    TBeforeRenderCellEvent OnBeforeRenderCell;  ///< last word on a data cell's look
    TNotifyEvent OnChangeSetup;                 ///< size, read-only state or menu masks
    TNotifyEvent OnSelectionChanged;            ///< the selection changed
    TNotifyEvent OnPaste;                       ///< a block was pasted, extracted or cleared
    TOnPercentDoneEvent OnPercentDone;          ///< progress reported by the table
    // OnTopLeftChanged, OnGetEditText and OnSetEditText are the grid's.

    TDataTable* Data = nullptr;  ///< the table shown (owned unless ExtMatAssigned)

  protected:
    /// Draws a data cell (text colour by marks and selection, OnBeforeRenderCell) or a
    /// heading, the attribute cells and the top-left corner.
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    /// The text the in-place editor starts with (the value's text or nominal ID), after
    /// OnGetEditText.
    std::string GetEditText(int ACol, int ARow) override;
    /// Stores an edited text: a number ("," read as "."), or in a categorical column a
    /// nominal ID or an integer, with state 0; any other text sets cstNaN. Then
    /// OnSetEditText.
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    /// A pick list for nominal and ordinal columns, plain editing otherwise.
    TEditStyle GetEditStyle(int ACol, int ARow) override;
    /// An in-place editor whose pick list holds the column's nominal IDs.
    TInplaceEdit* CreateEditor() override;
    /// The grid's handling; Enter advances (AutoAdvance), Esc ends editing.
    void KeyPress(char32_t& Key) override;
    /// The grid's handling, then one selection report and the corner redrawn.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// A press selects, a second press on the same cell edits (unless DataReadOnly); the
    /// right button opens the data menu, the heading menu or the comment memo.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// The grid's handling; reports a changed selection.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// The grid's handling; editing on again (unless DataReadOnly), a changed selection
    /// reported.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Reports a changed selection after scrolling, then the grid's OnTopLeftChanged.
    void TopLeftChanged() override;
    /// The grid's keys and Tab.
    LRESULT GetDlgCode() const override;
    /// The grid's report of a column moved by the user (not the editor's own moves).
    void ColumnMoved(int FromIndex, int ToIndex) override;
    /// The grid's report of a row moved by the user (not the editor's own moves).
    void RowMoved(int FromIndex, int ToIndex) override;
    /// Takes on the new font and repaints.
    void CMFontChanged(TMessage& Message) override;
    /// An assigned table being freed: the editor goes back to a table of its own.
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
