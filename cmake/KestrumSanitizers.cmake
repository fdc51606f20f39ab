# Sanitized builds, each in a build folder of its own:
#   KESTRUM_SANITIZE   AddressSanitizer and UndefinedBehaviorSanitizer over the whole tree, so the
#                      test suite runs under them (scripts/sanitize).
#   KESTRUM_BUILD_FUZZ the same with clang, the code also instrumented for libFuzzer, and the fuzz
#                      targets under fuzz/ (scripts/fuzz).
# Frame pointers keep the reports' stacks whole at RelWithDebInfo. An undefined-behaviour report
# recovers, so that the few Qt reports listed in tests/sanitizers/ubsan.supp can be suppressed;
# UBSAN_OPTIONS=halt_on_error=1 then fails the run on any other.
option(KESTRUM_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KESTRUM_BUILD_FUZZ "Build the libFuzzer targets (clang only; implies the sanitizers)" OFF)

if(KESTRUM_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KESTRUM_BUILD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(KESTRUM_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(KESTRUM_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "KESTRUM_SANITIZE needs GCC or clang")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
