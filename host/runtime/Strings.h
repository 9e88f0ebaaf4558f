// SPDX-License-Identifier: MIT
/// @file
/// TStrings, the abstract list of texts with an object slot per entry, and TStringList, its
/// stored, sortable form. Indexes are 0-based, as in the host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/runtime/Object.h"

namespace kovo {

class TStream;

/// What a sorted TStringList does with an entry it holds already: dupIgnore keeps
/// the old one and returns its index, dupAccept adds the new one, dupError raises
/// EStringListError.
enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

/// An abstract list of texts with an object pointer per entry; derived classes provide
/// the storage, this class the name=value, delimited-text, file and update machinery.
class TStrings : public TPersistent {
  public:
    /// An empty list with the default separators ("=", ",", '"', "
    /// ").
    TStrings() = default;
    /// Lists are copied with Assign, not by value.
    TStrings(const TStrings&) = delete;
    /// Lists are copied with Assign, not by value.
    TStrings& operator=(const TStrings&) = delete;

    /// The storage a derived class provides. Index errors raise EStringListError
    /// "List index out of bounds (<i>)".
    /// The number of entries.
    virtual int Count() const = 0;
    /// The text of entry Index.
    virtual std::string Strings(int Index) const = 0;
    /// Replaces the text of entry Index, keeping its object.
    virtual void SetStrings(int Index, const std::string& S);
    /// The object of entry Index; nullptr by default.
    virtual TObject* Objects(int Index) const;
    /// Sets the object of entry Index; ignored by default.
    virtual void SetObjects(int Index, TObject* AObject);
    /// Inserts S before entry Index (Count appends).
    virtual void Insert(int Index, const std::string& S) = 0;
    /// Deletes entry Index.
    virtual void Delete(int Index) = 0;
    /// Deletes every entry.
    virtual void Clear() = 0;

    /// Appends S; returns its index.
    virtual int Add(const std::string& S);
    /// Appends S with the object AObject; returns its index.
    virtual int AddObject(const std::string& S, TObject* AObject);
    /// Inserts S with the object AObject before entry Index.
    void InsertObject(int Index, const std::string& S, TObject* AObject);
    /// Appends S (Add without the index).
    void Append(const std::string& S) { Add(S); }
    /// Appends the texts and objects of Strings (which may be this list); nullptr adds nothing.
    void AddStrings(TStrings* Strings);
    /// Appends the texts.
    void AddStrings(const std::vector<std::string>& Strings);
    /// Swaps two entries, texts and objects.
    virtual void Exchange(int Index1, int Index2);
    /// Moves the entry (text and object) from CurIndex so that it ends up at NewIndex.
    virtual void Move(int CurIndex, int NewIndex);

    /// -1 when absent; comparisons follow CompareStrings (CaseSensitive in TStringList).
    virtual int IndexOf(const std::string& S) const;
    /// The index of the first entry holding AObject; -1 when none does.
    int IndexOfObject(TObject* AObject) const;

    /// "name=value" entries (NameValueSeparator, default "=").
    /// The index of the first entry whose name is Name; -1 when absent.
    int IndexOfName(const std::string& Name) const;
    std::string Names(int Index) const;  ///< empty when the entry has no separator
    /// The value of the entry Name; empty when there is none.
    std::string Values(const std::string& Name) const;
    /// Sets the value of the entry Name, adds "Name=Value" when there is none, and deletes
    /// the entry when Value is empty.
    void SetValues(const std::string& Name, const std::string& Value);
    /// The part of entry Index after the separator; empty without one.
    std::string ValueFromIndex(int Index) const;
    /// Sets the value of entry Index (an empty Value deletes it; Index -1 adds an entry).
    void SetValueFromIndex(int Index, const std::string& Value);
    /// The character between name and value; '=' by default.
    char NameValueSeparator() const { return FNameValueSeparator; }
    /// Sets NameValueSeparator.
    void SetNameValueSeparator(char C) { FNameValueSeparator = C; }

