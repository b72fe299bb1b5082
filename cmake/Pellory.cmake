# Helpers shared by every area folder.

# Adds each immediate subfolder that has a CMakeLists.txt, so a new area
# only needs its own folder.
function(pellory_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Common settings for every library and executable of the project.
# One precompiled header per kind of code (libraries are PIC, executables
# PIE) shared by every target: a header per target cost ~150 MB each.
function(pellory_precompiled_header_hosts)
  add_library(pellory_pch_lib OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  add_executable(pellory_pch_exe ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  foreach(host pellory_pch_lib pellory_pch_exe)
    target_link_libraries(${host} PRIVATE Qt6::Core QCoro6::Core)
    target_compile_definitions(${host} PRIVATE PELLORY_VERSION="${PROJECT_VERSION}")
    target_precompile_headers(${host} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  endforeach()
  set_target_properties(pellory_pch_exe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
endfunction()

function(pellory_target_defaults target)
  target_compile_definitions(${target} PRIVATE PELLORY_VERSION="${PROJECT_VERSION}")
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM pellory_pch_exe)
  else()
    target_precompile_headers(${target} REUSE_FROM pellory_pch_lib)
  endif()
endfunction()

# A static area library: pellory_library(<target> SOURCES ... [LIBS ...])
function(pellory_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_INCLUDE" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  pellory_target_defaults(${target})
endfunction()

# A QML module on a static library. Views of the module load as
# qrc:/<URI as path>/<File>.qml.
#   pellory_qml_module(<target> URI Pellory.X QML_FILES ... [SOURCES ...] [LIBS ...] [RESOURCES ...])
function(pellory_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;LIBS;RESOURCES" ${ARGN})
  add_library(${target} STATIC)
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path}
    VERSION 1.0
    RESOURCE_PREFIX /
    QML_FILES ${ARG_QML_FILES}
    SOURCES ${ARG_SOURCES}
    RESOURCES ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  # The generated type registrations include headers by file name, also those
  # in feature subfolders of the module.
  set(source_dirs "")
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source_path "${source}" ABSOLUTE)
    get_filename_component(source_dir "${source_path}" DIRECTORY)
    list(APPEND source_dirs "${source_dir}")
  endforeach()
  list(REMOVE_DUPLICATES source_dirs)
  target_include_directories(${target} PRIVATE ${source_dirs})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} Qt6::Qml Qt6::Quick)
  pellory_target_defaults(${target})
  string(REPLACE "." "_" plugin_class "${ARG_URI}")
  set_property(GLOBAL APPEND PROPERTY PELLORY_QML_PLUGINS "${target}plugin|${plugin_class}Plugin")
endfunction()

# Collects every QML module into `pellory_qml_all`.
function(pellory_finalize_qml_imports)
  get_property(plugins GLOBAL PROPERTY PELLORY_QML_PLUGINS)
  set(content "// Generated: imports every static QML module of Pellory.\n#include <QtQml/qqmlextensionplugin.h>\n")
  set(targets "")
  foreach(entry IN LISTS plugins)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 plugin_target)
    list(GET parts 1 plugin_class)
    string(APPEND content "Q_IMPORT_QML_PLUGIN(${plugin_class})\n")
    list(APPEND targets ${plugin_target})
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/pellory_qml_imports.cpp CONTENT "${content}")
  target_sources(pellory_qml_all PRIVATE ${CMAKE_BINARY_DIR}/generated/pellory_qml_imports.cpp)
  target_link_libraries(pellory_qml_all PUBLIC Qt6::Qml ${targets})
endfunction()

# A GoogleTest executable whose tests CTest runs one by one, offscreen.
#   pellory_test(<target> SOURCES ... LIBS ...)
function(pellory_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE pellory_test_support ${ARG_LIBS})
  pellory_target_defaults(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test properties reach discovered tests as one flat list, which keeps only
  # the first variable of a list-valued ENVIRONMENT; so every test (and its
  # discovery) starts through env(1) with the variables instead.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
    /usr/bin/env QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QT_QUICK_BACKEND=software
    PELLORY_BIN_DIR=${CMAKE_BINARY_DIR}/bin ${ARG_ENVIRONMENT})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
endfunction()
