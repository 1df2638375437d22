#pragma once
// Text output, keyboard input and pauses as the program's statements see
// them. Every output, every poll of the keyboard and every pass of a pause is
// a step boundary at which key-trap handlers run.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace rw {

// What runs at every step boundary of the program (the key traps).
class StepBoundary {
  public:
    virtual void stepBoundary() = 0;

  protected:
    ~StepBoundary() = default;
};

class Console {
  public:
    Console(Machine& m, StepBoundary& traps) : m_(m), traps_(traps) {}

    void step();

    // One printed item at the cursor: an item that does not fit in the rest
    // of the row starts at the beginning of the next row.
    void print(std::string_view item);
    void endLine();
    void printLine(std::string_view item = {});
    void locate(int row, int col);
    void printAt(int row, int col, std::string_view item);
    void colour(int fg, int bg = 0);
    void cls();

    // One poll of the keyboard: "" or a key text. `wakeIn` tells the host
    // when the caller next has something to do without a key (see Host::idle).
    std::string inkey(double wakeIn = kNoDeadline);
    // Polls until a key arrives.
    std::string waitKey();
    void waitAnyKey() { waitKey(); }
    // Waits `seconds` or until any key is pressed; the key is left unread.
    void pause(double seconds);

    // The line prompts: prompt, "? ", one edited line, then the next row.
    std::string askLine(std::string_view prompt);
    int16_t askNumber(std::string_view prompt);

  private:
    std::string readLine();
    Machine& m_;
    StepBoundary& traps_;
};

} // namespace rw
