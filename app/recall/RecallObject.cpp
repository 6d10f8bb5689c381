/*
 * Stores a control's target and current values, decides whether they differ, and ignores mouse
 * clicks. setTarget clears currentKnown, so no mark shows until the next current value arrives.
 */
#include "recall/RecallObject.h"

recallObject::recallObject (int id, int strip, int section, float x, float y, const juce::String& type)
    : controlId (id), stripIndex (strip), sectionIndex (section), modelX (x), modelY (y), typeName (type)
{
    setInterceptsMouseClicks (false, false);
}

void recallObject::setMode (int newMode)
{
    mode = newMode;
}

void recallObject::setTarget (float value)
{
    target = value;
    currentKnown = false;
}

void recallObject::setCurrent (float value)
{
    current = value;
    outOfRange = differsByTolerance (target, current, tolerance);
    currentKnown = true;
    repaint();
}

bool recallObject::differsByTolerance (float targetValue, float currentValue, float allowed)
{
    // With tolerance 0.25, target 0.5 and current 0.75, the difference 0.25 doesn't exceed the
    // tolerance, so the control counts as out of range.
    return ! (allowed > std::abs (targetValue - currentValue));
}

bool recallObject::differsAsSwitch (float targetValue, float currentValue)
{
    return std::abs (targetValue - currentValue) >= 0.5f;
}
