# The project's libraries and the objects of its two programs, defined by one function so that the
# tests can have them again under each sanitizer: add_gamut_libraries("" "") for the programs,
# add_gamut_libraries(_asan address) and add_gamut_libraries(_tsan thread) for the sanitized
# copies of the tests (cmake/sanitizers.cmake), every name then ending in the suffix.

function(add_gamut_libraries suffix sanitizer)
  set(src ${PROJECT_SOURCE_DIR}/src)

  # Colorimetry and the optimal solid: no window, no OpenGL. Every program of the project uses it.
  file(GLOB core CONFIGURE_DEPENDS ${src}/color/*.cpp ${src}/solid/*.cpp)
  add_library(gamutcore${suffix} STATIC ${core})
  target_include_directories(gamutcore${suffix} PUBLIC ${src})

  # Volumes, shares, inside tests, distances and meshes of the solids: no window either.
  file(GLOB_RECURSE measure CONFIGURE_DEPENDS ${src}/measure/*.cpp)
  add_library(gamutmeasure${suffix} STATIC ${measure})
  target_link_libraries(gamutmeasure${suffix} PUBLIC gamutcore${suffix})

  # The user's own gamuts: RGB ICC profiles read through Little-CMS, spaces given by their
  # primaries, and the keys that name them. A library of its own: only what takes such gamuts
  # links Little-CMS.
  file(GLOB own CONFIGURE_DEPENDS ${src}/own/*.cpp)
  add_library(gamutown${suffix} STATIC ${own})
  target_include_directories(gamutown${suffix} PRIVATE ${LCMS2_INCLUDE_DIR})
  target_link_libraries(gamutown${suffix} PUBLIC gamutcore${suffix} ${LCMS2_LIBRARY})

  # The viewer's code, compiled once and linked both by the executable (real GL and freeglut)
  # and by the tests (a recording double of GL and freeglut).
  file(GLOB viewer CONFIGURE_DEPENDS ${src}/app/*.cpp ${src}/render/*.cpp ${src}/render/simd/*.cpp)
  list(REMOVE_ITEM viewer ${src}/app/main.cpp)
  add_library(gamutviewer${suffix} STATIC ${viewer})
  target_include_directories(gamutviewer${suffix} PUBLIC ${src} ${OPENGL_INCLUDE_DIR} ${GLUT_INCLUDE_DIR})
  target_link_libraries(gamutviewer${suffix} PUBLIC gamutcore${suffix} gamutown${suffix})

  add_library(gamut_main${suffix} OBJECT ${src}/app/main.cpp)
  target_link_libraries(gamut_main${suffix} PUBLIC gamutviewer${suffix})

  # gamut-info: everything but the measuring itself is a library of its own, tested without the
  # measurements. The colour library is its base: the command line names solids by the keys of
  # its table, and numbers are read by its parser.
  set(info ${src}/info)
  add_library(gamutinfo${suffix} STATIC ${info}/atomic_file.cpp ${info}/chromaticity_svg.cpp
    ${info}/cli.cpp ${info}/compare_format.cpp ${info}/given_colour.cpp ${info}/inside.cpp
    ${info}/mesh_file.cpp ${info}/output.cpp ${info}/parse_line.cpp ${info}/rings_json.cpp
    ${info}/rings_svg.cpp ${info}/shortest_number.cpp ${info}/svg.cpp ${info}/table_format.cpp
    ${info}/usage.cpp)
  target_link_libraries(gamutinfo${suffix} PUBLIC gamutcore${suffix})
  target_compile_definitions(gamutinfo${suffix} PRIVATE GAMUT_VERSION="${PROJECT_VERSION}")

  # The measuring: each command's figures from the measurements (measuring/), for main.cpp to
  # print.
  add_library(gamut_info_main${suffix} OBJECT ${info}/main.cpp ${info}/measuring/chromaticity.cpp
    ${info}/measuring/compare.cpp ${info}/measuring/inside.cpp ${info}/measuring/rings.cpp
    ${info}/measuring/table.cpp)
  target_link_libraries(gamut_info_main${suffix} PUBLIC gamutinfo${suffix} gamutmeasure${suffix}
    gamutown${suffix})

  if(sanitizer)
    foreach(target gamutcore gamutmeasure gamutown gamutviewer gamut_main gamutinfo gamut_info_main)
      sanitize(${target}${suffix} ${sanitizer})
      # Built for the sanitized tests when they run, not with everything else.
      set_target_properties(${target}${suffix} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endforeach()
  endif()
endfunction()
