// SPDX-License-Identifier: MIT
// The whole gallery under user input. The bytes are read as a sequence of actions: page
// switches, mouse moves, presses and releases of each button, wheel steps, keys with
// modifiers, typed and pasted text, and clock advances. They reach a gallery window built
// here through the application's input path, routed as the desktop backend routes real
// input: a press outside the open popups closes them and is swallowed, the keyboard serves
// the topmost popup while one is open, and while a modal form runs only it and the popups
// take input. Popup menus, drop-down lists and dialogs that open on the way are played by the
// modal handler from the same bytes. Nothing may crash, hang or trip a sanitizer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../examples/gallery/Page.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/PopupWindow.h"

using namespace kovo;

namespace {

constexpr int kMaxModalDepth = 4;       // popups nested deeper close at once, as cancelled
constexpr int kMaxModalSteps = 64;      // actions one modal handler call plays at most
constexpr int kMaxSteps = 400;          // actions one input plays at most
constexpr uint64_t kMaxClockMs = 2000;  // virtual time one input may let pass

// Pages left out unless KOVO_FUZZ_ALL_PAGES is set: building them takes far longer than an
// input may take in this build. "Displays": its seven-segment displays make their whole
// image cache again on every property set (about 90 s here, 1.5 s in a release build).
const char* const kSlowPages[] = {"Displays"};

// The bytes, front to back; past the end every read answers 0.
class TByteReader {
  public:
    void Reset(const uint8_t* Data, size_t Size) {
        FData = Data;
        FSize = Size;
        FPos = 0;
    }
    bool AtEnd() const { return FPos >= FSize; }
    uint8_t Next() { return AtEnd() ? 0 : FData[FPos++]; }

  private:
    const uint8_t* FData = nullptr;
    size_t FSize = 0;
    size_t FPos = 0;
};

struct TState {
    TByteReader In;
    gallery::TGalleryForm* Form = nullptr;
    int Depth = 0;           // nested modal handler calls
    int Steps = 0;           // actions played so far
    uint64_t ClockUsed = 0;  // virtual milliseconds let pass so far
    int Window = 0;          // index (among the visible windows) of the last mouse action
    TPoint Mouse;            // where the mouse is in that window
    TShiftState Buttons;     // the mouse buttons held down
};

TState S;

// The windows on screen, in the order they were made; the gallery's comes first.
std::vector<TCustomForm*> VisibleWindows() {
    std::vector<TCustomForm*> list;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* f = Screen->Forms(i); f && f->Visible()) list.push_back(f);
    return list;
}

TCustomForm* PickWindow() {
    std::vector<TCustomForm*> list = VisibleWindows();
    uint8_t b = S.In.Next();
    if (list.empty()) return nullptr;
    S.Window = b % int(list.size());
    return list[size_t(S.Window)];
}

TCustomForm* CurrentWindow() {
    std::vector<TCustomForm*> list = VisibleWindows();
    if (list.empty()) return nullptr;
    if (S.Window >= int(list.size())) S.Window = 0;
    return list[size_t(S.Window)];
}

// A point of the window from two bytes, reaching a few pixels past every edge.
TPoint PickPoint(const TCustomForm* W) {
    int x = S.In.Next() * (W->Width() + 16) / 255 - 8;
    int y = S.In.Next() * (W->Height() + 16) / 255 - 8;
    return TPoint{x, y};
}

TMouseButton PickButton() {
    switch (S.In.Next() % 3) {
        case 0:
            return mbLeft;
        case 1:
            return mbRight;
        default:
            return mbMiddle;
    }
}

TShiftStateFlag ButtonFlag(TMouseButton B) {
    return B == mbLeft ? ssLeft : B == mbRight ? ssRight : ssMiddle;
}

TShiftState PickModifiers() {
    uint8_t b = S.In.Next();
    TShiftState s;
    if (b & 1) s.Include(ssShift);
    if (b & 2) s.Include(ssCtrl);
    if (b & 4) s.Include(ssAlt);
    return s;
}

