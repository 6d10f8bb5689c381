/*
 * Resolves each folder the programs read and write, using an environment variable when it is set
 * and not empty and a platform default otherwise. The shared documents folder is the base for the
 * program's own folder and its children, while the pipe folder and the resources folder are
 * resolved on their own. The environment is read again on every call, so nothing is cached.
 */
#include "common/PlatformPaths.h"

#include <cstdlib>

namespace PlatformPaths
{
juce::String environment (const char* name)
{
    // getenv gives null for an unset variable. Every caller also checks isNotEmpty, so a variable
    // set to an empty string counts as unset.
    if (const char* value = std::getenv (name))
        return juce::String::fromUTF8 (value);
    return {};
}

juce::File sharedDocumentsFolder()
{
    const auto overridden = environment ("CORVALA_SHARED_DIR");
    if (overridden.isNotEmpty())
        return juce::File (overridden);

   #if JUCE_MAC
    return juce::File ("/Users/Shared");
   #else
    const auto xdg = environment ("XDG_DATA_HOME");
    // A relative XDG value is ignored and the home-based fallback is used instead.
    if (xdg.isNotEmpty() && juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
   #endif
}

juce::File corvalaFolder()            { return sharedDocumentsFolder().getChildFile ("Corvala"); }
juce::File defaultFilesFolder()       { return corvalaFolder().getChildFile ("Default files"); }
juce::File tutorialsFolder()          { return corvalaFolder().getChildFile ("Tutorials"); }
juce::File modelsFolder()             { return corvalaFolder().getChildFile ("models"); }

juce::File userLibraryDefaultFilesFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile ("Corvala").getChildFile ("Default files");
}

juce::File pipeFolder()
{
    const auto overridden = environment ("CORVALA_PIPE_DIR");
    if (overridden.isNotEmpty())
        return juce::File (overridden);
    return juce::File ("/tmp");
}

juce::String pipePath (const juce::String& pipeName)
{
    return pipeFolder().getChildFile (pipeName).getFullPathName();
}

juce::File resourcesFolder()
{
    const auto overridden = environment ("CORVALA_RESOURCES");
    if (overridden.isNotEmpty())
        return juce::File (overridden);

    const auto exe = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    // Goes two levels up from the executable file, so an executable at A/B/prog gives A/Resources.
    return exe.getParentDirectory().getParentDirectory().getChildFile ("Resources");
}
} // namespace PlatformPaths
