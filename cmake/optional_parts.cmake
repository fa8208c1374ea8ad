# The optional parts of the build. Each has a cache setting: AUTO (the default) builds the part when
# what it needs is found, and otherwise prints one line saying what it needs and which Debian
# package adds it; ON demands the part, so configure stops with that line instead; OFF leaves it
# out without a word.

include(CheckCXXSourceCompiles)

function(strivex_part_option var default help)
  set(${var} ${default} CACHE STRING "Build ${help}: AUTO, ON or OFF")
  set_property(CACHE ${var} PROPERTY STRINGS AUTO ON OFF)
endfunction()

# AUTO, ON or OFF for the setting's value, whichever spelling of true or false the user chose.
function(strivex_part_mode var out)
  string(TOUPPER "${${var}}" value)
  if(value STREQUAL "AUTO")
    set(${out} AUTO PARENT_SCOPE)
  elseif(value)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# The viewers cannot be built without these: configure stops, naming the package.
function(strivex_require_for_viewers found what package)
  if(NOT ${found})
    message(FATAL_ERROR "The viewers need ${what} (Debian package ${package})")
  endif()
endfunction()

# Appends "what (Debian package P)" to the list `out` when `found` is false.
macro(strivex_missing out found what package)
  if(NOT ${found})
    list(APPEND ${out} "${what} (Debian package ${package})")
  endif()
endmacro()

# Sets <var>_BUILT in the caller: whether the part `label` is built, given what it needs and lacks.
function(strivex_settle_part var label missing)
  strivex_part_mode(${var} mode)
  list(JOIN missing " and " needs)
  if(mode STREQUAL "OFF")
    set(${var}_BUILT OFF PARENT_SCOPE)
  elseif(NOT missing)
    set(${var}_BUILT ON PARENT_SCOPE)
  elseif(mode STREQUAL "ON")
    message(FATAL_ERROR "${var} is ON, but ${label} cannot be built: missing ${needs}")
  else()
    message(STATUS "Skipping ${label}: missing ${needs}")
    set(${var}_BUILT OFF PARENT_SCOPE)
  endif()
endfunction()

# What the fuzz targets lack here, appended to the list `out`: clang as the compiler, and its
# libFuzzer runtime.
function(strivex_fuzzer_needs out)
  strivex_part_mode(STRIVEX_FUZZ mode)
  set(missing ${${out}})
  if(mode STREQUAL "OFF")
    return()
  elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND missing "clang as the compiler (Debian package clang, then -DCMAKE_CXX_COMPILER=clang++)")
  else()
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    check_cxx_source_compiles([[
      #include <cstddef>
      #include <cstdint>
      extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }]] STRIVEX_LIBFUZZER_LINKS)
    strivex_missing(missing STRIVEX_LIBFUZZER_LINKS "libFuzzer" libclang-rt-14-dev)
  endif()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()
