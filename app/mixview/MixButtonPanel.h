#pragma once

#include "mixview/MixTextButton.h"
#include <map>

/** The mix page's bar of 18 skin-driven buttons. A click only records the
    button's number and tells the listener; what a button does is the
    controller's, by console type. */
class MixButtonPanel : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    static constexpr int numButtons = 18;

    enum ClickMode { onOff = 0, off = 1, on = 2, arkbaseOnline = 3, arkbase = 4, temp = 5 };

    MixButtonPanel();

    /** The skin section for DAW mode 0..3; other values keep the section. Reloads the skin. */
    void setMode (int dawMode);

    /** Applies the modeName section of skinKey's skin file to the buttons,
        then applies the click modes again with the last enable flag, so the
        enabled flags follow the new skin (buttons the skin disables stay so). */
    void loadSkin();

    /** Reads a skin document. Skins may hold "<" and ">" unescaped inside
        attribute values; null when the text is not XML. */
    static std::unique_ptr<juce::XmlElement> parseSkin (const juce::String& text);

    /** Escapes "<" and ">" inside quoted attribute values, leaving comments,
        text and the markup itself alone. */
    static juce::String escapeMarkersInAttributes (const juce::String& text);

    /** The skin file of a key: "<key>Skin.cfg" in the resources, else "corvalaSkin.cfg". */
    static juce::File skinFileFor (const juce::String& key);

    /** Enables each button by its click mode, the enable flag and linkFlags. */
    void updateClickModes (bool enable);

    /** Toggle feedback of interface registers 26 and 34. */
    void showCommandState (int reg, int value);

    /** The click mode of a skin text; unknown texts are added as ONOFF. */
    int clickModeOf (const juce::String& text);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<MixTextButton> mixButtons;
    int clickedButton = -1;
    int consoleFamily = -1;
    int linkFlags = 0;
    juce::String modeName { "CORVALA" };
    juce::String skinKey;
    std::map<juce::String, int> clickModes;

private:
    void setLit (int button, bool lit);
    void applySkinElement (const juce::XmlElement& element, juce::Array<int>& disabledBySkin);

    bool lastEnable = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixButtonPanel)
};
