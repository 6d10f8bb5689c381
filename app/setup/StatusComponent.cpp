/*
 * Shows the interface's link state: two multi-select lists of the system's MIDI inputs and
 * outputs, a lamp and number per console channel, an emblem button and a reset button. It acts on
 * nothing itself; it records a request code and sends a change message. Opening an input goes
 * through openInputCallback, with the row kept in pendingInputIndex, while outputs are opened here
 * and held in ref-counted entries guarded by outputLock, which every send function also takes.
 * Lamp pictures follow per-channel atomic flags that timerCallback reads.
 */
#include "setup/StatusComponent.h"
#include "setup/StatusArtwork.h"
#include "common/Emblem.h"

namespace
{
    // Asks the backend for the current system list on each call, so the answer can differ from the
    // lists held here until refreshMidiPorts runs.
    juce::Array<MidiPorts::PortInfo> systemPorts (bool isInput)
    {
        auto& backend = MidiPorts::backend();
        return isInput ? backend.availableInputs() : backend.availableOutputs();
    }
}

//==============================================================================
StatusComponent::DeviceListLookAndFeel::DeviceListLookAndFeel()
{
    setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff1e0e05));
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xfff17a26));
}

//==============================================================================
StatusComponent::MidiDeviceListBox::MidiDeviceListBox (StatusComponent& owner, bool isInputList)
    : juce::ListBox ({}, nullptr), parent (owner), isInput (isInputList)
{
    // The list box is its own model, reading rows from the owner's entry arrays; clicking toggles
    // a row, so several ports can be open at once.
    setModel (this);
    setOutlineThickness (1);
    setMultipleSelectionEnabled (true);
    setClickingTogglesRowSelection (true);
}

int StatusComponent::MidiDeviceListBox::getNumRows()
{
    return isInput ? parent.midiInputs.size() : parent.midiOutputs.size();
}

void StatusComponent::MidiDeviceListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // Five and a half rows always fill the list, whatever its height.
    const int rowH = juce::jmax (1, (int) (2.0 * getHeight() / 11.0));
    // Row height is set here from the current height: a 220-pixel list gives 40-pixel rows.
    if (getRowHeight() != rowH)
        setRowHeight (rowH);

    const auto textColour = findColour (juce::ListBox::textColourId);
    if (rowIsSelected)
        g.fillAll (juce::Colour (0xf0914e22));

    g.setColour (textColour);
    g.setFont (juce::Font ((float) getWidth() / 18.0f));

    auto& list = isInput ? parent.midiInputs : parent.midiOutputs;
    // A row past the end, possible if the list shrank before this repaint, stays blank.
    if (juce::isPositiveAndBelow (row, list.size()))
        g.drawText (list.getUnchecked (row)->name, 5, 0, width, height, juce::Justification::centredLeft, true);
}

void StatusComponent::MidiDeviceListBox::selectedRowsChanged (int)
{
    const auto now = getSelectedRows();
    // A selection set by syncSelectionToOpenPorts, or an unchanged one, must not open or close
    // ports.
    if (syncing || now == lastSelectedItems)
        return;

    // All closes of one change come before its opens.
    for (int i = 0; i < lastSelectedItems.size(); ++i)
        if (! now.contains (lastSelectedItems[i]))
            parent.closeMidiPort (isInput, lastSelectedItems[i]);

    // Opens only newly selected rows; the selection is then kept as the baseline for the next
    // change, whether or not the opens succeeded.
    for (int i = 0; i < now.size(); ++i)
        if (! lastSelectedItems.contains (now[i]))
            parent.openMidiPort (isInput, now[i]);

    lastSelectedItems = now;
}

