#include <gtest/gtest.h>
#include "common/FocusCaret.h"
#include <functional>

// A field's caret blinks only while the field holds the keyboard focus; JUCE's
// own caret would keep its timer running for every field on every page.
TEST (FocusCaret, BlinksOnlyWhileItsEditorHasTheFocus)
{
    FocusCaretLookAndFeel<juce::LookAndFeel_V4> style;
    juce::Component window;
    window.setLookAndFeel (&style);
    window.setBounds (0, 0, 300, 100);
    juce::TextEditor first, second;
    for (auto* e : { &first, &second })
        window.addAndMakeVisible (e);
    first.setBounds (10, 10, 120, 24);
    second.setBounds (150, 10, 120, 24);
    window.addToDesktop (0);
    window.setVisible (true);

    // The caret lies a few levels down, on the editor's text holder.
    std::function<FocusCaret* (juce::Component&)> caretOf = [&caretOf] (juce::Component& c) -> FocusCaret*
    {
        for (auto* child : c.getChildren())
        {
            if (auto* caret = dynamic_cast<FocusCaret*> (child))
                return caret;
            if (auto* found = caretOf (*child))
                return found;
        }
        return nullptr;
    };
    ASSERT_NE (caretOf (first), nullptr);
    ASSERT_NE (caretOf (second), nullptr);
    first.setText ("12");   // places the caret
    EXPECT_FALSE (caretOf (first)->isBlinking());
    EXPECT_FALSE (caretOf (second)->isBlinking());

    first.grabKeyboardFocus();
    if (! first.hasKeyboardFocus (false))
        GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_TRUE (caretOf (first)->isBlinking());
    EXPECT_TRUE (caretOf (first)->isVisible());
    EXPECT_FALSE (caretOf (second)->isBlinking());

    second.grabKeyboardFocus();
    EXPECT_FALSE (caretOf (first)->isBlinking());
    EXPECT_FALSE (caretOf (first)->isVisible());
    EXPECT_TRUE (caretOf (second)->isBlinking());

    window.removeFromDesktop();
    window.setLookAndFeel (nullptr);
}
