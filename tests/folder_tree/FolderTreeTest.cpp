// SPDX-License-Identifier: MIT
#include "folder_tree/FolderTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/headless/Headless.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"

using namespace kovo;
namespace fs = std::filesystem;

namespace {

// A folder tree on a form, and a temporary folder the test fills and removes again:
//   <tmp>/Alpha/            (empty)
//   <tmp>/beta/inner/deep/
//   <tmp>/.hidden/x/
//   <tmp>/Ünïcode/
//   <tmp>/gamma/
//   <tmp>/file.txt          (a file, never listed)
struct FolderTreeFixture : ::testing::Test {
    // The tree is created with this form as its owner, and the test never deletes the tree itself.
    std::unique_ptr<TForm> form;
    TFolderTree* tree = nullptr;
    std::string tmp;  // ends with "/"
    // Counts OnDirChanged calls; tests reset it to zero before the step they check.
    int dirChanges = 0;

    void SetUp() override {
        Headless::Instance();
        char pattern[] = "/tmp/foldertree-test-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so pattern then holds the new folder's path.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // canonical resolves any links in the temporary path so it matches the paths the tree
        // reports. The added "/" matches the trailing slash that Directory() uses.
        tmp = fs::canonical(pattern).string() + "/";
        for (const char* d : {"Alpha", "beta/inner/deep", ".hidden/x", "Ünïcode", "gamma"})
            fs::create_directories(tmp + d);
        // An empty regular file, used to check that files are never listed.
        std::FILE* f = std::fopen((tmp + "file.txt").c_str(), "w");
        std::fclose(f);

        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 320, 240);
        tree = new TFolderTree(form.get());
        tree->SetParent(form.get());
        tree->SetBounds(0, 0, 300, 220);
        tree->OnDirChanged = [this](TObject*) { ++dirChanges; };
        form->Show();
        // Lets the shown form handle pending messages before a test acts.
        Application->ProcessMessages();
    }
    void TearDown() override {
        form.reset();
        std::error_code ec;
        // Restores beta's permissions, which UnreadableFolderHasNoSubfolders removes, so
        // remove_all can enter it. The error code keeps any failure from throwing.
        fs::permissions(tmp + "beta", fs::perms::owner_all, ec);
        fs::remove_all(tmp, ec);
    }

    std::vector<std::string> Children(TTreeNode* Node) {
        std::vector<std::string> out;
        for (int i = 0; i < Node->Count(); ++i) out.push_back(Node->Item(i)->Text());
        return out;
    }
    TTreeNode* Child(TTreeNode* Node, const std::string& Text) {
        for (int i = 0; i < Node->Count(); ++i)
            if (Node->Item(i)->Text() == Text) return Node->Item(i);
        // Returns null when no child has that text; the first match wins.
        return nullptr;
    }
    std::vector<std::string> SubDirs(const std::string& Path) {
        TStringList list;
        // GetSubDirs appends to list; an entry's object equals FolderHasSubFoldersMark() when that
        // folder has subfolders.
        tree->GetSubDirs(Path, &list);
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i)
            out.push_back(list.Strings(i) +
                          (list.Objects(i) == FolderHasSubFoldersMark() ? "+" : ""));
        return out;
    }
};

TEST_F(FolderTreeFixture, NewTreeIsTheCollapsedRootWithAPlaceholder) {
    TTreeNode* root = tree->Items()->GetFirstNode();
    ASSERT_NE(root, nullptr);
    // Two items: the root and its placeholder child "Child", which gives the unread root its
    // expand button.
    EXPECT_EQ(tree->Items()->Count(), 2);
    EXPECT_EQ(root->Text(), "/");
    EXPECT_EQ(Children(root), std::vector<std::string>{"Child"});
    EXPECT_FALSE(root->Expanded());
    EXPECT_TRUE(root->HasChildren());
    EXPECT_EQ(tree->Directory(), "/");
    EXPECT_EQ(tree->PathOfNode(root), "/");

    root->Expand(false);
    // After the expand, the root's Data holds ReadMarker, meaning its folder has been read.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(root->Data()), TFolderTree::ReadMarker);
    std::vector<std::string> names = Children(root);
    ASSERT_FALSE(names.empty());
    // For every real child: no hidden name, and none less than its predecessor when case is
    // ignored.
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_NE(names[i][0], '.') << names[i];
        if (i > 0) {
            EXPECT_LE(LowerCase(names[i - 1]), LowerCase(names[i]));
        }
    }
}

