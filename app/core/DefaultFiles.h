#pragma once

#include <juce_core/juce_core.h>

/** The ten data files of the "Default files" folder, the texts a missing one
    is created with, and the copies of the tutorials and console models. */
namespace DefaultFiles
{
    /** The ten names, in the order the controller resolves them. */
    const juce::StringArray& names();

    /** File name without extension -> text written into a missing file
        ("config", "target", "mixTarget", "vFirmware"); CR LF line ends. */
    const juce::StringPairArray& templates();

    /** Creates a missing file (and its folders) from its template, or empty
        when it has none. An existing file or folder is never touched.
        The settings file is not handled here. */
    juce::File resolve (const juce::File& folder, const juce::String& name);

    /** Copies every "*.pdf" directly in the resources folder into the
        tutorials folder, replacing files of the same name. */
    void refreshTutorials (const juce::File& resources, const juce::File& tutorials);

    /** Copies every "*.json" directly in the resources folder into the
        models folder unless a file of that name is there already. */
    void copyMissingModels (const juce::File& resources, const juce::File& models);
}
