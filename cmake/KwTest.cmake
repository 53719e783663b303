# kw_add_test(<name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <seconds>] [ENV <VAR=value...>]
#             [LABELS <labels...>])
#
# Builds one Qt Test program and registers it with CTest. Every test runs
# through run-isolated.sh, which gives it a fresh HOME, XDG folders and a
# private runtime folder, so no test ever sees or changes real user data,
# and headless (offscreen). The timeout turns a modal screen left open into
# a failure instead of a hung CI run. Labels let a run leave tests out, as
# `ctest -LE slow` does with the ones that play real sound.
function(kw_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  qt_add_executable(${name} ${T_SOURCES})
  # A test is one file (and a helper or two): batching gains nothing, and the
  # compiler would take the file for a header and warn about its file-local
  # helper types.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                           UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(UNIX)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/cmake/run-isolated.sh $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KW_SOURCE_DIR=${CMAKE_SOURCE_DIR};${T_ENV}")
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
