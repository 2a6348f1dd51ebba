# The desktop client: everything but its entry point goes into one static
# library, `VantorClient`, so that tests link the same code the program runs.
# Sources are picked up by folder: app/ (shell), widgets/ (bound controls),
# ui/ (shared interface services), pages/ (one folder per page family).
file(GLOB_RECURSE VANTOR_CLIENT_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/app/*.cpp
    ${CMAKE_SOURCE_DIR}/widgets/*.cpp
    ${CMAKE_SOURCE_DIR}/ui/*.cpp
    ${CMAKE_SOURCE_DIR}/pages/*.cpp)
list(FILTER VANTOR_CLIENT_SOURCES EXCLUDE REGEX "/app/Main\\.cpp$")

if(VANTOR_CLIENT_SOURCES)
    add_library(VantorClient STATIC ${VANTOR_CLIENT_SOURCES})
    target_include_directories(VantorClient PUBLIC
        ${CMAKE_SOURCE_DIR}
        ${CMAKE_SOURCE_DIR}/app
        ${CMAKE_SOURCE_DIR}/widgets
        ${CMAKE_SOURCE_DIR}/ui)
    target_link_libraries(VantorClient
        PUBLIC VantorConnectivity VantorResources VantorJuce
        PRIVATE VantorWarnings)
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/app/Main.cpp)
    add_executable(VantorOrvo ${CMAKE_SOURCE_DIR}/app/Main.cpp)
    target_link_libraries(VantorOrvo PRIVATE VantorClient VantorWarnings)
    # The client starts the core from beside its own executable.
    if(TARGET VantorOrvoCore)
        add_dependencies(VantorOrvo VantorOrvoCore)
    endif()
endif()
