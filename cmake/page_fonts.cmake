# SPDX-FileCopyrightText: 2027 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser has no fonts of its own to give: the Liberation faces that the desktop draws
# with go into the program, from Debian's font packages on the building machine.
set(TAMREL_FONT_DIRS /usr/share/fonts/truetype/liberation
                     /usr/share/fonts/truetype/liberation-sans-narrow
    CACHE STRING "Folders that hold the Liberation faces")

# tamrel_add_page_fonts(TARGET): the faces, as resources under :/fonts, and the code that
# makes them known to Qt.
function(tamrel_add_page_fonts target)
    set(faces LiberationSans-Regular LiberationSans-Bold LiberationSans-Italic
              LiberationSansNarrow-Regular LiberationSansNarrow-Bold LiberationSerif-Regular)
    set(face_files)
    foreach(face ${faces})
        find_file(face_file_${face} ${face}.ttf PATHS ${TAMREL_FONT_DIRS} NO_DEFAULT_PATH
                  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        set(file ${face_file_${face}})
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${face}.ttf)
        list(APPEND face_files ${file})
    endforeach()
    qt_add_resources(${target} page_fonts PREFIX /fonts FILES ${face_files})
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/page_fonts.cpp
                                     ${PROJECT_SOURCE_DIR}/src/app/page_fonts.h)
endfunction()
