# Every assets/<module>/ folder with a library.json is zipped into ${CMAKE_BINARY_DIR}/swfs/<pack>,
# where <pack> is the folder's "pack" file content if present, else the folder name.
file(GLOB PACK_DIRS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/tests/packs/*)
set(PACK_OUTPUTS)
foreach(dir ${PACK_DIRS})
  if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/library.json)
    get_filename_component(mod ${dir} NAME)
    set(packname ${mod})
    if(EXISTS ${dir}/pack)
      file(STRINGS ${dir}/pack packname LIMIT_COUNT 1)
    endif()
    string(FIND ${dir} "/tests/packs/" is_test)
    if(is_test GREATER -1)
      set(out ${CMAKE_BINARY_DIR}/testpacks/${packname})
    else()
      set(out ${CMAKE_BINARY_DIR}/swfs/${packname})
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/swfs ${CMAKE_BINARY_DIR}/testpacks
      COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
      COMMAND ${CMAKE_COMMAND} -E chdir ${dir} ${CMAKE_COMMAND} -E tar cf ${out} --format=zip .
      DEPENDS ${files}
      COMMENT "Packing ${mod}")
    list(APPEND PACK_OUTPUTS ${out})
  endif()
endforeach()
add_custom_target(packs ALL DEPENDS ${PACK_OUTPUTS})
add_dependencies(tinyclinic packs)

# The art checker (docs/ART_FORMAT.md): build/artcheck assets/<module>
add_executable(artcheck ${CMAKE_SOURCE_DIR}/tools/artcheck/artcheck.cpp)
target_link_libraries(artcheck PRIVATE engine)
