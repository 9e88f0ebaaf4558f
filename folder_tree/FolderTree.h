// SPDX-License-Identifier: MIT
/// @file
/// TFolderTree: the folders of the file system as a tree that is read lazily. The single root
/// node is "/"; a node's subfolders are read when the node is first expanded, and until then
/// a node whose folder has subfolders carries one placeholder child "Child" so that it shows
/// an expand button. Selecting a node makes its folder the current Directory (always ending
/// with "/") and fires OnDirChanged when that changes.
///
/// Decisions:
/// - Paths use "/" and the root is "/". A backslash in a name given to MakeSubFolder counts as "/".
/// - Folders whose names begin with "." are hidden: never listed, never selectable.
/// - Siblings sort by their lower-cased names (ASCII letters folded, byte by byte); names
///   equal that way keep the order of their exact bytes, so the order never depends on the
///   order the file system lists them in.
/// - A folder that cannot be read (no permission, removed meanwhile) lists no subfolders and
///   raises nothing; its node loses the expand button when expanded.
/// - A symbolic link to a folder shows as a folder. A link that leads back to the folder that
///   holds it or to one of that folder's ancestors is a loop: it shows, can be selected, but
///   has no subfolders, so neither expanding nor SelectPath ever runs round it.
/// - SelectPath resolves "." and ".." and relative paths (against the current directory). A
///   path that does not exist, or that cannot be reached through the tree (a component
///   beginning with ".", a component behind a link loop) selects nothing, answers false and
///   leaves the tree as it was. Where two sibling folders differ only in case, the exact name
///   wins over the case-folded match.
/// - The lazy reading is done in CanExpand, before OnExpanding runs, so a program may still
///   assign OnExpanding for itself without breaking the tree.
/// - MakeSubFolder refuses (false, nothing created) an empty name, characters below U+0020,
///   the double quote and the characters < > |, a component beginning with "." (which covers "."
///   and "..", so the new folder always lies below the selected one and can be selected), and a
///   selected folder that no longer exists (it is not silently made again). Repeated
///   separators are one.
/// - RemoveSelectedFolder answers false without a selection or on the root. A folder that is
///   not empty or cannot be removed raises EKovoFolderTreeError and stays, with the tree as it
///   was.
/// - GetSubDirs marks an entry that has subfolders with the non-null object
///   FolderHasSubFoldersMark(); the list handed in must not own its objects.
/// - OldTreeStyle switches between the host's classic look (true) and its explorer look;
///   the host draws both, so the switch always takes effect.
/// - SelectPath gives the tree the focus only when it can take it.
/// - Color set while the tree is disabled is kept for enabling; the disabled tree stays
///   clBtnFace.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/kovobase.h"
#include "host/runtime/Strings.h"
#include "host/ui/controls/TreeView.h"

namespace kovo {

/// Errors of the folder tree (a folder that cannot be removed).
class EKovoFolderTreeError : public EKovoError {
  public:
    using EKovoError::EKovoError;
};

/// The object a folder list's entry carries when the folder has subfolders.
TObject* FolderHasSubFoldersMark();

/// The folders of the file system as a lazily read tree under the root "/"; the selected
/// node's folder is Directory. See the file description for the decisions taken.
class TFolderTree : public TCustomTreeView {
  public:
    /// A node's Data holds this once its subfolders have been read.
    static constexpr uintptr_t ReadMarker = 0xA5F016ED;
    /// The text of the placeholder child of a node not read yet.
    static constexpr const char* PlaceholderText = "Child";
    /// The text of the root node.
    static constexpr const char* RootText = "/";

    /// A read-only, single-selection tree in the classic look; the root is built when the
    /// window is created.
    explicit TFolderTree(TComponent* AOwner);

