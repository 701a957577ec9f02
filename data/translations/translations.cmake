# SPDX-License-Identifier: MIT
# The program's own messages in other languages. Each vardelk_<language>.ts
# beside this file is compiled by Qt's lrelease (Debian's qt6-l10n-tools) at
# build time and built into a target as the resource
# :/translations/vardelk_<language>.qm. scripts/update-translations.sh brings
# the .ts files up to date with the sources. English (en) holds only the
# singular and plural forms of the messages with a count.
set(VARDELK_LANGUAGES en ja de)
find_program(VARDELK_LRELEASE NAMES lrelease lrelease-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)

# Call from the directory of `target`: a file made by a custom command is
# built only for targets of the same directory.
function(vardelk_add_translations target)
    set(qm_files)
    foreach(language IN LISTS VARDELK_LANGUAGES)
        set(ts ${PROJECT_SOURCE_DIR}/data/translations/vardelk_${language}.ts)
        set(qm ${CMAKE_CURRENT_BINARY_DIR}/translations/vardelk_${language}.qm)
        add_custom_command(
            OUTPUT ${qm}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/translations
            COMMAND ${VARDELK_LRELEASE} -silent ${ts} -qm ${qm}
            DEPENDS ${ts}
            COMMENT "Compiling the ${language} translation"
            VERBATIM)
        list(APPEND qm_files ${qm})
    endforeach()
    qt_add_resources(${target} vardelk_translations
        PREFIX /translations
        BASE ${CMAKE_CURRENT_BINARY_DIR}/translations
        FILES ${qm_files})
endfunction()
