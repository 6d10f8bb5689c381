/*
 * Turns the mix layout JSON, given as text or as a file, into at most maxBlocks blocks. Both entry
 * points hand the bounded reader's result to parseRoot, which builds each block and copies up to
 * fadersPerBlock faders into it.
 */
#include "mixview/MixLayoutFile.h"
#include "common/BoundedJsonReader.h"

juce::Array<MixLayoutFile::Block> MixLayoutFile::parse (const juce::String& jsonText)
{
    return parseRoot (BoundedJsonReader::parseText (jsonText, "Mix layout"));
}

juce::Array<MixLayoutFile::Block> MixLayoutFile::parseRoot (const juce::var& root)
{
    juce::Array<Block> blocks;
    // A root with no "blocks" array, such as a document that failed to parse, gives an empty list.
    const auto* entries = root.getProperty ("blocks", {}).getArray();
    if (entries == nullptr)
        return blocks;

    for (int n = 0; n < juce::jmin (entries->size(), maxBlocks); ++n)
    {
        const auto& entry = entries->getReference (n);
        Block block;
        // A position is clamped into the grid, so 20 becomes 13 and -3 becomes 0.
        block.position = juce::jlimit (0, 13, (int) entry.getProperty ("position", 0));
        block.isLong = (bool) entry.getProperty ("isLong", false);

        // A missing or empty "faders" array leaves hasFaders false. A shorter array leaves the
        // remaining faders at type 0, title 0 and an empty label.
        if (const auto* faders = entry.getProperty ("faders", {}).getArray(); faders != nullptr && ! faders->isEmpty())
        {
            block.hasFaders = true;
            for (int i = 0; i < juce::jmin (faders->size(), fadersPerBlock); ++i)
            {
                const auto& f = faders->getReference (i);
                block.faders[(size_t) i].type = (int) f.getProperty ("type", 0);
                block.faders[(size_t) i].title = (int) f.getProperty ("title", 0);
                block.faders[(size_t) i].shortLabel = f.getProperty ("short", {}).toString();
            }
        }
        blocks.add (block);
    }
    return blocks;
}

juce::Array<MixLayoutFile::Block> MixLayoutFile::read (const juce::File& file)
{
    return parseRoot (BoundedJsonReader::readFile (file));
}
