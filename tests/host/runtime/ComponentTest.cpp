// SPDX-License-Identifier: MIT
#include "host/runtime/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Exceptions.h"

using namespace kovo;

namespace {

// Records construction, destruction, Loaded and notifications in one shared log.
struct TLog {
    // Counts probes constructed minus probes destroyed. Every test that ends with this at zero has
    // freed each probe exactly once.
    int Alive = 0;
    std::vector<std::string> Events;
};

// A component that writes its destruction and Loaded calls, with the state flags seen at that
// moment, to a TLog shared by several probes. It also tracks notifications it receives, so tests
// can observe ordering and flags from outside.
class TProbe : public TComponent {
  public:
    TProbe(TComponent* AOwner, TLog& Log, std::string Label)
        : TComponent(AOwner), FLog(Log), FLabel(std::move(Label)) {
        ++FLog.Alive;
    }
    // This body runs before the TComponent base destructor frees the probe's owned components, so
    // a probe logs itself before its children.
    ~TProbe() override {
        FLog.Events.push_back("free " + FLabel +
                              (ComponentState().contains(csDestroying) ? " destroying" : ""));
        --FLog.Alive;
    }
    // The "(loading)" suffix shows whether csLoading is still set while Loaded runs. The base
    // Loaded is called after logging.
    void Loaded() override {
        FLog.Events.push_back("loaded " + FLabel +
                              (ComponentState().contains(csLoading) ? " (loading)" : ""));
        TComponent::Loaded();
    }
    // The base handler runs first. Clearing Watched on opRemove of its target keeps the pointer
    // from dangling once the target is deleted. Inserts counts every opInsert notice, whatever
    // component it names.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (AComponent == Watched && Operation == opRemove) Watched = nullptr;
        if (Operation == opInsert) ++Inserts;
    }
    using TComponent::SetDesigning;

    TComponent* Watched = nullptr;  // a pointer that must be dropped when its target goes
    int Inserts = 0;

  private:
    TLog& FLog;
    std::string FLabel;
};

}  // namespace

// The expected order follows from the destructor order. The owner's own body logs first. Then its
// owned components are freed newest first: c, then b, then a. b1 comes right after b because b's
// base part frees b1 before b is finished, and each owned component already carries csDestroying
// by then.
TEST(ComponentOwnership, OwnerFreesOwnedComponentsNewestFirst) {
    TLog log;
    {
        TProbe owner(nullptr, log, "owner");
        new TProbe(&owner, log, "a");
        auto* b = new TProbe(&owner, log, "b");
        new TProbe(b, log, "b1");
        new TProbe(&owner, log, "c");
        EXPECT_EQ(log.Alive, 5);
        EXPECT_EQ(owner.ComponentCount(), 3);
        EXPECT_EQ(b->Owner(), &owner);
    }
    EXPECT_EQ(log.Alive, 0);
    // A destructor body runs before the base part frees what the component owns, so b
    // reports before b1; the owned ones already carry csDestroying.
    std::vector<std::string> expected = {"free owner", "free c destroying", "free b destroying",
                                         "free b1 destroying", "free a destroying"};
    EXPECT_EQ(log.Events, expected);
}

// Deleting a owned component takes it out of its owner's list, so b moves to index 0 and the owner
// later frees only b.
TEST(ComponentOwnership, DeletingAnOwnedComponentDetachesIt) {
    TLog log;
    TProbe owner(nullptr, log, "owner");
    auto* a = new TProbe(&owner, log, "a");
    auto* b = new TProbe(&owner, log, "b");
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(b->ComponentIndex(), 0);
    // The owner's destructor must not free a again (the sanitizer build would catch it).
}

// InsertComponent takes child away from its previous owner. RemoveComponent leaves it ownerless,
// so the test must free it itself.
TEST(ComponentOwnership, InsertAndRemoveMoveComponentsBetweenOwners) {
    TLog log;
    TProbe first(nullptr, log, "first");
    TProbe second(nullptr, log, "second");
    auto* child = new TProbe(&first, log, "child");
    second.InsertComponent(child);
    EXPECT_EQ(child->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);

    second.RemoveComponent(child);
    EXPECT_EQ(child->Owner(), nullptr);
    EXPECT_EQ(second.ComponentCount(), 0);
    std::unique_ptr<TProbe> own(child);  // nobody owns it any more
}

// Both a cycle (a child owning its owner) and self-ownership raise EComponentError, and every
// owner stays as it was.
TEST(ComponentOwnership, AComponentCannotOwnItsOwner) {
    TLog log;
    TProbe root(nullptr, log, "root");
    auto* child = new TProbe(&root, log, "child");
    EXPECT_THROW(child->InsertComponent(&root), EComponentError);
    EXPECT_THROW(root.InsertComponent(&root), EComponentError);
    EXPECT_EQ(child->Owner(), &root);
    EXPECT_EQ(root.Owner(), nullptr);
}