void StatusComponent::MidiDeviceListBox::syncSelectionToOpenPorts()
{
    juce::SparseSet<int> open;
    auto& list = isInput ? parent.midiInputs : parent.midiOutputs;
    for (int i = 0; i < list.size(); ++i)
    {
        auto* e = list.getUnchecked (i).get();
        // A row counts as open when its entry holds a device of this list's direction.
        if (isInput ? e->inDevice != nullptr : e->outDevice != nullptr)
            open.addRange ({ i, i + 1 });
    }

    // The list may shrink under a selection: drop it quietly first, so that
    // updateContent's own deselection cannot close a port that stays open.
    const juce::ScopedValueSetter<bool> quiet (syncing, true);
    setSelectedRows ({}, juce::dontSendNotification);
    // The baseline becomes what is really open, so a port that failed to open shows unselected and
    // a later click tries it again.
    lastSelectedItems = open;
    updateContent();
    setSelectedRows (open, juce::dontSendNotification);
}

//==============================================================================
StatusComponent::StatusComponent()
{
    midiInputSelector = std::make_unique<MidiDeviceListBox> (*this, true);
    midiOutputSelector = std::make_unique<MidiDeviceListBox> (*this, false);

    greenLamp = StatusArtwork::greenLamp();
    greyLamp = StatusArtwork::greyLamp();
    orangeLamp = StatusArtwork::orangeLamp();
    emblem = corvala::emblemImage (1024, 1024);

    for (int i = 0; i < maxChannels; ++i)
    {
        // Lamp and label names are the zero-based channel, while the label's text counts from one.
        auto* lamp = channelLamps.add (new juce::ImageComponent (juce::String (i)));
        lamp->setImage (greyLamp);
        addAndMakeVisible (lamp);

        auto* label = channelLabels.add (new juce::Label (juce::String (i), juce::String (i + 1)));
        label->setLookAndFeel (&labelStyle);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);
    }

    for (auto text : { "MIDI Input:", "MIDI Output:" })
    {
        auto* caption = portCaptions.add (new juce::Label ({}, text));
        caption->setColour (juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible (caption);
    }

    // The same emblem serves the normal, hover and down states with a stronger white overlay each
    // time; it scales with the button and keeps its proportions.
    emblemButton.setImages (false, true, true,
                            emblem, 1.0f, juce::Colour (0x11ffffff),
                            emblem, 1.0f, juce::Colour (0x22ffffff),
                            emblem, 1.0f, juce::Colour (0x33ffffff), 0.0f);
    emblemButton.onClick = [this] { emblemClicked(); };
    addAndMakeVisible (emblemButton);

    resetConsoleButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    resetConsoleButton.setLookAndFeel (&buttonStyle);
    resetConsoleButton.onClick = [this] { setRequest (resetConsole); };
    addAndMakeVisible (resetConsoleButton);

    midiInputSelector->setLookAndFeel (&listStyle);
    midiOutputSelector->setLookAndFeel (&listStyle);
    addAndMakeVisible (*midiInputSelector);
    addAndMakeVisible (*midiOutputSelector);
}

StatusComponent::~StatusComponent()
{
    // Stopped first so timerCallback cannot run while lamps are torn down.
    stopTimer();
    channelLabels.clear();
    resetConsoleButton.setLookAndFeel (nullptr);
    midiInputSelector->setLookAndFeel (nullptr);
    midiOutputSelector->setLookAndFeel (nullptr);

    // Close every port before the selectors that mirror them go.
    juce::ReferenceCountedArray<MidiDeviceListEntry> released;
    {
        const juce::ScopedLock sl (outputLock);
        // Outputs leave the shared array under the lock, but their devices are destroyed after it,
        // when released is cleared.
        released.swapWith (midiOutputs);
    }
    released.clear();
    midiInputs.clear();
}

bool StatusComponent::isInterfacePortName (const juce::String& name)
{
    // A port belongs to the interface when its name holds both the fixed text and the digit 5;
    // inputs and outputs are tested alike.
    return name.contains ("VERDANCE AUTOMATION") && name.containsChar ('5');
}

void StatusComponent::setRequest (int code)
{
    // sendChangeMessage is asynchronous, so if several requests are set in one pass, as
    // refreshMidiPorts can do, a listener sees only the last code.
    requestCode = code;
    sendChangeMessage();
}

void StatusComponent::emblemClicked()
{
    // The third click counted since the last trigger raises showGame and restarts the count.
    if (++emblemClickCount >= 3)
    {
        emblemClickCount = 0;
        setRequest (showGame);
    }
}

