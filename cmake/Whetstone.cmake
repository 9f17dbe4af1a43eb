# Helpers that give every library, test binary and benchmark the same flags.

set(WHETSTONE_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)

# The native builds keep their debug information compressed and their static libraries thin
# (lists of the object files, not copies of them): the release and sanitized trees, with every
# test binary, otherwise take several gigabytes, which a build machine may not have to spare.
if(NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-gz)
  add_link_options(-gz)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

function(whetstone_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(WHETSTONE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(WHETSTONE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(EMSCRIPTEN)
    # Content and settings loading reports errors by exception.
    target_compile_options(${target} PRIVATE -fexceptions)
  endif()
endfunction()

# whetstone_library(name DIR folders... [DEPS libs...] [SYSTEM libs...])
# One static library per folder of src/ (or per group of folders that call each other), its
# sources found in those folders.
function(whetstone_library name)
  cmake_parse_arguments(ARG "" "" "DIR;DEPS;SYSTEM" ${ARGN})
  set(sources "")
  set(headers "")
  foreach(dir ${ARG_DIR})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${WHETSTONE_SOURCE_ROOT}/${dir}/*.cpp)
    file(GLOB dir_headers CONFIGURE_DEPENDS ${WHETSTONE_SOURCE_ROOT}/${dir}/*.h)
    list(APPEND sources ${dir_sources})
    list(APPEND headers ${dir_headers})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${WHETSTONE_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})
    whetstone_flags(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${WHETSTONE_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM})
  endif()
endfunction()

# whetstone_tests(name DIR folder DEPS libs... [LABELS labels...] [GPU_CASES filter])
# One GoogleTest binary per folder of tests/, registered with CTest case by case. LABELS go on
# every case; GPU_CASES (a --gtest_filter expression) names the cases that also get "gpu".
function(whetstone_tests name)
  cmake_parse_arguments(ARG "" "DIR;GPU_CASES" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  whetstone_flags(${name})
  set(filter "*")
  if(ARG_GPU_CASES)
    set(filter "-${ARG_GPU_CASES}")
    # One label that names both, "soak-gpu" say: ctest's -L and -LE match labels as regular
    # expressions, so either word picks it, while a second label would be split off as a property
    # of its own on its way through the test discovery's scripts.
    list(JOIN ARG_LABELS "-" gpu_labels)
    if(gpu_labels)
      string(APPEND gpu_labels "-gpu")
    else()
      set(gpu_labels gpu)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_GPU_CASES}"
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         PROPERTIES LABELS "${gpu_labels}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}"
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# whetstone_linked_headers(target folder)
# A header-only Debian library, reached through a link to its folder so that nothing else of
# /usr/include leaks into the include path (the browser build must not see the system's headers).
function(whetstone_linked_headers target folder)
  if(NOT IS_DIRECTORY ${folder})
    message(FATAL_ERROR "${folder} is missing: run ./whetstone build, which installs what the build needs")
  endif()
  get_filename_component(name ${folder} NAME)
  set(links ${CMAKE_BINARY_DIR}/linked-include)
  file(MAKE_DIRECTORY ${links})
  if(NOT EXISTS ${links}/${name})
    file(CREATE_LINK ${folder} ${links}/${name} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${links})
endfunction()
