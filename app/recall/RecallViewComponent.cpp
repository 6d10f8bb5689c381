/*
 * Compares a saved snapshot's target values with recall objects laid over pictures of console
 * strips, either one strip across five section columns or, in bank mode, one section across eight
 * strips. loadRecallData reads the snapshot and layout files, fills every strip with placeholder
 * objects, replaces those named by each model's controls, then assigns targets and tolerance.
 * stripObjects and stripModels are indexed in parallel by strip, and placeObjects reads both. The
 * buttons take no action themselves: a click stores its index in requestCode and broadcasts a
 * change message for listeners. paint, resized and placeObjects scale every position from the
 * component's current size.
 */
#include "recall/RecallViewComponent.h"
#include "recall/RecallObjectKinds.h"
#include "recall/ConsoleModels.h"
#include "common/BoundedJsonReader.h"

namespace
{
// These values index both buttons and buttonTexts; section n is button n + firstSectionButton.
enum ButtonIndex { leftButton = 0, modeButton = 1, snapshotButton = 2, rightButton = 3, firstSectionButton = 4 };

// Order must match ButtonIndex. The first and fourth entries are UTF-8 byte sequences, which is
// why the constructor decodes them with fromUTF8.
const char* const buttonTexts[RecallViewComponent::buttonCount] = {
    "\xe2\x86\x90", "To Bank Mode", "Snapshot", "\xe2\x86\x92", "Assign", "Dynamics", "EQ", "Cues", "Monitor"
};

// The page's colours.
const juce::Colour buttonBody (0xff444444), buttonOutline (0xffcccccc), orangeOn (0xf0914e22),
                   snapshotOutline (0xfff17a26), modeOn (0xff222222), buttonBand (0xff222222),
                   progressBackground (0xff222222), progressForeground (0xff71fa26), progressFrame (0xff00ff00),
                   stripOutline (0xffc0c0c0), bankFill (0xff252525), bankFrame (0x88777777);
} // namespace

RecallViewComponent::RecallViewComponent()
{
    statusLabel.setJustificationType (juce::Justification::centred);
    statusLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    progressBar.setColour (juce::ProgressBar::backgroundColourId, progressBackground);
    progressBar.setColour (juce::ProgressBar::foregroundColourId, progressForeground);

    // Textures are filled before any data is loaded, so picturesOfStrip can find a model's
    // pictures as soon as stripModels is filled.
    loadStripTextures();

    for (int i = 0; i < buttonCount; ++i)
    {
        auto* button = buttons.add (new juce::TextButton (juce::String::fromUTF8 (buttonTexts[i])));
        button->setComponentID (juce::String (i));
        button->setName (juce::String (i));
        button->setColour (juce::TextButton::buttonColourId, buttonBody);
        button->setColour (juce::TextButton::buttonOnColourId, orangeOn);
        button->setColour (juce::ComboBox::outlineColourId, buttonOutline);
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        button->setLookAndFeel (&buttonStyle);
        // i is captured by value so each button reports its own index. JUCE delivers change
        // messages asynchronously and merges repeated ones, so a listener sees only the last
        // requestCode if several clicks arrive before delivery.
        button->onClick = [this, i]
        {
            requestCode = i;
            sendChangeMessage();
        };
        addChildComponent (button);
        // Only the arrows, mode and snapshot buttons start visible; setBankMode shows or hides the
        // section buttons.
        button->setVisible (i < firstSectionButton);
    }
    buttons[snapshotButton]->setColour (juce::TextButton::buttonColourId, orangeOn);
    buttons[snapshotButton]->setColour (juce::ComboBox::outlineColourId, snapshotOutline);
    buttons[modeButton]->setColour (juce::TextButton::buttonOnColourId, modeOn);
    // The arrows' on colour equals their body colour, so a toggled arrow looks the same as an
    // untoggled one.
    for (int arrow : { leftButton, rightButton })
    {
        buttons[arrow]->setLookAndFeel (&glyphStyle);
        buttons[arrow]->setColour (juce::TextButton::buttonOnColourId, buttonBody);
    }
    // The left arrow starts dimmed; selectStrip and showBank later recompute both arrows from the
    // current position.
    setArrowEnabled (leftButton, false);

    addAndMakeVisible (statusLabel);
    progressBar.setLookAndFeel (&progressStyle);
    addChildComponent (progressBar);
}

