# Helpers shared by every folder's CMakeLists.

# Each source folder is one static library. Classes register themselves with the
# class registry from static objects in their own translation units, so programs
# link the libraries whole: nothing a stored layout may name is dropped by the linker.
function(sumtrace_library name)
  set(sources ${ARGN})
  if(NOT sources)
    # A folder whose code is still to come: an empty library keeps the links valid.
    set(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${sources}" "namespace sumtrace {}\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(sumtrace_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  list(JOIN ARGN "," libs)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${libs}")
endfunction()

# Embeds a text file (a stored layout, a translation file) as a C++ string constant.
function(sumtrace_embed_text target input symbol)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${out} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS "${input}" ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# A folder's library from the sources found in the given subfolders (relative to
# the current source folder; "." for the folder itself).
function(sumtrace_folder_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  sumtrace_library(${name} ${sources})
endfunction()
