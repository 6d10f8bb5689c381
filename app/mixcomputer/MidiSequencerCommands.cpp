/*
 * Builds the mix computer's command table and the handlers behind it. setAllCommands walks
 * registrationOrder and turns each entry's words into a token key through keyOf and wordTable. It
 * stores the handler handlerFor picks for those words under that key in commandMap. handlerFor
 * tries the header-field words first, then the file commands, then the terminal's own time,
 * transport and line commands, and otherwise returns a handler that does nothing. Time commands
 * act on screenTimecode's current, start, here, step and auxiliary times; file commands change
 * currentMixFile through MixFile and then reload the pages with loadMixFile.
 */
#include "mixcomputer/MidiSequencer.h"

// The command set of the mix computer: which token sequences are commands,
// and what the terminal's own commands (time, transport, line) do. The file
// and header commands act on the mix file and its pages.

namespace
{
/** A token no word of the table yields: keys holding it are never typed. */
constexpr const char* tokenZero = "#0";
} // namespace

const juce::StringArray& MidiSequencer::registrationOrder()
{
    // Some entries appear twice ("LIST", "LIST TITLE"). setAllCommands then assigns the same key
    // again with a handler built from the same words, so commandMap still holds one entry per key.
    // Entries whose words handlerFor does not name get the do-nothing handler: typing them is
    // accepted and has no effect.
    static const juce::StringArray keys {
        "", "DELETE ALL MIX", "DELETE MIX", "LIST", "ART", "CL", "PR", "EN", "AS", "EQ",
        "NR", "SP", "SA", "ST", "ALTER", "MIX NAME", "NEW MIX", "SETUP", "SETUP MIX", "SETUP MIX HERE",
        "SETUP MIX FROM HERE", "REPEAT", "RUB", "DELETE", "CANCEL", "NAME REEL", "NAME TITLE", "TITLE FROM",
        "TITLE FROM HERE", "TITLE TO", "TITLE END", "TITLE NAME", "LIST TITLE", "TITLE", "TITLE LIST", "LIST",
        "LIST TITLE", "LIST REEL", "LIST MIX", "GOTO", "GOTO TITLE", "GOTO END TITLE", "GOTO HERE +",
        "GOTO HERE -", "GOTO MIX", "GOTO MIX #3", "GOTO MIX #3 +", "GOTO MIX #3 -", "HERE", "? HERE",
        "? TITLE", "? END TITLE", "? END TITLE - TITLE", "PLAY", "PLAY TITLE", "PLAY MIX", "PLAY FROM MIX",
        "PLAY FROM", "PLAY TITLE TO", "PLAY FROM TITLE TO", "PLAY END TITLE -", "CYCLE MIX", "END", "CYCLE",
        "CYCLE TITLE TO", "CYCLE FROM TITLE TO", "CYCLE FROM TO", "CYCLE TITLE", "PLAY CYCLE", "#3 JOIN",
        "#3 - JOIN", "- JOIN", "+", "-", "+ GOTO", "- GOTO", "- CYCLE", "REVISE MIX", "REVISE MIX TO",
        "REVISE MIX FROM TO", "COPY TO", "COPY TO REEL", "COPY REEL TO", "COPY TITLE TO REEL", "COPY TITLE TO",
        "COPY MIX TO TITLE", "#0", "#0 HERE", "#0 TITLE", "DROP-IN", "PLAY DROP-IN", "PLAY DROP-IN FROM",
        "PLAY FROM DROP-IN", "LIST DROP-IN", "DROP-IN FROM TO", "DROP-IN FROM", "DROP-IN TO", "DROP-IN #3",
        "#3 DROP-IN", "DROP-IN END", "DROP-IN +", "DROP-IN -", "DROP-IN END +", "DROP-IN END -", "+ DROP-IN",
        "- DROP-IN", "TI",
    };
    // Debug check that the list and numRegistrations stay the same length when either one is
    // edited.
    jassert (keys.size() == numRegistrations);
    return keys;
}

