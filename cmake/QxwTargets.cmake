# px_platform_target(<name> DEPS <targets...> [PRIVATE_DEPS <targets...>] [SOURCES <files...>] [NOT_INSTALLED])
#   platform/<name>/include  public headers <px/<name>/...>
#   platform/<name>/src      sources (globbed, unless SOURCES names them)
#   platform/<name>/tests    GoogleTest sources (globbed), one executable, label "<name>"
# The library and its headers are installed unless NOT_INSTALLED.
function(px_platform_target name)
  cmake_parse_arguments(A "NOT_INSTALLED" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/src/*.cpp ${dir}/src/*.c)
  endif()
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(px_${name} ${QXW_LIBRARY_TYPE} ${srcs})
  add_library(px::${name} ALIAS px_${name})
  target_include_directories(px_${name} PUBLIC $<BUILD_INTERFACE:${dir}/include>
                                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
                                         PRIVATE ${dir}/src)
  if(NOT A_NOT_INSTALLED)
    set_property(GLOBAL APPEND PROPERTY QXW_INSTALLED_TARGETS px_${name})
    install(DIRECTORY ${dir}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  endif()
  target_link_libraries(px_${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  target_compile_definitions(px_${name} PRIVATE QXW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(QXW_BUILD_TESTS AND EXISTS ${dir}/tests)
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
    if(tsrcs)
      add_executable(px_${name}_tests ${tsrcs})
      target_link_libraries(px_${name}_tests PRIVATE px_${name} px_testing GTest::gmock GTest::gtest_main)
      target_include_directories(px_${name}_tests PRIVATE ${dir}/tests)
      target_compile_definitions(px_${name}_tests PRIVATE
        QXW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QXW_BINARY_DIR="${PROJECT_BINARY_DIR}")
      gtest_discover_tests(px_${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}"
        ENVIRONMENT "QXW_RESOURCES_DIR=${PROJECT_SOURCE_DIR}/resources")
    endif()
  endif()
endfunction()

# qxw_module(<name> DEPS <modules or targets...>)
#   src/<name>/**  sources of one SDK module (globbed recursively), one static library
#   tests/<name>/  GoogleTest sources, one executable, label "<name>"
#   PUBLIC_HEADERS: the files of include/qxwallet/ the module declares (hosts see them as
#   <qxwallet/...>); the module and the modules above it reach them, no module below.
function(qxw_module name)
  cmake_parse_arguments(A "" "" "DEPS;PUBLIC_HEADERS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${name})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(qxw_${name} ${QXW_LIBRARY_TYPE} ${srcs})
  set_property(GLOBAL APPEND PROPERTY QXW_INSTALLED_TARGETS qxw_${name})
  # The module's include root holds only the module itself ("<name>/..." names src/<name>), so
  # a module compiles against its own headers and those of the modules it links: an include of
  # any other module's header is not found.
  set(root ${PROJECT_BINARY_DIR}/module-include/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  if(name STREQUAL "qxwallet")
    # The umbrella has no headers of its own: it shows hosts the whole public API.
    target_include_directories(qxw_${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
                                                  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  else()
    file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
    target_include_directories(qxw_${name} PUBLIC $<BUILD_INTERFACE:${root}>)
  endif()
  foreach(h ${A_PUBLIC_HEADERS})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/include/qxwallet/${h})
      message(FATAL_ERROR "module ${name} declares the public header ${h}, which include/qxwallet/ lacks")
    endif()
    file(MAKE_DIRECTORY ${root}/qxwallet)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/include/qxwallet/${h} ${root}/qxwallet/${h} SYMBOLIC)
    set_property(GLOBAL APPEND PROPERTY QXW_OWNED_PUBLIC_HEADERS ${h})
  endforeach()
  target_link_libraries(qxw_${name} PUBLIC ${A_DEPS})
  set(tdir ${PROJECT_SOURCE_DIR}/tests/${name})
  if(QXW_BUILD_TESTS AND EXISTS ${tdir})
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${tdir}/*.cpp)
    if(tsrcs)
      # Each program first checks that the resource folder is given (see the file).
      add_executable(qxw_${name}_tests ${tsrcs} ${PROJECT_SOURCE_DIR}/tests/support/ResourcesEnvironment.cpp)
      target_link_libraries(qxw_${name}_tests PRIVATE qxwallet px_testing sandbox_fixture GTest::gmock GTest::gtest_main)
      # Tests see every module and name shared test support from the tests folder; they reach the
      # sandbox through its public headers (<sandbox/...>) only.
      target_include_directories(qxw_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      target_compile_definitions(qxw_${name}_tests PRIVATE
        QXW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QXW_BINARY_DIR="${PROJECT_BINARY_DIR}")
      gtest_discover_tests(qxw_${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}"
        ENVIRONMENT "QXW_RESOURCES_DIR=${PROJECT_SOURCE_DIR}/resources")
    endif()
  endif()
endfunction()

# Fuzz targets: fuzz/<name>.cpp, each links the given targets; built with clang only.
function(px_fuzz_target name)
  add_executable(fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${ARGN})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()