RecallViewComponent::~RecallViewComponent()
{
    // Objects are deleted before the look-and-feel pointers are cleared. JUCE asserts if a
    // LookAndFeel is destroyed while a component still refers to it.
    stripObjects.clear();
    progressBar.setLookAndFeel (nullptr);
    for (auto* button : buttons)
        button->setLookAndFeel (nullptr);
}

//==============================================================================
void RecallViewComponent::loadStripTextures()
{
    // Each set's section pictures are loaded once and then copied into the map entry of every
    // model using that set. A model missing from modelNamesWithPictures gets no entry.
    stripTextures.clear();
    std::array<std::array<juce::Image, 5>, ConsoleModels::pictureSetCount> sets;
    for (int set = 0; set < ConsoleModels::pictureSetCount; ++set)
        for (int section = 0; section < ConsoleModels::sectionCount; ++section)
            sets[(size_t) set][(size_t) section] = ConsoleModels::sectionPicture (set, section);

    for (const auto& name : ConsoleModels::modelNamesWithPictures())
        stripTextures[name] = sets[(size_t) ConsoleModels::pictureSetFor (name)];
}

void RecallViewComponent::loadRecallData()
{
    // All three arrays are cleared, so calling this again rebuilds the page from the files.
    stripObjects.clear();
    stripModels.clear();
    targetValues.clear();

    // Without a "data" table there is nothing to compare against: a fresh
    // install's template and a snapshot saved before any dump count as none.
    const auto snapshot = BoundedJsonReader::readFile (targetFile);
    const auto title = snapshot["title"].toString();
    const auto* data = snapshot["data"].getArray();
    // Any of these three cases means no targets: targetValues stays empty and every object is
    // marked noTarget below.
    noSnapshot = title == "Default Snapshot" || data == nullptr || data->isEmpty();
    statusLabel.setText (noSnapshot ? juce::String ("No snapshot loaded") : "Current: " + title,
                         juce::dontSendNotification);
    // At most maxTargetValues entries are kept; extra values in the file are ignored.
    if (! noSnapshot)
        for (int i = 0; i < juce::jmin (data->size(), maxTargetValues); ++i)
            targetValues.add ((float) (double) data->getReference (i));

    const auto layout = BoundedJsonReader::readFile (layoutFile);
    stripCount = StripLayoutFile::stripCount (layout);
    // With no strips this is -1, so selectStrip rejects every index and showBank clamps to bank 0.
    lastStripIndex = stripCount - 1;
    for (int i = 0; i < stripCount; ++i)
        stripModels.add (ConsoleModels::readModel (StripLayoutFile::layoutKey (layout, i)));

    // Every position gets a placeholder so objectAt and the loops below never meet a missing slot;
    // buildRecallObjects overwrites the slots that models define.
    for (int strip = 0; strip < stripCount; ++strip)
    {
        auto* list = stripObjects.add (new juce::OwnedArray<recallObject>());
        for (int position = 0; position < objectsPerStrip; ++position)
            list->add (new recallObject (position, strip, 0, 0.0f, 0.0f, "none"));
    }

    buildRecallObjects();

    for (int strip = 0; strip < stripObjects.size(); ++strip)
    {
        for (int position = 0; position < objectsPerStrip; ++position)
        {
            auto* object = stripObjects[strip]->getUnchecked (position);
            // Ids above 120 (9K modules) have no row of their own in the table.
            if (noSnapshot || position >= rowsPerBank)
            {
                object->noTarget = true;
                continue;
            }
            object->noTarget = false;
            // A short data table is not an error: an index past its end gives a target of 0.
            const int index = targetIndex (strip, position);
            object->setTarget (index < targetValues.size() ? targetValues.getUnchecked (index) : 0.0f);
        }
    }

    // For example, a tolerancePercent of 5 gives 0.05. Placeholders receive it too.
    const auto fraction = (float) tolerancePercent / 100.0f;
    for (auto* list : stripObjects)
        for (auto* object : *list)
            object->tolerance = fraction;

    // This re-applies visibility to the freshly created objects, and resized then places them.
    selectStrip (currentStrip);
    resized();
}

