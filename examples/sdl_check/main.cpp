// SPDX-License-Identifier: MIT
// The SDL2 backend in real windows, end to end. First a click and a key pushed as desktop
// events reach a painted control and change the window's pixels. Then a scripted user opens
// a popup menu and chooses an item of its submenu, chooses an entry of a combo box's
// drop-down list and closes another one by a press outside it, and picks a colour in the
// colour dialog. Writes a screenshot of the main window to the path given as the first
// argument; exits with 1 and says why when anything fails.
//
// The scripted user's steps run from a timer, so they go on inside the modal loops of menus,
// lists and dialogs, as a person goes on acting while those are open. The pointer moves by
// real warps, so the window system sends its own enter, leave and motion events as windows
// open, close and go away under it; buttons are pushed as desktop events to the window under
// the pointer. Run it under AddressSanitizer too: events for windows that are gone must not
// reach freed objects.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/platform/sdl/Sdl.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/controls/ColorDialog.h"
#include "host/ui/controls/ComboBox.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/Menus.h"
#include "host/ui/controls/SpeedButton.h"

using namespace kovo;

namespace {

class TPad : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;
    int clicks = 0;
    WORD lastKey = 0;
    std::string typed;
    TColor fill = clSilver;

  protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(fill);
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->Rectangle(0, 0, Width(), Height());
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->TextOut(6, 6, "clicks: " + std::to_string(clicks) + "  typed: " + typed);
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        ++clicks;
        fill = clLime;
        SetFocus();
        Invalidate();
    }
    void KeyDown(WORD& Key, TShiftState Shift) override {
        TCustomControl::KeyDown(Key, Shift);
        lastKey = Key;
    }
    void KeyPress(char32_t& Key) override {
        if (Key < 128) typed += char(Key);
        Invalidate();
    }
};

SDL_Window* FindWindow(const char* title) {
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::string(SDL_GetWindowTitle(w)) == title) return w;
    }
    return nullptr;
}

void RunFor(int ms) {
    uint64_t end = GetTickCount() + uint64_t(ms);
    while (GetTickCount() < end) {
        Application->ProcessMessages();
        SDL_Delay(5);
    }
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "sdl_check: %s\n", why.c_str());
    return 1;
}

void PushButton(Uint32 WindowId, Uint8 Button, bool Down, int X, int Y) {
    SDL_Event e{};
    e.type = Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId;
    e.button.button = Button;
    e.button.state = Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = X;
    e.button.y = Y;
    SDL_PushEvent(&e);
}

// The user's hands: one step at a time from a timer. A step answers true when it is done
// (it may wait for something to appear); a step not done within its time fails the check.
class TScriptedUser {
  public:
    struct TStep {
        std::string What;
        std::function<bool()> Act;
    };

    explicit TScriptedUser(std::vector<TStep> Steps) : FSteps(std::move(Steps)) {
        FWindow = AllocateHWnd([this](TMessage& M) {
            if (M.Msg == WM_TIMER) Tick();
        });
    }
    ~TScriptedUser() { DeallocateHWnd(FWindow); }

    // Runs the steps; an empty answer when all went through, else what failed.
    std::string Run() {
        FStepStarted = GetTickCount();
        SetTimer(FWindow, 1, 40);
        while (FNext < FSteps.size() && FFailure.empty()) {
            Application->HandleMessage();
            if (Application->Terminated()) return "the program was told to end";
        }
        KillTimer(FWindow, 1);
        return FFailure;
    }

  private:
    void Tick() {
        if (FNext >= FSteps.size() || !FFailure.empty() || FBusy) return;
        // A step may open a modal loop in which the next ticks arrive: those go on with the
        // following steps, so only the step itself must not run twice.
        FBusy = true;
        size_t index = FNext;
        bool done = FSteps[index].Act();
        FBusy = false;
        if (index != FNext) return;
        if (done) {
            ++FNext;
            FStepStarted = GetTickCount();
        } else if (GetTickCount() > FStepStarted + 5000) {
            FFailure = "step \"" + FSteps[index].What + "\" did not happen";
        }
    }

