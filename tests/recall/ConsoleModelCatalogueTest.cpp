/*
 * Loads each model document from the CORVALA_SOURCE_RESOURCES folder through BoundedJsonReader,
 * under the ConsoleModels size limit. It compares each one with a hand-written catalogue row:
 * model name, picture set, control count per section, highest id, and how many controls
 * createRecallObject turns into each kind. controlsById flattens the five sections into one map
 * keyed by id, so typeOf and the later tests can look a control up by id whatever its section.
 * Further tests pin the control types where variants depart from one another, the VCA document's
 * hidden controls, and the 9K documents' id ranges and routing keys.
 */
#include <gtest/gtest.h>
#include "recall/RecallObjectKinds.h"
#include "recall/ConsoleModels.h"
#include "common/BoundedJsonReader.h"
#include <numeric>
#include <set>

// The shipped model documents, checked against the catalogue: what the recall
// page builds from each of them, section by section and kind by kind.
namespace
{
juce::File shippedModel (const juce::String& key)
{
    // The resource file is named by key plus ".json", and the catalogue's key column must match
    // it.
    return juce::File (CORVALA_SOURCE_RESOURCES).getChildFile (key + ".json");
}

juce::var loadShipped (const juce::String& key)
{
    // Reads with the same byte limit the application applies to model documents.
    return BoundedJsonReader::readObject (shippedModel (key), ConsoleModels::maxModelBytes);
}

/** Every control of a document by id, with its section index. */
std::map<int, std::pair<int, juce::var>> controlsById (const juce::var& doc)
{
    // If an id appeared twice, the later section's control would replace the earlier one.
    // EveryShippedModelMatchesItsRow rules that out. A document without a strips array, or a
    // section without controls, just contributes nothing.
    std::map<int, std::pair<int, juce::var>> result;
    if (auto* sections = doc["strips"].getArray())
        for (int s = 0; s < sections->size(); ++s)
            if (auto* controls = sections->getReference (s)["controls"].getArray())
                for (const auto& c : *controls)
                    result[(int) c["id"]] = { s, c };
    return result;
}

juce::String typeOf (const juce::var& doc, int id)
{
    const auto all = controlsById (doc);
    const auto found = all.find (id);
    // "<absent>" marks an id with no control, while a control with no type member gives "" from
    // toString. The tests rely on that difference, for example for the typeless ids 35, 36 and
    // 112.
    return found == all.end() ? juce::String ("<absent>") : found->second.second["type"].toString();
}

struct CatalogueRow
{
    // File key and expected model string. Several keys share one model string, and pictureSetFor
    // reads that string rather than the key.
    const char* key;
    const char* model;
    int pictureSet;
    // Expected control count for each of the five sections, in document order.
    std::array<int, 5> sections;
    int lastId;
    // LED, pot-switch, knob, thumbwheel, switch, fader, placeholder
    std::array<int, 7> kinds;
};

// Standard sections sum to 45 + 16 + 18 + 24 + 17 = 120, equal to lastId. With unique ids starting
// at 1, that means the ids are exactly 1..120.
constexpr std::array<int, 5> standard { 45, 16, 18, 24, 17 };
constexpr std::array<int, 5> nineK { 44, 18, 65, 36, 20 };

// Kind counts also add up to each row's section total, for example 36 + 7 + 30 + 1 + 40 + 1 + 5 =
// 120.
const CatalogueRow catalogue[] = {
    { "SL911JSSL9k",        "SL911J SSL9K CLASSIC", 4, nineK, 186, { 0, 7, 32, 1, 91, 1, 51 } },
    { "SL911JSSL9k_stereo", "SL911J SSL9K STEREO",  4, nineK, 186, { 0, 7, 32, 1, 91, 1, 51 } },
    { "SL_VCA",             "SL_VCA",               0, { 45, 16, 18, 25, 16 }, 120, { 0, 0, 0, 0, 1, 0, 119 } },
    { "SL611GSSL4k",        "SL611G SSL4K",         1, standard, 120, { 36, 7, 30, 1, 40, 1, 5 } },
    { "SL611GSSL4k_black",  "SL611G SSL4K BLACK",   1, standard, 120, { 36, 7, 30, 1, 40, 1, 5 } },
    { "SL611GSSL4k_brown",  "SL611G SSL4K BROWN",   1, standard, 120, { 36, 7, 30, 1, 40, 1, 5 } },
    { "SL611GSSL4k_orange", "SL611G SSL4K ORANGE",  1, standard, 120, { 36, 7, 30, 1, 40, 1, 5 } },
    { "SL611GSSL4k_pink",   "SL611G SSL4K PINK",    1, standard, 120, { 36, 7, 30, 1, 40, 1, 5 } },
    { "SL611GSSL8k",        "SL611G SSL8K",         3, standard, 120, { 36, 0, 30, 1, 40, 1, 12 } },
    { "SL611GSSL8k_black",  "SL611G SSL8K ORANGE",  3, standard, 120, { 34, 0, 30, 1, 39, 1, 15 } },
    { "SL611GSSL8k_brown",  "SL611G SSL8K ORANGE",  3, standard, 120, { 34, 0, 30, 1, 39, 1, 15 } },
    { "SL611GSSL8k_orange", "SL611G SSL8K ORANGE",  3, standard, 120, { 34, 0, 30, 1, 39, 1, 15 } },
    { "SL611GSSL8k_pink",   "SL611G SSL8K PINK",    3, standard, 120, { 34, 0, 30, 1, 39, 1, 15 } },
    { "SL611GSSL8k_stereo", "SL611SSSL8K",          7, standard, 120, { 35, 7, 25, 1, 39, 0, 13 } },
    { "SL611SSSL4k",        "SL611S SSL4K",         5, standard, 120, { 36, 0, 30, 0, 40, 1, 13 } },
    { "SL611SSSL4k_stereo", "SL611S SSL4K",         5, { 45, 16, 12, 24, 17 }, 120, { 35, 7, 25, 1, 37, 0, 9 } },
    { "SL611SSSL6k",        "SL611G SSL6K",         6, standard, 120, { 35, 7, 30, 1, 39, 1, 7 } },
    { "SL611SSSL6k_stereo", "SL611S SSL6K",         6, standard, 120, { 35, 7, 25, 1, 39, 0, 13 } },
    { "SL611SSSL8k",        "SL611S SSL8K",         7, standard, 120, { 36, 0, 30, 0, 40, 1, 13 } },
    { "SL611SSSL8k_stereo", "SL611SSSL8K",          7, standard, 120, { 35, 7, 25, 1, 39, 0, 13 } },
    { "SL611VSSL6k",        "SL611V SSL6K",         2, standard, 120, { 35, 6, 30, 1, 39, 1, 8 } },
    { "SL611VSSL6k_black",  "SL611V SSL6K BLACK",   2, standard, 120, { 35, 6, 30, 1, 39, 1, 8 } },
    { "SL611VSSL6k_brown",  "SL611V SSL6K BROWN",   2, standard, 120, { 35, 6, 30, 1, 39, 1, 8 } },
    { "SL611VSSL6k_orange", "SL611V SSL6K ORANGE",  2, standard, 120, { 35, 6, 30, 1, 39, 1, 8 } },
    { "SL611VSSL6k_pink",   "SL611V SSL6K PINK",    2, standard, 120, { 35, 6, 30, 1, 39, 1, 8 } },
};

/** Column of a kind in the catalogue's counts. */
int kindColumn (recallObject::Kind kind)
{
    // Columns follow the order listed in CatalogueRow. Placeholder, and any value not named in the
    // switch, fall through to column 6.
    switch (kind)
    {
        case recallObject::Kind::led:         return 0;
        case recallObject::Kind::potSwitch:   return 1;
        case recallObject::Kind::knob:        return 2;
        case recallObject::Kind::thumbwheel:  return 3;
        case recallObject::Kind::toggle:      return 4;
        case recallObject::Kind::fader:       return 5;
        case recallObject::Kind::placeholder: break;
    }
    return 6;
}

// The 9K stereo key is not counted as stereo because its controls are the same as the mono 9K
// document's, as NineKOutline checks at its end.
bool isStereo (const juce::String& key) { return key.endsWith ("_stereo") && ! key.startsWith ("SL911"); }
} // namespace

