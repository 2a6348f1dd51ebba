# JUCE's modules, compiled once into one static library that the client, the
# stand-in core, the tests and the benchmarks all link.
find_package(JUCE CONFIG REQUIRED)
find_package(ZLIB REQUIRED)

add_library(VantorJuce STATIC)

target_link_libraries(VantorJuce
    PRIVATE
        juce::juce_core
        juce::juce_data_structures
        juce::juce_events
        juce::juce_graphics
        juce::juce_gui_basics
    PUBLIC
        juce::juce_recommended_config_flags
        # Debian's JUCE uses the system's zlib, libpng and libjpeg in place of
        # the copies JUCE normally embeds.
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        ZLIB::ZLIB)

target_compile_definitions(VantorJuce
    PUBLIC
        JUCE_STANDALONE_APPLICATION=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        DONT_SET_USING_JUCE_NAMESPACE=1)

# Consumers see the modules' headers and the same configuration macros as the
# library itself was built with.
target_include_directories(VantorJuce INTERFACE
    $<TARGET_PROPERTY:VantorJuce,INCLUDE_DIRECTORIES>)
target_compile_definitions(VantorJuce INTERFACE
    $<TARGET_PROPERTY:VantorJuce,COMPILE_DEFINITIONS>)

set_target_properties(VantorJuce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    VISIBILITY_INLINES_HIDDEN ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# Warning flags for the project's own code (JUCE is left with its own).
add_library(VantorWarnings INTERFACE)
target_compile_options(VantorWarnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
