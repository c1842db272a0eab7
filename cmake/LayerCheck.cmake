# Every arrow points down: a file of src/ may include from its own folder and
# from the folders listed before its own, never from one listed after it.
# print/ is the Qt printing that both front ends share; cli/ and gui/ are the
# front ends over the commands and never include each other.
#
# Used from the build (include() with KELO_LAYER_ROOT unset checks src/) and as a
# script: cmake -DKELO_LAYER_ROOT=DIR -P cmake/LayerCheck.cmake checks DIR.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

set(KELO_LAYERS model base scoring pairing players reports exchange net commands print cli|gui)

function(kelo_layer_rank folder out)
  set(rank 0)
  foreach(layer IN LISTS KELO_LAYERS)
    string(REPLACE "|" ";" names "${layer}")
    if(folder IN_LIST names)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

function(kelo_check_layers root)
  file(GLOB_RECURSE files RELATIVE ${root} ${root}/*.h ${root}/*.cpp)
  set(faults "")
  foreach(f IN LISTS files)
    string(REGEX MATCH "^[^/]+" own "${f}")
    kelo_layer_rank(${own} own_rank)
    if(own_rank EQUAL -1)
      string(APPEND faults "\n  ${f}: the folder ${own} is in no layer")
      continue()
    endif()
    file(STRINGS ${root}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^/\"]+)/.*$" "\\1" used "${line}")
      if(used STREQUAL own)
        continue()
      endif()
      kelo_layer_rank(${used} used_rank)
      if(used_rank EQUAL -1 OR used_rank GREATER_EQUAL own_rank)
        string(STRIP "${line}" line)
        string(APPEND faults "\n  ${f}: ${line}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "Includes against the layers (${KELO_LAYERS}):${faults}")
  endif()
endfunction()

if(DEFINED KELO_LAYER_ROOT)
  kelo_check_layers(${KELO_LAYER_ROOT})
else()
  kelo_check_layers(${CMAKE_CURRENT_SOURCE_DIR}/src)
endif()
