/*
 * Tests the recall control objects made by createRecallObject. The factory picks a kind from the
 * control's JSON "type". Each object then compares a current value with its target under a
 * tolerance, which sets outOfRange and decides whether showsMark is true. The tests cover the
 * comparison rule of each kind, the thumbwheel digit tables and arrow direction, parsing of switch
 * colours, knob caps and angles, and fader cap travel. They also paint snapshots in which a red
 * mark must appear only when out of range. Targets are set before currents throughout, because a
 * fresh target waits for the next current value.
 */
#include <gtest/gtest.h>
#include "recall/RecallObjectKinds.h"
#include "support/PngSnapshot.h"

namespace
{
// Builds the control text by concatenation and parses it. For example, control ("led", 5) parses
// {"id": 5, "x": 10, "y": 20, "type": "led"}, and a non-empty extraJson is appended after a comma
// before the closing brace.
juce::var control (const juce::String& type, int id = 5, const juce::String& extraJson = {})
{
    return juce::JSON::parse ("{\"id\": " + juce::String (id) + ", \"x\": 10, \"y\": 20, \"type\": \"" + type + "\""
                              + (extraJson.isEmpty() ? juce::String() : ", " + extraJson) + "}");
}

// Strip index 0 and section index 1 are passed to the factory. The tolerance is set before
// setTarget, and no current is given, so the returned object has no known current yet.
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
    // Matching is exact for "led", since "LED" falls to a placeholder, but both spellings of
    // pot-switch select it. Every knob_ variant shown is a knob, the switch letters g and h choose
    // different kinds, and unknown or empty types become placeholders.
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
        // The second and third factory arguments come back as stripIndex and sectionIndex, and
        // modelX is the JSON x of 10.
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
    // Worked fader case: target 0.50 and current 0.46 differ by 0.04, which is beyond the 0.03
    // tolerance of make, so the fader is out. At 0.48 the difference of 0.02 stays in. Two-state
    // pairs show where 0.5 itself falls: for switch_h and led it does not match a target of 1.0,
    // while for PotSwitch it does not match a target of 0.0.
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
        // make never calls setCurrent, so currentKnown starts false; it becomes true after any
        // setCurrent, whatever the outcome.
        EXPECT_FALSE (object->currentKnown);
        object->setCurrent (c.current);
        EXPECT_EQ (object->outOfRange, c.out) << c.type << " " << c.target << " " << c.current;
        EXPECT_TRUE (object->currentKnown);
    }
}

TEST (RecallObjectCompare, ZeroToleranceMarksEvenEqualValues)
{
    // With tolerance 0 the difference 0 does not exceed it, so even an exact match counts as out
    // of range.
    auto object = make ("fader", 0.25f, 0.0f);
    object->setCurrent (0.25f);
    EXPECT_TRUE (object->outOfRange);
}

TEST (RecallObjectCompare, MarkNeedsKnownCurrentAndTarget)
{
    // The mark needs a current seen after the latest setTarget and a comparison that came out of
    // range.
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
    // Mode 0 reads a 0..1 value, where 0.47 shows "-", 0.50 shows "1" and 0.90 shows "8". Mode 1
    // reads larger steps, where 8.0 shows "I" and 9.5 shows "0". A negative value in mode 1, or
    // the unknown mode -1, gives "I".
    EXPECT_EQ (thumbObject::digitText (0.50f, 0), "1");
    EXPECT_EQ (thumbObject::digitText (0.47f, 0), "-");
    EXPECT_EQ (thumbObject::digitText (0.90f, 0), "8");
    EXPECT_EQ (thumbObject::digitText (8.0f, 1), "I");
    EXPECT_EQ (thumbObject::digitText (9.5f, 1), "0");
    EXPECT_EQ (thumbObject::digitText (0.0f, 1), "1");
    EXPECT_EQ (thumbObject::digitText (-0.5f, 1), "I");
    EXPECT_EQ (thumbObject::digitText (0.9f, -1), "I");

    // Thumbwheels still use the tolerance: 0.48 is 0.02 from the target and stays in range, while
    // 0.47 is 0.03 away and is out.
    auto wheel = make ("switch_g", 0.50f, 0.03f, 0);
    wheel->setCurrent (0.48f);
    EXPECT_FALSE (wheel->outOfRange);
    wheel->setCurrent (0.47f);
    EXPECT_TRUE (wheel->outOfRange);
}

TEST (RecallObjectThumbwheel, ArrowFollowsWheelOrder)
{
    // Arguments are the current digit first, then the target digit.
    EXPECT_TRUE (thumbObject::turnsUp ("3", "1"));    // 3 → 1 is two steps back
    EXPECT_FALSE (thumbObject::turnsUp ("1", "3"));
    EXPECT_FALSE (thumbObject::turnsUp ("-", "1"));   // "-" sits before the wheel
}

