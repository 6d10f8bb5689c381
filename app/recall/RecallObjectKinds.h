#pragma once

#include "recall/RecallObject.h"

/** The six kinds of recall object. Each keeps its own comparison rule and
    draws its control from the recall page's artwork. */

class faderObject : public recallObject
{
public:
    faderObject (int controlId, int stripIndex, int sectionIndex, float x, float y, const juce::String& typeName);
    Kind kind() const override { return Kind::fader; }
    void setTarget (float value) override;
    void setCurrent (float value) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Travel of the cap (71 % of the height) and the target mark's top, set by resized. */
    int travel = 0;
    int targetMarkTop = 0;
    juce::ImageComponent capView;
};

class switchObject : public recallObject
{
public:
    switchObject (int controlId, int stripIndex, int sectionIndex, float x, float y,
                  const juce::String& typeName, const juce::var& control);
    Kind kind() const override { return Kind::toggle; }
    void setCurrent (float value) override;
    void paint (juce::Graphics&) override;

    /** "#rrggbb" to opaque ARGB; every non-hexadecimal character is skipped. */
    static juce::Colour colourFromText (const juce::String& text);

    juce::Colour bodyColour { 0xffffffff };
    juce::Colour textColour { 0xff000000 };
    juce::StringArray captionLines;
    juce::juce_wchar typeLetter = 0;
    bool fixedColour = false;
    bool showsOn = false;
    juce::Image statePicture;
};

class thumbObject : public recallObject
{
public:
    using recallObject::recallObject;
    Kind kind() const override { return Kind::thumbwheel; }
    void setTarget (float value) override;
    void setCurrent (float value) override;
    void paint (juce::Graphics&) override;

    /** The digit the wheel shows for a value in a display mode (0, 1, or any other). */
    static juce::String digitText (float value, int displayMode);
    /** True when the current digit must turn up to reach the target digit. */
    static bool turnsUp (const juce::String& currentDigit, const juce::String& targetDigit);

    juce::String targetDigit { "I" }, currentDigit { "I" };
    bool arrowUp = true;
    juce::Colour textColour { 0xffffffff };
};

class knobObject : public recallObject
{
public:
    knobObject (int controlId, int stripIndex, int sectionIndex, float x, float y, const juce::String& typeName);
    Kind kind() const override { return Kind::knob; }
    void setTarget (float value) override;
    void setCurrent (float value) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Step position of a three-step knob: above 0.66 → 0, below 0.33 → 1, else 0.5. */
    static float stepPosition (float value);
    float angleFor (float value) const;

    juce::String capName;
    bool threeStep = false;
    float angleOffset = 0.0f;
    float turnFactor = 5.0f;
    float currentAngle = 0.0f, targetAngle = 0.0f;
    /** Side of the cap, set by resized (11/20 of the width, 15/18 for "big"). */
    int capSize = 0;
    juce::ImageComponent capView, pointerView;
};

class knobSwitchObject : public recallObject
{
public:
    using recallObject::recallObject;
    Kind kind() const override { return Kind::potSwitch; }
    void setCurrent (float value) override;
    void paint (juce::Graphics&) override;
};

class ledObject : public recallObject
{
public:
    ledObject (int controlId, int stripIndex, int sectionIndex, float x, float y, const juce::String& typeName);
    Kind kind() const override { return Kind::led; }
    void setCurrent (float value) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    bool lit = false;
    juce::ImageComponent lampView, keyView;
};

/** Builds the object that a model control's "type" selects (placeholder for unknown types). */
std::unique_ptr<recallObject> createRecallObject (const juce::var& control, int stripIndex,
                                                  int sectionIndex, int thumbMode);
