/*
 * Parses a headless test script into ScriptLine records, one per command line, refusing anything
 * malformed with a ScriptError that carries the line number. parseScript drops blank lines and
 * those starting with '#', splits off the command word, and gives the rest to a LineParser whose
 * command method picks a helper to fill kind, numbers, keys, text and within. Every number passes
 * parseNumber and a Range at parse time, so the runner sees only finite, bounded values.
 * parseKeyName turns names such as Ctrl+Alt+Del, KP7, F3 or a single character into KeyActions.
 */
#include "frontends/headless/script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/keyboard.h"
#include "platform/pc_keys.h"
#include "runtime/text.h"

namespace rw {
namespace {

// Blanks around a script's words, carriage returns of DOS line ends included.
std::string trimmed(std::string_view s) {
    return std::string(trim(s, " \t\r"));
}

// A text argument runs to the end of the line; double quotes keep outer blanks.
std::string textArgument(const std::string& rest) {
    std::string t = trimmed(rest);
    // Quotes come off only when both ends have one: "\" hi \"" gives " hi ", while a lone quote
    // stays as it is.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
    return t;
}

bool parseNumber(const std::string& word, double& out) {
    // Plain decimal numbers only: strtod would also take hex, inf and nan.
    if (word.empty() || word.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // An overflowed value would be cast or waited on for ever.
    return end && *end == '\0' && std::isfinite(out);
}

// What a number of a command may be; anything else is refused at parse time.
struct Range {
    double lo, hi;
    // When set, only whole numbers pass inRange.
    bool whole;
    const char* what;
};
// The longest wait or `until` a script may ask for: a whole day of program time.
constexpr Range kSeconds{0, 86400, false, "seconds from 0 to 86400"};
constexpr Range kClockTime{0, 86400, false, "a time from 0 to 86400"};
// Positions are checked against the screen when the check runs, so an
// off-screen place fails the check; here they only have to be sane numbers.
constexpr Range kPosition{0, 9999, true, "a whole number from 0 to 9999"};
constexpr Range kAttribute{0, 15, true, "an attribute from 0 to 15"};
constexpr Range kColour{0, 63, true, "a colour from 0 to 63"};
constexpr Range kSteps{0, 1e9, true, "a whole number of steps from 0 to 1000000000"};
constexpr Range kStatus{0, 255, true, "an exit status from 0 to 255"};

bool inRange(double v, const Range& r) {
    // 2.5 against a whole range fails, since floor gives 2.
    return v >= r.lo && v <= r.hi && (!r.whole || v == std::floor(v));
}

} // namespace

std::optional<KeyAction> parseKeyName(const std::string& full) {
    KeyAction a;
    std::string name = full;
    for (;;) {
        auto plus = name.find('+');
        // A plus at the very start or end is the key itself: "Shift++" takes Shift and leaves "+",
        // and "+" alone stays "+".
        if (plus == std::string::npos || plus == 0 || plus == name.size() - 1) break;
        std::string mod = name.substr(0, plus);
        if (mod == "Shift")
            a.press.shift = true;
        else if (mod == "Ctrl")
            a.press.ctrl = true;
        else if (mod == "Alt")
            a.press.alt = true;
        else
            break;
        // An unknown prefix such as "Foo+x" stops the loop, and the full name then matches nothing
        // below.
        name = name.substr(plus + 1);
    }
    // Each name maps to its scan code and whether it is a grey key.
    static const std::map<std::string, std::pair<uint8_t, bool>> kNamed = {
        {"Space", {scan::kSpace, false}},  {"Enter", {scan::kEnter, false}},
        {"Esc", {scan::kEsc, false}},      {"Backspace", {scan::kBackspace, false}},
        {"Tab", {scan::kTab, false}},      {"Up", {scan::kUp, true}},
        {"Down", {scan::kDown, true}},     {"Left", {scan::kLeft, true}},
        {"Right", {scan::kRight, true}},   {"PgUp", {scan::kPgUp, true}},
        {"PgDn", {scan::kPgDn, true}},     {"Home", {scan::kHome, true}},
        {"End", {scan::kEnd, true}},       {"Ins", {scan::kIns, true}},
        {"Del", {scan::kDel, true}},       {"KP7", {scan::kPad7, false}},
        {"KP8", {scan::kPad8, false}},     {"KP9", {scan::kPad9, false}},
        {"KP4", {scan::kPad4, false}},     {"KP5", {scan::kPad5, false}},
        {"KP6", {scan::kPad6, false}},     {"KP1", {scan::kPad1, false}},
        {"KP2", {scan::kPad2, false}},     {"KP3", {scan::kPad3, false}},
        {"KP0", {scan::kPad0, false}},     {"KP.", {scan::kPadDot, false}},
        {"KP-", {scan::kPadMinus, false}}, {"KP+", {scan::kPadPlus, false}},
        {"KP*", {scan::kPadStar, false}},  {"F11", {scan::kF11, false}},
        {"F12", {scan::kF12, false}},
    };
    // The lock keys become toggle actions and carry no scan code.
    if (name == "CapsLock") {
        a.kind = KeyAction::ToggleCaps;
        return a;
    }
    if (name == "NumLock") {
        a.kind = KeyAction::ToggleNum;
        return a;
    }
    if (auto it = kNamed.find(name); it != kNamed.end()) {
        a.press.scan = it->second.first;
        a.press.grey = it->second.second;
        return a;
    }
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        // The rebuilt name must match exactly: "F03" parses as 3 but differs from "F3" and is
        // refused, as are F0 and anything past F10; F11 and F12 were found in kNamed above.
        if (n < 1 || n > 10 || name != "F" + std::to_string(n)) return std::nullopt;
        a.press.scan = scan::functionKey(n);
        return a;
    }
    if (name.size() == 1) {
        char c = name[0];
        // Letters are lowered first, so "A" is looked up as "a".
        if (std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::tolower(c));
        // Unshifted caps are searched before shifted ones; a match found in the shifted pass adds
        // Shift to any modifiers already given.
        for (bool shift : {false, true}) {
            for (uint8_t s = scan::kDigit1; s < scan::kMainKeys; ++s) {
                if (c != '\0' && Keyboard::keyCapChar(s, shift) == c) {
                    a.press.scan = s;
                    a.press.shift = a.press.shift || shift;
                    return a;
                }
            }
        }
    }
    return std::nullopt;
}

namespace {

// One line of a script taken apart: its command's arguments go into `sl`.
struct LineParser {
    int number;
    std::string line;
    std::string rest; // everything after the command word
    ScriptLine sl;