// The keys a user of these pages reaches for, the editing and navigation keys first.
constexpr WORD kKeys[] = {
    VK_RETURN,  VK_ESCAPE,   VK_TAB,    VK_BACK,    VK_DELETE,    VK_INSERT,    VK_LEFT,
    VK_RIGHT,   VK_UP,       VK_DOWN,   VK_HOME,    VK_END,       VK_PRIOR,     VK_NEXT,
    VK_SPACE,   VK_F2,       VK_F4,     VK_F10,     VK_APPS,      VK_ADD,       VK_SUBTRACT,
    VK_DECIMAL, VK_MULTIPLY, VK_DIVIDE, VK_NUMPAD0, VK_NUMPAD5,   VK_SHIFT,     VK_CONTROL,
    'A',        'C',         'V',       'X',        'Z',          'E',          'F',
    '0',        '1',         '5',       '9',        0xBD /* - */, 0xBB /* + */, 0xBE /* . */,
    0xBC /* , */};

// Characters typed or pasted: printable ASCII from most bytes, the rest from a few that
// take several bytes in UTF-8 or are control characters.
std::string PickText() {
    static const char* const kOthers[] = {
        "\xC2\xB0", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\t", "\r\n",
        "\n",       "\x7F",     "\x1B"};
    int n = S.In.Next() % 24;
    std::string text;
    for (int i = 0; i < n && !S.In.AtEnd(); ++i) {
        uint8_t b = S.In.Next();
        if (b < 0xC0)
            text += char(0x20 + b % 0x5F);
        else
            text += kOthers[b % (sizeof kOthers / sizeof kOthers[0])];
    }
    return text;
}

// Where keys go: the topmost open popup, else the window that has the keyboard.
TCustomForm* KeyWindow() {
    if (TCustomForm* popup = PopupKeyboardTarget()) return popup;
    auto* active = dynamic_cast<TCustomForm*>(Application->ActiveRoot());
    for (TCustomForm* f : VisibleWindows())
        if (f == active) return f;
    return S.Form->Visible() ? S.Form : nullptr;
}

void MoveTo(TCustomForm* W, TPoint P) {
    S.Mouse = P;
    if (InputAllowed(W)) Application->InputMouseMove(W, P.X, P.Y, S.Buttons);
}

void Press(TCustomForm* W, TMouseButton B, TPoint P) {
    MoveTo(W, P);
    S.Buttons.Include(ButtonFlag(B));
    if (PopupPressAllowed(W) && InputAllowed(W))
        Application->InputMouseButton(W, B, true, P.X, P.Y, {});
}

void Release(TCustomForm* W, TMouseButton B, TPoint P) {
    S.Buttons.Exclude(ButtonFlag(B));
    if (InputAllowed(W)) Application->InputMouseButton(W, B, false, P.X, P.Y, {});
}

void Key(WORD K, bool Down, bool Up, TShiftState Shift) {
    TCustomForm* w = KeyWindow();
    if (!w || !InputAllowed(w)) return;
    if (Down) Application->InputKey(w, K, true, Shift);
    if (Up) Application->InputKey(w, K, false, Shift);
}

void LetTimePass(int Milliseconds) {
    int ms = int(std::min<uint64_t>(uint64_t(Milliseconds), kMaxClockMs - S.ClockUsed));
    if (ms <= 0) return;
    S.ClockUsed += uint64_t(ms);
    Headless::Advance(ms);
}

