/*
 * Exercises five mix view widgets through their public members: ToggleTextButton's two halves,
 * SwitchButton's animated knob, NumberInputEditor's clamping and steps, BrandingPicker's copy of a
 * chosen picture, and MixArtwork's move mark. Work the widgets do asynchronously, such as reacting
 * to text changes or animating, only takes effect after pump runs the message loop. BrandingPicker
 * reaches the user through an EditorDialogs whose callbacks are replaced here, so the file choice
 * and the notices are scripted.
 */
#include <gtest/gtest.h>
#include "mixview/BrandingPicker.h"
#include "mixview/MixArtwork.h"
#include "mixview/NumberInputEditor.h"
#include "mixview/SwitchButton.h"
#include "mixview/ToggleTextButton.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

namespace
{
// Runs the message loop for a while so posted callbacks and animation steps take effect before the
// next check.
void pump (int ms = 30) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Writes a solid red RGB PNG of the given size and returns the file, ready to serve as the
// dialog's answer.
juce::File writePicture (const juce::File& file, int w, int h)
{
    juce::Image picture (juce::Image::RGB, w, h, true);
    juce::Graphics (picture).fillAll (juce::Colours::red);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (picture, out);
    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}
} // namespace

TEST (EditorWidgets, ToggleTextButtonSelectsOnlyTheOtherHalf)
{
    ToggleTextButton toggle ("Position Mode", "Edit Mode");
    toggle.setSize (200, 40);
    // Off: the right half ("Edit Mode") is selected, a release there is swallowed.
    EXPECT_TRUE (toggle.isOverSelectedHalf (150.0f));
    EXPECT_FALSE (toggle.isOverSelectedHalf (40.0f));
    EXPECT_TRUE (toggle.isOverSelectedHalf (96.0f)); // the halves meet at (200 - 8) / 2
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (toggle.isOverSelectedHalf (40.0f));
    EXPECT_FALSE (toggle.isOverSelectedHalf (150.0f));

    // On: the left half's text and outline are orange.
    const auto image = testsupport::renderToPng (toggle, 200, 40, "mixview", "toggle-text-button-on");
    // Orange here means red above 200, green above 100 and blue below 60. For counting, the halves
    // are split at x = 100.
    int orangeLeft = 0, orangeRight = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getGreen() > 100
                && image.getPixelAt (x, y).getBlue() < 60)
                ++(x < 100 ? orangeLeft : orangeRight);
    EXPECT_GT (orangeLeft, 50);
    EXPECT_EQ (orangeRight, 0);
}

TEST (EditorWidgets, ToggleTextButtonSwallowsAReleaseOnTheSelectedHalf)
{
    ToggleTextButton toggle ("Position Mode", "Edit Mode");
    toggle.setSize (200, 40);
    toggle.setVisible (true);
    int clicks = 0;
    toggle.onClick = [&clicks] { ++clicks; };

    // Builds one left-button event at x and sends the press and then the release straight to the
    // component, as a real click would.
    const auto pressAndRelease = [&toggle] (float x)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { x, 20.0f },
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &toggle, &toggle, juce::Time::getCurrentTime(), { x, 20.0f }, juce::Time::getCurrentTime(), 1, false);
        juce::Component& asComponent = toggle;   // the button's own handlers are protected
        asComponent.mouseDown (e);
        asComponent.mouseUp (e);
    };

    // Off: "Edit Mode" (right) selected. Each row: where the press lands, then the state and clicks after it.
    struct Case { float x; bool on; int clicks; };
    // Each row changes the state for the next one. After the second row the left half is selected,
    // so the fourth row at 96 lands on the right half, which is now unselected, and toggles back.
    const Case cases[] = { { 150.0f, false, 0 },   // the selected half: swallowed
                           { 40.0f, true, 1 },     // the other half: toggles and clicks
                           { 40.0f, true, 1 },     // now selected: swallowed
                           { 96.0f, false, 2 },    // the halves meet at (200 - 8) / 2: right
                           { 96.0f, false, 2 } };
    for (const auto& c : cases)
    {
        pressAndRelease (c.x);
        EXPECT_EQ (toggle.getToggleState(), c.on) << "at " << c.x;
        EXPECT_EQ (clicks, c.clicks) << "at " << c.x;
        // A swallowed release still has to end the press, or the button would stay drawn as held.
        EXPECT_NE (toggle.getState(), juce::Button::buttonDown) << "left pressed at " << c.x;
    }
}