TEST (RecallObjectSwitch, ColoursFromModel)
{
    // switch_s takes its caption lines from the "label" array and its text colour from "color".
    auto ready = createRecallObject (control ("switch_s", 104, "\"label\": [\"READY\", \"GROUP\"], \"color\": \"#ff1900\""), 0, 4, 0);
    auto* s = dynamic_cast<switchObject*> (ready.get());
    ASSERT_NE (s, nullptr);
    EXPECT_EQ (s->textColour, juce::Colour (0xffff1900));
    EXPECT_EQ (s->captionLines, juce::StringArray ({ "READY", "GROUP" }));

    // switch_r keeps its fixed dark-red body even after a current of 1.0 is set.
    auto ident = createRecallObject (control ("switch_r", 117), 11, 4, 0);
    auto* r = dynamic_cast<switchObject*> (ident.get());
    ASSERT_NE (r, nullptr);
    r->setCurrent (1.0f);
    EXPECT_TRUE (r->fixedColour);
    EXPECT_EQ (r->bodyColour, juce::Colour (0xff880000));
}

TEST (RecallObjectSwitch, ColourTextSkipsStrayCharacters)
{
    // Only hex digits are kept: '#', spaces, '-', '_' and non-hex letters are skipped, so
    // "#zz12ab34" reads as 12ab34. Six digits give full alpha, while the two-digit case yields an
    // alpha of zero.
    const struct { const char* text; juce::uint32 argb; } cases[] = {
        { "#ff1900", 0xffff1900 },
        { "#006c08", 0xff006c08 },
        { "ff1900", 0xffff1900 },
        { "# FF-19_00 ", 0xffff1900 },
        { "#zz12ab34", 0xff12ab34 },
        { "#12", 0x0000ff12 },          // short texts keep what they have: "FF12"
    };
    for (const auto& c : cases)
        EXPECT_EQ (switchObject::colourFromText (c.text).getARGB(), c.argb) << c.text;
}

TEST (RecallObjectSwitch, LettersSetColours)
{
    // "color" sets the text colour only for the letters j, k and s, and an empty colour leaves it
    // black. Only r gets the fixed dark-red body; every other letter has a white body here.
    const struct { const char* type; const char* colour; juce::uint32 text, body; bool fixed; } cases[] = {
        { "switch_j", "#123456", 0xff123456, 0xffffffff, false },
        { "switch_j", "",        0xff000000, 0xffffffff, false },
        { "switch_k", "#00ff00", 0xff00ff00, 0xffffffff, false },
        { "switch_s", "#006c08", 0xff006c08, 0xffffffff, false },
        { "switch_s", "",        0xff000000, 0xffffffff, false },
        { "switch_h", "#ff0000", 0xff000000, 0xffffffff, false },   // other letters keep the defaults
        { "switch_r", "#ff0000", 0xff000000, 0xff880000, true },
    };
    for (const auto& c : cases)
    {
        auto object = createRecallObject (control (c.type, 5, juce::String ("\"color\": \"") + c.colour + "\""), 0, 0, 0);
        auto* s = dynamic_cast<switchObject*> (object.get());
        ASSERT_NE (s, nullptr) << c.type;
        EXPECT_EQ (s->textColour.getARGB(), c.text) << c.type << " " << c.colour;
        EXPECT_EQ (s->bodyColour.getARGB(), c.body) << c.type;
        EXPECT_EQ (s->fixedColour, c.fixed) << c.type;
    }

    // A switch without a fixed colour shades its body from the current: 0.51 gives white and 0.2
    // gives light grey 0xdddddd.
    auto plain = make ("switch_h", 1.0f);
    auto* s = dynamic_cast<switchObject*> (plain.get());
    s->setCurrent (0.51f);
    EXPECT_EQ (s->bodyColour.getARGB(), 0xffffffffu);
    s->setCurrent (0.2f);
    EXPECT_EQ (s->bodyColour.getARGB(), 0xffddddddu);
}

