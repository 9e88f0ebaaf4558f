// SPDX-License-Identifier: MIT
#include "Script.h"

#include <sstream>

#include "host/runtime/Exceptions.h"
#include "host/runtime/SysUtils.h"

using namespace kovo;

namespace gallery {

namespace {

// Maps a key name, case-insensitively, to a key code and returns 0 for anything it cannot place;
// the caller treats 0 as an error. A single letter or digit maps to its upper-case character, so
// "a" gives 'A' and "7" gives '7'. Names in the table give their VK_ code, and "f1" to "f12" give
// VK_F1 onward, so "f5" gives VK_F1 + 4.
WORD KeyByName(const std::string& name) {
    std::string n = LowerCase(name);
    // The cast to unsigned char keeps std::isalnum and std::toupper defined for bytes above 127.
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
        return WORD(std::toupper(static_cast<unsigned char>(n[0])));
    static const struct {
        const char* name;
        WORD key;
    } keys[] = {{"enter", VK_RETURN},   {"return", VK_RETURN}, {"tab", VK_TAB},
                {"esc", VK_ESCAPE},     {"escape", VK_ESCAPE}, {"back", VK_BACK},
                {"backspace", VK_BACK}, {"delete", VK_DELETE}, {"insert", VK_INSERT},
                {"left", VK_LEFT},      {"right", VK_RIGHT},   {"up", VK_UP},
                {"down", VK_DOWN},      {"home", VK_HOME},     {"end", VK_END},
                {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT}, {"space", VK_SPACE}};
    for (const auto& k : keys)
        if (n == k.name) return k.key;
    // A lone "f" never gets here because the single-letter case already returned 'F'. "f0", "f13"
    // and "fx" fall through to 0.
    if (n.size() >= 2 && n[0] == 'f') {
        int f = 0;
        if (TryStrToInt(n.substr(1), f) && f >= 1 && f <= 12) return WORD(VK_F1 + f - 1);
    }
    return 0;
}

}  // namespace

// Each line is trimmed, and a trailing '\r' is dropped so that CRLF text also parses. The first
// word is the verb, in any case, and the rest of the line holds its arguments. The first bad line
// throws, so the caller gets either every step or none. Line numbers count blank and comment lines
// too, so an error names the line as it appears in the text.
std::vector<TScriptStep> ParseScript(const std::string& Text) {
    std::vector<TScriptStep> steps;
    std::istringstream in(Text);
    std::string line;
    int number = 0;
    int waited = 0;  // milliseconds of all waits so far
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // This throws, so no code after a fail() call runs for that line.
        auto fail = [&] {
            throw EConvertError("Script line " + std::to_string(number) +
                                " is not understood: " + trimmed);
        };
        std::istringstream words(trimmed);
        std::string verb;
        words >> verb;
        verb = LowerCase(verb);
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        std::istringstream args(rest);
        // The argument word must exist, parse as an integer and lie within [Low, High]; a missing
        // word fails just like an out-of-range one.
        auto number_arg = [&](int& v, int Low, int High) {
            std::string w;
            if (!(args >> w) || !TryStrToInt(w, v) || v < Low || v > High) fail();
        };
        auto point_arg = [&](int& x, int& y) {
            number_arg(x, -MaxCoordinate, MaxCoordinate);
            number_arg(y, -MaxCoordinate, MaxCoordinate);
        };
        TScriptStep s;
        if (verb == "page") {
            s.kind = TScriptStep::Page;
            // The title is the whole rest of the line, inner spaces included. Only an empty title
            // is refused.
            s.text = rest;
            if (rest.empty()) fail();
        } else if (verb == "click" || verb == "move") {
            s.kind = verb == "click" ? TScriptStep::Click : TScriptStep::Move;
            point_arg(s.x, s.y);
            std::string b;
            if (args >> b) {
                // A word after the point is accepted only for click, and only if it is "right";
                // any extra word after move fails here.
                if (s.kind != TScriptStep::Click || LowerCase(b) != "right") fail();
                s.button = mbRight;
            }
        } else if (verb == "drag") {
            s.kind = TScriptStep::Drag;
            point_arg(s.x, s.y);
            point_arg(s.x2, s.y2);
        } else if (verb == "type") {
            s.kind = TScriptStep::Type;
            // There is no emptiness check, so a bare "type" line yields a step with empty text.
            s.text = rest;
        } else if (verb == "key") {
            s.kind = TScriptStep::Key;
            std::string name;
            if (!(args >> name)) fail();
            s.key = KeyByName(name);
            if (!s.key) fail();
            std::string mod;
            // Modifiers may come in any order, and repeating one just includes it again.
            while (args >> mod) {
                mod = LowerCase(mod);
                if (mod == "shift")
                    s.shift.Include(ssShift);
                else if (mod == "ctrl")
                    s.shift.Include(ssCtrl);
                else if (mod == "alt")
                    s.shift.Include(ssAlt);
                else
                    fail();
            }
        } else if (verb == "wait") {
            s.kind = TScriptStep::Wait;
            number_arg(s.ms, 0, MaxWaitMs);
            // The check is written as a subtraction so the running total is tested before it
            // grows. With 590000 already waited, "wait 15000" throws, while "wait 10000" still
            // fits exactly.
            if (s.ms > MaxScriptWaitMs - waited)
                throw EConvertError("Script line " + std::to_string(number) +
                                    ": the waits add up to more than " +
                                    std::to_string(MaxScriptWaitMs / 1000) + " seconds");
            waited += s.ms;
        } else {
            fail();
        }
        // Words left over mean the line is not what it seems.
        if (std::string extra;
            s.kind != TScriptStep::Page && s.kind != TScriptStep::Type && args >> extra)
            fail();
        // A step is appended only after every check on its line has passed.
        steps.push_back(std::move(s));
    }
    return steps;
}

}  // namespace gallery