TEST (EditorWidgets, SwitchKnobPlacesAndTargets)
{
    SwitchButton sw;
    sw.setSize (60, 30);
    // In a 60 x 30 switch the 20 x 20 knob rests 5 pixels in. Its target is 1 pixel further out: x
    // = 4 when off and x = 60 - 5 - 20 + 1 = 36 when on.
    EXPECT_EQ (sw.knob.getBounds(), juce::Rectangle<int> (5, 5, 20, 20));
    EXPECT_EQ (sw.knobTarget(), juce::Rectangle<int> (4, 5, 20, 20));
    sw.setToggleState (true, juce::dontSendNotification);
    // resized puts the knob at its resting place for the new state; only painting starts the slide
    // toward the target.
    sw.resized();
    EXPECT_EQ (sw.knob.getBounds(), juce::Rectangle<int> (35, 5, 20, 20));
    EXPECT_EQ (sw.knobTarget(), juce::Rectangle<int> (36, 5, 20, 20));

    // Painting slides the knob to its target in 70 ms.
    sw.setToggleState (false, juce::dontSendNotification);
    juce::Image canvas (juce::Image::ARGB, 60, 30, true);
    {
        juce::Graphics g (canvas);
        sw.paintEntireComponent (g, true);
    }
    EXPECT_EQ (sw.animator.getComponentDestination (&sw.knob), juce::Rectangle<int> (4, 5, 20, 20));
    // 200 ms is well past the 70 ms slide, so the knob has reached its target.
    pump (200);
    EXPECT_EQ (sw.knob.getBounds(), juce::Rectangle<int> (4, 5, 20, 20));
    EXPECT_EQ (sw.knob.colour, juce::Colour (0xff666666));
}

TEST (EditorWidgets, NumberFieldRules)
{
    // The field runs from 0 to a maximum of 24. Text set with notification is clamped only after
    // the loop runs, steps stop at either end, and stepping an empty field gives 1 up and 0 down.
    NumberInputEditor field;
    field.maximum = 24;
    field.textField.setText ("30", true);
    pump();
    EXPECT_EQ (field.textField.getText(), "24");
    field.stepUp();
    EXPECT_EQ (field.textField.getText(), "24");
    field.textField.setText ("1", false);
    field.stepDown();
    field.stepDown();
    EXPECT_EQ (field.textField.getText(), "0");

    field.textField.setText ("", false);
    field.stepUp();
    EXPECT_EQ (field.textField.getText(), "1");
    field.textField.setText ("", false);
    field.stepDown();
    EXPECT_EQ (field.textField.getText(), "0");

    // Two digits at most; with maximum 0 every number becomes 0.
    field.textField.setText ("", false);
    field.textField.insertTextAtCaret ("123");
    EXPECT_EQ (field.textField.getText(), "12");
    field.maximum = 0;
    field.textField.setText ("7", true);
    pump();
    EXPECT_EQ (field.textField.getText(), "0");

    // A disabled field shows the dark box.
    field.setSize (40, 30);
    field.setEnabled (false);
    const auto image = testsupport::renderToPng (field, 40, 30, "mixview", "number-field-disabled");
    EXPECT_EQ (image.getPixelAt (18, 25), juce::Colour (0xff212121)); // below the text, above the bottom line
}

