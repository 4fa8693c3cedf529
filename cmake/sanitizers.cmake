# The sanitizers' compile and link options: the libraries' copies for the sanitized tests
# (sanitize), and the fuzzer build (GAMUT_FUZZ, every target).

# Compiles TARGET under SANITIZER (address: AddressSanitizer with UndefinedBehaviorSanitizer;
# thread: ThreadSanitizer), and links whatever uses it with the sanitizer's runtime. Every report
# ends the process: no recovery, so that no report can pass unnoticed. At -O1 with line tables
# only, which compiles in less than half the time of -O2 with full debug information and still
# names the file and line of every frame of a report.
function(sanitize target sanitizer)
  if(sanitizer STREQUAL address)
    set(flags -fsanitize=address,undefined -fno-sanitize-recover=all)
  elseif(sanitizer STREQUAL thread)
    set(flags -fsanitize=thread)
  else()
    message(FATAL_ERROR "no sanitizer ${sanitizer}")
  endif()
  target_compile_options(${target} PRIVATE ${flags} -fno-omit-frame-pointer -O1 -g1)
  target_link_options(${target} INTERFACE ${flags})
endfunction()

if(GAMUT_FUZZ)
  # Coverage for the fuzzer in every library it drives, and the same reports as the sanitized
  # tests, each ending the run.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
