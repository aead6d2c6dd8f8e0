# Compiles the text of content/stages/stageNN.txt into the stage toolkit, so
# that `pokorin-stages check` proves the `#!` promises of the built-in stages
# with the same reader as `check --file`. The game itself never sees them.
# Run as: cmake -DSTAGE_DIR=... -DOUTPUT=... -P StageTexts.cmake

if(NOT STAGE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "StageTexts.cmake needs STAGE_DIR and OUTPUT")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/StageFiles.cmake)

set(arrays "")
set(cases "")
foreach(stage RANGE 1 35)
  stage_file("${STAGE_DIR}" ${stage} file)
  get_filename_component(name "${file}" NAME_WE)
  # Every byte as a hex escape, so that no character of the file can break
  # the literal.
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(APPEND arrays "constexpr char k_${name}[] = \"${escaped}\";\n")
  string(APPEND cases "    case ${stage}: return {k_${name}, sizeof k_${name} - 1};\n")
endforeach()

set(content "// Generated from content/stages by cmake/StageTexts.cmake; do not edit.
#include \"tools/checks/stored_promises.h\"

namespace pokorin::tools {

namespace {

${arrays}
}  // namespace

std::string_view StoredStageText(int stage) {
  switch (stage) {
${cases}  }
  return {};
}

}  // namespace pokorin::tools
")
write_if_changed("${OUTPUT}" "${content}")