TEST_F(FolderTreeFixture, ListsVisibleFoldersSortedWithoutCaseAndMarksSubfolders) {
    // .hidden and file.txt are left out, and "Ünïcode" sorts after the ASCII names.
    EXPECT_EQ(SubDirs(tmp), (std::vector<std::string>{"Alpha", "beta+", "gamma", "Ünïcode"}));
    EXPECT_EQ(SubDirs(tmp + "beta"), std::vector<std::string>{"inner+"});
    // A trailing slash is accepted, and a folder with no subfolders gives an empty list.
    EXPECT_EQ(SubDirs(tmp + "gamma/"), std::vector<std::string>{});

    // Appends; true only when it found subfolders; false and untouched for a folder that
    // does not exist.
    TStringList list;
    list.Add("kept");
    // Adds "inner" after the existing "kept", giving 2.
    EXPECT_TRUE(tree->GetSubDirs(tmp + "beta/", &list));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(tree->GetSubDirs(tmp + "missing", &list));
    EXPECT_FALSE(tree->GetSubDirs(tmp + "file.txt", &list));
    // gamma exists but has no subfolders, so it returns false as well.
    EXPECT_FALSE(tree->GetSubDirs(tmp + "gamma", &list));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(FolderTreeFixture, FoldersDifferingOnlyInCaseKeepAFixedOrder) {
    for (const char* d : {"b", "B", "a", "A"}) fs::create_directory(tmp + "gamma/" + d);
    // Names equal except for case are ordered uppercase first: A, a, B, b.
    EXPECT_EQ(SubDirs(tmp + "gamma"), (std::vector<std::string>{"A", "a", "B", "b"}));
    ASSERT_TRUE(tree->SelectPath(tmp + "gamma/b"));
    EXPECT_EQ(tree->Selected()->Text(), "b");
    EXPECT_EQ(tree->Directory(), tmp + "gamma/b/");
}

TEST_F(FolderTreeFixture, SelectPathExpandsTheBranchAndSetsDirectory) {
    for (const std::string& path :
         {tmp + "beta/inner", tmp + "beta/inner/", tmp + "gamma/../beta/./inner"}) {
        SCOPED_TRACE(path);
        // Reset each time, so every spelling starts from the collapsed root and must expand the
        // branch itself.
        tree->Reset();
        dirChanges = 0;
        ASSERT_TRUE(tree->SelectPath(path));
        TTreeNode* sel = tree->Selected();
        ASSERT_NE(sel, nullptr);
        EXPECT_EQ(sel->Text(), "inner");
        EXPECT_EQ(tree->Directory(), tmp + "beta/inner/");
        EXPECT_EQ(tree->PathOfNode(sel), tree->Directory());
        // A selection that moves to a new folder fires exactly one change.
        EXPECT_EQ(dirChanges, 1);
        EXPECT_TRUE(sel->Parent()->Expanded());
        // The selected folder's own subfolders have been read, its button stays.
        EXPECT_EQ(Children(sel), std::vector<std::string>{"deep"});
        EXPECT_TRUE(sel->HasChildren());
    }
    ASSERT_TRUE(tree->SelectPath(tmp + "Ünïcode"));
    EXPECT_EQ(tree->Directory(), tmp + "Ünïcode/");
    // "/" selects the root node itself.
    ASSERT_TRUE(tree->SelectPath("/"));
    EXPECT_EQ(tree->Selected(), tree->Items()->GetFirstNode());
}

TEST_F(FolderTreeFixture, SelectPathOutsideTheTreeSelectsNothingAndKeepsTheTree) {
    ASSERT_TRUE(tree->SelectPath(tmp + "beta/inner"));
    const int count = tree->Items()->Count();
    TTreeNode* sel = tree->Selected();
    dirChanges = 0;
    for (const std::string& path :
         {tmp + "missing", tmp + "file.txt", tmp + ".hidden", tmp + ".hidden/x", std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(tree->SelectPath(path));
        // A failed selection adds no nodes and moves neither the selection nor the directory.
        EXPECT_EQ(tree->Items()->Count(), count);
        EXPECT_EQ(tree->Selected(), sel);
        EXPECT_EQ(tree->Directory(), tmp + "beta/inner/");
    }
    EXPECT_EQ(dirChanges, 0);
}

TEST_F(FolderTreeFixture, NodesReadOnceKeepTheirChildren) {
    ASSERT_TRUE(tree->SelectPath(tmp + "gamma"));
    TTreeNode* gamma = tree->Selected();
    TTreeNode* beta = Child(gamma->Parent(), "beta");
    ASSERT_NE(beta, nullptr);
    // beta is listed but not yet read, so it holds only the placeholder.
    EXPECT_EQ(Children(beta), std::vector<std::string>{"Child"});
    beta->Expand(false);
    EXPECT_EQ(Children(beta), std::vector<std::string>{"inner"});
    TTreeNode* inner = beta->Item(0);

    fs::create_directory(tmp + "beta/later");
    beta->Collapse(false);
    beta->Expand(false);
    EXPECT_EQ(beta->Item(0), inner);  // the same node: nothing read again
    EXPECT_EQ(Children(beta), std::vector<std::string>{"inner"});

    // A rebuild shows the new folder.
    EXPECT_TRUE(tree->RefreshTree());
    // A fresh, unread beta node hangs under the selected node's parent, so expanding it reads the
    // folder again and finds "later".
    TTreeNode* parent = tree->Selected()->Parent();
    Child(parent, "beta")->Expand(false);
    EXPECT_EQ(Children(Child(parent, "beta")), (std::vector<std::string>{"inner", "later"}));
}

TEST_F(FolderTreeFixture, FolderRemovedOrRenamedBehindTheTreesBack) {
    ASSERT_TRUE(tree->SelectPath(tmp + "beta/inner"));
    TTreeNode* inner = tree->Selected();
    fs::rename(tmp + "beta/inner", tmp + "beta/renamed");

    // Expanding the vanished folder's node shows nothing and drops the button.
    TTreeNode* deep = inner->Item(0);
    ASSERT_NE(deep, nullptr);
    deep->Expand(false);
    EXPECT_EQ(deep->Count(), 0);
    EXPECT_FALSE(deep->HasChildren());
    EXPECT_FALSE(deep->Expanded());

    // A refresh selects the nearest existing parent and tells about the change.
    dirChanges = 0;
    EXPECT_TRUE(tree->RefreshTree());
    // inner is gone, so the refresh falls back to its parent beta, whose fresh read lists only
    // "renamed".
    EXPECT_EQ(tree->Directory(), tmp + "beta/");
    EXPECT_EQ(tree->Selected()->Text(), "beta");
    EXPECT_EQ(Children(tree->Selected()), std::vector<std::string>{"renamed"});
    EXPECT_EQ(dirChanges, 1);

    // Removing a folder that is already gone raises and leaves the tree.
    ASSERT_TRUE(tree->SelectPath(tmp + "beta/renamed"));
    fs::remove_all(tmp + "beta/renamed");
    const int count = tree->Items()->Count();
    EXPECT_THROW(tree->RemoveSelectedFolder(), EKovoFolderTreeError);
    EXPECT_EQ(tree->Items()->Count(), count);
    // And nothing is made below it.
    EXPECT_FALSE(tree->MakeSubFolder("new"));
    // The failed MakeSubFolder does not bring the removed folder back.
    EXPECT_FALSE(fs::exists(tmp + "beta/renamed"));
}

TEST_F(FolderTreeFixture, UnreadableFolderHasNoSubfolders) {
    // beta gets no permissions at all. tmp gets read and search rights for others, so a different
    // user can still reach beta.
    fs::permissions(tmp + "beta", fs::perms::none);
    fs::permissions(tmp, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    auto check = [this] {
        TStringList list;
        // beta is listed without "+" because its contents cannot be read. GetSubDirs on it returns
        // false and adds nothing, and selecting it succeeds with no children and no button.
        return SubDirs(tmp) == std::vector<std::string>{"Alpha", "beta", "gamma", "Ünïcode"} &&
               !tree->GetSubDirs(tmp + "beta", &list) && list.Count() == 0 &&
               tree->SelectPath(tmp + "beta") && tree->Selected()->Count() == 0 &&
               !tree->Selected()->HasChildren();
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    // Permissions do not bind the superuser: look as an unprivileged user in a child.
    const pid_t child = ::fork();
    // A failed fork stops the test.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because setgid is no longer permitted once the superuser's
        // user id is dropped. Exit code 2 reports that either switch failed, and _exit leaves
        // without running exit handlers or flushing stdio inherited from the parent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // Waits for the child and requires a normal exit before reading its code.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Code 2 skips the test instead of failing it; code 1 means the check itself failed.
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no unprivileged user to look as";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FolderTreeFixture, LinksShowAsFoldersWithoutLoops) {
    fs::create_directory_symlink(tmp + "beta", tmp + "gamma/tobeta");
    fs::create_directory_symlink(tmp, tmp + "gamma/up");
    fs::create_directory_symlink(tmp + "gamma", tmp + "gamma/self");
    fs::create_symlink(tmp + "file.txt", tmp + "gamma/tofile");
    fs::create_directory_symlink(tmp + "nowhere", tmp + "gamma/dangling");
    // The link to a file and the dangling link are dropped. tobeta is marked because beta holds
    // inner, while up and self lead back to folders above and get no mark.
    EXPECT_EQ(SubDirs(tmp + "gamma"), (std::vector<std::string>{"self", "tobeta+", "up"}));

    // A loop can be selected but not gone through.
    ASSERT_TRUE(tree->SelectPath(tmp + "gamma/up"));
    // The looping link can be selected but shows no children.
    EXPECT_EQ(tree->Selected()->Count(), 0);
    const int count = tree->Items()->Count();
    // A path through the loop fails and adds no nodes.
    EXPECT_FALSE(tree->SelectPath(tmp + "gamma/up/beta"));
    EXPECT_EQ(tree->Items()->Count(), count);
    EXPECT_EQ(SubDirs(tmp + "gamma/self"), std::vector<std::string>{});

    // A link elsewhere is followed.
    ASSERT_TRUE(tree->SelectPath(tmp + "gamma/tobeta/inner"));
    // Directory keeps the link's own path rather than beta's resolved path.
    EXPECT_EQ(tree->Directory(), tmp + "gamma/tobeta/inner/");
    EXPECT_EQ(Children(tree->Selected()), std::vector<std::string>{"deep"});
}

TEST_F(FolderTreeFixture, MakeSubFolder) {
    struct Case {
        std::string name;
        bool made;
        std::string selected;  // below <tmp>/gamma/, when made
    };
    // Backslashes count as separators and doubled slashes collapse. Nested names create every
    // level and select the deepest. Names with |, ", <, > or a tab are refused, as are empty, "/",
    // "..", a path that climbs out of gamma, and a leading dot.
    const std::vector<Case> cases = {
        {"a/b/", true, "a/b/"},
        {"\\c\\d\\", true, "c/d/"},
        {"e//f", true, "e/f/"},
        {"Ärger", true, "Ärger/"},
        {"x|y", false, ""},
        {"x\"y", false, ""},
        {"x<y", false, ""},
        {"x>y", false, ""},
        {"x\ty", false, ""},
        {"", false, ""},
        {"/", false, ""},
        {"..", false, ""},
        {"a/../../escape", false, ""},
        {".secret", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Successful cases move the selection, so gamma is selected again before each case.
        ASSERT_TRUE(tree->SelectPath(tmp + "gamma"));
        const auto before = SubDirs(tmp + "gamma");
        EXPECT_EQ(tree->MakeSubFolder(c.name), c.made);
        if (c.made) {
            EXPECT_TRUE(fs::is_directory(tmp + "gamma/" + c.selected));
            EXPECT_EQ(tree->Directory(), tmp + "gamma/" + c.selected);
        } else {
            // A refused name leaves gamma's subfolders and the directory as they were.
            EXPECT_EQ(SubDirs(tmp + "gamma"), before);
            EXPECT_EQ(tree->Directory(), tmp + "gamma/");
        }
    }
    // "a/../../escape" would have led out of gamma into tmp, and nothing was created there.
    EXPECT_FALSE(fs::exists(tmp + "escape"));

    tree->Items()->Clear();  // nothing selected
    // With nothing selected there is no folder to make a subfolder in, so the result is false.
    EXPECT_FALSE(tree->MakeSubFolder("z"));
}

TEST_F(FolderTreeFixture, RemoveSelectedFolder) {
    // The root is never removed.
    ASSERT_TRUE(tree->SelectPath("/"));
    // The root gives false rather than raising.
    EXPECT_FALSE(tree->RemoveSelectedFolder());

    // A folder with contents raises the unit's error and stays.
    ASSERT_TRUE(tree->SelectPath(tmp + "beta"));
    const int count = tree->Items()->Count();
    try {
        tree->RemoveSelectedFolder();
        ADD_FAILURE() << "no error";
    } catch (const EKovoFolderTreeError& e) {
        // The message names the component (an empty name here) and the folder path without its
        // trailing slash.
        EXPECT_EQ(e.Message(), "Component \"\": folder \"" + tmp + "beta\" is not empty");
    }
    EXPECT_TRUE(fs::is_directory(tmp + "beta"));
    EXPECT_EQ(tree->Items()->Count(), count);
    EXPECT_EQ(tree->Directory(), tmp + "beta/");

    // An empty folder goes and its parent is selected, read again.
    ASSERT_TRUE(tree->SelectPath(tmp + "gamma"));
    EXPECT_TRUE(tree->RemoveSelectedFolder());
    EXPECT_FALSE(fs::exists(tmp + "gamma"));
    // tmp already ends with "/", as Directory() does.
    EXPECT_EQ(tree->Directory(), tmp);
    // The parent is read again, so gamma no longer appears among its children.
    EXPECT_EQ(Children(tree->Selected()), (std::vector<std::string>{"Alpha", "beta", "Ünïcode"}));

    tree->Items()->Clear();
    // With nothing selected, removal returns false.
    EXPECT_FALSE(tree->RemoveSelectedFolder());
}

TEST_F(FolderTreeFixture, ChangeFiresClickAndDirChangedOnlyOnNewFolders) {
    int clicks = 0, changes = 0;
    tree->OnClick = [&](TObject*) { ++clicks; };
    tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };
    ASSERT_TRUE(tree->SelectPath(tmp + "beta"));
    // Only a lower bound is checked for clicks and changes.
    EXPECT_GE(clicks, 1);
    EXPECT_GE(changes, 1);
    dirChanges = 0;
    ASSERT_TRUE(tree->SelectPath(tmp + "beta"));  // same folder again
    // Selecting the folder that is already current fires no OnDirChanged.
    EXPECT_EQ(dirChanges, 0);
    tree->Reset();
    EXPECT_EQ(tree->Directory(), "/");
    // Reset returns to the collapsed root with its placeholder and counts as a change of folder.
    EXPECT_EQ(dirChanges, 1);
    EXPECT_EQ(tree->Items()->Count(), 2);
}

TEST_F(FolderTreeFixture, ColoursFollowEnablingAndLoading) {
    Headless::Instance();
    auto background = [&] {
        tree->Repaint();
        // Repaints, then reads one point of the tree's area.
        return Headless::PixelAt(tree, 250, 200);
    };
    tree->SetColor(clBlack);
    tree->Loaded();
    // After Loaded the colour reads white, although black was set before it.
    EXPECT_EQ(tree->GetColor(), clWhite);
    EXPECT_EQ(background(), ColorToRGB(clWhite));

    tree->SetColor(clYellow);
    tree->SetEnabled(false);
    EXPECT_FALSE(tree->GetEnabled());
    // While disabled, the background is clBtnFace whatever colour was set.
    EXPECT_EQ(background(), ColorToRGB(clBtnFace));
    tree->SetColor(clAqua);  // kept for later, the disabled look stays
    EXPECT_EQ(background(), ColorToRGB(clBtnFace));
    tree->SetEnabled(true);
    // The colour set while disabled is kept and shown once the tree is enabled again.
    EXPECT_EQ(tree->GetColor(), clAqua);
    EXPECT_EQ(background(), ColorToRGB(clAqua));
}

TEST_F(FolderTreeFixture, OldTreeStyleChoosesTheLook) {
    // The old style is the default and gives the classic look; turning it off gives the explorer
    // look, and back again.
    EXPECT_TRUE(tree->OldTreeStyle());
    EXPECT_EQ(tree->Look(), tvlClassic);
    tree->SetOldTreeStyle(false);
    EXPECT_EQ(tree->Look(), tvlExplorer);
    tree->SetOldTreeStyle(true);
    EXPECT_EQ(tree->Look(), tvlClassic);
}

}  // namespace