TEST (ConsoleModelCatalogue, EveryShippedModelMatchesItsRow)
{
    const auto shipped = juce::File (CORVALA_SOURCE_RESOURCES).findChildFiles (juce::File::findFiles, false, "*.json");
    // The folder must hold exactly as many JSON files as the catalogue has rows, so a new document
    // without a row fails here.
    EXPECT_EQ (shipped.size(), (int) std::size (catalogue));

    for (const auto& row : catalogue)
    {
        SCOPED_TRACE (row.key);
        const auto doc = loadShipped (row.key);
        ASSERT_TRUE (doc.isObject());
        EXPECT_EQ (doc["model"].toString(), row.model);
        EXPECT_EQ (ConsoleModels::pictureSetFor (doc["model"].toString()), row.pictureSet);

        auto* sections = doc["strips"].getArray();
        ASSERT_NE (sections, nullptr);
        ASSERT_EQ (sections->size(), 5);

        std::array<int, 7> kinds {};
        std::set<int> ids;
        int total = 0;
        for (int s = 0; s < 5; ++s)
        {
            const auto& section = sections->getReference (s);
            EXPECT_GT ((double) section["width"], 0.0);
            EXPECT_GT ((double) section["height"], 0.0);
            auto* controls = section["controls"].getArray();
            ASSERT_NE (controls, nullptr);
            EXPECT_EQ (controls->size(), row.sections[(size_t) s]) << "section " << s + 1;
            total += controls->size();
            for (const auto& c : *controls)
            {
                EXPECT_TRUE (ids.insert ((int) c["id"]).second) << "duplicate id " << (int) c["id"];
                // Builds the object the recall page would build from the control and keeps only
                // its kind. The section index is passed through, and the other arguments are zero.
                const auto kind = createRecallObject (c, 0, s, 0)->kind();
                ++kinds[(size_t) kindColumn (kind)];
            }
        }
        EXPECT_EQ (total, std::accumulate (row.sections.begin(), row.sections.end(), 0));
        EXPECT_EQ (kinds, row.kinds);
        ASSERT_FALSE (ids.empty());
        // Ids start at 1 and end at the row's lastId.
        EXPECT_EQ (*ids.begin(), 1);
        EXPECT_EQ (*ids.rbegin(), row.lastId);
    }
}

