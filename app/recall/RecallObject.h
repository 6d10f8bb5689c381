#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One control of one channel strip on the recall page.

    It keeps the control's stored target and the current value reported by
    the automation interface, and marks the control when the two differ by
    the tolerance or more. The base class also stands in for positions and
    control types that show nothing (type "none"). Message thread only. */
class recallObject : public juce::Component
{
public:
    /** How the recall page sizes and places an object over its strip picture. */
    enum class Kind { placeholder, led, potSwitch, knob, thumbwheel, toggle, fader };

    recallObject (int controlId, int stripIndex, int sectionIndex,
                  float modelX, float modelY, const juce::String& typeName);
    ~recallObject() override = default;

    virtual void setMode (int newMode);
    virtual void setTarget (float value);
    /** Stores the current value, recomputes outOfRange, marks the value known and repaints. */
    virtual void setCurrent (float value);

    virtual Kind kind() const { return Kind::placeholder; }

    /** A mark is drawn only for a known current value against a real target. */
    bool showsMark() const { return outOfRange && currentKnown && ! noTarget; }

    /** The fader and knob rule: out of range unless the tolerance exceeds the difference. */
    static bool differsByTolerance (float target, float current, float tolerance);
    /** The rule of two-state controls: out of range when they differ by half or more. */
    static bool differsAsSwitch (float target, float current);

    int controlId = 0;
    int stripIndex = 0;
    int sectionIndex = 0;
    float target = 0.0f;
    float current = 0.0f;
    bool outOfRange = false;
    /** Allowed difference as a fraction (0.03 for 3 %). */
    float tolerance = 0.0f;
    int mode = 0;
    /** Centre of the control in its section's model coordinates. */
    float modelX = 0.0f, modelY = 0.0f;
    bool currentKnown = false;
    juce::String typeName;
    bool noTarget = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (recallObject)
};
