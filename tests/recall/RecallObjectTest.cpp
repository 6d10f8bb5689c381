#include <gtest/gtest.h>
#include "recall/RecallObjectKinds.h"

namespace
{
juce::var control (const juce::String& type, int id = 5, const juce::String& extraJson = {})
{
    return juce::JSON::parse ("{\"id\": " + juce::String (id) + ", \"x\": 10, \"y\": 20, \"type\": \"" + type + "\""
                              + (extraJson.isEmpty() ? juce::String() : ", " + extraJson) + "}");
}

std::unique_ptr<recallObject> make (const juce::String& type, float target, float tolerance = 0.03f, int thumbMode = 0)
{
    auto object = createRecallObject (control (type), 0, 1, thumbMode);
    object->tolerance = tolerance;
    object->setTarget (target);
    return object;
}
} // namespace

TEST (RecallObjectFactory, TypeSelectsKind)
{
    const struct { const char* type; recallObject::Kind kind; } cases[] = {
        { "led", recallObject::Kind::led },
        { "LED", recallObject::Kind::placeholder },
        { "potswitch", recallObject::Kind::potSwitch },
        { "PotSwitch", recallObject::Kind::potSwitch },
        { "knob_big", recallObject::Kind::knob },
        { "knob_gray_3steps", recallObject::Kind::knob },
        { "switch_g", recallObject::Kind::thumbwheel },
        { "switch_h", recallObject::Kind::toggle },
        { "fader", recallObject::Kind::fader },
        { "none", recallObject::Kind::placeholder },
        { "pull", recallObject::Kind::placeholder },
        { "", recallObject::Kind::placeholder },
    };
    for (const auto& c : cases)
    {
        auto object = createRecallObject (control (c.type, 7), 3, 2, 0);
        EXPECT_EQ (object->kind(), c.kind) << c.type;
        EXPECT_EQ (object->controlId, 7);
        EXPECT_EQ (object->stripIndex, 3);
        EXPECT_EQ (object->sectionIndex, 2);
        EXPECT_FLOAT_EQ (object->modelX, 10.0f);
    }
}

TEST (RecallObjectCompare, ToleranceAndSwitchRules)
{
    const struct { const char* type; float target, current; bool out; } cases[] = {
        // Faders, knobs and placeholders: out unless the tolerance exceeds the difference.
        { "fader", 0.50f, 0.46f, true },
        { "fader", 0.50f, 0.48f, false },
        { "knob_gray", 0.50f, 0.46f, true },
        { "knob_gray", 0.50f, 0.52f, false },
        { "none", 0.50f, 0.50f, false },
        { "none", 0.50f, 0.60f, true },
        { "knob_gray", 0.50f, 1.7f, true },           // beyond 0..1 compared unchanged
        // Two-state controls compare at 0.5, whatever the tolerance.
        { "switch_h", 1.0f, 0.5f, true },
        { "switch_h", 1.0f, 0.51f, false },
        { "switch_h", 0.0f, 0.7f, true },
        { "led", 1.0f, 0.5f, true },
        { "led", 1.0f, 0.6f, false },
        { "PotSwitch", 0.0f, 0.49f, false },
        { "PotSwitch", 0.0f, 0.5f, true },
        // Three-step knobs compare step positions.
        { "knob_gray_3steps", 0.1f, 0.2f, false },
        { "knob_gray_3steps", 0.5f, 0.8f, true },
    };
    for (const auto& c : cases)
    {
        auto object = make (c.type, c.target);
        EXPECT_FALSE (object->currentKnown);
        object->setCurrent (c.current);
        EXPECT_EQ (object->outOfRange, c.out) << c.type << " " << c.target << " " << c.current;
        EXPECT_TRUE (object->currentKnown);
    }
}

TEST (RecallObjectCompare, ZeroToleranceMarksEvenEqualValues)
{
    auto object = make ("fader", 0.25f, 0.0f);
    object->setCurrent (0.25f);
    EXPECT_TRUE (object->outOfRange);
}

TEST (RecallObjectCompare, MarkNeedsKnownCurrentAndTarget)
{
    auto object = make ("fader", 0.5f);
    object->setCurrent (0.9f);
    EXPECT_TRUE (object->showsMark());

    object->setTarget (0.1f);             // a fresh target waits for the next current value
    EXPECT_FALSE (object->showsMark());
    object->setCurrent (0.9f);
    EXPECT_TRUE (object->showsMark());

    object->noTarget = true;              // no snapshot: never a mark
    EXPECT_FALSE (object->showsMark());
}

TEST (RecallObjectThumbwheel, DigitsAndComparison)
{
    EXPECT_EQ (thumbObject::digitText (0.50f, 0), "1");
    EXPECT_EQ (thumbObject::digitText (0.47f, 0), "-");
    EXPECT_EQ (thumbObject::digitText (0.90f, 0), "8");
    EXPECT_EQ (thumbObject::digitText (8.0f, 1), "I");
    EXPECT_EQ (thumbObject::digitText (9.5f, 1), "0");
    EXPECT_EQ (thumbObject::digitText (0.0f, 1), "1");
    EXPECT_EQ (thumbObject::digitText (-0.5f, 1), "I");
    EXPECT_EQ (thumbObject::digitText (0.9f, -1), "I");

    auto wheel = make ("switch_g", 0.50f, 0.03f, 0);
    wheel->setCurrent (0.48f);
    EXPECT_FALSE (wheel->outOfRange);
    wheel->setCurrent (0.47f);
    EXPECT_TRUE (wheel->outOfRange);
}

TEST (RecallObjectThumbwheel, ArrowFollowsWheelOrder)
{
    EXPECT_TRUE (thumbObject::turnsUp ("3", "1"));    // 3 → 1 is two steps back
    EXPECT_FALSE (thumbObject::turnsUp ("1", "3"));
    EXPECT_FALSE (thumbObject::turnsUp ("-", "1"));   // "-" sits before the wheel
}

TEST (RecallObjectSwitch, ColoursFromModel)
{
    auto ready = createRecallObject (control ("switch_s", 104, "\"label\": [\"READY\", \"GROUP\"], \"color\": \"#ff1900\""), 0, 4, 0);
    auto* s = dynamic_cast<switchObject*> (ready.get());
    ASSERT_NE (s, nullptr);
    EXPECT_EQ (s->textColour, juce::Colour (0xffff1900));
    EXPECT_EQ (s->captionLines, juce::StringArray ({ "READY", "GROUP" }));

    auto ident = createRecallObject (control ("switch_r", 117), 11, 4, 0);
    auto* r = dynamic_cast<switchObject*> (ident.get());
    ASSERT_NE (r, nullptr);
    r->setCurrent (1.0f);
    EXPECT_TRUE (r->fixedColour);
    EXPECT_EQ (r->bodyColour, juce::Colour (0xff880000));
}

TEST (RecallObjectPaint, EveryKindPaintsWithAMark)
{
    for (auto* type : { "led", "PotSwitch", "knob_big", "switch_g", "switch_v", "switch_j", "switch_r", "fader", "none" })
    {
        auto object = make (type, 0.0f);
        object->setBounds (0, 0, 40, 80);
        object->setCurrent (1.0f);
        juce::Image image (juce::Image::ARGB, 40, 80, true);
        juce::Graphics g (image);
        object->paintEntireComponent (g, true);
    }
}
