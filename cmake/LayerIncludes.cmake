# Include roots, one per library. Exporting the repository root would let
# engine code include "game/..." and only a reviewer would notice. Instead each
# library exports a folder of its own in the build tree that holds a link named
# like its source folder: the spelling stays "engine/physics/world.h", and a
# lower layer's compiler cannot find a higher layer's headers at all.
# tests/layers/ checks that the refusals hold.
set(MV_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# mv_export_folder(target folder): the target and its users see
# <folder>/... and nothing else of the tree through it.
function(mv_export_folder target folder)
  string(REPLACE "/" "_" _name "${folder}")
  set(_root ${MV_INCLUDE_ROOTS}/${_name})
  set(_link ${_root}/${folder})
  get_filename_component(_parent ${_link} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_link} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${_root})
endfunction()

# mv_export_headers(target folder [SUBFOLDERS sub...]): for a folder whose
# other subfolders belong to other libraries (platform/ and its back-ends).
# Links each header directly in <folder> and the named subfolders, so
# "platform/backend.h" is found while "platform/sdl/..." is not.
function(mv_export_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 _arg "" "" "SUBFOLDERS")
  string(REPLACE "/" "_" _name "${folder}")
  set(_root ${MV_INCLUDE_ROOTS}/${_name})
  set(_dir ${_root}/${folder})
  file(MAKE_DIRECTORY ${_dir})
  # A new header re-runs CMake on the next build, which links it.
  file(GLOB _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  set(_wanted "")
  foreach(_header ${_headers})
    get_filename_component(_file ${_header} NAME)
    file(CREATE_LINK ${_header} ${_dir}/${_file} SYMBOLIC)
    list(APPEND _wanted ${_dir}/${_file})
  endforeach()
  foreach(_sub ${_arg_SUBFOLDERS})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${_sub} ${_dir}/${_sub} SYMBOLIC)
  endforeach()
  # Links of headers removed since the last run would still be found.
  file(GLOB _present LIST_DIRECTORIES false ${_dir}/*.h)
  foreach(_link ${_present})
    if(NOT _link IN_LIST _wanted)
      file(REMOVE ${_link})
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${_root})
endfunction()