    /// Every entry followed by LineBreak (the last one too while TrailingLineBreak).
    std::string Text() const;
    /// Splits at LF, CR LF or a lone CR; a break at the very end starts no further entry.
    virtual void SetText(const std::string& Value);
    /// LineBreak defaults to "\n", the platform's line end.
    const std::string& LineBreak() const { return FLineBreak; }
    /// Sets LineBreak.
    void SetLineBreak(const std::string& Value) { FLineBreak = Value; }
    /// Whether Text ends with a LineBreak after the last entry; true by default.
    bool TrailingLineBreak() const { return FTrailingLineBreak; }
    /// Sets TrailingLineBreak.
    void SetTrailingLineBreak(bool Value) { FTrailingLineBreak = Value; }

    /// Entries joined with Delimiter; an entry with a blank, a control character, the quote
    /// or the delimiter is quoted (quotes inside doubled). Reading splits at the delimiter
    /// and, unless StrictDelimiter, at blanks outside quotes.
    std::string DelimitedText() const;
    /// Replaces the entries by those read from Value.
    void SetDelimitedText(const std::string& Value);
    /// DelimitedText with "," and '"' (whatever Delimiter and QuoteChar are).
    std::string CommaText() const;
    /// Replaces the entries by those read from Value with ',' and '"'.
    void SetCommaText(const std::string& Value);
    /// The character between entries of DelimitedText; ',' by default.
    char Delimiter() const { return FDelimiter; }
    /// Sets Delimiter.
    void SetDelimiter(char C) { FDelimiter = C; }
    /// The quote of DelimitedText; '"' by default.
    char QuoteChar() const { return FQuoteChar; }
    /// Sets QuoteChar.
    void SetQuoteChar(char C) { FQuoteChar = C; }
    /// Whether only the delimiter splits DelimitedText (blanks do not); false by default.
    bool StrictDelimiter() const { return FStrictDelimiter; }
    /// Sets StrictDelimiter.
    void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }

    /// Change notifications are held back between BeginUpdate and the matching EndUpdate.
    void BeginUpdate();
    /// Ends a BeginUpdate; the outermost one lets the held notifications go.
    void EndUpdate();
    /// How many BeginUpdate calls are still open.
    int UpdateCount() const { return FUpdateCount; }

    /// Copies the texts and object pointers of another TStrings (and its separators).
    void Assign(TPersistent* Source) override;
    /// True when Strings has the same texts in the same order (objects are not compared).
    bool Equals(TStrings* Strings) const;
    /// The texts as a vector.
    std::vector<std::string> ToVector() const;

    /// Files and streams hold the Text (UTF-8; a leading byte-order mark is skipped).
    /// File errors raise EFOpenError / EFCreateError.
    void LoadFromFile(const std::string& FileName);
    /// Writes Text to the file (see LoadFromFile).
    void SaveToFile(const std::string& FileName) const;
    /// Replaces the entries by the text of the rest of Stream; nullptr does nothing.
    void LoadFromStream(TStream* Stream);
    /// Writes Text to Stream.
    void SaveToStream(TStream* Stream) const;

  protected:
    /// Called with true when the outermost BeginUpdate starts and false when it ends.
    virtual void SetUpdateState(bool Updating);
    /// < 0, 0, > 0; exact by default.
    virtual int CompareStrings(const std::string& S1, const std::string& S2) const;
    /// Raises EStringListError "List index out of bounds (<Index>)".
    [[noreturn]] void Error(int Index) const;

  private:
    std::string DelimitedWith(char Delim, char Quote, bool Strict) const;
    void SetDelimitedWith(const std::string& Value, char Delim, char Quote, bool Strict);

    int FUpdateCount = 0;
    std::string FLineBreak = "\n";
    bool FTrailingLineBreak = true;
    char FDelimiter = ',';
    char FQuoteChar = '"';
    char FNameValueSeparator = '=';
    bool FStrictDelimiter = false;
};

class TStringList;
/// Returns < 0, 0, > 0 as entry Index1 sorts before, equal to, after entry Index2.
/// Compares two entries of List by index, for TStringList::CustomSort.
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