    [[noreturn]] void fail(const std::string& why) const {
        // The whole line is added to the reason so the message shows what was refused.
        throw ScriptError{number, why + ": " + line};
    }

    static std::vector<std::string> words(const std::string& s) {
        std::vector<std::string> w;
        std::istringstream ws(s);
        std::string x;
        while (ws >> x) w.push_back(x);
        return w;
    }

    // Leading numbers of a check, then the text argument.
    void numbersThenText(std::initializer_list<Range> ranges, bool wantText) {
        std::string r = rest;
        // Each range consumes one blank-separated word in order; whatever follows the last number
        // is left in r.
        for (const Range& range : ranges) {
            r = trimmed(r);
            auto e = r.find_first_of(" \t");
            std::string w = r.substr(0, e);
            double v = 0;
            if (!parseNumber(w, v) || !inRange(v, range))
                fail(std::string("expected ") + range.what);
            sl.numbers.push_back(v);
            r = e == std::string::npos ? "" : r.substr(e + 1);
        }
        if (wantText) {
            text(r, "expected a text");
        } else if (!trimmed(r).empty()) {
            fail("unexpected text");
        }
    }

    void text(const std::string& from, const char* whenEmpty) {
        sl.text = textArgument(from);
        if (sl.text.empty()) fail(whenEmpty);
    }

    void keys(bool afterSteps) {
        auto w = words(rest);
        size_t first = 0;
        sl.kind = afterSteps ? ScriptLine::KeyAfterSteps : ScriptLine::Key;
        if (afterSteps) {
            double n = 0;
            // The first word must be the step count, before any key name.
            if (w.empty() || !parseNumber(w[0], n) || !inRange(n, kSteps))
                fail(std::string("expected ") + kSteps.what);
            sl.numbers.push_back(n);
            first = 1;
        }
        // At least one key name must follow the optional count.
        if (w.size() <= first) fail("expected key names");
        for (size_t i = first; i < w.size(); ++i) {
            auto k = parseKeyName(w[i]);
            if (!k) fail("unknown key " + w[i]);
            sl.keys.push_back(*k);
        }
    }

