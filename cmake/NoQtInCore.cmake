# The core must stay free of Qt so that the command line, the tests and the
# benchmarks never pull in a widget: fail the configuration if it ever links Qt.
get_target_property(_kelo_core_links kelo_core LINK_LIBRARIES)
foreach(_lib IN LISTS _kelo_core_links)
  if(_lib MATCHES "Qt")
    message(FATAL_ERROR "kelo_core links ${_lib}: the core must not depend on Qt")
  endif()
endforeach()
file(GLOB_RECURSE _kelo_core_headers CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/src/model/* ${CMAKE_CURRENT_SOURCE_DIR}/src/app/*
     ${CMAKE_CURRENT_SOURCE_DIR}/src/players/*)
foreach(_f IN LISTS _kelo_core_headers)
  file(STRINGS ${_f} _qt_includes REGEX "#include <Q")
  if(_qt_includes)
    message(FATAL_ERROR "${_f} includes Qt: the core must not depend on Qt")
  endif()
endforeach()
