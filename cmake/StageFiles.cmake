# Shared by the scripts that turn content/stages into generated sources.

# The file of stage `stage` (1..35) in `dir`, as content/stages names them;
# a missing file stops the build.
function(stage_file dir stage out_var)
  if(stage LESS 10)
    set(file "${dir}/stage0${stage}.txt")
  else()
    set(file "${dir}/stage${stage}.txt")
  endif()
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "missing stage file ${file}")
  endif()
  set(${out_var} "${file}" PARENT_SCOPE)
endfunction()

# Writes `content` to `path` only when it differs, so that editing one stage
# rebuilds no more than it must.
function(write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()
