# vantor_compile_in_batches(<target> [SEPARATE <sources...>])
#
# Compiles the target's sources a batch at a time, each batch one unit: compiled
# one by one, every source parses the same project headers again and emits the
# same inline framework code again, which is most of its compile time. A source
# with a file-local name (in an unnamed namespace or static) that another source
# of the target also uses cannot share a unit with it: such sources are named in
# SEPARATE and compile on their own. A clash that is missed fails to compile
# (a name defined twice).
function(vantor_compile_in_batches target)
    cmake_parse_arguments(ARG "" "" "SEPARATE" ${ARGN})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # The compiler takes a source included into a batch for a header, and warns of
    # every class of external linkage built on one of the source's file-local
    # types (a test fixture in an unnamed namespace), as it would in a header.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    if(ARG_SEPARATE)
        set_source_files_properties(${ARG_SEPARATE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

# vantor_add_layer(<target> [FLAT] [PROTOCOL] LINKS <targets...> [SEPARATE <sources...>])
#
# One layer of the client: a static library of every source in the calling
# folder (and its subfolders, unless FLAT). The library exposes only its own
# folders as include paths and links only the layers below it, so a header of
# a higher layer cannot be included from a lower one: the include fails to
# compile. A layer with no sources is an error, not a silent gap. PROTOCOL
# layers reuse the precompiled headers without the GUI, the others the client's.
# The sources compile in batches; SEPARATE names those that cannot share a unit
# (see vantor_compile_in_batches), relative to the calling folder.
function(vantor_add_layer target)
    cmake_parse_arguments(ARG "FLAT;PROTOCOL" "" "LINKS;SEPARATE" ${ARGN})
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
    vantor_compile_in_batches(${target} SEPARATE ${ARG_SEPARATE})
endfunction()
