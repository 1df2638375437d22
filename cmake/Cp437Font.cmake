# The code page 437 screen font, generated at build time from the 8x14
# Terminus font of the system (Debian package xfonts-terminus), read with
# FreeType.
#
#   rotaword_generate_font(OUT_SOURCE_VAR)
#
# Builds the host tool fontgen, adds the custom command that writes
# ${CMAKE_BINARY_DIR}/generated/cp437_data.cpp and sets OUT_SOURCE_VAR to that
# path. Add the path to the sources of a target defined in the same directory
# as the call (a custom command only drives targets of its own directory).
# The font can be named with -DROTAWORD_CP437_FONT=/path/to/ter-u14n_unicode.pcf.gz.
include_guard(GLOBAL)
if(CMAKE_VERSION VERSION_LESS 3.25)
    message(FATAL_ERROR "Cp437Font.cmake needs CMake 3.25 or later")
endif()

function(rotaword_generate_font OUT_SOURCE_VAR)
    set(out "${CMAKE_BINARY_DIR}/generated/cp437_data.cpp")

    get_property(done GLOBAL PROPERTY ROTAWORD_FONT_GENERATED)
    if(done)
        set(${OUT_SOURCE_VAR} "${out}" PARENT_SCOPE)
        return()
    endif()

    # A cached path that has gone away is searched for again.
    if(ROTAWORD_CP437_FONT AND NOT EXISTS "${ROTAWORD_CP437_FONT}")
        unset(ROTAWORD_CP437_FONT CACHE)
    endif()
    find_file(ROTAWORD_CP437_FONT
        NAMES ter-u14n_unicode.pcf.gz ter-u14n_unicode.pcf
        PATHS /usr/share/fonts/X11/misc /usr/share/fonts/X11/terminus /usr/share/fonts/terminus
        DOC "8x14 Terminus PCF font with Unicode encoding (Debian package xfonts-terminus)"
        NO_DEFAULT_PATH)
    if(NOT ROTAWORD_CP437_FONT)
        message(FATAL_ERROR
            "The screen font ter-u14n_unicode.pcf.gz was not found in /usr/share/fonts/X11/misc. "
            "Install the Debian package xfonts-terminus (apt-get install xfonts-terminus) "
            "or pass -DROTAWORD_CP437_FONT=/path/to/ter-u14n_unicode.pcf.gz.")
    endif()

    cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH source_root)
    find_package(Freetype REQUIRED)
    add_executable(rotaword_fontgen "${source_root}/tools/fontgen/fontgen.cpp")
    target_compile_features(rotaword_fontgen PRIVATE cxx_std_20)
    target_link_libraries(rotaword_fontgen PRIVATE Freetype::Freetype)

    add_custom_command(
        OUTPUT "${out}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated"
        COMMAND rotaword_fontgen "${ROTAWORD_CP437_FONT}" "${out}"
        DEPENDS rotaword_fontgen "${ROTAWORD_CP437_FONT}"
        COMMENT "Generating the code page 437 font from ${ROTAWORD_CP437_FONT}"
        VERBATIM)

    # For the browser build, which compiles the same table.
    add_custom_target(rotaword_font DEPENDS "${out}")

    set_property(GLOBAL PROPERTY ROTAWORD_FONT_GENERATED TRUE)
    set(${OUT_SOURCE_VAR} "${out}" PARENT_SCOPE)
endfunction()
