# The sanitizer and fuzzer builds: compile and link options for every target.

if(GAMUT_SANITIZE)
  # Every report ends the process: no recovery, so that no report can pass unnoticed.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GAMUT_TSAN)
  # The frame's second thread: every race it could have with the first is a report.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(GAMUT_FUZZ)
  # Coverage for the fuzzer in every library it drives, and the same reports as the sanitizer
  # build, each ending the run.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