TEST (RecallObjectKnob, CapsAnglesAndPointer)
{
    // Every case except purple has a cap image. The "_90" suffix adds a quarter-turn offset and
    // "3steps" adds a third of pi, with a turn factor of 1 instead of 5. In a 100 x 100 box the
    // cap is 55 pixels, or 83 for knob_big.
    const struct { const char* type; bool hasCap; float offset; bool threeStep; float turn; int capOf100; } cases[] = {
        { "knob_gray",        true,  0.0f,                                  false, 5.0f, 55 },
        { "knob_big",         true,  0.0f,                                  false, 5.0f, 83 },
        { "knob_pink",        true,  0.0f,                                  false, 5.0f, 55 },
        { "knob_gray_90",     true,  juce::MathConstants<float>::halfPi,    false, 5.0f, 55 },
        { "knob_gray_3steps", true,  juce::MathConstants<float>::pi / 3.0f, true,  1.0f, 55 },
        { "knob_purple",      false, 0.0f,                                  false, 5.0f, 55 },
    };
    for (const auto& c : cases)
    {
        auto object = make (c.type, 0.5f);
        auto* knob = dynamic_cast<knobObject*> (object.get());
        ASSERT_NE (knob, nullptr) << c.type;
        EXPECT_EQ (knob->capView.getImage().isValid(), c.hasCap) << c.type;
        EXPECT_FLOAT_EQ (knob->angleOffset, c.offset) << c.type;
        EXPECT_EQ (knob->threeStep, c.threeStep) << c.type;
        EXPECT_FLOAT_EQ (knob->turnFactor, c.turn) << c.type;
        knob->setBounds (0, 0, 100, 100);
        EXPECT_EQ (knob->capSize, c.capOf100) << c.type;
    }
    // The pointer from make lives until the end of the full expression, so reading the cap image
    // through it is valid.
    EXPECT_EQ (dynamic_cast<knobObject*> (make ("knob_big", 0.0f).get())->capView.getImage().getWidth(), 100);
    EXPECT_EQ (dynamic_cast<knobObject*> (make ("knob_pink", 0.0f).get())->capView.getImage().getWidth(), 74);

    auto object = make ("knob_gray", 0.5f);
    auto* knob = dynamic_cast<knobObject*> (object.get());
    // Worked number: turn factor 5, target 0.5, 5 × 0.5 × 2π / 6 = 5π/6, about 2.618 radians.
    EXPECT_FLOAT_EQ (knob->targetAngle, 5.0f * 0.5f * juce::MathConstants<float>::twoPi / 6.0f);
    // The pointer appears while the current is out of range, and it hides again once the current
    // returns to the target.
    knob->setCurrent (0.9f);
    EXPECT_TRUE (knob->pointerView.isVisible());    // the pointer shows where to turn
    knob->setCurrent (0.5f);
    EXPECT_FALSE (knob->pointerView.isVisible());
}

