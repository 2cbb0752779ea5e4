# Parts that need a dependency beyond the compiler, CMake and threads: the
# window (Qt 6 Widgets), the tests (GoogleTest), the benchmarks (Google
# Benchmark), the Python module (Python's development files and pybind11).
# Each option is AUTO (the default: built where the dependency is
# found, left out with a message where not), ON (the dependency is required)
# or OFF (left out, nothing looked for). tarsevo_feature() turns the choice
# into TARSEVO_BUILD_<NAME>, which the build reads.

# tarsevo_feature_option(<option> <description>)
function(tarsevo_feature_option option description)
  set(${option} AUTO CACHE STRING "${description}: AUTO, ON or OFF")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
endfunction()

# True when the option leaves its part out.
macro(tarsevo_feature_is_off option result)
  string(TOUPPER "${${option}}" _tarsevo_choice)
  if(_tarsevo_choice MATCHES "^(OFF|FALSE|NO|N|0)$")
    set(${result} TRUE)
  else()
    set(${result} FALSE)
  endif()
endmacro()

# tarsevo_feature(<option> <package> <what is missing and how to get it>)
# looks for the package (Qt6Widgets is Qt6's Widgets component; pybind11 is
# looked for once Python's interpreter and module development files are found,
# and never in a cross build, whose Python is the build machine's) unless the
# option is off, and sets TARSEVO_BUILD_<name> (the option's name without
# TARSEVO_) in the caller.
macro(tarsevo_feature option package missing)
  string(REGEX REPLACE "^TARSEVO_" "" _tarsevo_name ${option})
  string(TOUPPER "${${option}}" _tarsevo_choice)
  set(TARSEVO_BUILD_${_tarsevo_name} OFF)
  if(NOT _tarsevo_choice MATCHES "^(OFF|FALSE|NO|N|0)$")
    if("${package}" STREQUAL "Qt6Widgets")
      find_package(Qt6 QUIET COMPONENTS Widgets)
    elseif("${package}" STREQUAL "pybind11")
      if(NOT CMAKE_CROSSCOMPILING)
        find_package(Python 3.8 QUIET COMPONENTS Interpreter Development.Module)
        if(Python_FOUND)
          find_package(pybind11 2.6 CONFIG QUIET)
        endif()
      endif()
    else()
      find_package(${package} QUIET)
    endif()
    if(${package}_FOUND)
      set(TARSEVO_BUILD_${_tarsevo_name} ON)
    elseif(_tarsevo_choice MATCHES "^(ON|TRUE|YES|Y|1)$")
      message(FATAL_ERROR "${option} is ON but ${missing}")
    else()
      message(STATUS "${missing}: ${option} is left out")
    endif()
  endif()
endmacro()
