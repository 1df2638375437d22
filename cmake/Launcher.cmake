# What a desktop needs to offer the game: the .desktop launcher, the icons,
# the AppStream metainfo and its screenshot. The icons and the screenshot are
# cut from screenshots of the real program (data/desktop/pictures.script run
# headless on the starter puzzles), so they show the wheel the game draws.
#
#   rotaword_build_launcher(GAME_TARGET PUZZLES_DAT)
include_guard(GLOBAL)
include(GNUInstallDirs)

set(ROTAWORD_ICON_SIZES 16 22 24 32 48 64 128 256)
# The project has no web home yet: the address is a placeholder in a domain
# reserved never to exist. The screenshot it names is installed beside the
# starter puzzles, ready to be published there.
set(ROTAWORD_HOMEPAGE "https://rotaword.invalid/" CACHE STRING
    "Web home of the game, ending in /; the store screenshot is expected at screenshots/game.png there")
set(ROTAWORD_RELEASE_DATE "2026-12-13")

function(rotaword_build_launcher GAME_TARGET PUZZLES_DAT)
    set(source "${PROJECT_SOURCE_DIR}/data/desktop")
    set(out "${CMAKE_BINARY_DIR}/desktop")

    add_executable(rotaword_pictures "${PROJECT_SOURCE_DIR}/tools/pictures/pictures.cpp")
    target_link_libraries(rotaword_pictures PRIVATE rotaword_png)
    target_compile_options(rotaword_pictures PRIVATE ${ROTAWORD_STRICT_WARNINGS})

    # The headless runner plays in the current folder: a folder of its own
    # with a fresh copy of the starter puzzles.
    set(shots "${out}/shots")
    file(MAKE_DIRECTORY "${shots}")
    add_custom_command(
        OUTPUT "${shots}/wheel.png" "${shots}/game.png"
        COMMAND "${CMAKE_COMMAND}" -E rm -f wheel.png game.png CHAMP.DAT
        COMMAND "${CMAKE_COMMAND}" -E copy "${PUZZLES_DAT}" ROTAWORD.DAT
        COMMAND "$<TARGET_FILE:${GAME_TARGET}>" --headless --script "${source}/pictures.script"
        WORKING_DIRECTORY "${shots}"
        DEPENDS ${GAME_TARGET} "${PUZZLES_DAT}" "${source}/pictures.script"
        COMMENT "Taking the screenshots for the icons"
        VERBATIM)

    set(pictures "${out}/screenshot.png")
    add_custom_command(
        OUTPUT "${out}/screenshot.png"
        COMMAND rotaword_pictures screen "${shots}/game.png" "${out}/screenshot.png"
        DEPENDS rotaword_pictures "${shots}/game.png"
        VERBATIM)
    foreach(size IN LISTS ROTAWORD_ICON_SIZES)
        set(dir "${out}/icons/hicolor/${size}x${size}/apps")
        add_custom_command(
            OUTPUT "${dir}/rotaword.png"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
            COMMAND rotaword_pictures icon "${shots}/wheel.png" ${size} "${dir}/rotaword.png"
            DEPENDS rotaword_pictures "${shots}/wheel.png"
            VERBATIM)
        list(APPEND pictures "${dir}/rotaword.png")
    endforeach()
    set(dir "${out}/icons/hicolor/scalable/apps")
    add_custom_command(
        OUTPUT "${dir}/rotaword.svg"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
        COMMAND rotaword_pictures svg "${shots}/wheel.png" 256 "${dir}/rotaword.svg"
        DEPENDS rotaword_pictures "${shots}/wheel.png"
        VERBATIM)
    list(APPEND pictures "${dir}/rotaword.svg")
    add_custom_target(launcher_pictures ALL DEPENDS ${pictures})

    configure_file("${source}/rotaword.metainfo.xml.in" "${out}/rotaword.metainfo.xml" @ONLY)
    configure_file("${source}/rotaword.desktop" "${out}/rotaword.desktop" COPYONLY)

    install(FILES "${out}/rotaword.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${out}/rotaword.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    install(DIRECTORY "${out}/icons" DESTINATION "${CMAKE_INSTALL_DATADIR}")
    install(FILES "${out}/screenshot.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/rotaword")
endfunction()
