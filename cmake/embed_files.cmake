# Writes OUTPUT, a C++ source defining missiongen::web_files() over the files of
# SOURCE_DIR, each as an array of its bytes, so that the program carries its page.
# Run as: cmake -DSOURCE_DIR=... -DOUTPUT=... -P embed_files.cmake
file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
list(SORT files)
set(arrays "")
set(table "")
set(index 0)
foreach(name IN LISTS files)
  file(READ ${SOURCE_DIR}/${name} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char file_${index}[] = {${bytes} 0};\n")
  string(APPEND table "    {\"${name}\", {file_${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "// Made by cmake/embed_files.cmake from web/; do not edit.
#include \"serve/web_files.h\"

namespace missiongen {
namespace {
${arrays}
const WebFile files[] = {
${table}};
}  // namespace

std::span<const WebFile> web_files() { return files; }

}  // namespace missiongen
")