    void randomValues() {
        sl.kind = ScriptLine::Random;
        auto w = words(rest);
        if (w.empty()) fail("expected values");
        for (auto& x : w) {
            double v = 0;
            // 1 itself is refused, so values lie in [0, 1).
            if (!parseNumber(x, v) || !(v >= 0 && v < 1)) fail("values must lie in [0, 1)");
            sl.numbers.push_back(v);
        }
    }

    void until() {
        sl.kind = ScriptLine::Until;
        std::string r = trimmed(rest);
        // A quoted text may itself hold " within ": only what follows the
        // closing quote can give the time limit.
        size_t pos = std::string::npos;
        if (!r.empty() && r.front() == '"') {
            size_t close = r.rfind('"');
            // For "\"a within b\" within 5" the search starts at the closing quote and finds only
            // the second " within "; a lone quote gives close 0 and no limit.
            if (close > 0) pos = r.find(" within ", close);
        } else {
            // Unquoted, the last " within " is the limit, so earlier ones stay in the text.
            pos = r.rfind(" within ");
        }
        if (pos != std::string::npos) {
            double v = 0;
            // pos + 8 skips the eight characters of " within ".
            if (!parseNumber(trimmed(r.substr(pos + 8)), v) || !inRange(v, kSeconds))
                fail(std::string("within: expected ") + kSeconds.what);
            sl.within = v;
            r = r.substr(0, pos);
        }
        text(r, "expected a text");
    }

    void command(const std::string& cmd) {
        if (cmd == "key" || cmd == "key-after-steps") {
            keys(cmd == "key-after-steps");
        } else if (cmd == "type") {
            sl.kind = ScriptLine::Type;
            text(rest, "expected a text");
        } else if (cmd == "wait" || cmd == "clock") {
            sl.kind = cmd == "wait" ? ScriptLine::Wait : ScriptLine::Clock;
            // wait and clock take exactly one number and no trailing text.
            numbersThenText({sl.kind == ScriptLine::Wait ? kSeconds : kClockTime}, false);
        } else if (cmd == "random") {
            randomValues();
        } else if (cmd == "until") {
            until();
        } else if (cmd == "expect") {
            sl.kind = ScriptLine::Expect;
            numbersThenText({kPosition, kPosition}, true);
        } else if (cmd == "expect-attr") {
            sl.kind = ScriptLine::ExpectAttr;
            numbersThenText({kPosition, kPosition, kAttribute}, false);
        } else if (cmd == "expect-pixel") {
            sl.kind = ScriptLine::ExpectPixel;
            numbersThenText({kPosition, kPosition, kAttribute}, false);
        } else if (cmd == "expect-colour") {
            sl.kind = ScriptLine::ExpectColour;
            numbersThenText({kAttribute, kColour}, false);
        } else if (cmd == "screen") {
            sl.kind = ScriptLine::Screen;
            if (!trimmed(rest).empty()) fail("unexpected text");
        } else if (cmd == "shot") {
            sl.kind = ScriptLine::Shot;
            text(rest, "expected a file name");
        } else if (cmd == "expect-exit") {
            sl.kind = ScriptLine::ExpectExit;
            numbersThenText({kStatus}, false);
        } else {
            fail("unknown command");
        }
    }
};

} // namespace

std::vector<ScriptLine> parseScript(const std::string& text) {
    std::vector<ScriptLine> out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = trimmed(raw);
        // Only lines whose first non-blank character is '#' are comments.
        if (line.empty() || line[0] == '#') continue;
        auto sp = line.find_first_of(" \t");
        // A command with no blank after it gets an empty rest, and its helper then reports what it
        // expected.
        LineParser p{number, line, sp == std::string::npos ? "" : line.substr(sp + 1), {}};
        p.sl.lineNumber = number;
        p.sl.source = line;
        // With no blank, substr(0, npos) makes the whole line the command word.
        p.command(line.substr(0, sp));
        out.push_back(std::move(p.sl));
    }
    return out;
}

} // namespace rw
