#pragma once
// Where the shell's own pages print: the opening questions, the set-up
// screen, the instructions and a fatal error. Text rows and columns from 1.

namespace rw {

// The title and credits at the top of the opening pages, and the question
// under them.
constexpr int kTitleBlockRow = 2, kTitleBlockCol = 1;
constexpr int kOpeningQuestionRow = 8, kOpeningQuestionCol = 1;

// The set-up screen: "Setting up..." with the cursor left behind it, then the
// title and the credit lower down.
constexpr int kSetUpNoticeRow = 6, kSetUpNoticeCol = 33, kSetUpCursorCol = 46;
constexpr int kSetUpTitleRow = 12, kSetUpTitleCol = 32;
constexpr int kSetUpCreditRow = 14, kSetUpCreditCol = 22;

// The instruction pages: the first starts at the top, the others lower down.
constexpr int kFirstInstructionRow = 1, kInstructionRow = 5, kInstructionCol = 1;

// A fatal error's message, and the cursor left on the row below it.
constexpr int kFatalErrorRow = 2, kFatalErrorCol = 1, kFatalErrorCursorRow = 3;
// The window's own line under a fatal error, on the bottom row: how to close it.
constexpr int kCloseNoticeRow = 25, kCloseNoticeCol = 1;

} // namespace rw