void RecallViewComponent::buildRecallObjects()
{
    for (int strip = 0; strip < stripModels.size() && strip < stripObjects.size(); ++strip)
    {
        auto* sections = stripModels.getReference (strip)["strips"].getArray();
        if (sections == nullptr)
            continue;

        // Sections past sectionCount are ignored, as are controls whose id lies outside
        // 1..objectsPerStrip.
        for (int section = 0; section < juce::jmin (sections->size(), ConsoleModels::sectionCount); ++section)
        {
            auto* controls = sections->getReference (section)["controls"].getArray();
            if (controls == nullptr)
                continue;

            for (const auto& control : *controls)
            {
                const int id = (int) control["id"];
                if (id < 1 || id > objectsPerStrip)
                    continue;
                // New objects are added hidden; selectStrip or showBank decides what shows.
                auto object = createRecallObject (control, strip, section, thumbMode);
                addChildComponent (object.get());
                // The array takes ownership and deletes the object it replaces, so a duplicate id
                // in a model keeps only the last control with that id.
                stripObjects[strip]->set (id - 1, object.release(), true);
            }
        }
    }
}

int RecallViewComponent::targetIndex (int strip, int position)
{
    // Eight strips share a bank of 1200 values; within a bank each position takes 10 slots, a
    // strip's offset within them is strip % 8, and 2 is added throughout. For example, strip 9,
    // position 3 gives 1200 + 30 + 1 + 2 = 1233; strip 0, position 0 gives 2.
    return 1200 * (strip / 8) + 10 * position + (strip % 8) + 2;
}

recallObject* RecallViewComponent::objectAt (int strip, int position) const
{
    // Returns null for either index out of range rather than asserting.
    if (! juce::isPositiveAndBelow (strip, stripObjects.size()) || ! juce::isPositiveAndBelow (position, objectsPerStrip))
        return nullptr;
    return stripObjects[strip]->getUnchecked (position);
}

//==============================================================================
void RecallViewComponent::setArrowEnabled (int buttonIndex, bool enabled)
{
    buttons[buttonIndex]->setEnabled (enabled);
    // A disabled arrow is dimmed to 20 % rather than hidden, so the layout stays fixed.
    buttons[buttonIndex]->setAlpha (enabled ? 1.0f : 0.2f);
}

void RecallViewComponent::selectStrip (int strip)
{
    // An out-of-range strip leaves currentStrip, the arrows and the visibility as they were; it
    // only repaints.
    if (strip < 0 || strip > lastStripIndex)
    {
        repaint();
        return;
    }

    setArrowEnabled (leftButton, true);
    setArrowEnabled (rightButton, true);
    currentStrip = strip;
    currentBank = strip / 8;

    // Only the chosen strip's real objects become visible; placeholders stay hidden.
    for (int s = 0; s < stripObjects.size(); ++s)
        for (auto* object : *stripObjects[s])
            object->setVisible (s == strip && object->kind() != recallObject::Kind::placeholder);

    // Both arrows are enabled first and then dimmed at the ends, so a single strip leaves both
    // disabled.
    if (strip == lastStripIndex)
        setArrowEnabled (rightButton, false);
    if (strip == 0)
        setArrowEnabled (leftButton, false);
    repaint();
}