TEST (ConsoleModelCatalogue, DeparturesFromTheReference)
{
    for (const auto& row : catalogue)
    {
        const juce::String key (row.key);
        SCOPED_TRACE (row.key);
        const auto doc = loadShipped (key);
        // The 9K documents use other ids and are checked in NineKOutline.
        if (key.startsWith ("SL911"))
            continue;

        // Ident, thumbwheel and fader.
        EXPECT_EQ (typeOf (doc, 117), isStereo (key) ? "" : "switch_r");
        const bool noWheel = key == "SL611SSSL4k" || key == "SL611SSSL8k" || key == "SL_VCA";
        EXPECT_EQ (typeOf (doc, 116) == "switch_g", ! noWheel);
        // The VCA document has nothing further in common with the others, so it stops after the
        // ident and wheel checks.
        if (key == "SL_VCA")
            continue;
        if (isStereo (key))
        {
            // Stereo variants put large knobs at 110 and 111 where mono variants have the fader
            // and the bus-assign knob.
            EXPECT_EQ (typeOf (doc, 110), "knob_big");
            EXPECT_EQ (typeOf (doc, 111), "knob_big");
            EXPECT_EQ (typeOf (doc, 113), "switch_s");
        }
        else
        {
            EXPECT_EQ (typeOf (doc, 110), "fader");
            // The bus-assign knob's type depends on the family: "knob_gray_90" for the 4K G models
            // and SL611SSSL6k, "knob_gray_3steps" for the 6K V models, and plain "knob_gray"
            // otherwise.
            const auto busAssign = key.startsWith ("SL611GSSL4k") || key == "SL611SSSL6k" ? "knob_gray_90"
                                 : key.startsWith ("SL611VSSL6k") ? "knob_gray_3steps" : "knob_gray";
            EXPECT_EQ (typeOf (doc, 111), busAssign);
        }

        // LF equaliser caps of the colour variants.
        for (const auto* colour : { "black", "brown", "orange", "pink" })
            if (key.endsWith (juce::String ("_") + colour))
            {
                // Each colour variant gives ids 73 and 74 the matching knob type, for example
                // "_pink" gives "knob_pink".
                EXPECT_EQ (typeOf (doc, 73), juce::String ("knob_") + colour);
                EXPECT_EQ (typeOf (doc, 74), juce::String ("knob_") + colour);
            }

        // The 8K G colour variants lose two quad-bus LEDs and the unused switch.
        const bool eightKColour = key.startsWith ("SL611GSSL8k_") && ! isStereo (key);
        for (int id : { 35, 36, 112 })
            if (eightKColour)
                EXPECT_EQ (typeOf (doc, id), "") << id;

        // Cue pulls without pot-switches are linked to their pots.
        const bool linked = (key.startsWith ("SL611GSSL8k") && ! isStereo (key))
                         || key == "SL611SSSL4k" || key == "SL611SSSL8k";
        const auto all = controlsById (doc);
        // Cue pulls 84, 88, 92, 96 and 100 each sit just after their pot. When linked, pull 84
        // carries link 83 and becomes a placeholder object rather than a control of its own.
        for (int pull : { 84, 88, 92, 96, 100 })
        {
            const auto& c = all.at (pull).second;
            EXPECT_EQ ((int) c.getProperty ("link", 0), linked ? pull - 1 : 0) << pull;
            if (linked)
                EXPECT_EQ (createRecallObject (c, 0, 3, 0)->kind(), recallObject::Kind::placeholder);
        }
        const bool debugSwitch = key.startsWith ("SL611GSSL4k") || key == "SL611SSSL6k";
        if (debugSwitch)
            EXPECT_EQ ((int) all.at (62).second["debug"], 1);
    }
}

