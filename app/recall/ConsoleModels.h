#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Console models: the JSON documents in the models folder that describe a
    channel-strip module, and the section-picture sets their "model" text selects. */
namespace ConsoleModels
{
    constexpr int sectionCount = 5;
    constexpr int pictureSetCount = 8;

    /** Largest model document read; real ones are a few tens of kilobytes. */
    constexpr juce::int64 maxModelBytes = 4 * 1024 * 1024;

    /** "<models folder>/<key>.json"; an invalid file for a key with path parts. */
    juce::File modelFile (const juce::String& layoutKey);

    /** The parsed model for a layout key, or a void var when the file is missing,
        a folder, too large, not JSON or not an object. */
    juce::var readModel (const juce::String& layoutKey);

    /** Picture set (0..7) that a model's "model" text selects, or -1. */
    int pictureSetFor (const juce::String& modelName);

    /** The "model" texts that select a picture set, in table order. */
    const juce::StringArray& modelNamesWithPictures();

    /** One section picture of a set, drawn by the program (an invalid image outside the sets). */
    juce::Image sectionPicture (int pictureSet, int section);
}

/** The strip layout file "config.json": which module key each strip carries. */
namespace StripLayoutFile
{
    /** Never more strips than the console has channels. */
    constexpr int maxStrips = 96;

    /** "nbstrips" clamped to 0..96. */
    int stripCount (const juce::var& layout);

    /** The "layout" text of entry i of "strips", empty when there is none. */
    juce::String layoutKey (const juce::var& layout, int index);

    /** The "layout" texts of the "strips" entries, at most 96. */
    juce::StringArray layoutKeys (const juce::var& layout);

    /** The document for one layout key per strip (ids from 1). */
    juce::var buildDocument (const juce::StringArray& keysPerStrip);
}
