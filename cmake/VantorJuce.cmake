# JUCE's modules, compiled once into two static libraries that every program of
# the project links: `VantorJuceCore` (core, events, data structures: all that
# the protocol, the stand-in core and the fuzz targets need) and `VantorJuce`
# (graphics and the GUI, for the client, its tests and benchmarks).
find_package(JUCE CONFIG REQUIRED)
find_package(ZLIB REQUIRED)

set(VANTOR_JUCE_DEFINITIONS
    JUCE_STANDALONE_APPLICATION=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    DONT_SET_USING_JUCE_NAMESPACE=1
    $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>
    LINUX=1)

# vantor_juce_library(<target> <modules...>)
# Compiles the named modules' own sources (not those of the modules they build
# on, which another library of this file holds) into one static library.
function(vantor_juce_library target)
    add_library(${target} STATIC)
    foreach(module IN LISTS ARGN)
        get_target_property(sources juce::${module} INTERFACE_SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.(c|cpp)$")
        target_sources(${target} PRIVATE ${sources})
        target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()
    get_target_property(includes juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(${target} SYSTEM PUBLIC ${includes})
    target_compile_definitions(${target} PUBLIC ${VANTOR_JUCE_DEFINITIONS})
    target_link_libraries(${target} PUBLIC juce::juce_recommended_config_flags)
    if(VANTOR_SANITIZERS)
        # Undefined behaviour in the framework's own sources reports and goes on, so that the
        # tests' suppression file can name a known fault of the packaged framework; the tests
        # halt on every report it does not name. Our own code stops at the first report.
        target_compile_options(${target} PRIVATE -fsanitize-recover=undefined)
    endif()
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        VISIBILITY_INLINES_HIDDEN ON
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

vantor_juce_library(VantorJuceCore juce_core juce_events juce_data_structures)
target_link_libraries(VantorJuceCore PUBLIC juce::juce_atomic_wrapper ZLIB::ZLIB rt dl pthread)

if(VANTOR_BUILD_CLIENT)
    vantor_juce_library(VantorJuce juce_graphics juce_gui_basics)
    # Debian's JUCE uses the system's zlib, libpng, libjpeg, FreeType and
    # fontconfig in place of the copies JUCE normally embeds.
    target_link_libraries(VantorJuce PUBLIC VantorJuceCore
        juce::pkgconfig_juce_graphics_LINUX_DEPS
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# Warning flags for the project's own code: the framework's recommended set.
# The framework's and the generated schema's headers are system headers to
# the project, so their warnings stay theirs.
add_library(VantorWarnings INTERFACE)
target_link_libraries(VantorWarnings INTERFACE juce::juce_recommended_warning_flags)
