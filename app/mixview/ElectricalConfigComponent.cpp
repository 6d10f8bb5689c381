/*
 * Records the wiring order of console banks. Each selectBank call, from keys 1 to 4 here, appends
 * a bank and its eight addresses to positions, and Undo removes the last bank and eight addresses.
 * Save pads positions with the uncaptured addresses, writes buildDocument as JSON and broadcasts a
 * change; Close also broadcasts. requestCode tells the listener which button sent the message, and
 * readPositions loads a saved order back.
 */
#include "mixview/ElectricalConfigComponent.h"
#include "common/BoundedJsonReader.h"
#include "common/SafeFileWriter.h"

namespace
{
// The console has at most 128 fader addresses, so a file never needs more places.
constexpr int maxPlaces = 128;
} // namespace

ElectricalConfigComponent::ElectricalConfigComponent (EditorDialogs d) : dialogs (std::move (d))
{
    const char* captions[] = { "Save", "Undo", "Close" };
    for (int i = 0; i < 3; ++i)
    {
        auto* button = buttons.add (new juce::TextButton (captions[i]));
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF111111));
        // Button indices match RequestCode: 0 Save, 1 Undo, 2 Close.
        button->onClick = [this, i] { buttonClicked (i); };
        addAndMakeVisible (button);
    }
    // Needed so that keyPressed receives the digit keys.
    setWantsKeyboardFocus (true);
}

void ElectricalConfigComponent::selectBank (unsigned int address)
{
    // Address 21 gives bank 2 and adds addresses 16 to 23. A bank already captured adds nothing.
    const auto bank = (int) (address >> 3);
    if (! banks.contains (bank))
    {
        banks.add (bank);
        const auto first = (int) (address & ~7u);
        for (int i = 0; i < 8; ++i)
            positions.add (first + i);
    }
    repaint();
}

juce::var ElectricalConfigComponent::buildDocument() const
{
    juce::Array<juce::var> blocks;
    for (int i = 0; i < positions.size(); ++i)
    {
        auto* entry = new juce::DynamicObject();
        // Each entry pairs a console place with its address, so positions 16, 17 are written as
        // index 0 position 16 and index 1 position 17.
        entry->setProperty ("index", i);
        entry->setProperty ("position", positions[i]);
        blocks.add (juce::var (entry));
    }
    auto* document = new juce::DynamicObject();
    document->setProperty ("blocks", blocks);
    return juce::var (document);
}

void ElectricalConfigComponent::buttonClicked (int index)
{
    // Stored before the action, so the listener can read it when the change message arrives.
    requestCode = index;
    switch (index)
    {
        case save:
        {
            // The places not captured get the addresses no captured bank holds,
            // so every address keeps exactly one place.
            const auto captured = positions;
            const auto places = 8 * juce::jmax (0, expectedBanks);
            // With expectedBanks 3 and only addresses 16 to 23 captured, 0 to 15 are appended in
            // ascending order. Once positions reach the place count, nothing more is added.
            for (int address = 0; address < places && positions.size() < places; ++address)
                if (! positions.contains (address))
                    positions.add (address);

            // An unset configFile counts as a failed save and nothing is written.
            lastSaveOk = configFile != juce::File()
                         && SafeFileWriter::writeText (configFile, SafeFileWriter::jsonText (buildDocument()));
            if (! lastSaveOk)
            {
                // The filler must not stay: Undo and later captures work on the banks captured.
                positions = captured;
                juce::Logger::writeToLog ("Failed to write " + configFile.getFullPathName());
                if (dialogs.tell)
                    dialogs.tell ("Electrical Config", "The bank order could not be saved to " + configFile.getFullPathName() + ".");
                break;
            }
            sendChangeMessage();
            break;
        }

        case undo:
            if (! banks.isEmpty())
            {
                banks.removeLast();
                // Removes eight addresses, or fewer if positions holds fewer.
                positions.removeLast (juce::jmin (8, positions.size()));
                repaint();
            }
            break;

        case close:
            sendChangeMessage();
            break;

        default:
            break;
    }
}

juce::Array<int> ElectricalConfigComponent::readPositions (const juce::File& file)
{
    juce::Array<int> result;
    if (! file.existsAsFile())
        return result;

    const auto root = BoundedJsonReader::readFile (file);
    if (const auto* blocks = root.getProperty ("blocks", {}).getArray())
        for (const auto& entry : *blocks)
        {
            // Entries that are not objects are skipped without using a place; an object with no
            // "position" reads as 0.
            if (! entry.isObject())
                continue;
            // Stops at 128 places, however long the file's array is.
            if (result.size() >= maxPlaces)
                break;
            result.add ((int) entry.getProperty ("position", 0));
        }
    return result;
}

bool ElectricalConfigComponent::keyPressed (const juce::KeyPress& key)
{
    const auto c = key.getTextCharacter();
    // Keys 1 to 4 select addresses 0, 8, 16 and 24, which are banks 0 to 3.
    if (c >= '1' && c <= '4')
        selectBank ((unsigned int) (c - '1') * 8u);
    repaint();
    // Every key is reported as handled, including keys that do nothing.
    return true;
}

void ElectricalConfigComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    g.fillAll (juce::Colour (0xFF000000));

    const juce::Rectangle<float> frame ((float) (w / 40), 22.0f * (float) h / 672.0f, (float) (972 * w / 1024), (float) (h - w / 20));
    g.setColour (juce::Colour (0xFF222222));
    g.fillRoundedRectangle (frame, (float) (10 * w / 1024));
    g.setColour (juce::Colour (0xFFF5F5F5));
    g.drawRoundedRectangle (frame, (float) (10 * w / 1024), 1.0f);

    g.setColour (juce::Colours::white);
    g.setFont ((float) juce::jmax (1, 20 * w / 1024));
    g.drawText ("Electrical Config Editor", 50 * w / 672, 50 * h / 672, w, 20 * h / 672, juce::Justification::topLeft);
    g.setFont ((float) juce::jmax (1, 15 * w / 1024));
    g.drawText ("Select all your banks in order. Including groups and masters", 0, 150, w, 100, juce::Justification::centred);

    g.setColour (juce::Colour (0xFFFFA500));
    g.drawText (banks.size() < expectedBanks ? "Click Select on bank number: " + juce::String (banks.size() + 1)
                                             : juce::String ("All banks selected. Click Save "),
                0, 250, w, 100, juce::Justification::centred);

    for (int k = 0; k < expectedBanks; ++k)
    {
        // Centres the bank markers: with w = 1024 and four banks they start at 372, 442, 512 and
        // 582, each 62 wide.
        const auto x = w / 2 + 70 * k - 35 * expectedBanks;
        const auto captured = k < banks.size();
        g.setColour (captured ? juce::Colour (0xFFFFA500) : juce::Colour (0x99444444));
        for (int j = 0; j < 8; ++j)
            g.fillRect (x + 8 * j, 350, 6, 75);
        if (captured)
            g.drawText (juce::String (k + 1), x, 425, 62, 25, juce::Justification::centred);
    }
}

void ElectricalConfigComponent::resized()
{
    // Button bounds are fixed pixels and do not follow the component's size.
    buttons[undo]->setBounds (50, 570, 150, 50);
    buttons[save]->setBounds (600, 570, 150, 50);
    buttons[close]->setBounds (800, 570, 150, 50);
}
