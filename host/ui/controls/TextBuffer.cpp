// SPDX-License-Identifier: MIT
#include "host/ui/controls/TextBuffer.h"

#include <algorithm>
#include <cwctype>

#include "host/runtime/SysUtils.h"

namespace kovo {

// Blanks are what word navigation skips and what separates words; 0xA0 is included so a no-break
// space splits words like an ordinary space.
bool IsBlankChar(char32_t C) {
    return C == U' ' || C == U'\t' || C == U'\n' || C == U'\r' || C == 0xA0;
}

bool IsWordChar(char32_t C) {
    if (C == U'_') return true;
    // ASCII goes by std::iswalnum, so an underscore counts only through the check above.
    if (C < 0x80) return std::iswalnum(wint_t(C)) != 0;
    // Everything beyond ASCII but blanks and general punctuation counts as a letter, so
    // that words of any script hold together.
    return C != 0xA0 && !(C >= 0x2000 && C <= 0x206F) && !(C >= 0x3000 && C <= 0x303F);
}

std::string TTextBuffer::Text() const {
    return Utf8Encode(FChars);
}

int TTextBuffer::Clamp(int Pos) const {
    return std::clamp(Pos, 0, Length());
}

// Undo is saved only when the text differs, so setting the same text keeps the earlier undo state;
// the caret is clamped to the new length, e.g. caret 10 with a 4-character text ends at 4.
bool TTextBuffer::SetText(const std::u32string& Value) {
    bool changed = Value != FChars;
    if (changed) SaveUndo();
    FChars = Value;
    FCaret = Clamp(FCaret);
    FAnchor = FCaret;
    return changed;
}

void TTextBuffer::Select(int AnchorPos, int CaretPos) {
    FAnchor = Clamp(AnchorPos);
    FCaret = Clamp(CaretPos);
}

void TTextBuffer::MoveCaret(int Pos, bool Extend) {
    FCaret = Clamp(Pos);
    if (!Extend) FAnchor = FCaret;
}

void TTextBuffer::SaveUndo() {
    FUndoChars = FChars;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
    FCanUndo = true;
}

bool TTextBuffer::ReplaceSelection(const std::u32string& S, int MaxLength) {
    int start = SelStart(), len = SelLength();
    std::u32string insert = S;
    if (MaxLength > 0) {
        // Room is what MaxLength allows once the selection is gone: with MaxLength 10, Length 8
        // and 3 selected, room is 10 - 5 = 5, so a 7-character S is cut to 5.
        int room = std::max(0, MaxLength - (Length() - len));
        if (int(insert.size()) > room) insert.resize(size_t(room));
    }
    // Nothing to delete and nothing to insert, also when room is 0, leaves text and undo state
    // untouched.
    if (len == 0 && insert.empty()) return false;
    // Inserting exactly what is selected changes no text, so no undo is saved; only the selection
    // collapses to its end.
    if (insert == FChars.substr(size_t(start), size_t(len))) {
        FAnchor = FCaret = start + int(insert.size());
        return false;
    }
    SaveUndo();
    FChars.replace(size_t(start), size_t(len), insert);
    FAnchor = FCaret = start + int(insert.size());
    return true;
}

bool TTextBuffer::DeleteBackward() {
    if (!HasSelection()) {
        if (FCaret == 0) return false;
        // Moving the anchor one before the caret turns the single character into a selection for
        // ReplaceSelection to remove.
        FAnchor = FCaret - 1;
    }
    return ReplaceSelection({});
}

bool TTextBuffer::DeleteForward() {
    if (!HasSelection()) {
        if (FCaret >= Length()) return false;
        FAnchor = FCaret + 1;
    }
    return ReplaceSelection({});
}

int TTextBuffer::PrevWordStart(int Pos) const {
    // Skips blanks backwards, then a whole run of word characters or one other character: in "foo,
    // bar" from 5 it gives 3 (the comma), and from 3 it gives 0.
    int i = Clamp(Pos);
    while (i > 0 && IsBlankChar(FChars[size_t(i - 1)])) --i;
    if (i == 0) return 0;
    if (IsWordChar(FChars[size_t(i - 1)])) {
        while (i > 0 && IsWordChar(FChars[size_t(i - 1)])) --i;
    } else {
        --i;
    }
    return i;
}

// The mirror image: past the word or single symbol at Pos, then past blanks; in "foo, bar" from 0
// it gives 3, and from 3 it gives 5.
int TTextBuffer::NextWordStart(int Pos) const {
    int n = Length(), i = Clamp(Pos);
    if (i < n && IsWordChar(FChars[size_t(i)])) {
        while (i < n && IsWordChar(FChars[size_t(i)])) ++i;
    } else if (i < n && !IsBlankChar(FChars[size_t(i)])) {
        ++i;
    }
    while (i < n && IsBlankChar(FChars[size_t(i)])) ++i;
    return i;
}

void TTextBuffer::WordAt(int Pos, int& Start, int& End) const {
    int n = Length(), i = Clamp(Pos);
    if (n == 0) {
        Start = End = 0;
        return;
    }
    // A position at the end of a word belongs to that word.
    if (i == n || (!IsWordChar(FChars[size_t(i)]) && i > 0 && IsWordChar(FChars[size_t(i - 1)])))
        --i;
    // In "ab cd", Pos 2 (the space after "ab") moves to index 1, so the result is [0, 2).
    char32_t c = FChars[size_t(i)];
    auto same = [&](char32_t d) {
        if (IsWordChar(c)) return IsWordChar(d);
        // Blank runs group together but never across a line break; any other symbol stays a single
        // character.
        if (IsBlankChar(c)) return IsBlankChar(d) && d != U'\n';
        return false;
    };
    Start = i;
    End = i + 1;
    // A line break is a one-character word of its own.
    if (c == U'\n') return;
    while (Start > 0 && same(FChars[size_t(Start - 1)])) --Start;
    while (End < n && same(FChars[size_t(End)])) ++End;
}

bool TTextBuffer::Undo() {
    if (!FCanUndo) return false;
    // The saved state is swapped, not discarded, so a second Undo brings the change back.
    std::swap(FChars, FUndoChars);
    std::swap(FAnchor, FUndoAnchor);
    std::swap(FCaret, FUndoCaret);
    FAnchor = Clamp(FAnchor);
    FCaret = Clamp(FCaret);
    return FChars != FUndoChars;
}

}  // namespace kovo