void RecallViewComponent::showBank (int bank)
{
    // For example, 20 strips give lastStripIndex 19 and lastBank 2. With no strips, -1 / 8
    // truncates to 0.
    const int lastBank = juce::jmax (0, lastStripIndex / 8);
    currentBank = juce::jlimit (0, lastBank, bank);

    // Every object is hidden first, because objects from the previously shown bank would otherwise
    // stay visible.
    for (auto* list : stripObjects)
        for (auto* object : *list)
            object->setVisible (false);

    setArrowEnabled (leftButton, currentBank != 0);
    setArrowEnabled (rightButton, currentBank != lastBank);
    selectSection (currentSection);

    // The upper bound is capped by stripObjects.size(), so a last bank with fewer than eight
    // strips shows only those that exist. currentStrip is not changed.
    for (int s = 8 * currentBank; s < juce::jmin (8 * currentBank + 8, stripObjects.size()); ++s)
        for (auto* object : *stripObjects[s])
            object->setVisible (object->sectionIndex == currentSection
                                && object->kind() != recallObject::Kind::placeholder);
    placeObjects();
    repaint();
}

void RecallViewComponent::setBankMode (bool bankModeOn)
{
    // The caption is refreshed even when the mode is unchanged, before the early return.
    buttons[modeButton]->setButtonText (bankModeOn ? "To Strip Mode" : "To Bank Mode");
    if (bankModeOn == bankMode)
        return;

    bankMode = bankModeOn;
    for (int i = firstSectionButton; i < buttonCount; ++i)
        buttons[i]->setVisible (bankModeOn);
    selectSection (currentSection);
    buttons[modeButton]->setToggleState (bankModeOn, juce::dontSendNotification);

    // Entering bank mode shows the bank holding currentStrip; leaving it returns to that same
    // strip.
    if (bankMode)
        showBank (currentStrip / 8);
    else
        selectStrip (currentStrip);
    resized();
}

void RecallViewComponent::selectSection (int section)
{
    for (int i = firstSectionButton; i < buttonCount; ++i)
        buttons[i]->setToggleState (i == section + firstSectionButton, juce::dontSendNotification);
}

// Re-enabling turns on both arrows even at the ends of the range; the end-of-range dimming returns
// only when selectStrip or showBank runs again.
void RecallViewComponent::setControlsEnabled (bool enabled)
{
    for (auto* button : buttons)
    {
        button->setEnabled (enabled);
        button->setAlpha (enabled ? 1.0f : 0.2f);
    }
    statusLabel.setAlpha (enabled ? 1.0f : 0.5f);
}

//==============================================================================
const std::array<juce::Image, 5>* RecallViewComponent::picturesOfStrip (int strip) const
{
    // The pointer refers into stripTextures and stays valid until loadStripTextures clears the
    // map. Unknown strips or models give null, and drawPicture then skips them.
    if (! juce::isPositiveAndBelow (strip, stripModels.size()))
        return nullptr;
    const auto found = stripTextures.find (stripModels.getReference (strip)["model"].toString());
    return found != stripTextures.end() ? &found->second : nullptr;
}

