// SPDX-License-Identifier: MIT
// The application: the message loop, exceptions, private windows, messages and timers. Input
// routing (hit-testing, capture, focus, keys) is in ApplicationInput.cpp, the paint cycle in
// ApplicationPaint.cpp.
#include "host/ui/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/ui/Form.h"
#include "host/ui/WinControl.h"
#include "host/platform/Backend.h"

namespace kovo {

// The application lives as long as the program; it is never freed, so that controls
// destroyed by static destructors can still unregister themselves.
TApplication* Application = new TApplication();

namespace {

// Walks up the Parent chain from C and answers true when Ancestor is C itself or one of its
// ancestors; a null C gives false, so empty references such as a null focused control never match.
bool IsSelfOrChild(const TControl* Ancestor, const TControl* C) {
    for (; C; C = C->Parent())
        if (C == Ancestor) return true;
    return false;
}

}  // namespace

// These free functions forward to the one Application, so handles, timers and posted messages all
// share its registry and queues.
HWND AllocateHWnd(TWndMethod Method) {
    return Application->RegisterWindow(std::move(Method));
}
void DeallocateHWnd(HWND Wnd) {
    Application->UnregisterWindow(Wnd);
}
bool IsWindow(HWND Wnd) {
    return Application->WindowExists(Wnd);
}

// Delivered at once through Send; for a window that does not exist the answer is 0.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage m{Msg, WParam, LParam, 0};
    return Application->Send(Wnd, m);
}

bool PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return Application->Post(Wnd, TMessage{Msg, WParam, LParam, 0});
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

uintptr_t SetTimer(HWND Wnd, uintptr_t IDEvent, UINT Elapse) {
    return Application->StartTimer(Wnd, IDEvent, Elapse);
}

bool KillTimer(HWND Wnd, uintptr_t IDEvent) {
    return Application->StopTimer(Wnd, IDEvent);
}

uint64_t GetTickCount() {
    return Backend().TickCount();
}

bool MessageBeep(UINT) {
    Backend().Beep();
    return true;
}

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

// Clearing FTerminated first lets Run start again after an earlier Terminate; the loop also ends
// as soon as the main form is no longer visible.
void TApplication::Run() {
    FTerminated = false;
    if (FMainForm) FMainForm->Show();
    while (!FTerminated) {
        HandleMessage();
        if (FMainForm && !FMainForm->Visible()) FTerminated = true;
    }
}

// Work already queued is handled before waiting, and the wait is bounded by NextTimerDelay (-1
// when there is no timer), so a due timer is not held up by an idle backend.
void TApplication::HandleMessage() {
    ProcessMessages();
    if (FTerminated) return;
    Backend().PumpEvents(true, NextTimerDelay());
    ProcessMessages();
}

void TApplication::ProcessMessages() {
    Backend().PumpEvents(false, 0);
    // Messages that handlers post while this runs are delivered too; a handler that posts
    // endlessly cannot hang the loop, because each round takes only what was there.
    for (int round = 0; round < 10000; ++round) {
        if (FInput.empty() && FPosted.empty()) break;
        // Only the events present at the start of the round are taken; events queued by handlers
        // wait for the next round. The emptiness check is needed because a handler can shrink the
        // queue, as ControlDestroying drops events of a destroyed root.
        size_t inputs = FInput.size();
        for (size_t i = 0; i < inputs && !FInput.empty(); ++i) {
            TInputEvent e = std::move(FInput.front());
            FInput.pop_front();
            // Exceptions from input are reported with the event's root as Sender; those from
            // posted messages and timers with the application.
            Guarded(e.root, [&] { Deliver(e); });
        }
        size_t posts = FPosted.size();
        for (size_t i = 0; i < posts && !FPosted.empty(); ++i) {
            TPosted p = FPosted.front();
            FPosted.pop_front();
            Guarded(this, [&] { Send(p.wnd, p.msg); });
        }
    }
    // Timers and painting come after both queues are drained, so the paint shows the effect of
    // every delivered message.
    FireDueTimers();
    PaintPending();
}

void TApplication::Guarded(TObject* Sender, const std::function<void()>& Work) {
    try {
        Work();
    } catch (...) {
        HandleException(Sender);
    }
}