TEST (RecallObjectThumbwheel, DigitTables)
{
    // The mode 0 boundaries are 0.476 to "1" against 0.475 to "-", and 0.825 to "7" against 0.83
    // to "8", with 1.5 held at "8". In mode 1, 9.0 gives "0", 8.5 gives "I", 0.2 gives "1" and
    // -0.01 gives "I". Mode 2 gives "I", the same as -1.
    const struct { float value; int mode; const char* digit; } cases[] = {
        { 0.83f, 0, "8" }, { 0.825f, 0, "7" }, { 0.78f, 0, "7" }, { 0.73f, 0, "6" }, { 0.68f, 0, "5" },
        { 0.63f, 0, "4" }, { 0.58f, 0, "3" }, { 0.53f, 0, "2" }, { 0.476f, 0, "1" }, { 0.475f, 0, "-" },
        { 0.0f, 0, "-" }, { 1.5f, 0, "8" },
        { 9.0f, 1, "0" }, { 8.5f, 1, "I" }, { 7.0f, 1, "8" }, { 6.0f, 1, "7" }, { 5.0f, 1, "6" },
        { 4.0f, 1, "5" }, { 3.0f, 1, "4" }, { 2.0f, 1, "3" }, { 1.0f, 1, "2" }, { 0.2f, 1, "1" },
        { -0.01f, 1, "I" },
        { 0.5f, 2, "I" }, { 5.0f, -1, "I" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (thumbObject::digitText (c.value, c.mode), c.digit) << c.value << " mode " << c.mode;
}

TEST (RecallObjectThumbwheel, ArrowByWheelOrderTable)
{
    // Wheel order "123456780I": up when going back round the wheel is shorter.
    const struct { const char* current; const char* target; bool up; } cases[] = {
        { "3", "1", true }, { "1", "3", false }, { "I", "1", false }, { "1", "I", true },
        { "0", "8", true }, { "5", "5", false }, { "-", "1", false }, { "-", "8", true }, { "2", "-", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (thumbObject::turnsUp (c.current, c.target), c.up) << c.current << " -> " << c.target;

    auto wheel = make ("switch_g", 0.50f, 0.03f, 0);    // target "1"
    auto* w = dynamic_cast<thumbObject*> (wheel.get());
    w->setCurrent (0.90f);                              // "8" → "1": forward through 0, I is shorter
    EXPECT_EQ (w->currentDigit, "8");
    EXPECT_TRUE (w->outOfRange);
    // arrowUp stays false because going forward from "8" to "1" is the shorter way round.
    EXPECT_FALSE (w->arrowUp);
}

namespace
{
/** Paints an object marked (or not) into a PNG and returns the picture. */
juce::Image paintObject (recallObject& object, int w, int h, const juce::String& name)
{
    // Bounds are set first so the object lays out its children at that size; the snapshot includes
    // children at scale 1.
    object.setBounds (0, 0, w, h);
    auto image = object.createComponentSnapshot (object.getLocalBounds(), true, 1.0f);
    testsupport::savePng (image, "recall-objects", name);
    return image;
}

// The alpha test rejects transparent pixels, so an empty background never counts as red.
bool reddish (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 80 && c.getBlue() < 80 && c.getAlpha() > 100; }
} // namespace

TEST (RecallObjectPaint, MarksWhereEachKindDrawsThem)
{
    // markAt is a pixel each kind paints red when marked, in a box of the given size.
    const struct { const char* type; int id; int w, h; juce::Point<int> markAt; } cases[] = {
        { "fader",     110, 40, 200, { 13, 150 } },   // the red body below the cap
        { "knob_gray", 47,  80, 80,  { 15, 40 } },   // the ring round the cap
        { "PotSwitch", 50,  60, 60,  { 1, 30 } },
        { "switch_h",  38,  60, 30,  { 2, 2 } },
        { "led",       1,   40, 60,  { 36, 40 } },   // the disc beside the key
        { "switch_g",  116, 30, 56,  { 1, 54 } },    // red round the window
    };
    for (const auto& c : cases)
    {
        // Target 0 with current 1 is out for every kind: the two-state kinds see opposite states
        // and the others differ by 1, far beyond 0.03.
        auto object = createRecallObject (control (c.type, c.id), 0, 0, 0);
        object->tolerance = 0.03f;
        object->setTarget (0.0f);
        object->setCurrent (1.0f);
        ASSERT_TRUE (object->showsMark()) << c.type;
        const auto marked = paintObject (*object, c.w, c.h, juce::String (c.type) + "-marked");
        EXPECT_TRUE (reddish (marked.getPixelAt (c.markAt.x, c.markAt.y))) << c.type << " "
            << marked.getPixelAt (c.markAt.x, c.markAt.y).toDisplayString (true);

        // Current 0 equals the target, so the same pixel must lose its red.
        object->setCurrent (0.0f);
        const auto clear = paintObject (*object, c.w, c.h, juce::String (c.type) + "-in-range");
        EXPECT_FALSE (reddish (clear.getPixelAt (c.markAt.x, c.markAt.y))) << c.type;
    }
}

TEST (RecallObjectPaint, SoloAndIdentNeverTurnRed)
{
    // These two switches, id 108 and id 117 at strip 11 and section 4, report a mark but must not
    // paint red at the corner.
    for (auto [type, id] : { std::pair { "switch_h", 108 }, { "switch_r", 117 } })
    {
        auto object = createRecallObject (control (type, id), 11, 4, 0);
        object->setTarget (0.0f);
        object->setCurrent (1.0f);
        EXPECT_TRUE (object->showsMark());
        const auto image = paintObject (*object, 60, 30, juce::String (type) + "-" + juce::String (id));
        EXPECT_FALSE (reddish (image.getPixelAt (2, 2))) << type;
        if (id == 117)
            EXPECT_EQ (image.getPixelAt (7, 7).getARGB(), 0xff880000u);   // dark red body with "12"
    }
}

TEST (RecallObjectPaint, FaderCapFollowsTheCurrentValue)
{
    // A 40 x 200 fader gives a travel of 142 pixels and a 32 x 66 cap, which sits at the top when
    // the current is 1.0 and at y 142 when it is 0.0.
    auto object = make ("fader", 0.5f);
    auto* fader = dynamic_cast<faderObject*> (object.get());
    fader->setBounds (0, 0, 40, 200);
    fader->setCurrent (1.0f);
    EXPECT_EQ (fader->travel, 142);
    EXPECT_EQ (fader->capView.getBounds(), juce::Rectangle<int> (0, 0, 32, 66));
    fader->setCurrent (0.0f);
    EXPECT_EQ (fader->capView.getY(), 142);
    // With target 0.5 the target mark sits at 32 + 142 − 71 = 103: half the travel is taken off
    // the full travel, then the 32 offset is added.
    EXPECT_EQ (fader->targetMarkTop, 32 + 142 - 71);
}
