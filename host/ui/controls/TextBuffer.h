// SPDX-License-Identifier: MIT
/// @file
/// TTextBuffer: the text an edit box or a memo edits, as code points, with the caret and the
/// selection. It knows nothing of pixels: the controls map positions to points themselves.
/// Positions count characters (code points) from 0 to Length().
#pragma once

#include <string>

namespace kovo {

/// The text an edit box or memo edits, as code points, with the caret, the selection and one level
/// of undo. Empty at first.
class TTextBuffer {
  public:
    /// The text as code points.
    const std::u32string& Chars() const { return FChars; }
    /// The text as UTF-8.
    std::string Text() const;
    /// Number of characters (code points).
    int Length() const { return static_cast<int>(FChars.size()); }

    /// Replaces the whole text; the caret stays where it was as far as the new text reaches,
    /// and the selection goes. Answers whether the text changed.
    bool SetText(const std::u32string& Value);

    /// The fixed end of the selection; default 0.
    int Anchor() const { return FAnchor; }
    /// The moving end of the selection, where the caret is; default 0.
    int Caret() const { return FCaret; }
    /// The selection's first character.
    int SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
    /// The position after the selection's last character.
    int SelEnd() const { return FAnchor < FCaret ? FCaret : FAnchor; }
    /// Number of selected characters.
    int SelLength() const { return SelEnd() - SelStart(); }
    /// True when some characters are selected.
    bool HasSelection() const { return FAnchor != FCaret; }
    /// The selected characters.
    std::u32string SelChars() const { return FChars.substr(SelStart(), SelLength()); }

    /// Both ends are clamped to the text.
    void Select(int AnchorPos, int CaretPos);
    /// Moves the caret; with Extend the anchor stays, otherwise the selection goes.
    void MoveCaret(int Pos, bool Extend);

    /// Replaces the selection by S, of which only as much is taken as MaxLength (0: no limit)
    /// leaves room for; the caret ends after the inserted text. Answers whether the text
    /// changed.
    bool ReplaceSelection(const std::u32string& S, int MaxLength = 0);
    /// Backspace and Delete: the selection, or the character before (after) the caret.
    bool DeleteBackward();
    /// Delete: deletes the selection or the character after the caret; answers whether the text
    /// changed.
    bool DeleteForward();

    /// Word navigation: the start of the word before Pos. A word is a run of letters, digits
    /// and underscores (and any character beyond ASCII but blanks and punctuation); other
    /// characters but blanks stand alone.
    int PrevWordStart(int Pos) const;
    /// The start of the next word after Pos.
    int NextWordStart(int Pos) const;
    /// The word around Pos as [Start, End).
    void WordAt(int Pos, int& Start, int& End) const;

    /// One level of undo: Undo swaps the text and selection with what they were before the
    /// last change. True when there is a saved state.
    bool CanUndo() const { return FCanUndo; }
    /// Swaps text and selection with the saved ones; answers whether the text changed.
    bool Undo();
    /// Forgets the saved state.
    void ClearUndo() { FCanUndo = false; }

  private:
    void SaveUndo();
    int Clamp(int Pos) const;

    std::u32string FChars;      // the text
    int FAnchor = 0;            // fixed end of the selection
    int FCaret = 0;             // moving end of the selection, where the caret is
    std::u32string FUndoChars;  // the text before the last change
    int FUndoAnchor = 0, FUndoCaret = 0;
    bool FCanUndo = false;
};

/// True for the characters of a word: letters, digits, underscores and any character beyond
/// ASCII but blanks and general punctuation.
bool IsWordChar(char32_t C);
/// True for blanks: space, tab, line breaks and the no-break space.
bool IsBlankChar(char32_t C);

}  // namespace kovo