    std::vector<TStep> FSteps;
    size_t FNext = 0;
    uint64_t FStepStarted = 0;
    bool FBusy = false;
    std::string FFailure;
    HWND FWindow = 0;
};

// The screen point of a control's client point.
TPoint ScreenPoint(TControl* C, int X, int Y) {
    return C->ClientToScreen({X, Y});
}

// Moves the pointer to a screen point, the way the desktop moves it.
std::function<bool()> PointTo(std::function<TPoint()> Where) {
    return [Where] {
        TPoint p = Where();
        SDL_WarpMouseGlobal(p.X, p.Y);
        return true;
    };
}

// The IDs of the windows clicked in, in order.
std::vector<Uint32>& ClickedWindows() {
    static std::vector<Uint32> ids;
    return ids;
}

// Events as the window system may still have them queued for a window after it closed and
// its form was freed: every kind that reaches the program's input or a form.
void PushEventsFor(Uint32 WindowId) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId;
    e.motion.x = 5;
    e.motion.y = 5;
    SDL_PushEvent(&e);
    PushButton(WindowId, SDL_BUTTON_LEFT, true, 5, 5);
    PushButton(WindowId, SDL_BUTTON_LEFT, false, 5, 5);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = WindowId;
    e.wheel.y = 1;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        e = SDL_Event{};
        e.type = type;
        e.key.windowID = WindowId;
        e.key.keysym.sym = SDLK_DOWN;
        SDL_PushEvent(&e);
    }
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId;
    std::snprintf(e.text.text, sizeof e.text.text, "x");
    SDL_PushEvent(&e);
    for (Uint8 w : {SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED,
                    SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_FOCUS_LOST,
                    SDL_WINDOWEVENT_CLOSE}) {
        e = SDL_Event{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = WindowId;
        e.window.event = w;
        e.window.data1 = 50;
        e.window.data2 = 40;
        SDL_PushEvent(&e);
    }
}

// Once the program knows the pointer is in the window of C (its form, or the popup it is
// in), presses and releases Button there: pushed as that window's events, at the pointer's
// place in it.
std::function<bool()> ClickIn(std::function<TControl*()> C, Uint8 Button = SDL_BUTTON_LEFT) {
    return [C, Button] {
        TControl* c = C();
        if (!c) return false;
        TControl* root = c->RootControl();
        TPoint origin = root->ClientToScreen({0, 0});
        SDL_Window* win = SDL_GetMouseFocus();
        if (!win) return false;
        int gx, gy, wx, wy, w, h;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(win, &wx, &wy);
        SDL_GetWindowSize(win, &w, &h);
        if (wx != origin.X || wy != origin.Y || w != root->Width() || h != root->Height())
            return false;
        Uint32 id = SDL_GetWindowID(win);
        ClickedWindows().push_back(id);
        PushButton(id, Button, true, gx - wx, gy - wy);
        PushButton(id, Button, false, gx - wx, gy - wy);
        return true;
    };
}

std::function<bool()> WaitFor(std::function<bool()> Condition) {
    return Condition;
}

// A pause in which the window system's events for what just closed arrive.
std::function<bool()> Pause(int Ms) {
    auto start = std::make_shared<uint64_t>(0);
    return [start, Ms] {
        if (!*start) *start = GetTickCount();
        return GetTickCount() >= *start + uint64_t(Ms);
    };
}

