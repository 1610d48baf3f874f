# Turns a text file into a C++ source that defines `std::string_view NAME()`
# in namespace mv_assets, so the game ships it inside the binary.
# Run as a script: cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P EmbedText.cmake
file(READ "${INPUT}" _hex HEX)
string(LENGTH "${_hex}" _len)
math(EXPR _bytes "${_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _array "${_hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" _array "${_array}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}. Do not edit.\n#include <string_view>\n\nnamespace mv_assets {\nnamespace {\nconst unsigned char kData[] = {\n${_array}0x00};\n}  // namespace\n\nstd::string_view ${NAME}() { return {reinterpret_cast<const char*>(kData), ${_bytes}}; }\n\n}  // namespace mv_assets\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