void RecallViewComponent::paint (juce::Graphics& g)
{
    // Coordinates are written against a 1024 by 760 layout and scaled by the actual width and
    // height.
    const float w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (juce::Colours::black);
    g.setColour (buttonBand);
    g.fillRoundedRectangle (0.0f, 7 * h / 9, w, h / 9, 5 * w / 1024);

    // The frame the progress bar sits in while a dump runs.
    const auto frame = juce::Rectangle<float> (w / 2 - 140 * w / 1024, 610 * h / 760, 280 * w / 1024, 50 * h / 760);
    g.setColour (juce::Colours::black);
    g.fillRect (frame);
    g.setColour (progressFrame);
    g.drawRect (frame, 1.0f);

    auto drawPicture = [&g] (const std::array<juce::Image, 5>* pictures, int section, juce::Rectangle<float> area)
    {
        if (pictures != nullptr && juce::isPositiveAndBelow (section, 5) && (*pictures)[(size_t) section].isValid())
            g.drawImage ((*pictures)[(size_t) section], area, juce::RectanglePlacement::stretchToFit);
    };

    // Strip mode uses seven equal columns, with pictures in columns 1 to 5 and the outer two left
    // empty.
    if (! bankMode)
    {
        g.setColour (stripOutline);
        g.drawRoundedRectangle (2.0f, 2.0f, w - 4 * w / 1024, 7 * h / 9 - 2, 5 * w / 1024, 1.0f);
        const auto* pictures = picturesOfStrip (currentStrip);
        for (int i = 0; i < 5; ++i)
        {
            const juce::Rectangle<float> area ((float) (i + 1) * w / 7, 3 * h / 760, w / 7 - 1, 7 * h / 9 - 4 * h / 760);
            g.setColour (stripOutline);
            g.drawRect (area, 1.0f);
            drawPicture (pictures, i, area);
        }
        return;
    }

    // Height of a bank-mode picture column. Each column is filled twice with bankFill: the lower
    // half of the picture area before the picture, and the space below it afterwards.
    const float c = 7 * h / 10 - 4 * h / 760;
    const float corner = 10 * w / 1024;
    // All eight columns are drawn even when the bank has fewer strips; missing strips get no
    // picture but keep their frame and number.
    for (int m = 8 * currentBank; m < 8 * currentBank + 8; ++m)
    {
        const int column = m % 8;
        const float x = (float) column * w / 8;
        g.setColour (bankFill);
        g.fillRect (x, h / 30 + c / 2, w / 8 - 1, c / 2);
        drawPicture (picturesOfStrip (m), currentSection, { x, h / 30, w / 8 - 1, c - 5 * h / 760 });

        // Header box: the bank's outer top corners are rounded.
        juce::Path header;
        header.addRoundedRectangle (x, 1.0f, w / 8, 25 * h / 760, corner, corner,
                                    column == 0, column == 7, false, false);
        g.setColour (juce::Colours::white);
        g.strokePath (header, juce::PathStrokeType (1.0f));
        g.setFont (22 * w / 1024);
        // Strip numbers shown are one-based.
        g.drawText (juce::String (m + 1), juce::Rectangle<float> (x, 1.0f, w / 8, 26 * h / 760), juce::Justification::centred);

        g.setColour (bankFill);
        g.fillRect (x, h / 30 + c, w / 8 - 1, 7 * h / 9 - (h / 30 + c));
    }
    g.setColour (bankFrame);
    g.drawLine (1.0f, 25 * h / 760, 1.0f, 7 * h / 9);
    g.drawLine (w - 1, 25 * h / 760, w - 1, 7 * h / 9);
    g.drawLine (1.0f, 7 * h / 9, w - 1, 7 * h / 9);
}

void RecallViewComponent::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // A zero-sized component would give zero-sized bounds, so layout waits until a real size
    // arrives.
    if (w <= 0 || h <= 0)
        return;

    auto place = [] (juce::Component& c, float x, float y, float width, float height)
    {
        c.setBounds ((int) x, (int) y, (int) width, (int) height);
    };

    statusLabel.setFont (22 * w / 1024);
    place (statusLabel, 37 * w / 100, 72 * h / 90, 26 * w / 100, 7 * h / 100);
    const float v = 2 * w / 1024;
    // The bar is inset by v inside the frame that paint draws, so the green outline stays visible
    // around it.
    place (progressBar, w / 2 - 140 * w / 1024 + v, 610 * h / 760 + v, 280 * w / 1024 - 2 * v, 50 * h / 760 - v);
    place (*buttons[leftButton], 3 * w / 100, 72 * h / 90, 9 * w / 100, 7 * h / 100);
    place (*buttons[modeButton], 15 * w / 100, 72 * h / 90, 18 * w / 100, 7 * h / 100);
    place (*buttons[snapshotButton], 67 * w / 100, 72 * h / 90, 18 * w / 100, 7 * h / 100);
    place (*buttons[rightButton], 88 * w / 100, 72 * h / 90, 9 * w / 100, 7 * h / 100);
    // Sections are placed right to left, so section 0 (Assign) sits at 81 % of the width and
    // section 4 (Monitor) at 1 %.
    const float sectionX[] = { 81, 61, 41, 21, 1 };   // Assign .. Monitor, right to left
    for (int i = 0; i < 5; ++i)
        place (*buttons[firstSectionButton + i], sectionX[i] * w / 100, 733 * h / 1000, 18 * w / 100, 4 * h / 100);

    // Objects are placed last, and only from this current size.
    placeObjects();
}

