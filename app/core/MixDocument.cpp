/*
 * Converts between the JSON-style mix document and the fixed 64×96 scene table. Reading clamps
 * every value and ignores anything beyond the table's bounds. Writing always emits the full table.
 * buildDocument combines the header values taken from an existing document with new titles and
 * scene data.
 */
#include "core/MixDocument.h"

namespace MixDocument
{
void resetScenes (SceneTable& table, int systemSize) noexcept
{
    // For example, 48 resets channels 0 to 47 in all 64 rows; negative values reset nothing and
    // values above 96 act as 96.
    const int channels = juce::jlimit (0, numChannels, systemSize);
    for (auto& row : table)
        for (int c = 0; c < channels; ++c)
            row[(size_t) c] = MixSceneCell {};
}

MixSceneCell boundedCell (const juce::var& channelObject)
{
    // int64 first: a huge number in the file must not wrap into a valid-looking level.
    const auto volume = (juce::int64) channelObject.getProperty ("volume", 0);
    const auto cut = (juce::int64) channelObject.getProperty ("cut", 0);

    MixSceneCell cell;
    // For example, -5 becomes 0 and 5000 becomes 1023.
    cell.volume = (juce::uint16) juce::jlimit<juce::int64> (0, maxVolume, volume);
    cell.cut = cut != 0 ? 1 : 0;
    return cell;
}

bool marksStored (const MixSceneCell& cell) noexcept
{
    // A level of 0 on its own does not mark a row as stored.
    return cell.cut != 0 || (cell.volume != 0 && cell.volume != emptyVolume);
}

StoredFlags readSceneData (const juce::var& data, SceneTable& table)
{
    StoredFlags stored {};
    const auto* scenes = data.getArray();
    if (scenes == nullptr)
        return stored;

    // Rows the array does not reach keep their existing cells, and their stored flag stays false.
    const int rows = juce::jmin (numScenes, scenes->size());
    for (int i = 0; i < rows; ++i)
    {
        const auto* channels = scenes->getReference (i).getProperty ("channel", {}).getArray();
        // A scene without a "channel" array leaves its row untouched and unflagged.
        if (channels == nullptr)
            continue;

        const int n = juce::jmin (numChannels, channels->size());
        for (int j = 0; j < n; ++j)
        {
            const auto cell = boundedCell (channels->getReference (j));
            table[(size_t) i][(size_t) j] = cell;
            // The flag is OR-ed across the row, so one marking cell is enough to mark the row.
            stored[(size_t) i] = stored[(size_t) i] || marksStored (cell);
        }
    }
    return stored;
}

juce::var sceneDataArray (const SceneTable& table)
{
    juce::Array<juce::var> scenes;
    scenes.ensureStorageAllocated (numScenes);
    for (int r = 0; r < numScenes; ++r)
    {
        juce::Array<juce::var> channels;
        channels.ensureStorageAllocated (numChannels);
        for (const auto& cell : table[(size_t) r])
        {
            auto* channel = new juce::DynamicObject();
            channel->setProperty ("cut", (int) cell.cut);
            channel->setProperty ("volume", (int) cell.volume);
            channels.add (juce::var (channel));
        }

        auto* scene = new juce::DynamicObject();
        // Scene indices in the document start at 1.
        scene->setProperty ("index", r + 1);
        scene->setProperty ("channel", channels);
        scenes.add (juce::var (scene));
    }
    return scenes;
}

juce::var buildDocument (const juce::var& current, const juce::StringArray& bankNames,
                         const juce::Array<juce::StringArray>& sceneTitles, const SceneTable& table)
{
    auto* document = new juce::DynamicObject();
    const auto* currentObject = current.getDynamicObject();
    for (const auto* key : headerKeys)
    {
        const juce::Identifier id (key);
        // A header key missing from current becomes a void var, which serialises as null.
        document->setProperty (id, currentObject != nullptr && currentObject->hasProperty (id)
                                       ? currentObject->getProperty (id)
                                       : juce::var());
    }

    juce::Array<juce::var> titles;
    // Titles form one flat list: all bank names first, then each bank's scene titles in bank
    // order.
    for (const auto& name : bankNames)
        titles.add (name);
    for (const auto& bank : sceneTitles)
        for (const auto& title : bank)
            titles.add (title);

    document->setProperty ("titles", titles);
    document->setProperty ("data", sceneDataArray (table));
    return juce::var (document);
}
} // namespace MixDocument
