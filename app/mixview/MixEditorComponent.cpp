#include "mixview/MixEditorComponent.h"
#include "mixview/MixLayoutFile.h"
#include "common/SafeFileWriter.h"

MixEditorComponent::MixEditorComponent()
{
    for (int k = 0; k < numBlocks; ++k)
    {
        auto* block = blocks.add (new FaderBlock (k, *this));
        block->position = k;
        addAndMakeVisible (block);
    }

    const char* captions[] = { "Cancel", "Save", "Electrical Order", "Center", "Reset Labels",
                               "Add Company Branding", "", "+", "Electrical Config", "Close" };
    for (int code = 0; code < 10; ++code)
    {
        auto* button = actionButtons.add (new juce::TextButton (captions[code]));
        button->onClick = [this, code] { runAction (code); };
        addChildComponent (button);
    }
    for (auto code : { 0, 1, 2, 5 })
        actionButtons[code]->setVisible (true);

    masterFaderSwitch.onText = "ON";
    masterFaderSwitch.offText = "OFF";
    addAndMakeVisible (masterFaderField);
    addAndMakeVisible (masterFaderSwitch);
    setWantsKeyboardFocus (true);
}

MixEditorComponent::~MixEditorComponent()
{
    stopTimer (0);
}

juce::Array<int> MixEditorComponent::availableKinds() const
{
    juce::Array<int> kinds { 1, 2, 3 };
    if (consoleFamily == 0 || consoleFamily == 1)
        kinds.add (4);
    kinds.add (5);
    return kinds;
}

void MixEditorComponent::setSystemType (int family)
{
    consoleFamily = family;
    loadLayout();
}

void MixEditorComponent::refreshBlockStates()
{
    usedCellCount = 0;
    for (auto* block : blocks)
        if (block->inUse)
            usedCellCount += block->isLong ? 2 : 1;
    resized();
}

void MixEditorComponent::placeBlock (FaderBlock& block)
{
    const auto row = block.position / 7;
    const auto column = block.position % 7;
    block.setBounds ((int) (column * cellWidth), (int) (row * cellHeight), (int) cellWidth,
                     (int) (block.isLong ? 2.0f * cellHeight : cellHeight));
}

void MixEditorComponent::rebuildBlocks()
{
    for (int k = 0; k < numBlocks; ++k)
    {
        auto* block = blocks[k];
        block->isLong = false;
        block->covered = false;
        block->position = k;
        if (k < bankCount)
            block->setBlockType (k == 0 ? 3 : 1, true);
        else
            block->setBlockType (6, true);
    }

    if (rebuildPending)
    {
        rebuildPending = false;
        requestCode = centring;
        requestCode = saved;
        saveLayout();
        numberTitles();
    }
    startTimer (0, 50);
}

void MixEditorComponent::numberTitles()
{
    // Input and Hidden share a sequence; Group, Master and PVCA have one each.
    int counters[4] = { 0, 0, 0, 0 };
    for (auto* block : blocks)
        for (int f = 0; f < FaderBlock::numFaders; ++f)
        {
            const auto type = block->faders[f]->type;
            if (type < 1 || type > 5)
                continue;
            const auto sequence = type == 5 ? 0 : type - 1;
            block->setFaderTitle (f, ++counters[sequence]);
        }
}

juce::var MixEditorComponent::buildLayoutDocument() const
{
    const auto banks = juce::jmax (0, bankCount);
    juce::Array<juce::var> entries;
    for (int k = 0; k < numBlocks; ++k)
    {
        const auto* block = blocks[k];
        juce::Array<juce::var> faders;
        if (block->inUse && k <= banks)
            for (const auto* fader : block->faders)
            {
                auto* f = new juce::DynamicObject();
                f->setProperty ("title", fader->title);
                f->setProperty ("type", juce::jmax (0, fader->type));
                f->setProperty ("short", fader->shortLabel);
                faders.add (juce::var (f));
            }

        auto* entry = new juce::DynamicObject();
        entry->setProperty ("index", k);
        entry->setProperty ("position", block->position);
        entry->setProperty ("isLong", block->isLong);
        entry->setProperty ("faders", faders);
        entries.add (juce::var (entry));
    }

    auto* document = new juce::DynamicObject();
    document->setProperty ("description", "Mix fader config file");
    document->setProperty ("date", juce::Time::getCurrentTime().formatted ("%e %b %Y").trimStart());
    document->setProperty ("blocks", entries);
    return juce::var (document);
}

bool MixEditorComponent::saveLayout()
{
    const auto ok = layoutFile != juce::File()
                    && SafeFileWriter::writeText (layoutFile, SafeFileWriter::jsonText (buildLayoutDocument()));
    if (! ok)
    {
        juce::Logger::writeToLog ("Failed to write " + layoutFile.getFullPathName());
        return false;
    }
    requestCode = saved;
    sendChangeMessage();
    return true;
}

void MixEditorComponent::loadLayout()
{
    const auto entries = MixLayoutFile::read (layoutFile);
    if (entries.isEmpty())
        return;

    const auto banks = juce::jmax (0, bankCount);
    for (int k = 0; k < juce::jmin (entries.size(), numBlocks); ++k)
    {
        const auto& entry = entries.getReference (k);
        auto* block = blocks[k];
        block->position = entry.position;
        block->isLong = entry.isLong;
        block->inUse = entry.hasFaders && k < banks;
        block->setAlwaysOnTop (! block->inUse);
        for (int f = 0; f < FaderBlock::numFaders; ++f)
        {
            auto* fader = block->faders[f];
            fader->type = entry.hasFaders ? entry.faders[(size_t) f].type : 0;
            fader->title = entry.faders[(size_t) f].title;
            fader->shortLabel = entry.faders[(size_t) f].shortLabel;
            if (fader->shortLabel.isNotEmpty() && fader->type >= 7 && ! customTypeNames.contains (fader->shortLabel))
                customTypeNames.add (fader->shortLabel);
        }
    }
    refreshBlockStates();
}

void MixEditorComponent::runAction (int code)
{
    requestCode = code;
    switch (code)
    {
        case 0:
            loadLayout();
            sendChangeMessage();
            break;
        case 1: saveLayout(); break;
        case 2: rebuildBlocks(); break;
        case 4: numberTitles(); break;
        case 8: sendChangeMessage(); break;
        default: break;
    }
}

bool MixEditorComponent::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    requestCode = leftWithoutSaving;
    loadLayout();
    sendChangeMessage();
    return true;
}

void MixEditorComponent::timerCallback (int id)
{
    stopTimer (id);
    if (id == 0)
        refreshBlockStates();
}

void MixEditorComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xff333333));
    for (int c = 0; c < numBlocks; ++c)
        g.drawRect ((int) ((c % 7) * cellWidth), (int) ((c / 7) * cellHeight), (int) cellWidth, (int) cellHeight);
}

void MixEditorComponent::resized()
{
    const auto W = (float) getWidth();
    const auto gridHeight = 0.75f * (float) getHeight();
    cellWidth = W / 7.0f;
    cellHeight = gridHeight / 2.0f;
    for (auto* block : blocks)
        placeBlock (*block);

    int x = 8;
    const auto y = (int) gridHeight + 8;
    for (auto* button : actionButtons)
        if (button->isVisible())
        {
            button->setBounds (x, y, 140, 32);
            x += 148;
        }
    masterFaderField.setBounds (x, y, 60, 32);
    masterFaderSwitch.setBounds (x + 68, y, 80, 32);
}
