# Compiler set-up shared by every target: warnings, ccache, sanitizers.
find_program(TV_CCACHE ccache)
if(TV_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${TV_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TV_CCACHE})
  # Precompiled headers and __DATE__ would otherwise defeat the cache.
  set(ENV{CCACHE_SLOPPINESS} "pch_defines,time_macros,include_file_mtime,include_file_ctime")
endif()

add_compile_options(-Wall -Wextra)

# A faster linker than ld.bfd where one is installed: lld, else mold. Linking
# the test programs with their debug information is a good part of a build.
# mold 1.10 may start the read-only-after-relocation range of a program with
# thread-local data below its first mapped page, which the loader then fails to
# protect ("cannot apply additional memory protection after relocation"):
# whether a program meets it depends on its section sizes, so it is not first.
set(TV_LINKER "auto" CACHE STRING "Linker: auto (lld, else mold, else the default), mold, lld or default")
include(CheckLinkerFlag)
if(TV_LINKER STREQUAL "auto")
  set(_candidates lld mold)
elseif(TV_LINKER STREQUAL "default")
  set(_candidates)
else()
  set(_candidates ${TV_LINKER})
endif()
foreach(_ld IN LISTS _candidates)
  check_linker_flag(CXX -fuse-ld=${_ld} TV_HAVE_LD_${_ld})
  if(TV_HAVE_LD_${_ld})
    add_link_options(-fuse-ld=${_ld})
    message(STATUS "Linker: ${_ld}")
    break()
  endif()
endforeach()

# Debug sections compressed in the linked programs: the test programs' debug
# information would otherwise be most of a build folder's size on disk.
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib TV_HAVE_LD_COMPRESS_DEBUG)
if(TV_HAVE_LD_COMPRESS_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

if(TV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TV_SANITIZER_BUILD=1)
  # Line tables are all a report's stack needs, and build faster than full
  # debug information; -DTV_SANITIZE_DEBUG_INFO=-g for a debugger's variables.
  set(TV_SANITIZE_DEBUG_INFO "-g1" CACHE STRING "Debug information of the sanitizer build")
  add_compile_options(${TV_SANITIZE_DEBUG_INFO})
endif()
if(TV_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(TV_SANITIZER_BUILD=1)
  # For the test runs (the Makefile's tsan target says the same). Qt, glib, OpenSSL, FFmpeg... are not built for
  # the sanitizer: it sees the libc calls they make (malloc, free, memcpy) but not the loads, stores and atomics
  # that order them, which reads as races inside them. Those calls are left out; their locks, waits and thread
  # starts are still followed, and every access of ours is checked. tests/tsan.supp: what must still be suppressed;
  # its path quoted (single quotes: the value is written into double-quoted CMake and C++ strings) so that a blank
  # in the tree's folder does not cut it.
  set(TV_TSAN_OPTIONS "ignore_noninstrumented_modules=1:suppressions='${PROJECT_SOURCE_DIR}/tests/tsan.supp'")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # gcc's name for it, which the hand-over annotations ask for; clang 14 says
    # so only through __has_feature (the system headers read either).
    add_compile_definitions(__SANITIZE_THREAD__=1)
  endif()
endif()

if(TV_FUZZ)
  # Coverage for libFuzzer in every library, not only in the fuzz entry points.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