    /// The selected folder, ending with "/"; empty until the window exists.
    const std::string& Directory() const { return FDirectory; }
    /// True draws the host's classic tree look, false its explorer look; default true.
    bool OldTreeStyle() const { return FUseOldStyle; }
    /// Sets OldTreeStyle; a new value changes the look at once.
    void SetOldTreeStyle(bool Value) { SetUseOldStyle(Value); }
    /// The tree's background colour.
    TColor GetColor() const { return Color(); }
    /// Sets the background colour; while the tree is disabled it is kept for enabling.
    void SetColor(TColor Value) override;
    /// True while the tree takes input.
    bool GetEnabled() const { return Enabled(); }
    /// Enables or disables the tree; a disabled tree is clBtnFace, an enabled one gets the
    /// colour set through SetColor back.
    void SetEnabled(bool Value) override;

    /// Rebuilds the tree as the collapsed root and makes Directory the root; fires
    /// OnDirChanged when Directory changes.
    void Reset();
    /// Expands the tree down to Path (absolute or relative, "." and ".." resolved) and
    /// selects its node, taking the focus when it can; answers false and changes nothing
    /// when the folder does not exist or cannot be reached through the tree.
    bool SelectPath(const std::string& Path);
    /// Rebuilds the tree and selects Directory, or its nearest existing parent; fires
    /// OnDirChanged when Directory changes.
    bool RefreshTree();
    /// Creates FolderName (with missing intermediate folders) below the selected folder and
    /// selects it; answers false, creating nothing, for a refused name (see the file
    /// description), without a selection, or when the folder cannot be made.
    bool MakeSubFolder(const std::string& FolderName);
    /// Removes the selected folder, which must be empty, and selects its parent. False
    /// without a selection or on the root; a folder that is not empty or cannot be removed
    /// raises EKovoFolderTreeError.
    bool RemoveSelectedFolder();
    /// Append the sorted subfolders of Path (of Node's folder) to DirList; true when any were
    /// appended (whatever DirList held before), false (DirList untouched) when the folder
    /// does not exist.
    bool GetSubDirs(const std::string& Path, TStringList* DirList);
    /// The subfolders of Node's folder (see the other GetSubDirs); false for nullptr.
    bool GetSubDirs(TTreeNode* Node, TStringList* DirList);

    /// The folder of Node: the texts from the root down, separated by "/", ending with "/".
    std::string PathOfNode(const TTreeNode* Node) const;

    /// After loading: a black colour becomes white, the colour is kept for enabling, and
    /// the tree is collapsed.
    void Loaded() override;

    /// Fired when Directory changes (selection, Reset, RefreshTree).
    TNotifyEvent OnDirChanged;

  protected:
    /// Creates the window, applies the look and builds the tree (Reset).
    void CreateWnd() override;
    /// Directory follows the selected node; fires OnDirChanged when it changed.
    void Change(TTreeNode* Node) override;
    /// Reads Node's subfolders first, then asks the tree view (and OnExpanding).
    bool CanExpand(TTreeNode* Node) override;

    /// Appends the subfolders of Path, sorted, each marked when it has subfolders itself.
    void LoadDirNamesAndSort(const std::string& Path, TStringList* List);
    /// Clears the tree to the root with its placeholder.
    void BuildMainTree();
    /// Reads Node's subfolders into the tree unless they have been read; expansion is always
    /// allowed. Nothing is read while the tree is being designed.
    void ProcessExpanding(TObject* Sender, TTreeNode* Node, bool& AllowExpansion);
    /// Fires OnDirChanged.
    void DirHasChanged();
    /// Sets OldTreeStyle.
    void SetUseOldStyle(bool Value);

  private:
    void ApplyLook();
    // The child of Parent whose folder is Name (the exact name, else the case-folded one).
    TTreeNode* FindChild(TTreeNode* Parent, const std::string& Name) const;

    std::string FDirectory;    // the selected folder, ending with "/"
    bool FUseOldStyle = true;  // classic look (OldTreeStyle)
    TColor FColorBak;          // the colour set through Color, restored on enabling
                               // (the event OnDirChanged is the public member above)
    unsigned FBuildCount = 0;  // counts rebuilds, so a caller sees whether nodes went
};

}  // namespace kovo