/// A list of texts stored in memory, optionally kept sorted, with change events.
class TStringList : public TStrings {
  public:
    /// An empty, unsorted list that does not own its objects.
    TStringList() = default;
    /// An empty list that frees the objects of deleted entries when OwnsObjects.
    explicit TStringList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) {}
    /// Frees the list, and the objects of its entries when OwnsObjects.
    ~TStringList() override;

    /// The number of entries.
    int Count() const override { return static_cast<int>(FList.size()); }
    /// The text of entry Index.
    std::string Strings(int Index) const override;
    /// On a sorted list raises EStringListError "Operation not allowed on sorted list".
    void SetStrings(int Index, const std::string& S) override;
    /// The object of entry Index.
    TObject* Objects(int Index) const override;
    /// Replaces the object pointer; the old object is not freed, even with OwnsObjects.
    void SetObjects(int Index, TObject* AObject) override;
    /// A sorted list puts the entry at its place: dupIgnore returns the index of the entry
    /// already there, dupError raises EStringListError "String list does not allow
    /// duplicates".
    int Add(const std::string& S) override;
    /// Adds S with the object AObject as Add does.
    int AddObject(const std::string& S, TObject* AObject) override;
    /// Raises EStringListError "Operation not allowed on sorted list" when Sorted.
    void Insert(int Index, const std::string& S) override;
    /// Deletes entry Index, freeing its object when OwnsObjects.
    void Delete(int Index) override;
    /// Deletes every entry, freeing the objects when OwnsObjects.
    void Clear() override;
    /// Swaps two entries (also on a sorted list).
    void Exchange(int Index1, int Index2) override;
    /// Raises EStringListError "Operation not allowed on sorted list" when Sorted.
    void Move(int CurIndex, int NewIndex) override;
    /// The index of S by CompareStrings (binary search when Sorted); -1 when absent.
    int IndexOf(const std::string& S) const override;

    /// Binary search of a sorted list: true when S is there; Index is its position (the
    /// first of equal entries) or where it would be inserted.
    bool Find(const std::string& S, int& Index) const;
    /// Sorts by CompareStrings, keeping equal entries in their order; objects go along.
    /// A Sorted list is in order already and is left as it is (by CustomSort as well).
    virtual void Sort();
    /// Sorts with a comparison of two entry indexes (objects go along).
    virtual void CustomSort(const TStringListSortCompare& Compare);

    /// Whether the list keeps itself in CompareStrings order; false by default.
    bool Sorted() const { return FSorted; }
    /// Sets Sorted; switching it on sorts the list.
    void SetSorted(bool Value);
    /// What a sorted list does with a duplicate; dupIgnore by default.
    TDuplicates Duplicates() const { return FDuplicates; }
    /// Sets Duplicates.
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    /// Whether comparisons tell case apart; false by default.
    bool CaseSensitive() const { return FCaseSensitive; }
    /// Re-sorts a sorted list under the new rule.
    void SetCaseSensitive(bool Value);
    /// Whether the list frees the objects of deleted entries; false by default.
    bool OwnsObjects() const { return FOwnsObjects; }
    /// Sets OwnsObjects.
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    /// OnChanging fires before a change, OnChange after it; between BeginUpdate and the
    /// outermost EndUpdate neither fires, and then each fires once (at BeginUpdate and at
    /// EndUpdate respectively).
    TNotifyEvent OnChange;
    /// Fires before a change (see OnChange).
    TNotifyEvent OnChanging;

  protected:
    /// Fires OnChanging when an update starts and OnChange when it ends.
    void SetUpdateState(bool Updating) override;
    /// Compares by CaseSensitive: exact, or ignoring ASCII case.
    int CompareStrings(const std::string& S1, const std::string& S2) const override;
    /// Fires OnChange unless an update is open.
    virtual void Changed();
    /// Fires OnChanging unless an update is open.
    virtual void Changing();
    /// Inserts an entry at Index without checks, firing OnChanging and OnChange.
    void InsertItem(int Index, const std::string& S, TObject* AObject);
    /// Swaps two entries without checks or events.
    void ExchangeItems(int Index1, int Index2);

  private:
    struct TStringItem {
        std::string FString;
        TObject* FObject = nullptr;
    };
    void CheckIndex(int Index) const;
    void SortItems();
    void QuickSort(int L, int R, const TStringListSortCompare& Compare);

    std::vector<TStringItem> FList;  ///< the entries
    bool FSorted = false;            ///< kept in CompareStrings order
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;  ///< frees the objects of deleted entries
};

}  // namespace kovo