void StatusComponent::refreshMidiPorts (bool isInput)
{
    const auto ports = systemPorts (isInput);
    auto& list = isInput ? midiInputs : midiOutputs;

    juce::StringArray names;
    for (auto& p : ports)
        names.add (p.name);

    // Nothing changes unless the names or their order differ, so a refresh with an unchanged list
    // costs only the system query.
    bool changed = names.size() != list.size();
    for (int i = 0; ! changed && i < names.size(); ++i)
        changed = names[i] != list.getUnchecked (i)->name;

    if (! changed)
        return;

    // Entries released below close their devices outside the output lock.
    juce::ReferenceCountedArray<MidiDeviceListEntry> released;

    // Walks backwards so removing index i leaves the rows still to visit in place. Only open
    // entries whose port vanished are dropped here; closed ones are simply not carried into the
    // rebuilt list.
    for (int i = list.size(); --i >= 0;)
    {
        MidiDeviceListEntry::Ptr entry = list.getUnchecked (i);
        if (names.contains (entry->name))
            continue;

        const bool open = isInput ? entry->inDevice != nullptr : entry->outDevice != nullptr;
        if (! open)
            continue;

        // Losing an open interface port raises interfaceLost.
        if (isInterfacePortName (entry->name))
            setRequest (interfaceLost);

        if (isInput)
        {
            // Inputs close through closeMidiPort while the index still points at them; outputs
            // leave under the lock with their device attached, and close when released is cleared.
            closeMidiPort (true, i);
            list.remove (i);
        }
        else
        {
            const juce::ScopedLock sl (outputLock);
            list.remove (i);
        }
        released.add (entry);
    }

    juce::ReferenceCountedArray<MidiDeviceListEntry> rebuilt;
    // The new list follows the system's order and reuses an entry of the same name so its open
    // device survives; with duplicate names, each copy reuses the first matching entry.
    for (auto& name : names)
    {
        MidiDeviceListEntry::Ptr match;
        for (auto* e : list)
            if (e->name == name)
            {
                match = e;
                break;
            }

        rebuilt.add (match != nullptr ? match : MidiDeviceListEntry::Ptr (new MidiDeviceListEntry (name)));
    }

    if (isInput)
    {
        list.swapWith (rebuilt);
    }
    else
    {
        // Swapped under the lock so a sender never walks a half-built array.
        const juce::ScopedLock sl (outputLock);
        list.swapWith (rebuilt);
    }
    released.addArray (rebuilt); // the old sequence
    // Entries neither kept nor reused lose their last reference here, after the lock is released,
    // closing any device they held.
    released.clear();

    // Every interface-named port in the new list is opened again, even one already open; for an
    // output this replaces the device, for an input it calls the callback again.
    for (int t = 0; t < names.size(); ++t)
    {
        if (! isInterfacePortName (names[t]))
            continue;

        openMidiPort (isInput, t);

        // Only a port that really opened counts as the interface found; a
        // failed open is retried at the next change of the port list.
        auto* e = list[t].get();
        if (e != nullptr && (isInput ? e->inDevice != nullptr : e->outDevice != nullptr))
            setRequest (interfaceFound);
    }

    auto& selector = isInput ? *midiInputSelector : *midiOutputSelector;
    // The selection is rebuilt from the devices now open, without opening or closing anything.
    selector.syncSelectionToOpenPorts();
}

juce::String StatusComponent::identifierFor (bool isInput, int index) const
{
    const auto ports = systemPorts (isInput);
    auto& list = isInput ? midiInputs : midiOutputs;
    const auto expected = juce::isPositiveAndBelow (index, list.size()) ? list.getUnchecked (index)->name : juce::String();

    // The system's list may have changed since the last refresh: never open a
    // port other than the one the row shows.
    if (juce::isPositiveAndBelow (index, ports.size()) && ports.getReference (index).name == expected)
        return ports.getReference (index).identifier;

    // If the same index now names another port, a search by name follows; with no match the
    // identifier comes back empty.
    for (auto& p : ports)
        if (p.name == expected)
            return p.identifier;

    return {};
}

