// rotaword-puzzles: exports, imports and checks puzzle files.
#include <iostream>
#include <string>
#include <vector>

#include "puzzles/puzzle_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rw::runPuzzleTool(args, std::cout, std::cerr);
}
