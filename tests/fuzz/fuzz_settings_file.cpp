// The settings file "corvala.cfg" as both programs read it: the safe XML
// reader, then Corvala's load and compare and the plug-in's configuration.
#include "common/SafeXml.h"
#include "core/SettingsFile.h"
#include "engine/ConsoleConfiguration.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto parsed = SafeXml::parse (reinterpret_cast<const char*> (data), size);

    ConsoleConfiguration config;
    config.readSettings (parsed);

    if (parsed.root == nullptr)
        return 0;

    const auto loaded = SettingsFile::load (*parsed.root, "V2.8.2.0");
    SettingsFile::RunningValues running;
    running.tolerance = loaded.tolerance.value_or (2.0);
    SettingsFile::compare (*parsed.root, running);

    // A tree that was read is written and read back the same.
    const auto text = parsed.root->toString();
    const auto reread = SafeXml::parse (text);
    if (reread.root == nullptr || ! reread.root->isEquivalentTo (parsed.root.get(), false))
        __builtin_trap();
    return 0;
}
