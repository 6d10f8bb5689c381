/*
 * Builds the automated-switches view: AutoControlsView creates one AutomationStrip per strip, up
 * to maxStrips, and each strip holds nine AutomatableButtons. A click goes from the button's
 * onClick to the strip's onSwitch, which asks for the opposite of isOn, and then to switchClicked,
 * which stores strip, switch and requested state in public fields and broadcasts a change message.
 * Buttons never change isOn themselves, so the listener has to set it. loadLayout shows only the
 * strips whose fader has the input type and records the first shown strip; resized uses that strip
 * to place the row titles.
 */
#include "mixview/AutoControlsView.h"
#include "mixview/MixLayoutFile.h"
#include <cmath>

namespace
{
// Truncates toward zero, so -2.7 becomes -2 rather than -3; every pixel position in this file
// passes through it.
int whole (float v) { return (int) std::trunc (v); }
// The fader type that loadLayout treats as an input column.
constexpr int inputType = 1;
} // namespace

// Ids run eight per strip, so strip 2 switch 3 gives 19. Switches 0 and 1 are square and the rest
// are round.
AutomatableButton::AutomatableButton (int strip, int switchIndex)
    : buttonId (8 * strip + switchIndex), isRound (switchIndex >= 2)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

// Fires on press, not release, and leaves isOn for the listener to change.
void AutomatableButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

juce::Colour AutomatableButton::fillColour() const
{
    if (isOn)
        return juce::Colour (0xFFE4E4E4);
    // colourMode is consulted only while the switch is off.
    if (colourMode == 2)
        return juce::Colour (0xFFFF0000);
    if (colourMode == 1)
        return juce::Colour (0xFF008000);
    // Idle switches alternate light and dark down the column.
    return juce::Colour ((buttonId & 1) != 0 ? 0xFFE4E4E4 : 0xFF8F8F8F);
}

void AutomatableButton::paint (juce::Graphics& g)
{
    const auto W = getWidth();
    const auto H = getHeight();
    // A switch that is off is drawn at half opacity over whichever fill colour was chosen.
    g.setColour (fillColour().withAlpha (isOn ? 1.0f : 0.5f));
    // A radius of half the width turns a square bound into a circle; the one- or two-pixel trim
    // leaves a gap between neighbours.
    if (isRound)
        g.fillRoundedRectangle (0.0f, 0.0f, (float) (W - 1), (float) (H - 1), (float) ((W - 1) / 2));
    else
        g.fillRect (0, 0, W - 2, H - 2);
}

AutomationStrip::AutomationStrip (int strip) : stripIndex (strip)
{
    for (int j = 0; j < numSwitches; ++j)
    {
        auto* button = buttons.add (new AutomatableButton (strip, j));
        // j is captured by value, so each lambda reports its own switch and requests the inverse
        // of that button's current isOn.
        button->onClick = [this, j]
        {
            if (onSwitch)
                onSwitch (j, ! buttons[j]->isOn);
        };
        addAndMakeVisible (button);
    }
}

// Nine squares of h/10 at a pitch of h/10 + 1 leave a one-pixel gap. For h = 200: size 20, pitch
// 21, and the ninth switch spans 168 to 188.
void AutomationStrip::resized()
{
    const auto h = (float) getHeight();
    const auto pitch = h / 10.0f + 1.0f;
    const auto size = whole (h / 10.0f);
    for (int j = 0; j < numSwitches; ++j)
        buttons[j]->setBounds (0, whole ((float) j * pitch), size, size);
}

void AutomationTitles::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // Uses the same pitch and row height as AutomationStrip::resized, so each title lines up with
    // its switch row when both have the same height.
    const auto pitch = H / 10.0f + 1.0f;
    g.setColour (juce::Colour (0xFFFFFFFF));
    g.setFont (juce::Font (H / 10.0f));
    for (int i = 0; i < AutomationStrip::numSwitches; ++i)
        g.drawText (rowTitles[i], 0, whole ((float) i * pitch), whole (W), whole (H / 10.0f),
                    juce::Justification::centredRight, true);
}

