// SPDX-License-Identifier: MIT
#include "folder_tree/FolderTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "foundation/kovocore.h"
#include "host/runtime/FileUtils.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"

namespace kovo {

namespace {

// The address this returns is stored as a node's data once that node's subfolders have been read;
// ProcessExpanding compares against it to skip reading the disk again.
void* MarkerData() {
    return reinterpret_cast<void*>(TFolderTree::ReadMarker);
}

// Names beginning with "." count as hidden, which also covers "." and "..", so readdir's own
// entries are never listed.
bool IsHiddenName(const char* Name) {
    return Name[0] == '.';
}

// The real location of Path, empty when it cannot be resolved.
std::string RealPath(const std::string& Path) {
    char buf[PATH_MAX];
    // realpath writes into buf, which holds PATH_MAX bytes; any failure gives the empty string
    // that callers test for.
    return ::realpath(Path.c_str(), buf) ? std::string(buf) : std::string();
}

// True when Inner is Outer or lies below it (both real paths without a trailing "/").
bool IsSameOrBelow(const std::string& Inner, const std::string& Outer) {
    // The root holds every path, and the prefix test below would need a "/" after it.
    if (Outer == "/") return true;
    // The character check keeps siblings apart: "/home/ab" against "/home/a" shares the prefix but
    // has 'b' where a '/' must follow, so it is not below.
    return Inner == Outer ||
           (Inner.size() > Outer.size() && Inner.compare(0, Outer.size(), Outer) == 0 &&
            Inner[Outer.size()] == '/');
}

// A link in folder Dir whose target is Dir itself or one of Dir's ancestors: following it
// would run round in a circle.
bool IsLoopLink(const std::string& Dir, const std::string& Name) {
    // Example: in "/a/b", a link "up" resolving to "/a" makes here "/a/b" lie below target "/a",
    // so it loops; an unresolvable path on either side counts as no loop.
    const std::string target = RealPath(IncludeTrailingPathDelimiter(Dir) + Name);
    const std::string here = RealPath(Dir);
    return !target.empty() && !here.empty() && IsSameOrBelow(here, target);
}

// File systems whose folder link count is 2 plus the number of subfolders, so a count of 2
// proves a folder has none without opening it.
bool CountsSubFolderLinks(int DirFd) {
    struct statfs fs;
    // When the file system cannot be queried the count is not trusted, so callers fall back to
    // opening folders.
    if (::fstatfs(DirFd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53UL:      // ext2, ext3, ext4
        case 0x01021994UL:  // tmpfs
        case 0x58465342UL:  // xfs
            return true;
        default:
            return false;
    }
}

// Whether the entry Name of the open folder DirFd is a folder, following links.
bool EntryIsDir(int DirFd, const dirent* E, bool& IsLink) {
    // Links are reported through IsLink so callers can check them for loops before looking inside.
    IsLink = E->d_type == DT_LNK;
    if (E->d_type == DT_DIR) return true;
    if (E->d_type != DT_LNK && E->d_type != DT_UNKNOWN) return false;
    struct stat st;
    // For DT_UNKNOWN a stat without following links tells whether the entry itself is a link; the
    // stat that follows links then decides whether it ends at a folder, and a broken link counts
    // as no folder.
    if (E->d_type == DT_UNKNOWN && ::fstatat(DirFd, E->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        IsLink = S_ISLNK(st.st_mode);
    return ::fstatat(DirFd, E->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// True when the folder Name inside DirFd holds a folder whose name does not begin with ".".
bool HasVisibleSubFolder(int DirFd, const char* Name, bool TrustLinkCount, dev_t ParentDev) {
    // The shortcut applies only when the entry itself is a folder on the parent's device; a mount
    // point from another device has its own count. Links pass false, since a link's count says
    // nothing about its target.
    if (TrustLinkCount) {
        struct stat st;
        if (::fstatat(DirFd, Name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
            st.st_dev == ParentDev && st.st_nlink == 2)
            return false;
    }
    // O_DIRECTORY makes the open fail for anything that is not a folder; an unreadable folder is
    // reported as having no subfolders.
    const int fd = ::openat(DirFd, Name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* dir = ::fdopendir(fd);
    // When fdopendir fails the descriptor is still this function's to close; after success
    // closedir closes it.
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool found = false;
    // The scan stops at the first visible folder, so a large folder is read only as far as needed.
    while (const dirent* e = ::readdir(dir)) {
        if (IsHiddenName(e->d_name)) continue;
        bool isLink;
        if (EntryIsDir(fd, e, isLink)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

struct TFolderEntry {
    std::string Key;   // the name with ASCII letters lower-cased
    std::string Name;  // as on disk
    bool HasSubFolders;
};

// The visible subfolders of Path (with or without the trailing "/"), unsorted.
std::vector<TFolderEntry> ListFolders(const std::string& Path) {
    std::vector<TFolderEntry> out;
    std::string dirPath = ExcludeTrailingPathDelimiter(Path);
    // The root is no link, so it skips the loop check.
    if (dirPath != "/") {
        // The folder itself may be a link that loops: it has no subfolders then.
        struct stat st;
        if (::lstat(dirPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
            IsLoopLink(ExtractFileDir(dirPath), ExtractFileName(dirPath)))
            return out;
    }
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) return out;
    const int fd = ::dirfd(dir);
    struct stat self;
    // Whether link counts may be trusted is decided once per listing, from the listed folder's
    // file system; self.st_dev is the device a subfolder must share for its count to be used.
    const bool trust = ::fstat(fd, &self) == 0 && CountsSubFolderLinks(fd);
    while (const dirent* e = ::readdir(dir)) {
        if (IsHiddenName(e->d_name)) continue;
        bool isLink;
        if (!EntryIsDir(fd, e, isLink)) continue;
        bool sub;
        // A link to a folder gets no expand mark when it loops back to an ancestor, so the tree
        // never offers an endless descent.
        if (isLink)
            sub = !IsLoopLink(dirPath, e->d_name) && HasVisibleSubFolder(fd, e->d_name, false, 0);
        else
            sub = HasVisibleSubFolder(fd, e->d_name, trust, self.st_dev);
        out.push_back(TFolderEntry{LowerCase(e->d_name), e->d_name, sub});
    }
    ::closedir(dir);
    // Names are ordered by their lower-cased key, with the name as on disk breaking ties: "Docs"
    // and "docs" share a key, and "Docs" comes first because 'D' sorts before 'd'.
    std::sort(out.begin(), out.end(), [](const TFolderEntry& A, const TFolderEntry& B) {
        const int c = A.Key.compare(B.Key);
        return c != 0 ? c < 0 : A.Name < B.Name;
    });
    return out;
}

// Splits a path at "/" into its non-empty components.
std::vector<std::string> PathComponents(const std::string& Path) {
    // Empty pieces from leading, trailing or doubled slashes are dropped: "/usr//lib/" gives "usr"
    // and "lib".
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < Path.size()) {
        const size_t j = Path.find('/', i);
        const size_t end = j == std::string::npos ? Path.size() : j;
        if (end > i) parts.push_back(Path.substr(i, end - i));
        i = end + 1;
    }
    return parts;
}

// Shows the hourglass cursor while an object lives and the default one when it dies; copying is
// deleted so the cursor is reset once per object. With no Screen nothing changes.
class THourGlass {
  public:
    THourGlass() {
        if (Screen) Screen->SetCursor(crHourGlass);
    }
    ~THourGlass() {
        if (Screen) Screen->SetCursor(crDefault);
    }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

}  // namespace

// Only the address matters: LoadDirNamesAndSort attaches it to names that have visible subfolders,
// and callers compare objects against it.
TObject* FolderHasSubFoldersMark() {
    static TObject mark;
    return &mark;
}

// The tree starts read-only with single selection; FColorBak keeps the colour to restore after a
// disable.
TFolderTree::TFolderTree(TComponent* AOwner) : TCustomTreeView(AOwner) {
    SetMultiSelect(false);
    SetReadOnly(true);
    SetDoubleBuffered(true);
    FUseOldStyle = true;
    FColorBak = Color();
}

// While disabled the new colour is only remembered, so enabling later shows it instead of the
// disabled face colour.
void TFolderTree::SetColor(TColor Value) {
    FColorBak = Value;
    if (Enabled()) TCustomTreeView::SetColor(Value);
}

void TFolderTree::SetEnabled(bool Value) {
    TCustomTreeView::SetColor(Value ? FColorBak : clBtnFace);
    TCustomTreeView::SetEnabled(Value);
}

void TFolderTree::Loaded() {
    TCustomTreeView::Loaded();
    // A colour of 0 left after loading is replaced, and whatever results becomes the colour
    // restored on enabling; the tree then starts fully collapsed.
    if (Color() == 0) TCustomTreeView::SetColor(0xFFFFFF);
    FColorBak = Color();
    FullCollapse();
}

void TFolderTree::CreateWnd() {
    // The look and a fresh tree are applied each time the window is created, after the base class
    // has made it.
    TCustomTreeView::CreateWnd();
    ApplyLook();
    Reset();
}

void TFolderTree::SetUseOldStyle(bool Value) {
    if (Value == FUseOldStyle) return;
    FUseOldStyle = Value;
    ApplyLook();
}

void TFolderTree::ApplyLook() {
    SetWindowTheme(FUseOldStyle ? "" : "Explorer");
}

void TFolderTree::DirHasChanged() {
    if (OnDirChanged) OnDirChanged(this);
}

// Joins node texts from the root down, each followed by a delimiter, so a folder path always ends
// with "/" and the root node's text starts it.
std::string TFolderTree::PathOfNode(const TTreeNode* Node) const {
    if (!Node) return std::string();
    std::vector<const TTreeNode*> chain;
    for (const TTreeNode* n = Node; n; n = n->Parent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path = IncludeTrailingPathDelimiter(path + (*it)->Text());
    return path;
}

void TFolderTree::BuildMainTree() {
    // FBuildCount lets RemoveSelectedFolder tell whether a later SelectPath rebuilt the tree. The
    // root gets a placeholder child so it shows an expand button before anything is read.
    ++FBuildCount;
    Items()->BeginUpdate();
    Items()->Clear();
    TTreeNode* root = Items()->Add(nullptr, RootText);
    Items()->AddChild(root, PlaceholderText);
    Items()->EndUpdate();
}

void TFolderTree::Reset() {
    // Moves to the root text, rebuilds collapsed, and raises OnDirChanged only when the directory
    // actually changed.
    const std::string old = FDirectory;
    FDirectory = std::string(RootText);
    BuildMainTree();
    FullCollapse();
    if (FDirectory != old) DirHasChanged();
}

void TFolderTree::LoadDirNamesAndSort(const std::string& Path, TStringList* List) {
    if (!List) return;
    // Entries are appended after whatever the list already holds, in ListFolders' order.
    for (const TFolderEntry& e : ListFolders(Path))
        List->AddObject(e.Name, e.HasSubFolders ? FolderHasSubFoldersMark() : nullptr);
}

bool TFolderTree::CanExpand(TTreeNode* Node) {
    bool allow = true;
    // ProcessExpanding always answers true, so only the base class can refuse; the children are
    // read before that answer.
    ProcessExpanding(this, Node, allow);
    return TCustomTreeView::CanExpand(Node) && allow;
}

void TFolderTree::ProcessExpanding(TObject* Sender, TTreeNode* Node, bool& AllowExpansion) {
    (void)Sender;
    AllowExpansion = true;
    if (!Node || ComponentState().contains(csDesigning)) return;
    // Already read: expansions after the first do not touch the disk until the data is cleared.
    if (Node->Data() == MarkerData()) return;
    THourGlass hourGlass;
    const std::vector<TFolderEntry> folders = ListFolders(PathOfNode(Node));
    Items()->BeginUpdate();
    // The placeholder or earlier children are dropped first. When nothing is found the marker
    // stays unset, so the next expansion looks again.
    Node->DeleteChildren();
    if (!folders.empty()) {
        Node->SetData(MarkerData());
        for (const TFolderEntry& e : folders) {
            TTreeNode* child = Items()->AddChild(Node, e.Name);
            if (e.HasSubFolders) Items()->AddChild(child, PlaceholderText);
        }
    }
    Items()->EndUpdate();
}

void TFolderTree::Change(TTreeNode* Node) {
    // OnDirChanged fires only when the selected path differs from the stored one.
    Click();
    const std::string old = FDirectory;
    if (Selected()) FDirectory = PathOfNode(Selected());
    TCustomTreeView::Change(Node);
    if (FDirectory != old) DirHasChanged();
}

TTreeNode* TFolderTree::FindChild(TTreeNode* Parent, const std::string& Name) const {
    // An exact match wins; otherwise the first child equal ignoring case is used.
    TTreeNode* folded = nullptr;
    for (int i = 0; i < Parent->Count(); ++i) {
        TTreeNode* child = Parent->Item(i);
        if (child->Text() == Name) return child;
        if (!folded && SameText(child->Text(), Name)) folded = child;
    }
    return folded;
}

bool TFolderTree::SelectPath(const std::string& Path) {
    if (Path.empty()) return false;
    const std::string path = IncludeTrailingPathDelimiter(ExpandFileName(Path));
    if (!DirExists(path)) return false;
    const std::vector<std::string> parts = PathComponents(path);
    // Check first that the tree can reach the folder, so that a refusal leaves it alone.
    std::string dir = "/";
    // The whole path is checked before the tree is rebuilt: a hidden component, or a folder on the
    // way that is a looping link, rejects the path and leaves the tree as it was.
    for (const std::string& part : parts) {
        if (IsHiddenName(part.c_str())) return false;
        if (dir != "/") {
            const std::string inner = ExcludeTrailingPathDelimiter(dir);
            struct stat st;
            if (::lstat(inner.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
                IsLoopLink(ExtractFileDir(inner), ExtractFileName(inner)))
                return false;
        }
        dir += part + "/";
    }

    // From here the tree is rebuilt and each level on the path is read directly, without expansion
    // events.
    BuildMainTree();
    TTreeNode* node = Items()->GetFirstNode();
    bool allow = true;
    ProcessExpanding(nullptr, node, allow);
    bool complete = true;
    for (const std::string& part : parts) {
        TTreeNode* child = FindChild(node, part);
        if (!child) {  // gone between the check and the reading
            complete = false;
            break;
        }
        node = child;
        ProcessExpanding(nullptr, node, allow);
    }
    // The deepest node reached is selected even when a folder vanished on the way; the return
    // value then reports false.
    SetSelected(node);
    if (CanFocus()) SetFocus();
    return complete;
}

bool TFolderTree::RefreshTree() {
    const std::string old = FDirectory;
    bool result = SelectPath(FDirectory);
    // Climbs towards the root until some ancestor can be selected or the directory runs out; if
    // "/a/b/" was removed, "/a/" is tried next.
    while (!result && !FDirectory.empty()) {
        const std::string parent = ParentDir(FDirectory);
        FDirectory = parent.empty() ? parent : IncludeTrailingPathDelimiter(parent);
        result = SelectPath(FDirectory);
    }
    if (FDirectory != old) DirHasChanged();
    return result;
}

bool TFolderTree::MakeSubFolder(const std::string& FolderName) {
    TTreeNode* sel = Selected();
    if (!sel) return false;
    // Control characters and the listed characters are refused outright.
    for (unsigned char c : FolderName)
        if (c < 0x20 || c == '"' || c == '<' || c == '>' || c == '|') return false;
    // Backslashes count as separators and empty components are dropped, so "new\\sub//x" becomes
    // "new/sub/x"; any component starting with "." (including "..") is refused, keeping the new
    // folder below the selection.
    const std::vector<std::string> parts =
        PathComponents(ReplaceCharInString(FolderName, '\\', '/'));
    if (parts.empty()) return false;
    std::string name;
    for (const std::string& part : parts) {
        if (IsHiddenName(part.c_str())) return false;
        name += (name.empty() ? "" : "/") + part;
    }
    const std::string base = PathOfNode(sel);
    if (!DirExists(base)) return false;
    const std::string target = base + name;
    bool made = false;
    // A failure raised by ForceDirectories is treated as not made.
    try {
        made = ForceDirectories(target);
    } catch (const EInOutError&) {
        made = false;
    }
    if (!made) return false;
    SelectPath(target);
    return true;
}

bool TFolderTree::RemoveSelectedFolder() {
    TTreeNode* sel = Selected();
    // The root node has no parent and is never removed here.
    if (!sel || !sel->Parent()) return false;
    const std::string path = ExcludeTrailingPathDelimiter(PathOfNode(sel));
    if (!RemoveDir(path)) {
        // errno is read right away, before other calls can change it; ENOTEMPTY and EEXIST both
        // mean the folder still has entries.
        const int err = errno;
        if (err == ENOTEMPTY || err == EEXIST)
            RaiseKovoError<EKovoFolderTreeError>(this, "folder \"" + path + "\" is not empty");
        RaiseKovoError<EKovoFolderTreeError>(
            this, "folder \"" + path + "\" cannot be removed (" + std::strerror(err) + ")");
    }
    if (Application) Application->ProcessMessages();
    TTreeNode* parent = sel->Parent();
    // SelectPath rebuilds the tree only when the parent passes its checks; a rebuild frees sel and
    // parent, so they are touched only when the build count is unchanged.
    const unsigned builds = FBuildCount;
    SelectPath(PathOfNode(parent));
    if (builds == FBuildCount) {
        // The tree still holds the removed folder: forget it, and read the parent's
        // subfolders again on its next expansion.
        parent->SetData(nullptr);
        sel->Delete();
    }
    return true;
}

bool TFolderTree::GetSubDirs(const std::string& Path, TStringList* DirList) {
    // Appends to DirList and answers true only when at least one folder was added, so an empty
    // folder gives false.
    if (!DirList || Path.empty() || !DirExists(IncludeTrailingPathDelimiter(Path))) return false;
    const int before = DirList->Count();
    LoadDirNamesAndSort(Path, DirList);
    return DirList->Count() > before;
}

bool TFolderTree::GetSubDirs(TTreeNode* Node, TStringList* DirList) {
    if (!Node) return false;
    return GetSubDirs(PathOfNode(Node), DirList);
}

}  // namespace kovo
