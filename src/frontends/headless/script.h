#pragma once
// The headless runner's script: one command a line.
#include <optional>
#include <string>
#include <vector>

#include "platform/key_press.h"

namespace rw {

struct KeyAction {
    enum Kind { Press, ToggleCaps, ToggleNum } kind = Press;
    KeyPress press;
};

struct ScriptLine {
    enum Kind {
        Key,
        KeyAfterSteps,
        Type,
        Wait,
        Clock,
        Random,
        Until,
        Expect,
        ExpectAttr,
        ExpectPixel,
        ExpectColour,
        Screen,
        Shot,
        ExpectExit
    } kind = Screen;
    int lineNumber = 0;
    std::string source;
    std::vector<KeyAction> keys; // Key, KeyAfterSteps
    std::string text;            // Type (UTF-8), Until, Expect, Shot
    std::vector<double> numbers; // Wait, Clock, Random, positions and values of checks
    double within = 60;          // Until
};

struct ScriptError {
    int lineNumber;
    std::string message;
};

// Parses a whole script; throws ScriptError for a malformed line.
std::vector<ScriptLine> parseScript(const std::string& text);
// One key name of the `key` command (A, F1, KP7, Shift+Up, CapsLock, ...).
std::optional<KeyAction> parseKeyName(const std::string& name);

} // namespace rw