// Valid indexes run from 0 to ComponentCount() - 1, so with one component, 1 and -1 both raise
// EListError. The message carries the bad index. The unnamed owned component is freed by owner.
TEST(ComponentOwnership, ComponentsIndexOutOfBoundsRaises) {
    TComponent owner(nullptr);
    new TComponent(&owner);
    EXPECT_NE(owner.Components(0), nullptr);
    try {
        owner.Components(1);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (1)");
    }
    EXPECT_THROW(owner.Components(-1), EListError);
}

// Moving c to index 0 turns [a, b, c] into [c, a, b]. Index 99 is past the end, so a goes last,
// giving [c, b, a].
TEST(ComponentOwnership, SetComponentIndexReordersTheOwnersList) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    auto* c = new TComponent(&owner);
    c->SetComponentIndex(0);
    EXPECT_EQ(owner.Components(0), c);
    EXPECT_EQ(owner.Components(1), a);
    EXPECT_EQ(owner.Components(2), b);
    a->SetComponentIndex(99);  // clipped to the end
    EXPECT_EQ(owner.Components(2), a);
}

// The empty string counts as an acceptable name.
TEST(ComponentNames, ValidIdentifiersAreAccepted) {
    TComponent c(nullptr);
    for (const char* name : {"Button1", "_x", "a_b_9", "Z", ""}) {
        c.SetName(name);
        EXPECT_EQ(c.Name(), name);
    }
}

// A leading digit, a space, a hyphen and a non-ASCII byte each make the name invalid. The failed
// call leaves "Good" in place.
TEST(ComponentNames, InvalidIdentifiersRaiseAndKeepTheOldName) {
    TComponent c(nullptr);
    c.SetName("Good");
    for (const char* name : {"1abc", "a b", "a-b", "\xC3\xA4x", " x"}) {
        try {
            c.SetName(name);
            FAIL() << name;
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(),
                      std::string("Component name \"") + name + "\" is not a valid identifier");
        }
        EXPECT_EQ(c.Name(), "Good");
    }
}

// Names are compared case-insensitively among one owner's components. A component does not collide
// with itself, so a can change only the case of its name. FindComponent also ignores case and
// finds nothing for "".
TEST(ComponentNames, NamesAreUniqueAmongAnOwnersComponentsIgnoringCase) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Edit1");
    try {
        b->SetName("EDIT1");
        FAIL() << "duplicate accepted";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named EDIT1 already exists");
    }
    EXPECT_EQ(b->Name(), "");
    a->SetName("edit1");  // its own name in another case
    EXPECT_EQ(a->Name(), "edit1");
    b->SetName("Edit2");
    EXPECT_EQ(owner.FindComponent("EDIT2"), b);
    EXPECT_EQ(owner.FindComponent("Edit3"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr);

    // Empty names never collide; components without owner are not checked.
    auto* c = new TComponent(&owner);
    auto* d = new TComponent(&owner);
    EXPECT_EQ(c->Name(), d->Name());
    TComponent loose1(nullptr), loose2(nullptr);
    loose1.SetName("Same");
    loose2.SetName("Same");
}

