# The walls between the layers, checked with the compiler and flags of the build itself: each
# check borrows the compile command of one real source of a layer (from compile_commands.json)
# and compiles a small probe with it, so it sees exactly the include path that layer has.
#
#   -DCHECK=header  -DINCLUDE=<frame/x.h>  -DMODEL=<source> -DCOMMANDS=<json> -DWORK=<dir>
#       the header compiles alone (and twice over) with that layer's include path.
#   -DCHECK=refused -DINCLUDE=<text> -DTARGET_FILE=<file it names> -DCONTROL=<text> ... as above
#       the include, which names a file that exists in the source tree, does not build with
#       that layer's path, while CONTROL (something the layer may include) does.
#   -DCHECK=parent_includes -DSOURCE_DIR=<source tree>
#       no include in the code's folders climbs with "..": it would reach past any layer's include path, since a
#       quoted include is looked up first beside the file that holds it.
#   -DCHECK=window_includes -DSOURCE_DIR=<source tree>
#       no file of app/ outside the window's own (main_window/ and the program's *_qt files at the
#       top) includes "main_window/...": a file at the top of app/ (the shared state) would find
#       the folder beside itself, past its layer's include path.

# Fails with `what` and every line of the given files that matches `pattern`, each after its file.
function(refuse_lines_matching pattern what)
  set(found)
  foreach(f IN LISTS ARGN)
    file(STRINGS ${f} lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      list(APPEND found "${f}: ${line}")
    endforeach()
  endforeach()
  if(found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "${what}:\n  ${text}")
  endif()
endfunction()

if(CHECK STREQUAL "parent_includes")
  set(parent_include "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?\\.\\./")
  # The pattern must catch the forms such an include takes, or the check proves nothing.
  foreach(sample "#include \"../main_window/main_state.h\"" "  #  include <./../base/text.h>"
                 "#include \"frame/../main_window/main_state.h\"")
    if(NOT sample MATCHES "${parent_include}")
      message(FATAL_ERROR "the pattern misses: ${sample}")
    endif()
  endforeach()
  if("#include \"frame/code_lists.h\"" MATCHES "${parent_include}")
    message(FATAL_ERROR "the pattern refuses a plain include")
  endif()
  set(globs)
  foreach(folder IN ITEMS app platform conversion_control tools tests bench fuzz)
    list(APPEND globs ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE files ${globs})
  refuse_lines_matching("${parent_include}" "includes that climb out of their folder (use the layer's include path)" ${files})
  list(LENGTH files count)
  message(STATUS "${count} files, none including through \"..\"")
  return()
endif()

if(CHECK STREQUAL "window_includes")
  set(window_include "^[ \t]*#[ \t]*include[ \t]*[\"<]main_window/")
  foreach(sample "#include \"main_window/calendar_form.h\"" "  #  include <main_window/menus.h>")
    if(NOT sample MATCHES "${window_include}")
      message(FATAL_ERROR "the pattern misses: ${sample}")
    endif()
  endforeach()
  foreach(sample "#include \"frame/main_state.h\"" "// main_window/menus.h draws the menus")
    if(sample MATCHES "${window_include}")
      message(FATAL_ERROR "the pattern refuses: ${sample}")
    endif()
  endforeach()
  file(GLOB_RECURSE files ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
  list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/app/main_window/")
  list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/app/[^/]*_qt\\.(h|cpp)$")
  list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/app/main\\.cpp$")
  # The shared state holds the window's own state: app_state.h may include the two window
  # headers that are parts of it. Like every header the state reaches, they are linked into
  # each layer's include root, so the include stays inside the layer's path. Any other
  # include of the window from it is refused.
  set(state_header ${SOURCE_DIR}/app/app_state.h)
  list(REMOVE_ITEM files ${state_header})
  file(STRINGS ${state_header} state_lines REGEX "${window_include}")
  list(FILTER state_lines EXCLUDE REGEX "^#include \"main_window/window_(state|parts)\\.h\"$")
  if(state_lines)
    list(JOIN state_lines "\n  " text)
    message(FATAL_ERROR "the shared state includes the calendar window beyond its own parts:\n  ${text}")
  endif()
  refuse_lines_matching("${window_include}" "files below the calendar window that include it" ${files})
  list(LENGTH files count)
  message(STATUS "${count} files below the window, none including it")
  return()
endif()

# The compile command of MODEL, without its output and input, as a list.
file(READ ${COMMANDS} json)
string(FIND "${json}" "\"file\": \"${MODEL}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${MODEL} is not in ${COMMANDS}")
endif()
string(SUBSTRING "${json}" 0 ${at} before)
string(FIND "${before}" "{" start REVERSE)
string(SUBSTRING "${json}" ${at} -1 after)
string(FIND "${after}" "}" length)
math(EXPR length "${at} - ${start} + ${length} + 1")
string(SUBSTRING "${json}" ${start} ${length} entry)
string(JSON command GET "${entry}" command)
separate_arguments(words UNIX_COMMAND "${command}")
set(compile)
set(skip OFF)
foreach(word IN LISTS words)
  if(skip)
    set(skip OFF)
  elseif(word STREQUAL "-o" OR word STREQUAL "-c")
    set(skip ON)
  else()
    list(APPEND compile "${word}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK})

# compile_probe(<result> <output> <text>): compiles <text> as a source file of MODEL's layer.
function(compile_probe result output text)
  file(WRITE ${WORK}/probe.cpp "${text}")
  execute_process(COMMAND ${compile} -fsyntax-only ${WORK}/probe.cpp
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "header")
  compile_probe(rc out "#include \"${INCLUDE}\"\n#include \"${INCLUDE}\"\n")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${INCLUDE} does not compile alone with the include path of its layer:\n${out}")
  endif()
  message(STATUS "${INCLUDE} compiles alone")
elseif(CHECK STREQUAL "refused")
  if(NOT EXISTS ${TARGET_FILE})
    message(FATAL_ERROR "${TARGET_FILE} is gone: the check of ${INCLUDE} needs a file that exists")
  endif()
  compile_probe(rc out "#include \"${CONTROL}\"\n")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the layer's own include ${CONTROL} does not build:\n${out}")
  endif()
  compile_probe(rc out "#include \"${INCLUDE}\"\n")
  if(rc EQUAL 0)
    message(FATAL_ERROR "${INCLUDE} builds from ${MODEL}'s layer: the wall has a hole")
  endif()
  # GCC and Clang word it differently.
  string(FIND "${out}" "${INCLUDE}: No such file or directory" gcc_missing)
  string(FIND "${out}" "'${INCLUDE}' file not found" clang_missing)
  if(gcc_missing EQUAL -1 AND clang_missing EQUAL -1)
    message(FATAL_ERROR "${INCLUDE} failed for another reason than not being found:\n${out}")
  endif()
  message(STATUS "${INCLUDE} is out of reach, ${CONTROL} is within it")
else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
