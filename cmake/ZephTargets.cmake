# Our own warnings; third-party headers (Qt, GoogleTest) come in as system includes.
function(zeph_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A subsystem's widget-free library zeph_<subsystem>_<folder>: every .cpp in src/<subsystem>/<folder>.
# The libraries it links follow.
function(zeph_subsystem_library subsystem folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(target zeph_${subsystem}_${folder})
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE zeph_platform_core ${ARGN})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC zeph_platform_core ${ARGN})
  zeph_warnings(${target})
endfunction()

# A subsystem's widget-free engine library: every .cpp in src/<subsystem>/core.
function(zeph_core_library subsystem)
  zeph_subsystem_library(${subsystem} core ${ARGN})
endfunction()

# A test program for one subsystem's forms: every .cpp in tests/<subsystem>, labelled with its name;
# it links the whole application.
function(zeph_subsystem_tests subsystem)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target zeph_tests_${subsystem})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE zeph_test_support ${ARGN})
  target_compile_definitions(${target} PRIVATE ZEPH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  zeph_warnings(${target})
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${subsystem}
               ENVIRONMENT "ZEPH_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A test program `target` for a widget-free library: every .cpp in tests/<subsystem>/<folder>, linked
# with that library (and what it links) only, labelled with `labels`. Extra libraries follow.
function(zeph_library_test_program target folder library labels)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE zeph_core_test_main ${library} ${ARGN})
  target_compile_definitions(${target} PRIVATE ZEPH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  zeph_warnings(${target})
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${labels}"
               ENVIRONMENT "ZEPH_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A test program for one subsystem's widget-free core: every .cpp in tests/<subsystem>/core, linked
# with that core (and what it links) only, labelled with the subsystem's name. Extra libraries follow.
function(zeph_core_tests subsystem)
  zeph_library_test_program(zeph_core_tests_${subsystem} core zeph_${subsystem}_core ${subsystem} ${ARGN})
endfunction()

# A test program zeph_core_tests_<subsystem>_<folder> for the library zeph_<subsystem>_<folder>: every
# .cpp in tests/<subsystem>/<folder>, labelled with the subsystem's and the folder's names. Extra
# libraries follow.
function(zeph_subsystem_library_tests subsystem folder)
  zeph_library_test_program(zeph_core_tests_${subsystem}_${folder} ${folder} zeph_${subsystem}_${folder}
                            "${subsystem};${folder}" ${ARGN})
endfunction()

# Gives the discovered tests of a test program whose names match `pattern` the labels `labels` (a
# list that keeps the subsystem's own label), so that a part of a subsystem can run alone. Call it
# after the program's zeph_core_tests or zeph_subsystem_tests.
function(zeph_label_tests target pattern labels)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake")
  file(WRITE ${script}
    "foreach(test IN LISTS ${target}_TESTS)\n"
    "  if(test MATCHES \"${pattern}\")\n"
    "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\")\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# A test run of `program` on a 1920 x 1080 screen at 1x and at 1.5x (1280 x 720 of the desktop's
# units), the test platform's screen set by a file of tests/support/screens: NAME_PREFIX<scale>x runs
# the gtest FILTER, labelled with `labels`.
function(zeph_test_at_both_scales program name_prefix filter labels)
  foreach(scale 1 1.5)
    set(name ${name_prefix}${scale}x)
    add_test(NAME ${name} COMMAND ${program} --gtest_filter=${filter})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/screens/1920x1080-at-${scale}x.json;ZEPH_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  endforeach()
endfunction()
