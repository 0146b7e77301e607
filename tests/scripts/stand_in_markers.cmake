# Every stand-in for a subsystem not built yet (app/<folder>/*_least.h/.cpp) says, in one
# searchable form, what replaces it:  // Stand-in: replaced when <topic> lands.
# Run as: cmake -DAPP_DIR=<source>/app -P stand_in_markers.cmake
file(GLOB stand_ins ${APP_DIR}/*/*_least.h ${APP_DIR}/*/*_least.cpp)
set(missing)
foreach(f IN LISTS stand_ins)
  file(STRINGS ${f} markers REGEX "^// Stand-in: replaced when .+ lands\\.$")
  list(LENGTH markers n)
  if(NOT n EQUAL 1)
    list(APPEND missing "${f} (${n} markers)")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "stand-ins without exactly one marker comment:\n  ${text}")
endif()
list(LENGTH stand_ins count)
message(STATUS "${count} stand-in files, each with its marker")
