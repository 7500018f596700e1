# Helpers that keep each folder's CMakeLists a few lines long: a library is every
# source in its folder, a test program is every test source in its folder.

# vl_library(NAME DIR <dir> [LIBS ...])
# Builds a static library from every .cpp/.h directly inside DIR; a folder with no
# sources yet gives an interface target, so dependants link either way.
function(vl_library name)
  cmake_parse_arguments(A "" "DIR" "LIBS" ${ARGN})
  file(GLOB _cpp CONFIGURE_DEPENDS "${A_DIR}/*.cpp")
  file(GLOB _hdr CONFIGURE_DEPENDS "${A_DIR}/*.h")
  if(_cpp)
    add_library(${name} STATIC ${_cpp} ${_hdr})
    target_include_directories(${name} PUBLIC "${A_DIR}")
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${A_DIR}")
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VL_ALL_LIBS ${name})
endfunction()

# vl_test(NAME DIR <dir> LABEL <label> [WIDGETS])
# One GoogleTest program per folder, linked against every library of the tree;
# every test case becomes a CTest test labelled with the subsystem folder's name.
function(vl_test name)
  cmake_parse_arguments(A "WIDGETS" "DIR;LABEL" "" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.h")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  if(A_WIDGETS)
    target_link_libraries(${name} PRIVATE vltest_widgets_main)
  else()
    target_link_libraries(${name} PRIVATE vltest_main)
  endif()
  get_property(_libs GLOBAL PROPERTY VL_ALL_LIBS)
  target_link_libraries(${name} PRIVATE ${_libs})
  target_include_directories(${name} PRIVATE "${A_DIR}")
  # Where tests find programs built beside them (simulators, peers).
  target_compile_definitions(${name} PRIVATE VL_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # One value per property: a list here would be split into further property names.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${A_LABEL}"
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()