void RecallViewComponent::placeObjects()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0 || h <= 0)
        return;

    for (int k = 0; k < stripObjects.size() && k < stripModels.size(); ++k)
    {
        auto* sections = stripModels.getReference (k)["strips"].getArray();
        if (sections == nullptr)
            continue;

        for (auto* object : *stripObjects[k])
        {
            // Objects whose section index lies past the model's sections, or whose section lacks a
            // positive size, are left where they were.
            if (object->kind() == recallObject::Kind::placeholder || object->sectionIndex >= sections->size())
                continue;

            const auto& section = sections->getReference (object->sectionIndex);
            const float sectionW = (float) (double) section["width"], sectionH = (float) (double) section["height"];
            if (sectionW <= 0 || sectionH <= 0)
                continue;

            const bool inBank = bankMode;
            const float cellW = inBank ? w / 8 : w / 7;
            const float cellH = inBank ? 7 * h / 10 - 8 : 7 * h / 9;
            const float left = inBank ? (float) (k % 8) * w / 8 : (float) (object->sectionIndex + 1) * w / 7;
            const float top = inBank ? h / 30 : 0.0f;
            // Model coordinates are scaled from the section's size into the cell. For example, in
            // strip mode with w = 1024, section 2 and modelX 50 of width 100, this gives 0.5 ×
            // 146.3 + 3 × 146.3 ≈ 512.
            const float px = object->modelX / sectionW * cellW + left;
            const float py = object->modelY / sectionH * cellH + top;
            const float c = cellW, e = cellH;

            juce::Rectangle<float> r;
            switch (object->kind())
            {
                // Except for the fader, each rectangle is centred on (px, py) and sized from the
                // cell width c.
                case recallObject::Kind::led:
                {
                    const float m = 7 * c / 100;
                    r = { px - m, py - m / 2 - 4 * m / 3, 2 * m, 3 * m };
                    break;
                }
                case recallObject::Kind::potSwitch: { const float d = 6 * c / 15; r = { px - d / 2, py - d / 2, d, d }; break; }
                case recallObject::Kind::knob:      { const float d = 7 * c / 15; r = { px - d / 2, py - d / 2, d, d }; break; }
                case recallObject::Kind::thumbwheel:
                {
                    const float a = 15 * c / 100, b = 7 * c / 25;
                    r = { px - a / 2, py - b / 2, a, b };
                    break;
                }
                case recallObject::Kind::toggle:
                {
                    // The last letter of the type name picks the switch's proportions; some
                    // heights use the full width w rather than c. Ten pixels are added to each
                    // side, and 'v' is drawn half again as tall.
                    const auto letter = object->typeName.getLastCharacter();
                    float a = 7 * c / 50, b = 7 * c / 50;
                    if (letter == 'h')      { a = 7 * c / 22; b = w / 44; }
                    else if (letter == 'k') { a = c / 6; b = c / 6; }
                    else if (letter == 'r') { a = 14 * c / 25; b = w / 25; }
                    else if (letter == 's') { a = 7 * c / 25; b = 7 * c / 25; }
                    else if (letter == 'v') { a = 7 * c / 42; b = w / 22; }
                    const float A = a + 10, B = b + 10;
                    r = { px - A / 2, py - B / 2, A, letter == 'v' ? 1.5f * B : B };
                    break;
                }
                case recallObject::Kind::fader:
                {
                    const float f = 7 * c / 30, g = 6 * e / 10;
                    // The fader sets its own bounds and skips the shared setBounds below.
                    object->setBounds ((int) (px - f / 2), (int) (py - g / 2), (int) (1.5f * f), (int) g);
                    continue;
                }
                // Placeholders were already filtered out; this case keeps the switch covering
                // every kind.
                case recallObject::Kind::placeholder:
                    continue;
            }
            object->setBounds (r.toNearestInt());
        }
    }
}
