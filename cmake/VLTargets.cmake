# Helpers that keep each folder's CMakeLists a few lines long: a library is every
# source in its folder, a test program is every test source in its folder.

# The product's own targets build without warnings (tests, which also compile
# third-party headers, are left out).
function(vl_product_warnings name)
  if(VL_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
endfunction()

# vl_refresh_moc(TARGET files...)
# When the globbed files of a target change, moc must run again: the generator's own
# stamp does not see a header that arrives later (a merge, a new unit), and an existing
# build folder would keep the old generated code and fail to link. The file list is
# kept beside the target; a different list removes the stamp, so moc runs once more.
function(vl_refresh_moc target)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  string(JOIN "\n" _now ${ARGN})
  set(_before "")
  if(EXISTS "${_list}")
    file(READ "${_list}" _before)
  endif()
  if(NOT _now STREQUAL _before)
    file(WRITE "${_list}" "${_now}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()

# vl_library(NAME DIR <dir> [LIBS ...])
# Builds a static library from every .cpp/.h directly inside DIR; a folder with no
# sources yet gives an interface target, so dependants link either way.
function(vl_library name)
  cmake_parse_arguments(A "" "DIR" "LIBS" ${ARGN})
  file(GLOB _cpp CONFIGURE_DEPENDS "${A_DIR}/*.cpp")
  file(GLOB _hdr CONFIGURE_DEPENDS "${A_DIR}/*.h")
  if(_cpp)
    add_library(${name} STATIC ${_cpp} ${_hdr})
    vl_refresh_moc(${name} ${_hdr})
    target_include_directories(${name} PUBLIC "${A_DIR}")
    target_link_libraries(${name} PUBLIC ${A_LIBS})
    vl_product_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${A_DIR}")
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VL_ALL_LIBS ${name})
endfunction()

# vl_test(NAME DIR <dir> LABEL <label> [WIDGETS] [LIBS ...])
# One GoogleTest program per folder, linked against every library of the tree;
# every test case becomes a CTest test labelled with the subsystem folder's name.
function(vl_test name)
  cmake_parse_arguments(A "WIDGETS" "DIR;LABEL" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.h")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  vl_refresh_moc(${name} ${_src})
  if(A_WIDGETS)
    target_link_libraries(${name} PRIVATE vltest_widgets_main)
  else()
    target_link_libraries(${name} PRIVATE vltest_main)
  endif()
  get_property(_libs GLOBAL PROPERTY VL_ALL_LIBS)
  target_link_libraries(${name} PRIVATE ${A_LIBS} ${_libs})
  target_include_directories(${name} PRIVATE "${A_DIR}")
  # Where tests find programs built beside them (simulators, peers), and where the
  # harness keeps artefacts (<build>/artefacts/<label>/) and finds golden images
  # (<test folder>/golden/). VLTestPlace.cpp hands these to the shared harness.
  target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/common/VLTestPlace.cpp")
  target_compile_definitions(${name} PRIVATE VL_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}"
                             VL_TEST_LABEL="${A_LABEL}" VL_TEST_SOURCE_DIR="${A_DIR}")
  # One value per property: a list here would be split into further property names.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${A_LABEL}"
               TIMEOUT 300)
  # The environment is a list, so a script that CTest reads after the discovered tests
  # sets it; a plain ctest in the build tree runs with the sanitizers' options too.
  set(_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${_script}"
       "if(DEFINED ${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${VL_TEST_ENVIRONMENT}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_script}")
endfunction()

# What every test runs with: Qt without a display, and the sanitizers' options (leaks
# are errors; only the Qt start-up allocations in scripts/lsan.supp are not).
set(VL_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0")

# vl_program(<Lib> EXE <executable> DIR <dir> [LIBS ...] [FORMS_LIBS ...])
# One program of the suite: the program library <Lib> from every source directly in
# DIR but main.cpp (no widgets: settings, command line, jobs, handlers, enabling),
# its forms <Lib>Forms from DIR/forms (when present), and the thin executable from
# DIR/main.cpp. Every executable lands in <build>/bin, so programs find each other
# beside themselves. Tests below tests/application/<dir> link both libraries.
function(vl_program lib)
  cmake_parse_arguments(A "" "EXE;DIR" "LIBS;FORMS_LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.h")
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  add_library(${lib} STATIC ${_src})
  vl_refresh_moc(${lib} ${_src})
  vl_product_warnings(${lib})
  target_include_directories(${lib} PUBLIC "${A_DIR}")
  target_link_libraries(${lib} PUBLIC VLConvert VLComm VLCore VLPlatform Qt6::Core Qt6::Gui ${A_LIBS})
  set(_libs ${lib})
  set(_top ${lib})
  file(GLOB _forms CONFIGURE_DEPENDS "${A_DIR}/forms/*.cpp" "${A_DIR}/forms/*.h")
  if(_forms)
    add_library(${lib}Forms STATIC ${_forms})
    vl_refresh_moc(${lib}Forms ${_forms})
    vl_product_warnings(${lib}Forms)
    target_include_directories(${lib}Forms PUBLIC "${A_DIR}/forms")
    target_link_libraries(${lib}Forms PUBLIC ${lib} VLConvertDialogs VLViews VLCoreDialogs VLPlatformWidgets
                                               Qt6::Widgets Qt6::PrintSupport ${A_FORMS_LIBS})
    list(APPEND _libs ${lib}Forms)
    set(_top ${lib}Forms)
  endif()
  if(EXISTS "${A_DIR}/main.cpp")
    add_executable(${A_EXE} "${A_DIR}/main.cpp")
    vl_product_warnings(${A_EXE})
    target_link_libraries(${A_EXE} PRIVATE ${_top})
    set_target_properties(${A_EXE} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
  endif()
  file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}/application" "${A_DIR}")
  string(REPLACE "/" "_" _key "${_rel}")
  set_property(GLOBAL APPEND PROPERTY VL_PROGRAM_LIBS_${_key} ${_libs})
endfunction()
