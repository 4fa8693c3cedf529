# The tests again under the sanitizers: AddressSanitizer with UndefinedBehaviorSanitizer
# (address, every name ending in _asan) and ThreadSanitizer (thread, _tsan). The project's
# libraries and programs are compiled again with the sanitizer's instrumentation
# (cmake/libraries.cmake); the test code is not: each sanitized test program links the very
# objects of the plain one with the instrumented libraries. Under ThreadSanitizer only what starts
# threads: the frames' second thread (the render and frame tests, the user's own solids' frames,
# the real program in its window) and the measurements' workers (their test, gamut-info's table).
# They are built by the test sanitized_build, beside the plain tests, and tests/sanitizers.sh runs
# each; a run fails on a failed test and on any report in its output.

add_gamut_libraries(_asan address)
add_gamut_libraries(_tsan thread)

set(PROJECT_LIBRARIES gamutcore gamutmeasure gamutown gamutviewer gamutinfo)

# sanitized_copy(NAME SUFFIX OBJECTS target... LIBRARIES library...): the program NAME${SUFFIX}
# from the objects of the targets, linked with the libraries, the project's own in their copies
# of that suffix.
function(sanitized_copy name suffix)
  cmake_parse_arguments(ARG "" "" "OBJECTS;LIBRARIES" ${ARGN})
  set(objects)
  foreach(target ${ARG_OBJECTS})
    list(APPEND objects $<TARGET_OBJECTS:${target}>)
  endforeach()
  set(libraries)
  foreach(library ${ARG_LIBRARIES})
    if(library IN_LIST PROJECT_LIBRARIES)
      set(library ${library}${suffix})
    endif()
    list(APPEND libraries ${library})
  endforeach()
  add_executable(${name}${suffix} EXCLUDE_FROM_ALL ${objects})
  target_link_libraries(${name}${suffix} PRIVATE ${libraries})
  set_property(GLOBAL APPEND PROPERTY SANITIZED_PROGRAMS ${name}${suffix})
endfunction()

set(VIEWER_TEST_OBJECTS testsupport reference gldouble)
foreach(suffix _asan _tsan)
  sanitized_copy(gamut-viewer ${suffix} OBJECTS gamut_main${suffix}
    LIBRARIES gamutviewer OpenGL::GL GLUT::GLUT)
  sanitized_copy(gamut-info ${suffix} OBJECTS gamut_info_main${suffix}
    LIBRARIES gamutinfo gamutmeasure gamutown)
  sanitized_copy(startup_probe ${suffix} OBJECTS gamut_main${suffix} probe_dump gldouble
    LIBRARIES gamutviewer)
  sanitized_copy(own_view_tests ${suffix}
    OBJECTS own_view_tests ${VIEWER_TEST_OBJECTS} owntable testprofiles
    LIBRARIES gamutviewer GTest::gtest_main)
  sanitized_copy(window_tests ${suffix} OBJECTS window_tests ${VIEWER_TEST_OBJECTS} xharness
    LIBRARIES gamutviewer GTest::gtest_main X11::X11 X11::Xtst)
  sanitized_copy(own_window_tests ${suffix}
    OBJECTS own_window_tests ${VIEWER_TEST_OBJECTS} owntable testprofiles xharness
    LIBRARIES gamutviewer GTest::gtest_main X11::X11 X11::Xtst)
  add_dependencies(window_tests${suffix} gamut-viewer${suffix} framecount framecount_keep)
  add_dependencies(own_window_tests${suffix} gamut-viewer${suffix} framecount framecount_keep)
endforeach()

sanitized_copy(unit_tests _asan
  OBJECTS unit_tests unit_thread_tests ${VIEWER_TEST_OBJECTS} optliteral testprofiles
  LIBRARIES gamutviewer GTest::gtest_main)
sanitized_copy(measure_tests _asan OBJECTS measure_tests measure_thread_tests labgamuts
  LIBRARIES gamutmeasure GTest::gtest_main)
sanitized_copy(info_tests _asan OBJECTS info_tests LIBRARIES gamutinfo GTest::gtest_main)
sanitized_copy(info_measured_tests _asan OBJECTS info_measured_tests owntable testprofiles
  LIBRARIES gamutinfo gamutmeasure gamutown GTest::gtest_main)
sanitized_copy(own_tests _asan OBJECTS own_tests testprofiles LIBRARIES gamutown GTest::gtest_main)
sanitized_copy(own_measure_tests _asan OBJECTS own_measure_tests owntable testprofiles
  LIBRARIES gamutmeasure gamutown GTest::gtest_main)