void TApplication::HandleException(TObject* Sender) {
    // Outside a catch block there is no current exception and nothing happens. Rethrowing sorts it
    // by type: Exception must be caught before std::exception, which it converts to, or it would
    // be wrapped a second time.
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (EAbort&) {
        // A silent exception: it only ends what was being done.
    } catch (Exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (std::exception& e) {
        Exception wrapped(e.what());
        if (OnException)
            OnException(Sender, wrapped);
        else
            ShowException(wrapped);
    } catch (...) {
        Exception wrapped("Unknown exception");
        if (OnException)
            OnException(Sender, wrapped);
        else
            ShowException(wrapped);
    }
}

void TApplication::ShowException(const std::exception& E) {
    std::fprintf(stderr, "%s\n", E.what());
}

HWND TApplication::RegisterWindow(TWndMethod Method) {
    // Handles count up from 0x1000, so the first is 0x1001, and a handle is never given out twice.
    HWND h = ++FNextHandle;
    FWindows.emplace(h, std::move(Method));
    return h;
}

void TApplication::UnregisterWindow(HWND Wnd) {
    // Its timers and queued messages go too, so nothing is delivered to a handle that no longer
    // exists.
    FWindows.erase(Wnd);
    std::erase_if(FTimers, [&](const TTimer& t) { return t.wnd == Wnd; });
    std::erase_if(FPosted, [&](const TPosted& p) { return p.wnd == Wnd; });
}

LRESULT TApplication::Send(HWND Wnd, TMessage& Message) {
    auto it = FWindows.find(Wnd);
    if (it == FWindows.end()) return 0;
    TWndMethod method = it->second;  // the window may go away while it handles the message
    method(Message);
    return Message.Result;
}

bool TApplication::Post(HWND Wnd, const TMessage& Message) {
    if (!WindowExists(Wnd)) return false;
    FPosted.push_back(TPosted{Wnd, Message});
    return true;
}

uintptr_t TApplication::StartTimer(HWND Wnd, uintptr_t Id, UINT Elapse) {
    if (!WindowExists(Wnd) || !Backend().TimerAvailable()) return 0;
    // A restarted timer keeps its slot but takes a new serial, so among timers due at the same
    // tick it now fires after the older ones. An Elapse of 3 becomes 10, due at now + 10.
    Elapse = std::max<UINT>(Elapse, 10);  // the platform's shortest timer interval
    uint64_t due = GetTickCount() + Elapse;
    for (TTimer& t : FTimers) {
        if (t.wnd == Wnd && t.id == Id) {
            t.interval = Elapse;
            t.due = due;
            t.serial = ++FTimerSerial;
            return Id;
        }
    }
    FTimers.push_back(TTimer{Wnd, Id, Elapse, due, ++FTimerSerial});
    return Id;
}

bool TApplication::StopTimer(HWND Wnd, uintptr_t Id) {
    // StartTimer keeps at most one timer per window and id, so this removes 0 or 1.
    return std::erase_if(FTimers, [&](const TTimer& t) { return t.wnd == Wnd && t.id == Id; }) > 0;
}

int TApplication::NextTimerDelay() {
    if (FTimers.empty()) return -1;
    uint64_t now = GetTickCount();
    uint64_t next = UINT64_MAX;
    for (const TTimer& t : FTimers) next = std::min(next, t.due);
    // With the nearest due at 1050 and now 1000 this answers 50; an overdue timer gives 0; the cap
    // of 2^30 ms keeps the value inside an int.
    return next <= now ? 0 : int(std::min<uint64_t>(next - now, 1u << 30));
}

void TApplication::FireDueTimers() {
    uint64_t now = GetTickCount();
    // Due timers are copied first because handlers may start or kill timers and so change FTimers
    // while it is walked.
    std::vector<TTimer> due;
    for (const TTimer& t : FTimers)
        if (t.due <= now) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const TTimer& a, const TTimer& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    for (const TTimer& d : due) {
        auto it = std::find_if(FTimers.begin(), FTimers.end(), [&](const TTimer& t) {
            return t.wnd == d.wnd && t.id == d.id && t.serial == d.serial;
        });
        if (it == FTimers.end()) continue;  // killed or restarted by an earlier tick
        // The next due is counted from now, not from the missed due, so late ticks are not caught
        // up: interval 100, due 1000, now 1250 gives one WM_TIMER and a next due of 1350.
        it->due = now + it->interval;
        TMessage m{WM_TIMER, d.id, 0, 0};
        Guarded(this, [&] { Send(d.wnd, m); });
    }
}

void TApplication::ControlDestroying(TControl* Control) {
    if (FCapture && IsSelfOrChild(Control, FCapture)) FCapture = nullptr;
    if (FHover && IsSelfOrChild(Control, FHover)) FHover = nullptr;
    if (FLastClick.control && IsSelfOrChild(Control, FLastClick.control))
        FLastClick.control = nullptr;
    // A focus entry goes when the control is its root or when its focused control lies inside the
    // control being destroyed.
    for (auto it = FFocus.begin(); it != FFocus.end();) {
        if (it->first == Control || IsSelfOrChild(Control, it->second))
            it = FFocus.erase(it);
        else
            ++it;
    }
    FDirty.erase(Control);
    if (FActiveRoot == Control) FActiveRoot = nullptr;
    if (FMainForm == Control) FMainForm = nullptr;
    std::erase_if(FInput, [&](const TInputEvent& e) { return e.root == Control; });
}

}  // namespace kovo
