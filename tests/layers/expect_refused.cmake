# Compiles, with the include folders of one library's own sources, a file that
# includes a header of that library and then one that must stay out of reach.
# Passes only when the first is found and the second is refused as missing;
# a compile that fails for any other reason fails the check too.
# cmake -DCOMPILER=... -DSTD=... -DFLAGS=file.rsp -DSOURCE_DIR=... -DWORK=dir
#       -DALLOWED=header -DREFUSED=header;header... -P expect_refused.cmake
set(_failures "")
file(MAKE_DIRECTORY ${WORK})
if(NOT EXISTS ${SOURCE_DIR}/${ALLOWED})
  message(FATAL_ERROR "${ALLOWED} is not in the tree any more: name another header")
endif()
foreach(_refused ${REFUSED})
  if(NOT EXISTS ${SOURCE_DIR}/${_refused})
    list(APPEND _failures "${_refused} is not in the tree any more: name another header")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER ${_refused} _id)
  set(_probe ${WORK}/${_id}.cpp)
  file(WRITE ${_probe} "#include \"${ALLOWED}\"\n#include \"${_refused}\"\n")
  execute_process(COMMAND ${COMPILER} ${STD} @${FLAGS} -fsyntax-only ${_probe}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  string(FIND "${_out}" "${_refused}: No such file" _gcc)
  string(FIND "${_out}" "'${_refused}' file not found" _clang)
  if(_rc EQUAL 0)
    list(APPEND _failures "${_refused} is reachable")
  elseif(_gcc EQUAL -1 AND _clang EQUAL -1)
    list(APPEND _failures "the probe for ${_refused} failed for another reason:\n${_out}")
  endif()
endforeach()
if(_failures)
  list(JOIN _failures "\n" _text)
  message(FATAL_ERROR "${_text}")
endif()
list(LENGTH REFUSED _count)
message(STATUS "${ALLOWED} found; ${_count} headers of other libraries refused")