AutoControlsView::AutoControlsView()
{
    addAndMakeVisible (titles);
}

void AutoControlsView::initializeObjects()
{
    // The OwnedArray deletes the previous strips before new ones are built.
    strips.clear();
    // A negative stripCount builds no strips, and one above maxStrips is capped.
    for (int k = 0; k < juce::jlimit (0, maxStrips, stripCount); ++k)
    {
        auto* strip = strips.add (new AutomationStrip (k));
        addAndMakeVisible (strip);
        strip->onSwitch = [this, k] (int j, bool state) { switchClicked (k, j, state); };
    }
    loadLayout();
}

void AutoControlsView::switchClicked (int strip, int index, bool state)
{
    switchStrip = strip;
    switchIndex = index;
    switchOn = state;
    // Change messages are delivered asynchronously and can coalesce, so the listener reads only
    // the latest stored strip, switch and state.
    sendChangeMessage();
}

// Strip j = 8 * e + i, so fader 2 of block 1 controls strip 10. If no strip is shown,
// firstShownStrip keeps its earlier value.
void AutoControlsView::loadLayout()
{
    // Columns follow the blocks in file order; a block's grid cell does not move them.
    const auto blocks = MixLayoutFile::read (layoutFile);
    bool found = false;

    for (int e = 0; e < blocks.size(); ++e)
    {
        const auto& block = blocks.getReference (e);
        for (int i = 0; i < MixLayoutFile::fadersPerBlock; ++i)
        {
            const auto j = 8 * e + i;
            if (j >= stripCount || j >= strips.size())
                continue;
            // A block without faders hides all eight of its strips.
            const auto shown = block.hasFaders && block.faders[(size_t) i].type == inputType;
            strips[j]->setVisible (shown);
            if (shown && ! found)
            {
                firstShownStrip = j;
                found = true;
            }
        }
    }
    resized();
}

float AutoControlsView::unitFor (int b, float a)
{
    // From 72 columns on, the unit shrinks by 0.6 per mille for each further bank. With a = 1000:
    // b = 72 gives 8.33, b = 96 gives 6.53, and fewer than 72 columns give 9.
    return (float) (b >= 72 ? ((12 - b / 8) * 0.6 + 6.53) / 1000.0 * a : 0.009 * a);
}

void AutoControlsView::resized()
{
    const auto a = (float) getWidth();
    const auto h = (float) getHeight();
    // More columns than the view holds would make the unit shrink below zero.
    const auto b = juce::jlimit (0, maxStrips, stripCount);

    const auto unit = unitFor (b, a);
    // pitch works out to about 1.4 units, so the eighth column starts one unit before the block's
    // right edge. gap is 15% of a block.
    const auto blockWidth = unit * 10.796f;
    const auto pitch = unit + (blockWidth - 8.0f * unit) / 7.0f;
    const auto gap = 21.0f * blockWidth / 140.0f;
    const auto blockPitch = blockWidth + gap;
    // Centres b/8 blocks on the view. For a = 1000 and b = 16: unit 9, blockPitch 111.74, gap
    // 14.57, so x0 = 7.29 - 111.74 + 500, which truncates to 395.
    const auto x0 = (float) whole (gap * 0.5f + (float) b * -0.0625f * blockPitch + a * 0.5f);
    // Column height is 0.384 of the view height; h = 500 gives 192.
    const auto t = whole ((0.24f * h) * 1.6f);

    // Columns keep their place by index, so hidden ones leave gaps.
    for (int n = 0; n < b / 8; ++n)
        for (int i = 0; i < 8; ++i)
            if (auto* strip = strips[8 * n + i])
                strip->setBounds (whole ((float) i * pitch + ((float) n * blockPitch + x0)), 0, whole (pitch), t);

    const auto f = firstShownStrip;
    // Titles sit t/2.8 left of the first shown column and are t/3 wide, so they reach just past
    // that column's left edge. Their height t equals the columns' height, which keeps the rows
    // aligned.
    titles.setBounds (whole ((float) t / -2.8f + (float) (f % 8) * pitch + (float) (f / 8) * blockPitch + x0), 0, t / 3, t);
}
