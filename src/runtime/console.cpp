#include "runtime/console.h"

#include <algorithm>
#include <vector>

#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "runtime/line_input.h"

namespace rw {

void Console::step() {
    m_.host().stepped(m_);
    traps_.stepBoundary();
}

void Console::print(std::string_view item) {
    step();
    Display& d = m_.display;
    if (d.cursorCol() > 1 && static_cast<int>(item.size()) > kTextCols - d.cursorCol() + 1)
        d.newLine();
    for (char c : item) d.putChar(static_cast<uint8_t>(c));
}

void Console::endLine() {
    step();
    m_.display.newLine();
}

void Console::printLine(std::string_view item) {
    print(item);
    endLine();
}

void Console::locate(int row, int col) {
    step();
    m_.display.locate(row, col);
}

void Console::printAt(int row, int col, std::string_view item) {
    locate(row, col);
    print(item);
}

void Console::colour(int fg, int bg) {
    step();
    m_.display.setColour(fg, bg);
}

void Console::cls() {
    step();
    m_.display.clear();
}

std::string Console::inkey(double wakeIn) {
    step();
    if (!m_.keyboard.hasKey()) {
        m_.idle(wakeIn);
        step();
    }
    return m_.keyboard.read();
}

std::string Console::waitKey() {
    for (;;) {
        std::string k = inkey();
        if (!k.empty()) return k;
    }
}

void Console::pause(double seconds) {
    double start = m_.now();
    uint64_t presses = m_.keyboard.pressCount();
    for (;;) {
        step();
        if (m_.keyboard.pressCount() != presses || m_.keyboard.hasKey()) return;
        const double elapsed = m_.elapsedSince(start);
        if (elapsed >= seconds) return;
        m_.idle(seconds - elapsed);
    }
}

std::string Console::readLine() {
    constexpr size_t kMaxLine = 255;
    Display& d = m_.display;
    std::string line;
    // Where each typed character went, with the scroll count of that moment:
    // a screen that has scrolled since moved the character up as many rows.
    struct Place {
        int row, col;
        uint64_t scrolls;
    };
    std::vector<Place> places;
    auto eraseLast = [&] {
        Place p = places.back();
        places.pop_back();
        line.pop_back();
        auto moved = static_cast<int64_t>(d.scrollCount() - p.scrolls);
        int row = p.row - static_cast<int>(std::min<int64_t>(moved, kTextRows));
        if (row < 1) return; // scrolled off the top: nothing left to blank
        d.putCharAt(row, p.col, ' ');
        d.locate(row, p.col);
    };
    for (;;) {
        std::string k = waitKey();
        if (k.size() != 1) continue; // extended keys do not edit the line
        auto c = static_cast<uint8_t>(k[0]);
        if (c == bios::kEnter) return line;
        if (c == bios::kBackspace) {
            if (!line.empty()) eraseLast();
        } else if (c == 27) {
            while (!line.empty()) eraseLast();
        } else if (c >= 32 && line.size() < kMaxLine) {
            places.push_back({d.cursorRow(), d.cursorCol(), d.scrollCount()});
            line += static_cast<char>(c);
            d.putChar(c);
        }
    }
}

std::string Console::askLine(std::string_view prompt) {
    for (;;) {
        print(prompt);
        print("? ");
        std::string line = readLine();
        endLine();
        if (auto item = parseLineItem(line)) return *item;
        printLine("Redo from start");
    }
}

int16_t Console::askNumber(std::string_view prompt) {
    for (;;) {
        print(prompt);
        print("? ");
        std::string line = readLine();
        endLine();
        NumberAnswer a = parseNumberAnswer(line);
        if (a.kind == NumberAnswer::Ok) return a.value;
        if (a.kind == NumberAnswer::Overflow) printLine("Overflow");
        printLine("Redo from start");
    }
}

} // namespace rw
