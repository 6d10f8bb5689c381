# Precompiled headers: nearly every source of the project includes JUCE's
# module headers (and every test GoogleTest), which cost more to parse than the
# source itself. Each target that compiles project sources precompiles them
# once. Sources keep their own #includes, so a file still compiles on its own.

set(CORVALA_PCH_STD_HEADERS
    <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional>
    <map> <memory> <optional> <string> <thread> <vector>)

set(CORVALA_PCH_CONTROLLER_HEADERS
    <juce_core/juce_core.h> <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h> <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h> <juce_gui_extra/juce_gui_extra.h>
    <juce_audio_basics/juce_audio_basics.h> <juce_audio_devices/juce_audio_devices.h>
    <juce_osc/juce_osc.h>)

set(CORVALA_PCH_PLUGIN_HEADERS
    ${CORVALA_PCH_CONTROLLER_HEADERS}
    <juce_audio_processors/juce_audio_processors.h>)

# Precompiles the given headers for a target. A target that compiles JUCE's
# module units itself (the plug-in's shared code) keeps them out of it: each
# unit sets up its own configuration before it includes its module's header.
function(corvala_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${CORVALA_PCH_STD_HEADERS} ${ARGN})
    # Without file times in clang's header, ccache can hand it to another checkout.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    file(GLOB juce_module_units ${JUCE_MODULES_DIR}/*/*.cpp ${JUCE_MODULES_DIR}/*/*.mm)
    set_source_files_properties(${juce_module_units} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
