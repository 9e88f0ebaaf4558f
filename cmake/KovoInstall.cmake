# SPDX-License-Identifier: MIT
# Installing the package: the libraries, every public header below include/kovo/ (so that
# programs keep their include paths: #include "report_list/replist.h"), kovo/version.h, a
# CMake package (find_package(kovo) with the kovo:: targets) and a pkg-config file.
include(CMakePackageConfigHelpers)

set(KOVO_LIBRARY_TARGETS kovo_host_runtime kovo_host_graphics kovo_host kovo_resources
    kovo_foundation kovo_numeric_entry kovo_report_list kovo_folder_tree kovo_table_editor
    kovo_calendar kovo_selectors kovo_displays kovo_instruments kovo_buttons kovo)
if(TARGET kovo_host_sdl)
  list(INSERT KOVO_LIBRARY_TARGETS 3 kovo_host_sdl)
endif()
install(TARGETS ${KOVO_LIBRARY_TARGETS} EXPORT kovoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Public headers; the graphics layer's internals (raster, text, codecs) stay inside.
foreach(dir host foundation resources report_list folder_tree table_editor calendar selectors
        numeric_entry displays instruments buttons)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kovo/${dir}
          FILES_MATCHING PATTERN "*.h"
          PATTERN "raster" EXCLUDE PATTERN "text" EXCLUDE PATTERN "codecs" EXCLUDE)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/generated/kovo/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kovo)

set(KOVO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kovo)
install(EXPORT kovoTargets NAMESPACE kovo:: DESTINATION ${KOVO_CMAKE_DIR})
set(KOVO_WITH_SDL2 OFF)
if(TARGET kovo_host_sdl)
  set(KOVO_WITH_SDL2 ON)
endif()
configure_package_config_file(cmake/kovoConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/kovoConfig.cmake
                              INSTALL_DESTINATION ${KOVO_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kovoConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kovoConfig.cmake ${PROJECT_BINARY_DIR}/kovoConfigVersion.cmake
        DESTINATION ${KOVO_CMAKE_DIR})

# pkg-config: the libraries that have code, users before what they use.
set(KOVO_PC_LIBS "")
foreach(target kovo_report_list kovo_folder_tree kovo_table_editor kovo_calendar kovo_selectors
        kovo_displays kovo_instruments kovo_buttons kovo_numeric_entry kovo_resources
        kovo_foundation kovo_host_sdl kovo_host kovo_host_graphics kovo_host_runtime)
  if(TARGET ${target})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      string(APPEND KOVO_PC_LIBS " -l${target}")
    endif()
  endif()
endforeach()
set(KOVO_PC_REQUIRES "freetype2 fontconfig libpng pugixml re2")
if(KOVO_WITH_SDL2)
  string(APPEND KOVO_PC_REQUIRES " sdl2")
endif()
# Relocatable: the prefix is found from where the file is installed.
file(RELATIVE_PATH KOVO_PC_TO_PREFIX "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
configure_file(cmake/kovo.pc.in ${PROJECT_BINARY_DIR}/kovo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kovo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
