#pragma once
// Where the editor's text pages print. Text rows and columns from 1.

namespace rw {

// Most lines start at the left edge or one column in.
constexpr int kLeftEdgeCol = 1, kIndentCol = 2;
// Blanks that wipe a row from the left edge: most wipes stop short of the
// last column, the delete page's wipes the whole row.
constexpr int kRowWipeWidth = 79, kWholeRowWidth = 80;

// Every page's title box (rows kTitleBoxRow to kTitleBoxRow + 2) and the line
// under it: the puzzle count, or the number of the puzzle being added.
constexpr int kTitleBoxRow = 2;
constexpr int kTitleBoxCol = 32, kMainMenuTitleBoxCol = 25, kAddTitleBoxCol = 30;
constexpr int kSubtitleRow = 5, kSubtitleCol = 32;

// The two menus: option i (from 1) on every other row, in the menu's column.
constexpr int menuRow(int i) {
    return 7 + 2 * i;
}
constexpr int kMainMenuCol = 35, kEditMenuCol = 32;

// The prompts at the foot of a page, from one column: the menus' and the
// found puzzle's on the bottom row, the add page's above it, the failed
// search's higher up.
constexpr int kFootPromptCol = 30;
constexpr int kBottomPromptRow = 24, kAddKeyPromptRow = 23, kSearchMissKeyPromptRow = 20;

// A question asked under the title box (the delete and search pages).
constexpr int kPromptRow = 10;
// The middle of the page: questions at the left, messages and the refusals
// in a column of their own.
constexpr int kMiddleRow = 12, kMiddleMessageCol = 20;

// The add page: the puzzle's question, its answer, and the duplication check.
constexpr int kAddPhraseQuestionRow = 14, kAddPhraseAnswerRow = 16, kAddCheckRow = 18;

// A puzzle shown on the edit and delete pages: its number, phrase and category.
constexpr int kPuzzleNumberRow = 6, kPhraseRow = 8, kCategoryRow = 9;
// The edit page's choices: choice i (from 1) on every other row, the first
// after "Select:" at the left edge.
constexpr int editChoiceRow(int i) {
    return 10 + 2 * i;
}
constexpr int kEditChoiceCol = 13;
// Low on the edit and delete pages: a question, and the answer or the
// progress under it.
constexpr int kQuestionRow = 20, kReplyRow = 22;

// The view: the listing from the top row, blanks down to kListLastRow past
// its end, and the help lines under it.
constexpr int kListFirstRow = 1, kListLastRow = 21, kViewHelpRow = 22;

// A notice alone on a cleared page.
constexpr int kNoticeRow = 1;

} // namespace rw
