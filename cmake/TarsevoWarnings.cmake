# Strict warnings for the project's own targets (not for third-party code);
# with TARSEVO_WERROR every warning fails the build (the test command sets it).
function(tarsevo_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    if(TARSEVO_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      # GCC 12 reports -Wrestrict inside libstdc++'s std::string operations
      # that cannot overlap (GCC bug 105329) when they are inlined without
      # link-time optimisation.
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(TARSEVO_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
