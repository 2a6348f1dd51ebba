# Precompiled headers: the framework's and the schema's headers are parsed once
# into one precompiled header per kind of code, and every library and test of
# that kind reuses it. (Both headers run to tens of thousands of lines; without
# this, every source of the client spends most of its compile time on them.)

# The stand-in core and the protocol: no GUI.
add_library(VantorProtocolPch OBJECT ${CMAKE_CURRENT_LIST_DIR}/PrecompiledAnchor.cpp)
target_link_libraries(VantorProtocolPch PRIVATE VantorJuceCore VantorProtobuf VantorWarnings)
target_precompile_headers(VantorProtocolPch PRIVATE
    <juce_core/juce_core.h> <juce_events/juce_events.h> [["PropertyTypes.pb.h"]]
    <functional> <memory> <string> <vector>)

if(VANTOR_BUILD_CLIENT)
    # The client, its tests and benchmarks.
    add_library(VantorClientPch OBJECT ${CMAKE_CURRENT_LIST_DIR}/PrecompiledAnchor.cpp)
    target_link_libraries(VantorClientPch PRIVATE VantorJuce VantorProtobuf VantorWarnings)
    target_precompile_headers(VantorClientPch PRIVATE
        <juce_gui_basics/juce_gui_basics.h> [["PropertyTypes.pb.h"]]
        <functional> <memory> <string> <vector>)

    # The tests: the client's headers and the test framework's.
    if(VANTOR_BUILD_TESTS)
        find_package(GTest REQUIRED)
        add_library(VantorTestPch OBJECT ${CMAKE_CURRENT_LIST_DIR}/PrecompiledAnchor.cpp)
        target_link_libraries(VantorTestPch PRIVATE VantorJuce VantorProtobuf VantorWarnings GTest::gtest GTest::gmock)
        target_compile_options(VantorTestPch PRIVATE ${VANTOR_TEST_COMPILE_OPTIONS})
        target_precompile_headers(VantorTestPch PRIVATE
            <juce_gui_basics/juce_gui_basics.h> [["PropertyTypes.pb.h"]]
            <gtest/gtest.h> <gmock/gmock.h>
            <functional> <memory> <string> <vector>)
    endif()
endif()

# vantor_use_precompiled(<target> PROTOCOL|CLIENT|TEST)
function(vantor_use_precompiled target kind)
    if(kind STREQUAL "PROTOCOL")
        target_precompile_headers(${target} REUSE_FROM VantorProtocolPch)
    elseif(kind STREQUAL "TEST")
        target_precompile_headers(${target} REUSE_FROM VantorTestPch)
    else()
        target_precompile_headers(${target} REUSE_FROM VantorClientPch)
    endif()
endfunction()
