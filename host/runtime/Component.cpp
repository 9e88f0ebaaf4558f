// SPDX-License-Identifier: MIT
#include "host/runtime/Component.h"

#include <algorithm>
#include <exception>

#include "host/runtime/Exceptions.h"

namespace kovo {

namespace {

// Compares two names ignoring ASCII case only: A to Z fold to a to z, every other byte must match
// exactly, and different lengths never match, so "Button1" equals "BUTTON1" but not "Button1 ".
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

}  // namespace

// An empty string is rejected here; SetName allows the empty name only because ValidateRename
// skips this check for it.
bool IsValidIdent(const std::string& Ident) {
    if (Ident.empty() || !IsIdentStart(Ident[0])) return false;
    return std::all_of(Ident.begin() + 1, Ident.end(), IsIdentChar);
}

// Joining the owner goes through InsertComponent, so the name check, the inherited loading and
// designing state and the owner's opInsert notification all happen during construction.
TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) AOwner->InsertComponent(this);
}

// Destroying runs first so that notified and owned components already see csDestroying. Each link
// is popped before the other side is told, so the loop ends even when that side's handler drops
// links itself.
TComponent::~TComponent() {
    Destroying();
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        other->DropFreeLink(this);
        other->Notification(this, opRemove);
    }
    // Owned components are freed before this one leaves its owner; leaving then sends opRemove
    // through the owner's tree.
    DestroyComponents();
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

// Uniqueness is checked by the owner among its siblings; without an owner only the identifier form
// is checked. FName is assigned only after validation, so a throw keeps the old name.
void TComponent::SetName(const std::string& NewName) {
    if (FName == NewName) return;
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) {
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("Component name \"" + NewName + "\" is not a valid identifier");
    // A case-only rename, such as "edit1" to "Edit1", never conflicts, and without AComponent
    // there is no sibling list to search.
    if (AComponent == nullptr || NewName.empty() || SameName(CurName, NewName)) return;
    TComponent* found = FindComponent(NewName);
    if (found != nullptr && found != AComponent)
        throw EComponentError("A component named " + NewName + " already exists");
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (FOwner == nullptr) return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The target is clamped to the owner's list before moving: with three components, 10 becomes 2 and
// -4 becomes 0. Erasing first and inserting at the clamped index keeps the count unchanged.
void TComponent::SetComponentIndex(int Value) {
    if (FOwner == nullptr) return;
    auto& list = FOwner->FComponents;
    int cur = ComponentIndex();
    if (cur < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    Value = std::clamp(Value, 0, last);
    if (Value == cur) return;
    list.erase(list.begin() + cur);
    list.insert(list.begin() + Value, this);
}

// Unnamed components never match because an empty name returns at once; with names unique per
// owner the first match is the only one.
TComponent* TComponent::FindComponent(const std::string& AName) const {
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameName(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner == this) return;
    // Walking up from this owner to the root refuses to let a component own itself or one of its
    // own owners, which would make the tree a loop.
    for (TComponent* p = this; p != nullptr; p = p->FOwner)
        if (p == AComponent) throw EComponentError("A component cannot own itself");
    // Validated with an empty current name so the case-only shortcut in ValidateRename cannot skip
    // the sibling search; this runs before the old owner is left, so a clash changes nothing.
    ValidateRename(AComponent, std::string(), AComponent->FName);
    if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (FComponentState.contains(csLoading)) AComponent->MarkLoading(true);
    if (FComponentState.contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner != this) return;
    // Notification is sent while AComponent is still listed, so handlers can still reach it
    // through Components.
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Taking the newest each time frees in reverse insertion order.
        RemoveComponent(last);
        // A Notification handler could have removed it already; never free it twice.
        if (last->FOwner == nullptr) delete last;
    }
}

void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it != FComponents.end()) FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

// The link is stored on both sides and duplicates are ignored, so either destructor can unhook the
// other.
void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    AddFreeLink(AComponent);
    AComponent->AddFreeLink(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr) return;
    DropFreeLink(AComponent);
    AComponent->DropFreeLink(this);
}

void TComponent::AddFreeLink(TComponent* AComponent) {
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
}

void TComponent::DropFreeLink(TComponent* AComponent) {
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // A removed or freed component also loses any free-notification link with this one, so neither
    // keeps a stale pointer.
    if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
    // Newest first, re-checking the bound: a handler may free components.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        // Skips positions beyond a list that a handler has shrunk.
        if (i >= ComponentCount()) continue;
        FComponents[static_cast<size_t>(i)]->Notification(AComponent, Operation);
    }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    SetComponentStateFlag(csDesigning, Value);
    if (!SetChildren) return;
    // Iterates over a copy so a handler that changes FComponents cannot invalidate the loop.
    for (TComponent* c : std::vector<TComponent*>(FComponents)) c->SetDesigning(Value, true);
}

void TComponent::Loading() {
    FComponentState.Include(csLoading);
}

void TComponent::Destroying() {
    // The flag doubles as a guard: a subtree already marked is not walked again.
    if (FComponentState.contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::Updating() {
    FComponentState.Include(csUpdating);
}

void TComponent::Updated() {
    FComponentState.Exclude(csUpdating);
}

void TComponent::SetComponentStateFlag(TComponentStateFlag Flag, bool On) {
    if (On)
        FComponentState.Include(Flag);
    else
        FComponentState.Exclude(Flag);
}

void SetDesigning(TComponent* Root, bool On, bool Recursive) {
    if (Root != nullptr) Root->SetDesigning(On, Recursive);
}

// Switching on goes through the virtual Loading hook; switching off only clears the flag and never
// calls Loaded.
void TComponent::MarkLoading(bool On) {
    if (On)
        Loading();
    else
        FComponentState.Exclude(csLoading);
    for (int i = 0; i < ComponentCount(); ++i) FComponents[static_cast<size_t>(i)]->MarkLoading(On);
}

// The bound is re-read because Loaded may create or free components.
void TComponent::CallLoaded() {
    // Loaded runs only for components still loading, and csLoading is cleared here as well in case
    // an override of Loaded skips the base. Owners run before the components they own.
    if (FComponentState.contains(csLoading)) {
        Loaded();
        FComponentState.Exclude(csLoading);
    }
    for (int i = 0; i < ComponentCount(); ++i) FComponents[static_cast<size_t>(i)]->CallLoaded();
}

// Inactive when Root is null or already loading, so a nested scope leaves the outer one in charge.
// The uncaught-exception count taken now lets the destructor tell a normal exit from unwinding.
TLoadingScope::TLoadingScope(TComponent* Root)
    : FRoot(Root),
      FActive(Root != nullptr && !Root->ComponentState().contains(csLoading)),
      FUncaught(std::uncaught_exceptions()) {
    if (FActive) FRoot->MarkLoading(true);
}

// Allowed to throw because on a normal exit the Loaded handlers run from here.
TLoadingScope::~TLoadingScope() noexcept(false) {
    if (!FActive) return;
    if (std::uncaught_exceptions() > FUncaught) {
        FActive = false;
        FRoot->MarkLoading(false);
        return;
    }
    Finish();
}

void TLoadingScope::Finish() {
    if (!FActive) return;
    // Cleared before Loaded runs, so if a handler throws, the destructor does not run the handlers
    // a second time.
    FActive = false;
    FRoot->CallLoaded();
}

}  // namespace kovo