void StatusComponent::openMidiPort (bool isInput, int index)
{
    if (isInput)
    {
        if (! juce::isPositiveAndBelow (index, midiInputs.size()) || openInputCallback == nullptr)
            return;

        // The row is kept before the callback runs, since the callback receives only the
        // identifier.
        pendingInputIndex = index;
        openInputCallback (identifierFor (true, index));
        return;
    }

    if (! juce::isPositiveAndBelow (index, midiOutputs.size()))
        return;

    const auto identifier = identifierFor (false, index);
    std::unique_ptr<MidiPorts::OutputPort> device;
    // With an empty identifier, device stays null, so the swap below closes any output open on
    // that row.
    if (identifier.isNotEmpty())
        device = MidiPorts::backend().openOutput (identifier);

    MidiDeviceListEntry::Ptr entry = midiOutputs.getUnchecked (index);
    {
        const juce::ScopedLock sl (outputLock);
        // Only the pointer exchange is locked, so a sender sees either the old device or the new
        // one, never a half-closed port.
        std::swap (entry->outDevice, device);
    }
    // device now holds the previous output, closed here outside the lock.
}

void StatusComponent::closeMidiPort (bool isInput, int index)
{
    if (isInput)
    {
        if (! juce::isPositiveAndBelow (index, midiInputs.size()))
            return;

        // The send functions touch only outputs, so closing an input takes no lock.
        auto* entry = midiInputs.getUnchecked (index).get();
        if (entry->inDevice != nullptr)
        {
            entry->inDevice->stop();
            entry->inDevice.reset();
        }
        return;
    }

    if (! juce::isPositiveAndBelow (index, midiOutputs.size()))
        return;

    std::unique_ptr<MidiPorts::OutputPort> closing;
    {
        const juce::ScopedLock sl (outputLock);
        // The device moves out under the lock and is destroyed when closing leaves scope, after
        // the lock is gone.
        std::swap (closing, midiOutputs.getUnchecked (index)->outDevice);
    }
}

template <typename Action>
void StatusComponent::forEachOpenOutput (Action&& action)
{
    // Held for the whole walk, so no output can be closed or swapped while an action runs on it.
    const juce::ScopedLock sl (outputLock);
    for (auto* entry : midiOutputs)
        if (entry->outDevice != nullptr)
            action (*entry->outDevice);
}

void StatusComponent::sendToAllOutputs (const juce::MidiMessage& message)
{
    forEachOpenOutput ([&message] (MidiPorts::OutputPort& port) { port.sendMessageNow (message); });
}

void StatusComponent::beginOutputBatch()
{
    forEachOpenOutput ([] (MidiPorts::OutputPort& port) { port.beginBatch(); });
}

void StatusComponent::endOutputBatch()
{
    forEachOpenOutput ([] (MidiPorts::OutputPort& port) { port.endBatch(); });
}

int StatusComponent::numOpenOutputs() const
{
    int n = 0;
    // Counts entries holding a device, so a selected row whose open failed is not included.
    for (auto* entry : midiOutputs)
        n += entry->outDevice != nullptr ? 1 : 0;
    return n;
}

void StatusComponent::setShownChannelCount (int count)
{
    // Counts outside 0..maxChannels are clamped; hidden lamps keep their pictures, and the layout
    // is redone for the new count.
    shownChannelCount = juce::jlimit (0, maxChannels, count);
    for (int i = 0; i < maxChannels; ++i)
    {
        channelLamps[i]->setVisible (i < shownChannelCount);
        channelLabels[i]->setVisible (i < shownChannelCount);
    }
    resized();
}

void StatusComponent::timerCallback()
{
    const int count = juce::jlimit (0, maxChannels, shownChannelCount);
    for (int i = 0; i < count; ++i)
    {
        const juce::Image* picture = nullptr;
        // Later checks win: orange over green over grey. With no flag set, the lamp keeps its
        // current picture.
        if (lampGreyFlags[(size_t) i].load (std::memory_order_relaxed) != 0)   picture = &greyLamp;
        if (lampGreenFlags[(size_t) i].load (std::memory_order_relaxed) != 0)  picture = &greenLamp;
        if (lampOrangeFlags[(size_t) i].load (std::memory_order_relaxed) != 0) picture = &orangeLamp;

        auto* lamp = channelLamps.getUnchecked (i);
        // Compared first so an unchanged lamp is not set again on every tick.
        if (picture != nullptr && lamp->getImage() != *picture)
            lamp->setImage (*picture);
    }
}