sanitized_copy(unit_tests _tsan
  OBJECTS unit_thread_tests ${VIEWER_TEST_OBJECTS} optliteral testprofiles
  LIBRARIES gamutviewer GTest::gtest_main)
sanitized_copy(measure_tests _tsan OBJECTS measure_thread_tests labgamuts
  LIBRARIES gamutmeasure GTest::gtest_main)

# Two sets of sanitized runs. ./test.sh runs the first beside the plain tests: the unit tests
# (every part of the viewer, the thread tests among them) and the tests of gamut-info's and the own
# solids' code under AddressSanitizer, and the tests that start threads (the frames' second
# thread, the measurements' workers) under ThreadSanitizer. The second (label long) adds the
# measurements, the real programs and the user's own solids' frames under both, and takes as long
# again: the continuous integration runs it after ./test.sh (.ci/run), and so can anyone with
# ctest -L long.
set(FIRST_RUNS asan:unit_tests asan:info_tests asan:own_tests asan:own_view_tests tsan:unit_tests
  tsan:measure_tests)
set(LONG_RUNS asan:measure_tests asan:own_measure_tests asan:info_measured_tests asan:window_tests
  asan:own_window_tests tsan:own_view_tests tsan:window_tests tsan:own_window_tests)

# The programs of each set, built when ctest runs, beside the plain tests: besides the instrumented
# libraries they need only the objects of the plain tests, which the build has made.
set(first_programs startup_probe_asan)
foreach(run ${FIRST_RUNS})
  string(REPLACE ":" ";" run ${run})
  list(GET run 0 prefix)
  list(GET run 1 program)
  list(APPEND first_programs ${program}_${prefix})
endforeach()
get_property(long_programs GLOBAL PROPERTY SANITIZED_PROGRAMS)
list(REMOVE_ITEM long_programs ${first_programs})
add_custom_target(sanitized DEPENDS ${first_programs})
add_custom_target(sanitized_long DEPENDS ${long_programs} framecount_keep)
foreach(set sanitized sanitized_long)
  add_test(NAME ${set}_build
    COMMAND nice -n 10 ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${set} -j 2)
  set_tests_properties(${set}_build PROPERTIES FIXTURES_SETUP ${set}_built TIMEOUT 1800
    LABELS sanitizers COST 2000)
endforeach()
set_property(TEST sanitized_long_build APPEND PROPERTY LABELS long)

set(SANITIZERS ${CMAKE_CURRENT_SOURCE_DIR}/sanitizers.sh)
set(LOGS ${CMAKE_BINARY_DIR}/sanitized)
# sanitized_test(NAME SANITIZER SET COMMAND...): the test NAME of the set SET (sanitized or
# sanitized_long), COMMAND run under SANITIZER.
function(sanitized_test name sanitizer set)
  add_test(NAME ${name} COMMAND ${SANITIZERS} ${sanitizer} ${PROJECT_SOURCE_DIR} ${LOGS} ${name}
    ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${set}_built TIMEOUT 3000
    LABELS sanitizers)
  if(set STREQUAL sanitized_long)
    set_property(TEST ${name} APPEND PROPERTY LABELS long)
  endif()
endfunction()

foreach(run ${FIRST_RUNS} ${LONG_RUNS})
  set(set sanitized)
  if(run IN_LIST LONG_RUNS)
    set(set sanitized_long)
  endif()
  string(REPLACE ":" ";" run ${run})
  list(GET run 0 prefix)
  list(GET run 1 program)
  if(prefix STREQUAL asan)
    set(sanitizer address)
  else()
    set(sanitizer thread)
  endif()
  sanitized_test(${prefix}_${program} ${sanitizer} ${set} $<TARGET_FILE:${program}_${prefix}>)
  # The real program under ThreadSanitizer runs far behind the time the window tests allow,
  # unless it runs alone.
  if(program MATCHES "window" AND sanitizer STREQUAL thread)
    set_tests_properties(${prefix}_${program} PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()

# gamut-info run as a user would, bad input and failed writes included; and its table, whose
# figures are worked out on a second thread and by the measurements' workers.
sanitized_test(asan_info_program address sanitized_long
  ${CMAKE_CURRENT_SOURCE_DIR}/info/program_test.sh $<TARGET_FILE:gamut-info_asan>
  $<TARGET_FILE:write_profiles>)
sanitized_test(tsan_info_table thread sanitized_long $<TARGET_FILE:gamut-info_tsan>)