void MidiSequencer::setAllCommands()
{
    // wordTable must already hold every word used here, because keyOf looks words up with
    // std::map::at, which throws on an unknown word. Calling this again replaces every handler.
    for (const auto& words : registrationOrder())
        commandMap[keyOf (words)] = handlerFor (words);
}

// Splits on spaces. A part starting with '#' becomes the integer after it; any other part becomes
// its wordTable token. "GOTO MIX #3" gives {GOTO's token, MIX's token, 3}, and the empty string
// gives an empty key.
MidiSequencer::CommandKey MidiSequencer::keyOf (const juce::String& words) const
{
    CommandKey key;
    juce::StringArray parts;
    parts.addTokens (words, " ", {});
    for (const auto& w : parts)
        key.push_back (w.startsWithChar ('#') ? w.substring (1).getIntValue() : wordTable.at (w));
    return key;
}

TimeValue MidiSequencer::timeArgument (const juce::String& argument) const
{
    return parseTimecodeText (screenTimecode.currentTime, argument);
}

void MidiSequencer::stepTime (const juce::String& argument, bool forward)
{
    auto& tc = screenTimecode;
    // The register is bound by reference, so a non-blank argument becomes the stored plus or minus
    // step, and later blank calls reuse it.
    auto& reg = forward ? tc.plusStep : tc.minusStep;
    if (! isBlank (argument))
        reg = timeArgument (argument);

    const auto t = forward ? addTimecode (tc.currentTime, reg) : subtractTimecode (tc.currentTime, reg);
    tc.setTime (TimeFields::get (t, 0), TimeFields::get (t, 1), TimeFields::get (t, 2), TimeFields::get (t, 3));
}