void StatusComponent::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // Skipped while the component has no size, as every position is a fraction of it.
    if (W < 1.0f || H < 1.0f)
        return;

    auto place = [] (juce::Component& c, float x, float y, float w, float h)
    {
        c.setBounds ((int) x, (int) y, (int) w, (int) h);
    };

    // For a 1024 x 672 page the input list sits at 51, 67 and is 307 x 134.
    place (*midiInputSelector, W / 20, H / 10, 3 * W / 10, H / 5);
    place (*midiOutputSelector, 0.6f * W + W / 20, H / 10, 3 * W / 10, H / 5);
    place (*portCaptions[0], W / 10 + W / 20, 5 * H / 100, W / 2 - W / 10, W / 40);
    place (*portCaptions[1], 0.7f * W + W / 20, 5 * H / 100, W / 2 - W / 10, W / 40);
    place (emblemButton, W / 2 - H / 10, H / 10, H / 5, H / 5);
    place (resetConsoleButton, W / 2 - W / 12, 35 * H / 100, W / 6, 0.0625f * H);

    const juce::Font captionFont (H / 41);
    for (auto* c : portCaptions)
        if (c->getFont() != captionFont)
            c->setFont (captionFont);

    const int count = juce::jlimit (0, maxChannels, shownChannelCount);
    if (count == 0)
        return;

    const float s = 22 * W / 1024;
    const juce::Font labelFont (W / 90);
    for (int i = 0; i < count; ++i)
    {
        // Channels run 32 to a row, with an extra lamp spacing after each group of eight. At width
        // 1024, s is 22, so channel 9 sits at 1*22 + 9*22 + 128 = 348, and channel 33 starts the
        // next row H/8 lower.
        const float x = (float) ((i / 8) % 4) * s + (float) (int) ((float) (i % 32) * s) + W / 8;
        const float r = (float) (int) ((float) (i / 32) * H / 8);
        // The label is a little wider than its lamp and is shifted 3 pixels left, so both share
        // roughly one centre.
        place (*channelLabels[i], x - 3, 347 * H / 672 + r, W / 50, W / 50);
        place (*channelLamps[i], x, 372 * H / 672 + r, W / 68, W / 68);
        if (channelLabels[i]->getFont() != labelFont)
            channelLabels[i]->setFont (labelFont);
    }
}

void StatusComponent::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.fillAll (juce::Colours::black);

    // The panel is inset by W/40 at the sides and 22/1024 of the width at top and bottom, so its
    // margins follow the width.
    const juce::Rectangle<float> panel (W / 40, 22 * W / 1024, W - W / 20, H - 44 * W / 1024);
    g.setColour (juce::Colour (0xff222222));
    g.fillRoundedRectangle (panel, 10 * W / 1024);
    g.setColour (juce::Colour (0xfff5f5f5));
    g.drawRoundedRectangle (panel, 10 * W / 1024, 1.0f);

    g.setFont (juce::Font (H / 45));
    g.drawText ("Arkbse:", 0, (int) (345 * H / 672), (int) (W / 9), (int) (H / 10), juce::Justification::centredRight, true);
}

//==============================================================================
void StatusLabelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // While the label is being edited, only the outline is drawn, since the editor shows the text.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
            g.setColour (label.findColour (juce::Label::outlineColourId));
    }
    else
    {
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        // Allows as many lines as 0.43 of the font height gives, and at least one: a 24-point font
        // allows 10.
        g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(),
                          juce::jmax (1, (int) (font.getHeight() * 0.43f)), label.getMinimumHorizontalScale());
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }

    // The border is drawn in both the editing and the normal case.
    g.drawRect (label.getLocalBounds().toFloat(), 1.0f);
}