TEST (ConsoleModelCatalogue, VcaShowsOnlyItsIdent)
{
    const auto doc = loadShipped ("SL_VCA");
    for (const auto& [id, entry] : controlsById (doc))
    {
        const auto type = entry.second["type"].toString();
        // Every id except the ident 117 carries a "none" type, and 111 carries the rotated
        // "none_90". That agrees with the catalogue row's single switch and 119 placeholders.
        if (id == 117)
            EXPECT_EQ (type, "switch_r");
        else
            EXPECT_EQ (type, id == 111 ? "none_90" : "none") << id;
    }
}

TEST (ConsoleModelCatalogue, NineKOutline)
{
    for (const auto* key : { "SL911JSSL9k", "SL911JSSL9k_stereo" })
    {
        SCOPED_TRACE (key);
        const auto doc = loadShipped (key);
        const auto all = controlsById (doc);
        // Ids 128 and 129 do not exist, so the 183 controls of the nineK sections end at id 186
        // rather than 183.
        EXPECT_EQ (all.count (128), 0u);
        EXPECT_EQ (all.count (129), 0u);
        EXPECT_EQ (typeOf (doc, 166), "switch_r");
        EXPECT_EQ (typeOf (doc, 181), "switch_g");
        EXPECT_EQ (typeOf (doc, 183), "fader");
        EXPECT_EQ (typeOf (doc, 185), "knob_big");
        EXPECT_EQ (all.at (145).second["name"].toString(), "5V Ref");

        // Per-section id bounds, indexed by section. They overlap, for example 44..49, so they
        // bound ids without splitting them into disjoint ranges.
        const std::pair<int, int> ranges[] = { { 1, 49 }, { 44, 81 }, { 56, 127 }, { 130, 165 }, { 166, 186 } };
        int routingKeys = 0;
        for (const auto& [id, entry] : all)
        {
            const auto [low, high] = ranges[entry.first];
            EXPECT_TRUE (id >= low && id <= high) << "id " << id << " in section " << entry.first + 1;
            if (entry.second["type"].toString() == "switch_j")
            {
                ++routingKeys;
                EXPECT_EQ (entry.first, 0);
                // Every routing key lies in section 1 and is labelled with its id and the id 24
                // above it, for example id 3 reads "3/27".
                EXPECT_EQ (entry.second["label"][0].toString(), juce::String (id) + "/" + juce::String (id + 24));
            }
        }
        EXPECT_EQ (routingKeys, 24);
    }
    // Both 9K documents carry the same controls.
    EXPECT_EQ (juce::JSON::toString (loadShipped ("SL911JSSL9k")["strips"]),
               juce::JSON::toString (loadShipped ("SL911JSSL9k_stereo")["strips"]));
}
