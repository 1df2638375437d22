# The man pages, written in scdoc (docs/man/*.scd) and turned into roff by the
# build (Debian package scdoc). Each page NAME.SECTION.scd becomes
# ${CMAKE_BINARY_DIR}/man/NAME.SECTION and is installed, gzipped, in
# share/man/manSECTION.
#
#   rotaword_build_manuals(TARGET_NAME PAGE...)
include_guard(GLOBAL)
include(GNUInstallDirs)

function(rotaword_build_manuals TARGET_NAME)
    find_program(ROTAWORD_SCDOC scdoc)
    if(NOT ROTAWORD_SCDOC)
        message(FATAL_ERROR "scdoc, which makes the man pages, was not found. "
            "Install the Debian package scdoc (scripts/install-deps.sh does).")
    endif()
    set(outputs "")
    foreach(page IN LISTS ARGN)
        set(source "${PROJECT_SOURCE_DIR}/docs/man/${page}.scd")
        set(roff "${CMAKE_BINARY_DIR}/man/${page}")
        string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section "${page}")
        # gzip -n: no name or time stamp inside, so the package builds the same twice.
        add_custom_command(
            OUTPUT "${roff}" "${roff}.gz"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/man"
            COMMAND sh -c "\"$1\" < \"$2\" > \"$3\" && gzip -9nc \"$3\" > \"$3.gz\""
                    scdoc "${ROTAWORD_SCDOC}" "${source}" "${roff}"
            DEPENDS "${source}"
            COMMENT "Making the man page ${page}"
            VERBATIM)
        list(APPEND outputs "${roff}" "${roff}.gz")
        install(FILES "${roff}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
    endforeach()
    add_custom_target(${TARGET_NAME} ALL DEPENDS ${outputs})
endfunction()
