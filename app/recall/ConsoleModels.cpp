/*
 * Maps layout keys to model JSON files in the models folder and reads them with a size bound. It
 * looks up a model's picture set in a fixed table, and reads and builds the strip layout document.
 * modelFile is the single gate readModel goes through, so every key read is first checked for path
 * parts and links. One table feeds both pictureSetFor and modelNamesWithPictures, so the two agree
 * in content and order.
 */
#include "recall/ConsoleModels.h"
#include "common/BoundedJsonReader.h"
#include "common/PlatformPaths.h"
#include "recall/RecallArtwork.h"

namespace ConsoleModels
{
namespace
{
struct PictureSetEntry { const char* modelName; int set; };

// "model" text → picture set: 0 VCA, 1 4K G, 2 6K V, 3 8K G, 4 9K, 5 4K S, 6 6K, 7 8K S.
const PictureSetEntry pictureSetTable[] = {
    { "SL_VCA", 0 },
    { "SL611G SSL4K", 1 }, { "SL611G SSL4K BLACK", 1 }, { "SL611G SSL4K BROWN", 1 },
    { "SL611G SSL4K ORANGE", 1 }, { "SL611G SSL4K PINK", 1 },
    { "SL611V SSL6K", 2 }, { "SL611V SSL6K BLACK", 2 }, { "SL611V SSL6K BROWN", 2 },
    { "SL611V SSL6K ORANGE", 2 }, { "SL611V SSL6K PINK", 2 },
    { "SL611G SSL8K", 3 }, { "SL611G SSL8K BLACK", 3 }, { "SL611G SSL8K BROWN", 3 },
    { "SL611G SSL8K ORANGE", 3 }, { "SL611G SSL8K PINK", 3 },
    { "SL911J SSL9K CLASSIC", 4 }, { "SL911J SSL9K STEREO", 4 },
    { "SL611S SSL4K", 5 },
    { "SL611S SSL6K", 6 }, { "SL611G SSL6K", 6 },
    { "SL611SSSL8K", 7 }, { "SL611S SSL8K", 7 },
};

} // namespace

juce::File modelFile (const juce::String& layoutKey)
{
    // A key is a bare file name; anything that could leave the folder is refused,
    // and so is a file that resolves (through a link) to somewhere else.
    if (layoutKey.isEmpty() || layoutKey.containsAnyOf ("/\\") || layoutKey.contains (".."))
        return {};
    const auto folder = PlatformPaths::modelsFolder();
    const auto file = folder.getChildFile (layoutKey + ".json");
    // A second check on the built path: the file must sit directly in the models folder, whatever
    // the key text turned into.
    if (file.getParentDirectory() != folder)
        return {};
    const auto resolved = file.getLinkedTarget();
    // Only a link is checked further: its target must lie in the folder's own resolved location,
    // so a models folder that is itself a link still passes.
    if (resolved != file && resolved.getParentDirectory() != folder.getLinkedTarget())
        return {};
    return file;
}

juce::var readModel (const juce::String& layoutKey)
{
    const auto file = modelFile (layoutKey);
    // A refused key comes back as the default File, and that is how it becomes a void var here.
    if (file == juce::File())
        return {};
    return BoundedJsonReader::readObject (file, maxModelBytes);
}

int pictureSetFor (const juce::String& modelName)
{
    // Linear scan with exact, case-sensitive text comparison, so names that differ only in spacing
    // are separate entries.
    for (const auto& entry : pictureSetTable)
        if (modelName == entry.modelName)
            return entry.set;
    return -1;
}

const juce::StringArray& modelNamesWithPictures()
{
    // Built once, on the first call, from the same table; the returned reference stays valid for
    // the rest of the program.
    static const juce::StringArray names = []
    {
        juce::StringArray result;
        for (const auto& entry : pictureSetTable)
            result.add (entry.modelName);
        return result;
    }();
    return names;
}

juce::Image sectionPicture (int pictureSet, int section)
{
    return RecallArtwork::sectionPicture (pictureSet, section);
}
} // namespace ConsoleModels

namespace StripLayoutFile
{
int stripCount (const juce::var& layout)
{
    // A missing "nbstrips" converts to 0; for example 120 becomes 96 and -3 becomes 0.
    return juce::jlimit (0, maxStrips, (int) layout["nbstrips"]);
}

juce::String layoutKey (const juce::var& layout, int index)
{
    // A missing "strips" array or an index outside it gives an empty key rather than an error.
    if (auto* strips = layout["strips"].getArray())
        if (juce::isPositiveAndBelow (index, strips->size()))
            return strips->getReference (index)["layout"].toString();
    return {};
}

juce::StringArray layoutKeys (const juce::var& layout)
{
    juce::StringArray keys;
    // Entries past 96 are ignored; a strip with no "layout" adds an empty text, so keys stay
    // aligned with strip positions.
    if (auto* strips = layout["strips"].getArray())
        for (int i = 0; i < juce::jmin (strips->size(), maxStrips); ++i)
            keys.add (strips->getReference (i)["layout"].toString());
    return keys;
}

juce::var buildDocument (const juce::StringArray& keysPerStrip)
{
    // "nbstrips" is taken from the built array, so it always matches; for example three keys give
    // ids 1, 2 and 3 and nbstrips 3, with no clamp to 96 here.
    auto* root = new juce::DynamicObject();
    root->setProperty ("description", "Config file");
    juce::Array<juce::var> strips;
    for (int i = 0; i < keysPerStrip.size(); ++i)
    {
        auto* strip = new juce::DynamicObject();
        strip->setProperty ("id", i + 1);
        strip->setProperty ("layout", keysPerStrip[i]);
        strips.add (juce::var (strip));
    }
    root->setProperty ("strips", strips);
    root->setProperty ("nbstrips", strips.size());
    root->setProperty ("vcagroups", 0);
    return juce::var (root);
}
} // namespace StripLayoutFile