// Plays one action; false when it ends the modal handler's turn.
bool Step() {
    if (++S.Steps > kMaxSteps) {
        S.In.Reset(nullptr, 0);
        return false;
    }
    uint8_t op = S.In.Next() % 16;
    switch (op) {
        case 0: {  // a click on a page's tab in the list on the left
            int count = S.Form->PageCount();
            if (count == 0) break;
            TRect tab = S.Form->TabRect(S.In.Next() % count);
            TPoint p{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2};
            S.Window = 0;
            Press(S.Form, mbLeft, p);
            Release(S.Form, mbLeft, p);
            break;
        }
        case 1:
            if (TCustomForm* w = PickWindow()) MoveTo(w, PickPoint(w));
            break;
        case 2: {  // a small move from where the mouse is
            int dx = int(S.In.Next() % 17) - 8, dy = int(S.In.Next() % 17) - 8;
            if (TCustomForm* w = CurrentWindow()) MoveTo(w, TPoint{S.Mouse.X + dx, S.Mouse.Y + dy});
            break;
        }
        case 3: {
            TMouseButton b = PickButton();
            if (TCustomForm* w = PickWindow()) Press(w, b, PickPoint(w));
            break;
        }
        case 4: {
            TMouseButton b = PickButton();
            if (TCustomForm* w = CurrentWindow()) Release(w, b, S.Mouse);
            break;
        }
        case 5:
        case 6: {  // a click, or a double click
            TMouseButton b = PickButton();
            if (TCustomForm* w = PickWindow()) {
                TPoint p = PickPoint(w);
                for (int k = 0; k < (op == 6 ? 2 : 1); ++k) {
                    Press(w, b, p);
                    Release(w, b, p);
                }
            }
            break;
        }
        case 7: {
            int steps = int(S.In.Next() % 7) - 3;
            TShiftState mods = PickModifiers();
            if (TCustomForm* w = CurrentWindow(); w && steps && InputAllowed(w))
                Application->InputMouseWheel(w, S.Mouse.X, S.Mouse.Y, steps * WHEEL_DELTA,
                                             mods | S.Buttons);
            break;
        }
        case 8:
        case 9:
        case 10: {  // a key pressed and released, only pressed, or only released
            WORD k = kKeys[S.In.Next() % (sizeof kKeys / sizeof kKeys[0])];
            Key(k, op != 10, op != 9, PickModifiers());
            break;
        }
        case 11: {
            std::string text = PickText();
            if (TCustomForm* w = KeyWindow(); w && !text.empty() && InputAllowed(w))
                Application->InputText(w, text);
            break;
        }
        case 12:
            LetTimePass(S.In.Next() * 4);
            break;
        case 13:
            if (TCustomForm* w = PickWindow()) Application->InputMouseLeave(w);
            break;
        case 14:
            Backend().SetClipboardText(PickText());
            break;
        case 15:  // the user is done with the popup or dialog in front
            if (S.Depth > 0) return false;
            LetTimePass(500);
            break;
    }
    Application->ProcessMessages();
    return true;
}

// The user's part in a popup menu, a drop-down list or a dialog: actions from the bytes
// until one ends the turn; the headless loop then closes what is still open as cancelled.
void PlayModal(TObject* Subject) {
    if (S.Depth >= kMaxModalDepth) return;
    TModalScope scope(Subject);
    ++S.Depth;
    for (int k = 0; k < kMaxModalSteps && !S.In.AtEnd(); ++k)
        if (!Step()) break;
    --S.Depth;
}

}  // namespace

// The font library keeps a little memory of its own for every font it first matches; that
// is not the program's to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Headless::Instance();
    // An error raised by a handler is shown to the user and the program goes on: not a fault.
    Application->OnException = [](TObject*, Exception&) {};
    Headless::SetModalHandler(PlayModal);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // One gallery window for the whole run (making it is costly); every input starts on a
    // page built afresh, with nothing held, no popup open and an empty clipboard.
    static gallery::TGalleryForm* form = [] {
        auto* f = new gallery::TGalleryForm();
        if (!std::getenv("KOVO_FUZZ_ALL_PAGES"))
            f->CanChoose = [f](int Index) {
                for (const char* slow : kSlowPages)
                    if (f->PageTitle(Index) == slow) return false;
                return true;
            };
        return f;
    }();
    S = TState{};
    S.In.Reset(Data, Size);
    S.Form = form;
    Application->ResetTerminated();
    Backend().ClearClipboard();
    if (!form->Visible()) form->Show();
    if (form->PageCount() > 0) {
        int page = S.In.Next() % form->PageCount();
        form->Choose(page);
        if (form->CurrentPage() != page) form->Choose(0);  // a page left out
    }
    Application->ProcessMessages();
    while (!S.In.AtEnd()) Step();
    // Buttons still held come up, as when the user lets go.
    for (TMouseButton b : {mbLeft, mbRight, mbMiddle})
        if (S.Buttons.contains(ButtonFlag(b)) && form->Visible()) Release(form, b, S.Mouse);
    Application->ProcessMessages();
    return 0;
}