TEST (EditorWidgets, BrandingChooseClearAndNoPicture)
{
    testsupport::ScratchFolder scratch;
    juce::StringArray notices;
    juce::File answer;
    EditorDialogs dialogs;
    // Returns whatever answer holds at the time of the call; an empty File leaves the picker
    // unchanged.
    dialogs.chooseToOpen = [&] (const juce::String& title, const juce::File&, const juce::String& patterns)
    {
        EXPECT_EQ (title, "Please select the image you want to load...");
        EXPECT_EQ (patterns, "*.png;*.jpg");
        return answer;
    };
    dialogs.tell = [&] (const juce::String&, const juce::String& message) { notices.add (message); };

    BrandingPicker picker (dialogs);
    picker.targetFile = scratch.dir.getChildFile ("background.png");
    picker.setSize (300, 300);
    // Two 100 x 30 buttons share one row, 20 pixels apart, near the foot of the 300 x 300 picker.
    EXPECT_EQ (picker.buttons[0]->getBounds(), juce::Rectangle<int> (42, 240, 100, 30));
    EXPECT_EQ (picker.buttons[1]->getBounds(), juce::Rectangle<int> (162, 240, 100, 30));

    // A 600 x 300 picture is copied byte for byte and drawn 260 x 130 from (20, 37.5).
    answer = writePicture (scratch.dir.getChildFile ("logo.png"), 600, 300);
    picker.chooseImage();
    EXPECT_TRUE (picker.image.isValid());
    EXPECT_EQ (picker.targetFile.getSize(), answer.getSize());
    // Scaled to a width of 260, the 2:1 picture is 130 high; (150, 100) falls inside it and (150,
    // 30) lies above it on black.
    auto image = testsupport::renderToPng (picker, 300, 300, "mixview", "branding-picker-picture");
    EXPECT_EQ (image.getPixelAt (150, 100).getRed(), 255);
    EXPECT_EQ (image.getPixelAt (150, 30), juce::Colour (0xff000000));

    // A file that is no picture is told and leaves the old picture.
    const auto kept = picker.targetFile.getSize();
    answer = scratch.dir.getChildFile ("notes.jpg");
    answer.replaceWithText ("not a picture");
    picker.chooseImage();
    EXPECT_EQ (notices.size(), 1);
    EXPECT_EQ (picker.targetFile.getSize(), kept);
    EXPECT_TRUE (picker.image.isValid());

    // Cancelling changes nothing.
    answer = juce::File();
    picker.chooseImage();
    EXPECT_TRUE (picker.targetFile.existsAsFile());

    // Clearing deletes the copied file as well as the shown picture.
    picker.clearImage();
    EXPECT_FALSE (picker.targetFile.exists());
    EXPECT_FALSE (picker.image.isValid());
    image = testsupport::renderToPng (picker, 300, 300, "mixview", "branding-picker-empty");
    // The dashes start at the lower left corner and run up, 10 pixels each way.
    const auto brightness = [&] (int y) { return juce::jmax (image.getPixelAt (18, y).getRed(), image.getPixelAt (19, y).getRed()); };
    // At x = 18..19 the dash is lit at y = 181 and dark 10 pixels higher, in the gap.
    EXPECT_GT (brightness (181), 100);
    EXPECT_LT (brightness (171), 20);
    EXPECT_EQ (notices.size(), 1);

    // A copy that cannot be written is told.
    picker.targetFile = scratch.dir.getChildFile ("blocker").getChildFile ("background.png");
    // A plain file named blocker stands where the target's folder should be, so the copy cannot be
    // written.
    scratch.dir.getChildFile ("blocker").replaceWithText ("x");
    answer = writePicture (scratch.dir.getChildFile ("logo2.png"), 20, 20);
    picker.chooseImage();
    EXPECT_EQ (notices.size(), 2);
}

TEST (EditorWidgets, MoveMarkIsAFourHeadedArrow)
{
    // The mark is a 500 x 500 image. The tips are checked 6 pixels in from the middle of each
    // edge, and a point near a corner must be empty.
    const auto& mark = MixArtwork::moveMark();
    ASSERT_EQ (mark.getWidth(), 500);
    ASSERT_EQ (mark.getHeight(), 500);
    testsupport::savePng (mark, "mixview", "move-mark");
    EXPECT_GT (mark.getPixelAt (250, 250).getAlpha(), 200);            // centre
    for (auto p : { juce::Point<int> (250, 6), juce::Point<int> (250, 494), juce::Point<int> (6, 250), juce::Point<int> (494, 250) })
        EXPECT_GT (mark.getPixelAt (p.x, p.y).getAlpha(), 200) << p.x << "," << p.y; // the four tips
    EXPECT_EQ (mark.getPixelAt (60, 60).getAlpha(), 0);
}
