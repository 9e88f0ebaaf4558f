// SPDX-License-Identifier: MIT
// The "Folder tree" page: the machine's folders in a tree of the classic look, with the
// selected folder named beside it, the same tree in the explorer look and a disabled one.
// The page makes a play folder in the temporary folder (removed when the gallery ends) and
// opens the trees at it; the buttons make a folder below the selected one and remove the
// selected one, but only inside the play folder, so the gallery never touches other folders.
// Only the branch down to the play folder is read; everything else is read when expanded.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Page.h"
#include "folder_tree/FolderTree.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/controls/Edit.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/SpeedButton.h"

using namespace kovo;

namespace {

// A folder of the temporary folder with a few subfolders to play with; it goes, with
// whatever was made inside it, when the program ends. Its name holds the process number, so
// that the play folders of galleries that were killed (and could not clean up) are found and
// removed by the next one.
class TPlayFolder {
  public:
    TPlayFolder() {
        const char* env = std::getenv("TMPDIR");
        const std::string base = env && *env ? env : "/tmp";
        RemoveStale(base);
        std::string pattern = base + "/" + Prefix + std::to_string(::getpid()) + "-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            FPath = std::filesystem::canonical(pattern).string() + "/";
            std::error_code ec;
            for (const char* d :
                 {"Documents/Letters", "Documents/Invoices", "music", "Pictures/Holiday 2026",
                  "Pictures/garden", "Ünïcode names", ".hidden/never shown"})
                std::filesystem::create_directories(FPath + d, ec);
        }
    }
    ~TPlayFolder() {
        std::error_code ec;
        if (!FPath.empty()) std::filesystem::remove_all(FPath, ec);
    }
    // Ends with "/"; empty when it could not be made.
    const std::string& Path() const { return FPath; }
    bool Holds(const std::string& Dir) const {
        return !FPath.empty() && Dir.size() > FPath.size() &&
               Dir.compare(0, FPath.size(), FPath) == 0;
    }

  private:
    static constexpr const char* Prefix = "gallery-folders-";

    // Removes the play folders, owned by this user, of gallery processes that are gone.
    static void RemoveStale(const std::string& Base) {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(Base, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(Prefix, 0) != 0) continue;
            const std::string rest = name.substr(std::char_traits<char>::length(Prefix));
            const size_t dash = rest.find('-');
            if (dash == 0 || dash == std::string::npos ||
                rest.find_first_not_of("0123456789") != dash)
                continue;
            const pid_t pid = pid_t(std::stol(rest.substr(0, dash)));
            struct stat st {};
            if (::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_uid != ::getuid())
                continue;
            if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
            fs::remove_all(e.path(), ec);
        }
    }

    std::string FPath;
};

TPlayFolder& PlayFolder() {
    static TPlayFolder folder;
    return folder;
}

using gallery::Place;

TLabel* Text(TWinControl* Parent, int X, int Y, int W, const std::string& Caption) {
    auto* l = Place<TLabel>(Parent, X, Y, W, 18);
    l->SetAutoSize(false);
    l->SetCaption(Caption);
    return l;
}

void BuildFolderTreePage(TWinControl* Parent) {
    const std::string play = PlayFolder().Path();
    Text(Parent, 10, 8, 880,
         "Folder tree: folders are read when first expanded; names beginning with \".\" stay "
         "hidden. The buttons work inside the play folder only.");

    Text(Parent, 10, 34, 330, "Classic look");
    auto* tree = Place<TFolderTree>(Parent, 10, 54, 330, 420);
    Text(Parent, 350, 34, 260, "Explorer look");
    auto* explorer = Place<TFolderTree>(Parent, 350, 54, 260, 420);
    explorer->SetOldTreeStyle(false);
    Text(Parent, 10, 486, 330, "Disabled");
    auto* disabled = Place<TFolderTree>(Parent, 10, 506, 330, 100);
    disabled->SetColor(clWhite);
    disabled->SetEnabled(false);

    const int x = 625, w = 265;
    Text(Parent, x, 54, w, "Selected folder:");
    auto* selected = Text(Parent, x, 74, w, "");
    selected->SetWordWrap(true);
    selected->SetBounds(x, 74, w, 54);
    Text(Parent, x, 140, w, "Play folder:");
    auto* playLabel = Text(Parent, x, 160, w, play.empty() ? "(could not be made)" : play);
    playLabel->SetWordWrap(true);
    playLabel->SetBounds(x, 160, w, 54);

    Text(Parent, x, 228, w, "New folder name (\"a/b\" makes both):");
    auto* name = Place<TEdit>(Parent, x, 248, w, 24);
    name->SetText("New folder");
    auto* make = Place<TSpeedButton>(Parent, x, 282, 128, 26);
    make->SetCaption("Make folder");
    auto* remove = Place<TSpeedButton>(Parent, x + 137, 282, 128, 26);
    remove->SetCaption("Remove folder");
    auto* status = Text(Parent, x, 318, w, "");
    status->SetWordWrap(true);
    status->SetBounds(x, 318, w, 60);

    tree->OnDirChanged = [tree, selected](TObject*) { selected->SetCaption(tree->Directory()); };
    make->OnClick = [tree, name, status](TObject*) {
        if (!PlayFolder().Holds(tree->Directory()) && tree->Directory() != PlayFolder().Path())
            tree->SelectPath(PlayFolder().Path());
        const bool made = tree->MakeSubFolder(name->GetText());
        status->SetCaption(made ? "Made " + tree->Directory()
                                : "Not made: the name is not allowed");
    };
    remove->OnClick = [tree, status](TObject*) {
        if (!PlayFolder().Holds(tree->Directory())) {
            status->SetCaption("Only folders inside the play folder are removed here");
            return;
        }
        try {
            tree->RemoveSelectedFolder();
            status->SetCaption("Removed; now at " + tree->Directory());
        } catch (const EKovoFolderTreeError& e) {
            status->SetCaption(e.Message());
        }
    };

    // The selection shows (grey) while another control has the focus.
    for (TFolderTree* t : {tree, explorer, disabled}) t->SetHideSelection(false);
    // A new window resets a tree to its root, so the trees get theirs before opening.
    for (TFolderTree* t : {tree, explorer, disabled}) t->HandleNeeded();
    if (!play.empty()) {
        tree->SelectPath(play + "Pictures");
        explorer->SelectPath(play + "Documents");
        explorer->Selected()->Expand(false);
        disabled->SelectPath(play);
    }
    selected->SetCaption(tree->Directory());
}

gallery::TPageRegistration registration("Folder tree", 35, BuildFolderTreePage);

}  // namespace
