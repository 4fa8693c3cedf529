# What the tests, the benchmarks and the screenshot tools share, defined once for all of them.

find_package(X11 REQUIRED)
if(NOT X11_Xtst_FOUND)
  message(FATAL_ERROR "XTest development files not found (Debian package libxtst-dev)")
endif()

# Preloaded into the viewer: counts its glFlush calls into a file.
add_library(framecount SHARED ${PROJECT_SOURCE_DIR}/tests/window/framecount.c)
target_link_libraries(framecount PRIVATE ${CMAKE_DL_LIBS})
if(GAMUT_TESTS)
  # The same for the viewer under AddressSanitizer, whose leak check runs after the libraries'
  # own teardown at exit.
  add_library(framecount_keep SHARED ${PROJECT_SOURCE_DIR}/tests/window/framecount.c)
  target_link_libraries(framecount_keep PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(framecount_keep PRIVATE FRAMECOUNT_KEEP_LIBRARIES)
endif()

# ICC profiles made with Little-CMS, each with what its solid is known to be: for the tests, and
# for the README's examples and its picture of a profile's solid (scripts/write_profiles).
add_library(testprofiles STATIC ${PROJECT_SOURCE_DIR}/tests/own/test_profiles.cpp)
target_include_directories(testprofiles PUBLIC ${PROJECT_SOURCE_DIR}/tests/own PRIVATE ${LCMS2_INCLUDE_DIR})
target_link_libraries(testprofiles PUBLIC gamutown)

# The user's own solids of the test programs and the benchmarks: those profiles written into the
# build and appended to the table of solids.
add_library(owntable STATIC ${PROJECT_SOURCE_DIR}/tests/support/own_table.cpp)
target_include_directories(owntable PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(owntable PUBLIC testprofiles)

if(GAMUT_TESTS OR GAMUT_BENCH)
  # The plain per-sample renderers and the one-dot depth-tested plot they draw through. GL comes
  # from whoever links them: the recording double or the benchmarks' counting sink.
  add_library(reference STATIC ${PROJECT_SOURCE_DIR}/tests/support/reference.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/zplot.cpp)
  target_include_directories(reference PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(reference PUBLIC gamutviewer)

  # The optimal solid computed level by level, as literally as it is described.
  add_library(optliteral STATIC ${PROJECT_SOURCE_DIR}/tests/solid/optcompute_literal.cpp)
  target_include_directories(optliteral PUBLIC ${PROJECT_SOURCE_DIR}/tests/solid)
  target_link_libraries(optliteral PUBLIC gamutcore)

  # The five gamuts as exact solids in the CIELAB frame.
  add_library(labgamuts STATIC ${PROJECT_SOURCE_DIR}/tests/measure/gamuts.cpp)
  target_include_directories(labgamuts PUBLIC ${PROJECT_SOURCE_DIR}/tests/measure)
  target_link_libraries(labgamuts PUBLIC gamutmeasure)

  # The real program on a private Xvfb display, driven through XTest.
  find_package(GTest)
  if(GTest_FOUND)
    add_library(xharness STATIC ${PROJECT_SOURCE_DIR}/tests/window/xharness.cpp)
    target_include_directories(xharness PUBLIC ${PROJECT_SOURCE_DIR}/tests/window
      ${PROJECT_SOURCE_DIR}/tests/gldouble ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(xharness PUBLIC GTest::gtest X11::X11 X11::Xtst)
    # The viewer and the counter that go with each build of the harness's test program: the
    # sanitized copies of the window tests start the sanitized viewer (tests/CMakeLists.txt).
    set(viewer $<TARGET_FILE:gamut-viewer>)
    set(count $<TARGET_FILE:framecount>)
    if(GAMUT_TESTS)
      target_compile_definitions(xharness PRIVATE
        VIEWER_PATH_ASAN="$<TARGET_FILE:gamut-viewer_asan>" VIEWER_PATH_TSAN="$<TARGET_FILE:gamut-viewer_tsan>"
        FRAMECOUNT_LIB_ASAN="$<TARGET_FILE:framecount_keep>" FRAMECOUNT_LIB_TSAN="${count}")
    else()
      target_compile_definitions(xharness PRIVATE VIEWER_PATH_ASAN="${viewer}"
        VIEWER_PATH_TSAN="${viewer}" FRAMECOUNT_LIB_ASAN="${count}" FRAMECOUNT_LIB_TSAN="${count}")
    endif()
    target_compile_definitions(xharness PUBLIC VIEWER_PATH="${viewer}" FRAMECOUNT_LIB="${count}")
    add_dependencies(xharness gamut-viewer framecount)
  endif()
endif()