MidiSequencer::CommandHandler MidiSequencer::handlerFor (const juce::String& keyWords)
{
    auto& tc = screenTimecode;
    // These lambdas capture tc, which refers to screenTimecode, so they read its times when they
    // run rather than when they are built.
    const std::map<juce::String, CommandHandler> acting {
        { "REPEAT", [this] (const juce::String&)
          {
              // Without this check REPEAT would find itself in commandMap and call itself again
              // without end.
              if (lastTokens == keyOf ("REPEAT"))
                  return;
              const auto found = commandMap.find (lastTokens);
              if (found != commandMap.end())
                  found->second (lastArgument);
          } },
        { "RUB", [this] (const juce::String&) { commandLine = commandLine.dropLastCharacters (1); } },
        { "DELETE", [this] (const juce::String&) { commandLine.clear(); } },
        { "CANCEL", [this] (const juce::String&)
          {
              commandLine.clear();
              terminalState = confirmCancel;
              repaint();
          } },
        { "GOTO", [this, &tc] (const juce::String& a) { tc.setStartTime (isBlank (a) ? tc.hereTime : timeArgument (a)); } },
        { "GOTO HERE +", [this, &tc] (const juce::String& a) { tc.setStartTime (addTimecode (tc.startTime, timeArgument (a))); } },
        { "GOTO HERE -", [this, &tc] (const juce::String& a) { tc.setStartTime (subtractTimecode (tc.startTime, timeArgument (a))); } },
        { "HERE", [&tc] (const juce::String&) { tc.hereTime = tc.currentTime; } },
        { "PLAY", [this, &tc] (const juce::String& a)
          {
              // A blank argument keeps the start time already set, so PLAY alone starts from
              // there.
              if (! isBlank (a))
                  tc.setStartTime (timeArgument (a));
              setTransportMode (startPass);
          } },
        { "PLAY TITLE", [this] (const juce::String&) { setTransportMode (startPass); } },
        { "PLAY FROM", [this, &tc] (const juce::String& a)
          {
              tc.setStartTime (timeArgument (a));
              setTransportMode (startPass);
          } },
        { "PLAY FROM TITLE TO", [this, &tc] (const juce::String& a)
          {
              // Only the stop time changes; the pass starts from the start time already set.
              tc.stopTime = timeArgument (a);
              setTransportMode (startPass);
          } },
        { "PLAY TITLE TO", [this] (const juce::String& a) { commandMap.at (keyOf ("PLAY FROM TITLE TO")) (a); } },
        { "END", [this] (const juce::String&) { setTransportMode (endPass); } },
        { "+ GOTO", [this] (const juce::String& a) { stepTime (a, true); } },
        { "- GOTO", [this] (const juce::String& a) { stepTime (a, false); } },
        { "+", [this] (const juce::String& a)
          {
              stepTime (a, true);
              setTransportMode (startPass);
          } },
        { "-", [this] (const juce::String& a)
          {
              stepTime (a, false);
              setTransportMode (startPass);
          } },
        { tokenZero, [this, &tc] (const juce::String& a)
          {
              // A lone ":" sets all four fields of the auxiliary time to zero; any other argument
              // is read through timeArgument.
              tc.auxiliaryTime = a == ":" ? TimeFields::make (0, 0, 0, 0) : timeArgument (a);
          } },
        { juce::String (tokenZero) + " HERE", [&tc] (const juce::String&) { tc.setTime (10, 0, 0, 0); } },
    };

    // The file and header commands.
    static const std::map<juce::String, int> headerWords { { "ST", 0 }, { "ART", 1 }, { "CL", 2 }, { "PR", 3 },
                                                           { "EN", 4 }, { "AS", 5 }, { "EQ", 6 }, { "NR", 7 },
                                                           { "SP", 8 }, { "SA", 9 } };
    // Header words map to indices into headerFields in file order. Each such command stores its
    // value and marks it set, so it replaces the stored value. It then saves at once, which
    // appends a version.
    if (const auto field = headerWords.find (keyWords); field != headerWords.end())
        return [this, i = (size_t) field->second] (const juce::String& a)
        {
            headerFields[i] = a;
            headerFieldSet[i] = true;
            saveMixFile();
        };

    // Each command that changes the file through MixFile reloads it afterwards, so the pages show
    // the file as it now is.
    const std::map<juce::String, CommandHandler> fileCommands {
        { "", [this] (const juce::String& a) { nameNewMix (a); } },
        { "DELETE ALL MIX", [this] (const juce::String&)
          {
              MixFile::deleteAllVersions (currentMixFile, log);
              loadMixFile();
          } },
        { "DELETE MIX", [this] (const juce::String& a)
          {
              MixFile::deleteVersions (currentMixFile, a, log);
              loadMixFile();
          } },
        { "MIX NAME", [this] (const juce::String& a)
          {
              MixFile::renameVersions (currentMixFile, a, log);
              loadMixFile();
          } },
        { "ALTER", [this] (const juce::String&)
          {
              forgetHeaderFields();
              MixFile::clearHeader (currentMixFile, log);
              loadMixFile();
          } },
        { "NEW MIX", [this] (const juce::String&) { if (chooseMixFile()) loadMixFile(); } },
        { "SETUP", [this] (const juce::String&) { bringPageToFront (Page::setup); } },
        { "LIST MIX", [this] (const juce::String&) { bringPageToFront (Page::versions); } },
    };
    // File commands are looked up before the acting ones, so words present in both maps would get
    // the file handler.
    if (const auto found = fileCommands.find (keyWords); found != fileCommands.end())
        return found->second;

    const auto found = acting.find (keyWords);
    if (found != acting.end())
        return found->second;

    // Accepted: the line is consumed and nothing else happens.
    return [] (const juce::String&) {};
}

void MidiSequencer::nameNewMix (const juce::String& typed)
{
    // The empty-key handler names a pass only while the terminal waits for a mix name; in any
    // other state the line does nothing.
    if (terminalState != enterMixName)
        return;

    // An unreadable file, or one without a versions array, yields no existing names for
    // uniqueMixName to avoid.
    juce::StringArray existing;
    const auto document = MixFile::read (currentMixFile);
    if (auto* versions = document["versions"].getArray())
        for (const auto& v : *versions)
            existing.add (v["mixName"].toString());
    mixName = MixFile::uniqueMixName (typed, existing);

    // Saving comes before loading so that the reload finds the new version; the state returns to
    // idle only after both.
    repaint();
    saveMixFile();
    loadMixFile();
    terminalState = idle;
    repaint();
}
