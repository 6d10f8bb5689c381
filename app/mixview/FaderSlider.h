#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class RepaintGatherer;

/** The level display of one strip. With the console's compare display off
    it is one bar; with it on, either two bars (console and DAW) or a bar with
    a marker telling which way to move the fader to meet the DAW's level.
    Writers set the fields and repaint, or move the levels with setLevel and
    setDawLevel, which repaint only what the move changes; it notifies nobody. */
class FaderSlider : public juce::Component
{
public:
    explicit FaderSlider (int strip);

    /** Colours of the palette in colourScheme (0, 1 or 3); mode is the
        automation mode's low four bits, which these palettes ignore. */
    void updateColours (int mode);

    void paint (juce::Graphics&) override;

    /** Set a level (percent) and repaint only what it changes on screen. */
    void setLevel (float percent);
    void setDawLevel (float percent);

    /** Takes over what the page and the controller wrote on a strip that is
        being replaced: the DAW's level and the display style fields. */
    void takeDisplaySettingsFrom (const FaderSlider& old);

    /** The part of the widget that looks different once the levels are these:
        with one bar, the rows around the old and new bar tops (nothing when the
        bar keeps its height in pixels); in the compare displays, all of it. */
    juce::Rectangle<int> areaChangedBy (float newLevel, float newDawLevel) const;

    static constexpr juce::uint32 bodyColour = 0xFF232323;
    static constexpr juce::uint32 consoleBarColour = 0xFFE40000;

    int stripIndex = 0;
    float level = 0.0f;     // percent, 0..100
    float dawLevel = 0.0f;  // percent, 0..100
    int automationMode = 0;
    bool highlighted = false;
    bool touched = false;
    int groupDisplay = 0;   // 1 while the console shows groups
    int linkDisplay = 0;    // 1 while the console shows links
    juce::uint8 compareDisplay = 0;
    int colourScheme = 1;
    juce::Colour colours[4];
    bool showBars = true;   // with compareDisplay: two bars, else the null marker
    bool readShowsConsole = false;
    /** Where level moves put their repaints while it gathers (the strip refresh). */
    RepaintGatherer* gatherer = nullptr;

private:
    void moveLevels (float newLevel, float newDawLevel);
    bool showsDawLevel() const;
    int singleBarHeight (float consoleLevel, float daw) const;
    void paintSingleBar (juce::Graphics&, float W, float H, juce::Colour bar) const;
    void paintTwoBars (juce::Graphics&, float W, float H, juce::Colour bar) const;
    void paintNullMarker (juce::Graphics&, float W, float H, juce::Colour bar) const;
    void paintHighlight (juce::Graphics&, float W, float H, float thickness) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderSlider)
};