// The centre of a window's rectangle in screen coordinates.
TPoint Centre(TControl* C, const TRect& R) {
    return ScreenPoint(C, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string reason;
    if (!UseSdlBackend(&reason)) return Fail("no display: " + reason);
    TForm form(nullptr);
    form.SetCaption("sdl check");
    form.SetBounds(40, 40, 420, 260);
    TPad pad(&form);
    pad.SetParent(&form);
    pad.SetBounds(20, 20, 200, 100);
    form.Show();
    RunFor(300);

    SDL_Window* win = FindWindow("sdl check");
    if (!win) return Fail("the form has no window");
    auto windowPixel = [&](int x, int y) {
        SDL_Surface* shown = SDL_GetWindowSurface(win);
        Uint32 p = 0;
        SDL_LockSurface(shown);
        std::memcpy(&p, static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        SDL_UnlockSurface(shown);
        Uint8 r, g, b;
        SDL_GetRGB(p, shown->format, &r, &g, &b);
        return RGB(r, g, b);
    };
    TColor before = windowPixel(100, 90);
    if (before != clSilver) return Fail("the window does not show the painted control");

    Uint32 id = SDL_GetWindowID(win);
    PushButton(id, SDL_BUTTON_LEFT, true, 100, 90);
    PushButton(id, SDL_BUTTON_LEFT, false, 100, 90);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.windowID = id;
    k.key.state = SDL_PRESSED;
    k.key.keysym.sym = SDLK_q;
    SDL_PushEvent(&k);
    k.type = SDL_KEYUP;
    k.key.state = SDL_RELEASED;
    SDL_PushEvent(&k);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.windowID = id;
    std::snprintf(t.text.text, sizeof t.text.text, "q");
    SDL_PushEvent(&t);
    RunFor(300);

    if (pad.clicks != 1) return Fail("the click did not reach the control");
    if (pad.lastKey != 'Q' || pad.typed != "q") return Fail("the key did not reach the control");
    TColor after = windowPixel(100, 90);
    if (after != clLime) return Fail("the window's pixels did not change");

    // The popup menu, its submenu, a combo box and the colour dialog.
    auto* target = new TLabel(&form);
    target->SetParent(&form);
    target->SetBounds(20, 140, 200, 30);
    target->SetTransparent(false);
    target->SetCaption("right-click for the menu");
    std::string chosen;
    auto say = [&chosen](const std::string& s) { return [&chosen, s](TObject*) { chosen = s; }; };
    TPopupMenu* menu = NewPopupMenu(
        &form, "checkMenu", paLeft, true,
        {NewItem("First", 0, false, true, say("First"), 0, "miFirst"), NewLine(),
         NewSubMenu("Mark as", 0, "miMark",
                    {NewItem("Valid", 0, false, true, say("Valid"), 0, "miValid"),
                     NewItem("Suspect", 0, false, true, say("Suspect"), 0, "miSuspect")}),
         NewItem("Last", 0, false, true, say("Last"), 0, "miLast")});
    target->SetPopupMenu(menu);

    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetBounds(240, 20, 150, 24);
    combo->SetStyle(csDropDownList);
    for (const char* s : {"Manual", "Auto", "Remote", "Off"}) combo->Items()->Add(s);
    combo->SetItemIndex(0);

    auto* dialog = new TColorDialog(&form);
    dialog->SetColor(clWhite);
    auto* colour = new TSpeedButton(&form);
    colour->SetParent(&form);
    colour->SetBounds(240, 140, 150, 26);
    colour->SetCaption("Colour...");
    bool dialogConfirmed = false;
    colour->OnClick = [&](TObject*) { dialogConfirmed = dialog->Execute(); };
    RunFor(200);

    auto level = [menu](int i) { return menu->Level(i); };
    auto levelShown = [menu](int i) {
        return [menu, i] { return menu->LevelCount() > i && menu->Level(i)->Visible(); };
    };
    auto row = [level](int i, const char* entry) {
        return [level, i, entry] {
            TMenuWindow* w = level(i);
            return Centre(w, w->ItemRect(w->IndexOfEntry(entry)));
        };
    };
    auto list = [combo] { return combo->DropDownList(); };
    auto dialogForm = [dialog] { return dialog->Form(); };
    constexpr int kRed = 2 * TColorSwatchGrid::Columns;  // the pure red of the middle row
    auto centreOf = [](TControl* C) { return Centre(C, C->ClientRect()); };
    TScriptedUser user({
        {"point at the menu target", PointTo([&] { return centreOf(target); })},
        {"right-click it", ClickIn([&] { return target; }, SDL_BUTTON_RIGHT)},
        {"the menu opens", WaitFor(levelShown(0))},
        {"point at \"Mark as\"", PointTo(row(0, "Mark as"))},
        {"click it", ClickIn([&] { return level(0); })},
        {"the submenu opens", WaitFor(levelShown(1))},
        {"point at \"Suspect\"", PointTo(row(1, "Suspect"))},
        {"click it", ClickIn([&] { return level(1); })},
        {"the menu closes with the choice",
         WaitFor([&] { return !menu->IsOpen() && !chosen.empty(); })},
        {"the windows' last events arrive", Pause(300)},
        {"point at the combo box", PointTo([&] { return centreOf(combo); })},
        {"click it", ClickIn([&] { return combo; })},
        {"the list drops down", WaitFor([&] { return list() && list()->Visible(); })},
        {"point at \"Remote\"", PointTo([&] { return Centre(list(), list()->ItemRect(2)); })},
        {"click it", ClickIn([&] { return list(); })},
        {"the list closes", WaitFor([&] { return !combo->DroppedDown(); })},
        {"the windows' last events arrive", Pause(300)},
        {"point at the combo box again", PointTo([&] { return centreOf(combo); })},
        {"click it", ClickIn([&] { return combo; })},
        {"the list drops down again", WaitFor([&] { return list() && list()->Visible(); })},
        {"point at the pad, outside the list", PointTo([&] { return centreOf(&pad); })},
        {"press there", ClickIn([&] { return &pad; })},
        {"the list closes, nothing chosen", WaitFor([&] { return !combo->DroppedDown(); })},
        {"the windows' last events arrive", Pause(300)},
        {"point at the colour button", PointTo([&] { return centreOf(colour); })},
        {"click it", ClickIn([&] { return colour; })},
        {"the dialog opens", WaitFor([&] { return dialogForm() && dialogForm()->Visible(); })},
        // While the dialog runs, the rest of the program takes no input.
        {"point at the pad behind the dialog", PointTo([&] { return centreOf(&pad); })},
        {"click it", ClickIn([&] { return &pad; })},
        {"the click is dropped", Pause(300)},
        {"the pad did not count it", WaitFor([&] { return pad.clicks == 1; })},
        {"point at the red swatch", PointTo([&] {
             TColorSwatchGrid* g = dialogForm()->Swatches();
             return Centre(g, g->SwatchRect(kRed));
         })},
        {"click it", ClickIn([&] { return dialogForm(); })},
        {"point at OK", PointTo([&] { return centreOf(dialogForm()->OKButton()); })},
        {"click it", ClickIn([&] { return dialogForm(); })},
        {"the dialog closes", WaitFor([&] { return !dialogForm(); })},
        {"the windows' last events arrive", Pause(300)},
        {"late events for the windows that are gone",
         [&] {
             for (Uint32 w : ClickedWindows())
                 if (w != id) PushEventsFor(w);
             return true;
         }},
        {"they are handled", Pause(300)},
        {"point at the pad", PointTo([&] { return centreOf(&pad); })},
        {"click it", ClickIn([&] { return &pad; })},
        {"the pad counts the click", WaitFor([&] { return pad.clicks == 2; })},
    });
    std::string failure = user.Run();
    if (!failure.empty()) return Fail(failure);
    if (chosen != "Suspect") return Fail("the submenu choice gave \"" + chosen + "\"");
    if (combo->Text() != "Remote") return Fail("the drop-down list gave \"" + combo->Text() + "\"");
    if (!dialogConfirmed || dialog->Color() != BasicColors()[kRed])
        return Fail("the colour dialog did not give the red swatch");

    if (argc > 1) {
        SDL_Surface* shown = SDL_GetWindowSurface(win);
        TBitmap shot(shown->w, shown->h);
        TSurface& s = shot.MutableSurface();
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x) s.Set(x, y, ColorToPixel(windowPixel(x, y)));
        shot.SaveToFile(argv[1]);
        std::printf("sdl_check: screenshot written to %s\n", argv[1]);
    }
    std::printf("sdl_check: click, key and repaint went through a real window\n");
    std::printf("sdl_check: submenu item, drop-down entry and colour chosen in real windows\n");
    return 0;
}
