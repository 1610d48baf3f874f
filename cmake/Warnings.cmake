# Shared compile flags for every target of the project.
add_library(mv_flags INTERFACE)
target_compile_options(mv_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter -Wno-missing-field-initializers)
# GCC 12 reports std::string's own inserts as overlapping copies at -O3 (a
# known false positive of -Wrestrict in libstdc++); it says nothing of ours.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(mv_flags INTERFACE -Wno-restrict)
endif()
if(MV_WARNINGS_AS_ERRORS)
  target_compile_options(mv_flags INTERFACE -Werror)
endif()
if(MV_SANITIZE)
  target_compile_options(mv_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mv_flags INTERFACE -fsanitize=address,undefined)
endif()

# Sources of a layer are every .cpp below its folder.
function(mv_glob_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()
