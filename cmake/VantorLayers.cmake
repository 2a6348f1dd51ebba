# vantor_add_layer(<target> [FLAT] [PROTOCOL] LINKS <targets...>)
#
# One layer of the client: a static library of every source in the calling
# folder (and its subfolders, unless FLAT). The library exposes only its own
# folders as include paths and links only the layers below it, so a header of
# a higher layer cannot be included from a lower one: the include fails to
# compile. A layer with no sources is an error, not a silent gap. PROTOCOL
# layers reuse the precompiled headers without the GUI, the others the client's.
function(vantor_add_layer target)
    cmake_parse_arguments(ARG "FLAT;PROTOCOL" "" "LINKS" ${ARGN})
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})

    if(ARG_FLAT)
        file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        set(includes ${folder})
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
        set(includes ${folder})
        foreach(header IN LISTS headers)
            get_filename_component(dir ${header} DIRECTORY)
            list(APPEND includes ${dir})
        endforeach()
        list(REMOVE_DUPLICATES includes)
    endif()

    if(NOT sources)
        message(FATAL_ERROR "The layer ${target} in ${folder} has no sources")
    endif()

    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${includes})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE VantorWarnings)
    if(ARG_PROTOCOL)
        vantor_use_precompiled(${target} PROTOCOL)
    else()
        vantor_use_precompiled(${target} CLIENT)
    endif()
endfunction()
