// SPDX-License-Identifier: MIT
#include "host/runtime/Strings.h"

#include <algorithm>

#include "host/runtime/Exceptions.h"
#include "host/runtime/Streams.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

// Casts to unsigned char so every byte from 0 through 32 counts as blank or control, while bytes
// of 128 and above (such as UTF-8 sequences) do not.
bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Reads a quoted part that starts at S[i] (the quote): doubled quotes stand for one; the
// part ends after the closing quote, or at the end of S when there is none.
std::string ExtractQuoted(const std::string& S, size_t& i, char Quote) {
    // Example: for S = "a""b",c with i at 0, the doubled quote at 2 and 3 adds one quote, the
    // quote at 5 closes, and the call returns a"b with i at 6, the comma.
    std::string r;
    ++i;
    while (i < S.size()) {
        if (S[i] == Quote) {
            if (i + 1 < S.size() && S[i + 1] == Quote) {
                r += Quote;
                i += 2;
                continue;
            }
            ++i;
            return r;
        }
        r += S[i++];
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TStrings

void TStrings::Error(int Index) const {
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// Reads the object before Delete and re-inserts it with the new text. BeginUpdate bundles the
// delete and insert into one change, and the catch closes the update so an exception never leaves
// UpdateCount raised.
void TStrings::SetStrings(int Index, const std::string& S) {
    TObject* object = Objects(Index);
    BeginUpdate();
    try {
        Delete(Index);
        InsertObject(Index, S, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Checks the index against Count, then reports nullptr: storage without object slots.
TObject* TStrings::Objects(int Index) const {
    if (Index < 0 || Index >= Count()) Error(Index);
    return nullptr;
}

// Only checks the index; the pointer is discarded because the base storage has nowhere to keep it.
void TStrings::SetObjects(int Index, TObject*) {
    if (Index < 0 || Index >= Count()) Error(Index);
}

int TStrings::Add(const std::string& S) {
    int index = Count();
    Insert(index, S);
    return index;
}

// Uses the index Add returns rather than Count, so a derived Add that places entries elsewhere
// still gets the object on the right entry.
int TStrings::AddObject(const std::string& S, TObject* AObject) {
    int index = Add(S);
    SetObjects(index, AObject);
    return index;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
    Insert(Index, S);
    SetObjects(Index, AObject);
}

void TStrings::AddStrings(TStrings* Strings) {
    if (Strings == nullptr) return;
    BeginUpdate();
    try {
        // Index by index: Strings may be this list.
        int n = Strings->Count();
        // Count is taken once before the loop, so when Strings is this list the entries appended
        // during the loop are not copied again and the list ends up exactly doubled.
        for (int i = 0; i < n; ++i) AddObject(Strings->Strings(i), Strings->Objects(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::AddStrings(const std::vector<std::string>& Strings) {
    BeginUpdate();
    try {
        for (const std::string& s : Strings) Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Built from the text and object setters; the first entry's text and object are saved before being
// overwritten by the second's.
void TStrings::Exchange(int Index1, int Index2) {
    BeginUpdate();
    try {
        std::string s1 = Strings(Index1);
        TObject* o1 = Objects(Index1);
        SetStrings(Index1, Strings(Index2));
        SetObjects(Index1, Objects(Index2));
        SetStrings(Index2, s1);
        SetObjects(Index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    // NewIndex is checked against the count before the entry is removed, so NewIndex == Count - 1
    // becomes an append once Delete has shortened the list.
    if (NewIndex < 0 || NewIndex >= Count()) Error(NewIndex);
    BeginUpdate();
    try {
        std::string s = Strings(CurIndex);
        TObject* o = Objects(CurIndex);
        // Clearing the object slot first keeps a Delete that frees objects, as TStringList's does
        // when OwnsObjects, from freeing the object being moved.
        SetObjects(CurIndex, nullptr);
        Delete(CurIndex);
        InsertObject(NewIndex, s, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Linear scan that returns the first match under CompareStrings, so case rules follow the derived
// class.
int TStrings::IndexOf(const std::string& S) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Strings(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (Objects(i) == AObject) return i;
    return -1;
}

// Splits at the first separator only: "a=b=c" has the name "a". Entries without a separator never
// match, even when Name is empty.
int TStrings::IndexOfName(const std::string& Name) const {
    for (int i = 0, n = Count(); i < n; ++i) {
        std::string s = Strings(i);
        size_t p = s.find(FNameValueSeparator);
        if (p != std::string::npos && CompareStrings(s.substr(0, p), Name) == 0) return i;
    }
    return -1;
}

std::string TStrings::Names(int Index) const {
    std::string s = Strings(Index);
    size_t p = s.find(FNameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::Values(const std::string& Name) const {
    int i = IndexOfName(Name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

// An empty Value deletes the entry, or does nothing when there is none. Otherwise an existing
// entry is rewritten through SetStrings, which keeps its object, and a missing one is appended.
void TStrings::SetValues(const std::string& Name, const std::string& Value) {
    int i = IndexOfName(Name);
    if (!Value.empty()) {
        std::string entry = Name + FNameValueSeparator + Value;
        if (i < 0)
            Add(entry);
        else
            SetStrings(i, entry);
    } else if (i >= 0) {
        Delete(i);
    }
}

std::string TStrings::ValueFromIndex(int Index) const {
    std::string s = Strings(Index);
    size_t p = s.find(FNameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

void TStrings::SetValueFromIndex(int Index, const std::string& Value) {
    if (!Value.empty()) {
        // Any negative Index appends an empty entry, whose name is empty, so Value "5" produces
        // the entry "=5".
        if (Index < 0) Index = Add(std::string());
        SetStrings(Index, Names(Index) + FNameValueSeparator + Value);
    } else if (Index >= 0) {
        Delete(Index);
    }
}

// Example: entries a and b give "a\nb\n" with TrailingLineBreak and "a\nb" without. An empty list
// gives an empty string either way.
std::string TStrings::Text() const {
    std::string r;
    int n = Count();
    for (int i = 0; i < n; ++i) {
        r += Strings(i);
        if (FTrailingLineBreak || i + 1 < n) r += FLineBreak;
    }
    return r;
}

// Example: "a\r\nb\rc\n" gives a, b, c, and "a\n\nb" gives a, an empty entry, b. An empty Value
// leaves the list empty.
void TStrings::SetText(const std::string& Value) {
    BeginUpdate();
    try {
        Clear();
        size_t i = 0, start = 0;
        while (i < Value.size()) {
            char c = Value[i];
            if (c == '\n' || c == '\r') {
                Add(Value.substr(start, i - start));
                // Skips the LF of a CR LF pair so that the pair ends one line rather than two.
                if (c == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n') ++i;
                start = ++i;
            } else {
                ++i;
            }
        }
        // Keeps text after the last break; a break at the very end leaves start equal to the size,
        // adding nothing.
        if (start < Value.size()) Add(Value.substr(start));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::DelimitedWith(char Delim, char Quote, bool Strict) const {
    int n = Count();
    // A single empty entry is written as two quotes so that reading it back yields one empty entry
    // instead of an empty list, which would write as an empty string.
    if (n == 1 && Strings(0).empty()) return std::string(2, Quote);
    std::string r;
    for (int i = 0; i < n; ++i) {
        if (i > 0) r += Delim;
        std::string s = Strings(i);
        // Strict mode quotes only for the quote, the delimiter or NUL. Otherwise blanks and
        // control characters also force quoting: entries "a b" and c give "a b" in quotes, then
        // ,c.
        bool quote = std::any_of(s.begin(), s.end(), [&](char c) {
            return c == Quote || c == Delim || c == '\0' || (!Strict && IsBlankOrControl(c));
        });
        r += quote ? AnsiQuotedStr(s, Quote) : s;
    }
    return r;
}

// Clears first, then rebuilds the list inside one update, so listeners see a single change.
void TStrings::SetDelimitedWith(const std::string& Value, char Delim, char Quote, bool Strict) {
    BeginUpdate();
    try {
        Clear();
        size_t i = 0;
        const size_t n = Value.size();
        if (Strict) {
            while (i < n) {
                if (Value[i] == Quote) {
                    Add(ExtractQuoted(Value, i, Quote));
                } else {
                    size_t start = i;
                    while (i < n && Value[i] != Delim) ++i;
                    Add(Value.substr(start, i - start));
                }
                // A delimiter as the last character adds a final empty entry: strict "a," gives a
                // and an empty entry. Two delimiters in a row give an empty entry between them,
                // because the next pass finds the delimiter at once.
                if (i < n && Value[i] == Delim) {
                    if (i + 1 == n) Add(std::string());
                    ++i;
                }
            }
        } else {
            while (i < n && IsBlankOrControl(Value[i])) ++i;
            while (i < n) {
                if (Value[i] == Quote) {
                    Add(ExtractQuoted(Value, i, Quote));
                } else {
                    size_t start = i;
                    while (i < n && !IsBlankOrControl(Value[i]) && Value[i] != Delim) ++i;
                    Add(Value.substr(start, i - start));
                }
                while (i < n && IsBlankOrControl(Value[i])) ++i;
                if (i < n && Value[i] == Delim) {
                    if (i + 1 == n) Add(std::string());
                    // Consumes the delimiter together with the blanks after it.
                    do ++i;
                    while (i < n && IsBlankOrControl(Value[i]));
                }
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::DelimitedText() const {
    return DelimitedWith(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(const std::string& Value) {
    SetDelimitedWith(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

// Always uses ',', '"' and non-strict reading, ignoring the Delimiter, QuoteChar and
// StrictDelimiter settings.
std::string TStrings::CommaText() const {
    return DelimitedWith(',', '"', false);
}

void TStrings::SetCommaText(const std::string& Value) {
    SetDelimitedWith(Value, ',', '"', false);
}

void TStrings::BeginUpdate() {
    // SetUpdateState(true) runs before the count rises, so at that moment UpdateCount is still 0;
    // TStringList relies on this to fire OnChanging once.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored. The count drops to 0 before
    // SetUpdateState(false), so TStringList's Changed sees no open update and fires.
    if (FUpdateCount <= 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const {
    return CompareStr(S1, S2);
}

void TStrings::Assign(TPersistent* Source) {
    // Sources that are not TStrings go to TPersistent::Assign.
    auto* source = dynamic_cast<TStrings*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Self-assignment returns early; otherwise Clear would empty the source before it is copied.
    if (source == this) return;
    BeginUpdate();
    try {
        Clear();
        FLineBreak = source->FLineBreak;
        FTrailingLineBreak = source->FTrailingLineBreak;
        FDelimiter = source->FDelimiter;
        FQuoteChar = source->FQuoteChar;
        FNameValueSeparator = source->FNameValueSeparator;
        FStrictDelimiter = source->FStrictDelimiter;
        // Only object pointers are copied, so both lists then refer to the same objects.
        AddStrings(source);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

bool TStrings::Equals(TStrings* Strings) const {
    if (Strings == nullptr || Strings->Count() != Count()) return false;
    for (int i = 0, n = Count(); i < n; ++i)
        if (Strings->Strings(i) != this->Strings(i)) return false;
    return true;
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> r;
    r.reserve(size_t(Count()));
    for (int i = 0, n = Count(); i < n; ++i) r.push_back(Strings(i));
    return r;
}

void TStrings::LoadFromStream(TStream* Stream) {
    if (Stream == nullptr) return;
    // Reads from the current position to the end. The string is shrunk to the number of bytes Read
    // reports.
    int64_t count = Stream->Size() - Stream->Position();
    std::string text(size_t(std::max<int64_t>(count, 0)), '\0');
    if (count > 0) text.resize(size_t(Stream->Read(text.data(), count)));
    // Drops a leading UTF-8 byte-order mark before splitting into lines.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    SetText(text);
}

void TStrings::SaveToStream(TStream* Stream) const {
    if (Stream == nullptr) return;
    std::string text = Text();
    // Writes Text as it stands, with no byte-order mark.
    Stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& FileName) {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&file);
}

void TStrings::SaveToFile(const std::string& FileName) const {
    TFileStream file(FileName, fmCreate);
    SaveToStream(&file);
}

// ---------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList() {
    OnChange = nullptr;
    OnChanging = nullptr;
    // Frees the entries' objects only when the list owns them.
    if (FOwnsObjects)
        for (TStringItem& item : FList) delete item.FObject;
}

void TStringList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) Error(Index);
}

std::string TStringList::Strings(int Index) const {
    CheckIndex(Index);
    return FList[size_t(Index)].FString;
}

void TStringList::SetStrings(int Index, const std::string& S) {
    // Refused on a sorted list, since a new text could break the order.
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(Index);
    Changing();
    FList[size_t(Index)].FString = S;
    Changed();
}

TObject* TStringList::Objects(int Index) const {
    CheckIndex(Index);
    return FList[size_t(Index)].FObject;
}

// Only the pointer changes; an owned object it replaces stays allocated.
void TStringList::SetObjects(int Index, TObject* AObject) {
    CheckIndex(Index);
    Changing();
    FList[size_t(Index)].FObject = AObject;
    Changed();
}

int TStringList::Add(const std::string& S) {
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
    int index = Count();
    // Unsorted lists keep index at Count and append. For sorted lists Find supplies the insert
    // position; with dupAccept it is the first entry not less than S. Example: adding b to a, b,
    // b, c inserts at 1.
    if (FSorted && Find(S, index)) {
        switch (FDuplicates) {
            case dupIgnore:
                return index;
            case dupError:
                throw EStringListError("String list does not allow duplicates");
            case dupAccept:
                break;
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(int Index, const std::string& S) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    // Index equal to Count is allowed and appends.
    if (Index < 0 || Index > Count()) Error(Index);
    InsertItem(Index, S, nullptr);
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
    Changing();
    FList.insert(FList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    Changing();
    // The object is taken before the erase and freed after it, so the list no longer refers to it
    // while it is freed.
    TObject* object = FList[size_t(Index)].FObject;
    FList.erase(FList.begin() + Index);
    if (FOwnsObjects) delete object;
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list fires no events.
    if (FList.empty()) return;
    Changing();
    std::vector<TStringItem> old;
    // Swapping empties FList before any object is freed, so the list never holds freed pointers.
    old.swap(FList);
    if (FOwnsObjects)
        for (TStringItem& item : old) delete item.FObject;
    Changed();
}

// Has no sorted-list check, unlike Move and Insert.
void TStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    ExchangeItems(Index1, Index2);
    Changed();
}

void TStringList::ExchangeItems(int Index1, int Index2) {
    std::swap(FList[size_t(Index1)], FList[size_t(Index2)]);
}

void TStringList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    Changing();
    auto first = FList.begin();
    // Example: in a, b, c, d, Move(0, 2) rotates to b, c, a, d and Move(3, 1) rotates to a, d, b,
    // c; the moved entry lands exactly at NewIndex.
    if (CurIndex < NewIndex)
        std::rotate(first + CurIndex, first + CurIndex + 1, first + NewIndex + 1);
    else
        std::rotate(first + NewIndex, first + CurIndex, first + CurIndex + 1);
    Changed();
}

int TStringList::IndexOf(const std::string& S) const {
    // Sorted lists use binary search; others use the linear base scan.
    if (!FSorted) return TStrings::IndexOf(S);
    int index = 0;
    return Find(S, index) ? index : -1;
}

// A lower-bound search: on a hit with dupAccept the search keeps going left, while other modes
// stop at the hit found. Example: in a, c, e, Find("d") ends with Index 2 and returns false.
bool TStringList::Find(const std::string& S, int& Index) const {
    bool found = false;
    int l = 0, h = Count() - 1;
    while (l <= h) {
        int i = l + (h - l) / 2;
        int c = CompareStrings(FList[size_t(i)].FString, S);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                if (FDuplicates != dupAccept) l = i;
            }
        }
    }
    Index = l;
    return found;
}

void TStringList::SortItems() {
    // Stable, so entries equal under CompareStrings keep their order; objects travel with their
    // texts.
    std::stable_sort(FList.begin(), FList.end(),
                     [this](const TStringItem& a, const TStringItem& b) {
                         return CompareStrings(a.FString, b.FString) < 0;
                     });
}

void TStringList::Sort() {
    // A sorted list, or one with fewer than two entries, is left unchanged and fires no events.
    if (FSorted || Count() < 2) return;
    Changing();
    SortItems();
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
    // An empty comparison function is ignored.
    if (FSorted || Count() < 2 || !Compare) return;
    Changing();
    QuickSort(0, Count() - 1, Compare);
    Changed();
}

// Hoare partitioning around a pivot entry that moves with the exchanges. The scans stop at
// the ends of the range, so an inconsistent comparison cannot run outside the list, and
// the smaller part is sorted first so the recursion stays shallow.
void TStringList::QuickSort(int L, int R, const TStringListSortCompare& Compare) {
    while (L < R) {
        // p is an index because Compare reads entries by index; it is moved whenever the exchange
        // moves the pivot entry.
        int i = L, j = R, p = L + (R - L) / 2;
        do {
            while (i < R && Compare(this, i, p) < 0) ++i;
            while (j > L && Compare(this, j, p) > 0) --j;
            if (i <= j) {
                if (i != j) ExchangeItems(i, j);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        // Recursing into the smaller part and looping over the larger keeps the recursion depth
        // logarithmic.
        if (j - L < R - i) {
            if (L < j) QuickSort(L, j, Compare);
            L = i;
        } else {
            if (i < R) QuickSort(i, R, Compare);
            R = j;
        }
    }
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    // Sort runs before FSorted is set, because Sort does nothing on a list already marked sorted.
    // Switching Sorted off leaves the order as it is.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    if (FSorted && Count() > 1) {
        Changing();
        // Calls SortItems directly, since Sort would return early on a sorted list.
        SortItems();
        Changed();
    }
}

// Together with the update count ordering, one OnChanging fires when the outermost update starts
// and one OnChange when it ends.
void TStringList::SetUpdateState(bool Updating) {
    if (Updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const {
    return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

void TStringList::Changed() {
    // Inside an update the event is held back and replaced by the single OnChange from EndUpdate.
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

}  // namespace kovo