// The moving component's name is checked against its new owner's components before the move. On
// failure it stays with its old owner, and the new owner's count is unchanged.
TEST(ComponentNames, InsertingAComponentWithATakenNameFails) {
    TComponent owner(nullptr);
    (new TComponent(&owner))->SetName("Panel");
    TComponent other(nullptr);
    auto* moving = new TComponent(&other);
    moving->SetName("panel");
    EXPECT_THROW(owner.InsertComponent(moving), EComponentError);
    EXPECT_EQ(moving->Owner(), &other);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

// Creating target sends opInsert to its existing sibling watcher. Deleting target sends opRemove,
// which makes TProbe drop its Watched pointer.
TEST(ComponentNotification, SiblingsHearOfInsertsAndRemovals) {
    TLog log;
    TProbe owner(nullptr, log, "owner");
    auto* watcher = new TProbe(&owner, log, "watcher");
    auto* target = new TProbe(&owner, log, "target");
    EXPECT_EQ(watcher->Inserts, 1);  // told about target
    watcher->Watched = target;
    delete target;
    EXPECT_EQ(watcher->Watched, nullptr);
}

// FreeNotification links components with different owners. Leaving the inner scope destroys formB,
// which frees target and tells watcher, clearing Watched.
TEST(ComponentNotification, FreeNotificationReachesAcrossOwners) {
    TLog log;
    TProbe formA(nullptr, log, "formA");
    auto* watcher = new TProbe(&formA, log, "watcher");
    {
        TProbe formB(nullptr, log, "formB");
        auto* target = new TProbe(&formB, log, "target");
        watcher->Watched = target;
        target->FreeNotification(watcher);
    }
    EXPECT_EQ(watcher->Watched, nullptr);
}

// Here the watcher is destroyed first, so the link to it must be removed from target before
// target's own destruction.
TEST(ComponentNotification, FreeNotificationLinkIsDroppedWhenTheWatcherGoesFirst) {
    TLog log;
    TProbe target(nullptr, log, "target");
    {
        TProbe watcher(nullptr, log, "watcher");
        target.FreeNotification(&watcher);
    }
    // target's destructor must not notify the freed watcher (sanitizer build checks it).
    SUCCEED();
}

// The scope sets csLoading on the whole tree, including components created while it is open. At
// its end, Loaded runs depth-first: owner before owned, siblings in list order. Each call still
// sees csLoading, and all flags are cleared afterwards.
TEST(ComponentLoading, ScopeMarksTheTreeAndCallsLoadedOwnerFirst) {
    TLog log;
    TProbe form(nullptr, log, "form");
    auto* panel = new TProbe(&form, log, "panel");
    new TProbe(panel, log, "button");
    auto* label = new TProbe(&form, log, "label");
    {
        TLoadingScope scope(&form);
        EXPECT_TRUE(form.ComponentState().contains(csLoading));
        EXPECT_TRUE(panel->Components(0)->ComponentState().contains(csLoading));
        EXPECT_TRUE(label->ComponentState().contains(csLoading));
        auto* late = new TProbe(panel, log, "late");
        EXPECT_TRUE(late->ComponentState().contains(csLoading));
        EXPECT_TRUE(log.Events.empty());
    }
    std::vector<std::string> expected = {"loaded form (loading)", "loaded panel (loading)",
                                         "loaded button (loading)", "loaded late (loading)",
                                         "loaded label (loading)"};
    EXPECT_EQ(log.Events, expected);
    for (TComponent* c : {static_cast<TComponent*>(&form), static_cast<TComponent*>(panel),
                          static_cast<TComponent*>(label)})
        EXPECT_FALSE(c->ComponentState().contains(csLoading));
}

// When an exception unwinds the scope, the flags are cleared and Loaded is never called.
TEST(ComponentLoading, ScopeEndedByAnExceptionClearsFlagsWithoutLoaded) {
    TLog log;
    TProbe form(nullptr, log, "form");
    auto* child = new TProbe(&form, log, "child");
    try {
        TLoadingScope scope(&form);
        throw Exception("bad property");
    } catch (const Exception&) {
    }
    EXPECT_TRUE(log.Events.empty());
    EXPECT_FALSE(form.ComponentState().contains(csLoading));
    EXPECT_FALSE(child->ComponentState().contains(csLoading));
}

// An inner scope on a tree already loading neither calls Loaded nor clears csLoading. Finish on
// the outer scope triggers Loaded before the scope is destroyed.
TEST(ComponentLoading, NestedScopeOnALoadingTreeDoesNothing) {
    TLog log;
    TProbe form(nullptr, log, "form");
    TLoadingScope outer(&form);
    { TLoadingScope inner(&form); }
    EXPECT_TRUE(log.Events.empty());
    EXPECT_TRUE(form.ComponentState().contains(csLoading));
    outer.Finish();
    EXPECT_EQ(log.Events, std::vector<std::string>{"loaded form (loading)"});
}

// The free function SetDesigning spreads the flag to owned components, and new components inherit
// it from a designing owner. Passing false as the third argument clears only the named component,
// so child keeps csDesigning until its own protected SetDesigning, exposed by TProbe, is called.
TEST(ComponentDesigning, SwitchSetsAndClearsTheFlag) {
    TLog log;
    TProbe form(nullptr, log, "form");
    auto* child = new TProbe(&form, log, "child");
    SetDesigning(&form, true);
    EXPECT_TRUE(form.ComponentState().contains(csDesigning));
    EXPECT_TRUE(child->ComponentState().contains(csDesigning));

    // A component inserted into a designed owner is designed too.
    auto* added = new TProbe(&form, log, "added");
    EXPECT_TRUE(added->ComponentState().contains(csDesigning));

    SetDesigning(&form, false, false);
    EXPECT_FALSE(form.ComponentState().contains(csDesigning));
    EXPECT_TRUE(child->ComponentState().contains(csDesigning));

    child->SetDesigning(false);
    EXPECT_FALSE(child->ComponentState().contains(csDesigning));
}

// Tag starts at 0 and keeps a negative intptr_t unchanged.
TEST(ComponentTag, HoldsAPointerSizedValue) {
    TComponent c(nullptr);
    EXPECT_EQ(c.Tag(), 0);
    c.SetTag(static_cast<intptr_t>(-42));
    EXPECT_EQ(c.Tag(), -42);
}
