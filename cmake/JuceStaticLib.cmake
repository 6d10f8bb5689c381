# Builds a static library holding the given JUCE modules, compiled once, and
# re-exports their include folders and definitions so that everything linking
# it sees the same configuration without compiling the modules again.
function(corvala_add_juce_static_lib target)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${target} STATIC)
    set(module_targets)
    foreach(m IN LISTS ARG_MODULES)
        list(APPEND module_targets juce::${m})
    endforeach()
    target_link_libraries(${target}
        PRIVATE ${module_targets}
        PUBLIC juce::juce_recommended_config_flags juce::juce_recommended_warning_flags
               juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_compile_definitions(${target} PUBLIC ${ARG_DEFINITIONS})
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${target} INTERFACE
        $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE
        $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()
