# Builds the starting puzzle file from data/puzzles.txt with the puzzle tool.
# The old file is deleted first so that the result holds exactly the puzzles of
# the text; a refused line fails the build.
function(rotaword_build_puzzles TOOL_TARGET OUTPUT_DAT)
    set(puzzle_text "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../data/puzzles.txt")
    cmake_path(NORMAL_PATH puzzle_text)
    add_custom_command(
        OUTPUT "${OUTPUT_DAT}"
        COMMAND "${CMAKE_COMMAND}" -E rm -f "${OUTPUT_DAT}"
        COMMAND "$<TARGET_FILE:${TOOL_TARGET}>" import "${puzzle_text}" "${OUTPUT_DAT}"
        DEPENDS "${TOOL_TARGET}" "${puzzle_text}"
        COMMENT "Building ${OUTPUT_DAT} from data/puzzles.txt"
        VERBATIM)
    add_custom_target(puzzles_dat ALL DEPENDS "${OUTPUT_DAT}")
endfunction()
