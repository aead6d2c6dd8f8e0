# Turns the stage grids in content/stages/stageNN.txt into the seven built-in
# lists of 600 codes. Run as: cmake -DSTAGE_DIR=... -DOUTPUT=... -P StageLists.cmake
#
# Each file holds one stage: a line "stage N", then 10 rows of 12 codes
# separated by single spaces. Lines starting with '#' are notes for designers.

if(NOT STAGE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "StageLists.cmake needs STAGE_DIR and OUTPUT")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/StageFiles.cmake)

set(all_codes "")
foreach(stage RANGE 1 35)
  stage_file("${STAGE_DIR}" ${stage} file)
  file(STRINGS "${file}" lines)
  set(rows 0)
  set(header_seen FALSE)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT header_seen)
      if(NOT line STREQUAL "stage ${stage}")
        message(FATAL_ERROR "${file}:${line_number}: expected \"stage ${stage}\"")
      endif()
      set(header_seen TRUE)
      continue()
    endif()
    if(NOT line MATCHES "^[0-9]+( [0-9]+)*$")
      message(FATAL_ERROR "${file}:${line_number}: a row is 12 codes separated by single spaces")
    endif()
    string(REPLACE " " ";" codes "${line}")
    list(LENGTH codes count)
    if(NOT count EQUAL 12)
      message(FATAL_ERROR "${file}:${line_number}: row has ${count} codes, not 12")
    endif()
    foreach(code IN LISTS codes)
      if(code GREATER 25)
        message(FATAL_ERROR "${file}:${line_number}: code ${code} is not a cell code (0..25)")
      endif()
    endforeach()
    math(EXPR rows "${rows} + 1")
    if(rows GREATER 10)
      message(FATAL_ERROR "${file}:${line_number}: more than 10 rows")
    endif()
    string(REPLACE " " ", " row_text "${line}")
    string(APPEND all_codes "    ${row_text},\n")
  endforeach()
  if(NOT rows EQUAL 10)
    message(FATAL_ERROR "${file}: ${rows} rows, not 10")
  endif()
  math(EXPR list_end "${stage} % 5")
  if(list_end EQUAL 0)
    string(APPEND all_codes "  }},\n  StageList{{\n")
  endif()
endforeach()
string(REGEX REPLACE "  StageList{{\n$" "" all_codes "${all_codes}")

set(content "// Generated from content/stages by cmake/StageLists.cmake; do not edit.
#include \"content/stage_store.h\"

namespace pokorin {

const std::array<StageList, kStageListCount> kStageLists{{
  StageList{{
${all_codes}}};

}  // namespace pokorin
")
write_if_changed("${OUTPUT}" "${content}")
