/*
 * A clock display of hours:minutes:seconds:frames that either counts by itself on a 33 ms
 * message-thread timer or follows MIDI timecode quarter frames. handleIncomingMidiMessage collects
 * eight quarter-frame pieces on the MIDI thread and posts each complete time to setTime through a
 * SafePointer; while pieces keep arriving, timerCallback stops counting and only watches for a
 * timeout. Two text editors stacked over the label take typed times: double-clicking the stopped
 * display swaps in timeEditor, and mode 3 opens startEditor. Both insert colons as the user types
 * and are read by parseTypedTime. setTime and formatTimecode keep currentTime, timecodeText, the
 * label and timeEditor in step.
 */
#include "mixcomputer/TimecodeComponent.h"

namespace
{
// The colours of the SET button (mode 3) and the apply button (mode 4), which share one position.
const juce::Colour setButtonGrey (0xff333333);
const juce::Colour setButtonGreen (0xff008000);
// A typed field at or above its limit keeps the current value of that field.
constexpr int typedTimeLimits[] = { 24, 60, 60, 30 };

/** The value of the leading digits of a typed field, 0 when there are none. */
int leadingDigits (const juce::String& field)
{
    // No sign is read, and reading stops at the first non-digit: "5:" gives 5 and "ab" gives 0.
    int value = 0;
    for (auto c : field)
    {
        if (! juce::CharacterFunctions::isDigit (c))
            break;
        value = value * 10 + (int) (c - '0');
    }
    return value;
}
} // namespace

TimecodeComponent::TimecodeComponent()
{
    const juce::Font mono (juce::Font::getDefaultMonospacedFontName(), 16.0f, juce::Font::plain);

    display.setText ("10:00:00:00", juce::dontSendNotification);
    display.setFont (mono);
    // Editing opens on double-click only; that swap is handled in displayEditorShown.
    display.setEditable (false, true, false);
    display.onEditorShow = [this] { displayEditorShown(); };
    addAndMakeVisible (display);

    // Only digits can be typed, up to 11 characters ("HH:MM:SS:FF"); the colons are added by
    // editorTextChanged.
    for (auto* editor : { &timeEditor, &startEditor })
    {
        editor->setFont (mono);
        editor->setInputRestrictions (editorMaxLength, "0123456789");
        addChildComponent (*editor);
    }
    startEditor.setText ("10:00:00:00", false);
    // Selecting all on focus means the first keystroke replaces the shown time.
    timeEditor.setSelectAllWhenFocused (true);

    timeEditor.onTextChange = [this] { editorTextChanged (timeEditor, lastTimeEditorLength); };
    startEditor.onTextChange = [this] { editorTextChanged (startEditor, lastStartEditorLength); };
    // Return, Escape and loss of focus all commit the typed time; Escape does not cancel it.
    timeEditor.onReturnKey = [this] { commitTypedTime(); };
    timeEditor.onEscapeKey = [this] { commitTypedTime(); };
    timeEditor.onFocusLost = [this] { commitTypedTime(); };
    startEditor.onReturnKey = [this] { applyTypedStartTime(); };

    // The button index is the mode it sets. Only buttons 3 and 4 are shown and given bounds here.
    for (int i = 0; i < 5; ++i)
    {
        auto* b = modeButtons.add (std::make_unique<juce::TextButton> ("SET"));
        b->setLookAndFeel (&buttonLookAndFeel);
        b->onClick = [this, i] { setMode (i); };
        addChildComponent (b);
    }
    modeButtons[3]->setColour (juce::TextButton::buttonColourId, setButtonGrey);
    modeButtons[3]->setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    modeButtons[4]->setColour (juce::TextButton::buttonColourId, setButtonGreen);
    modeButtons[4]->setColour (juce::ComboBox::outlineColourId, setButtonGreen);
    modeButtons[3]->setVisible (true);
    // Button 4 sits in front, so when it is shown it covers SET at the same bounds.
    modeButtons[4]->toFront (false);

    // Inputs start inside the constructor, so quarter frames may arrive as soon as it returns.
    openTimecodeInputs();
}

TimecodeComponent::~TimecodeComponent()
{
    // buttonLookAndFeel is declared after modeButtons and so is destroyed before it; clearing the
    // buttons first leaves none pointing at a look and feel that is already gone.
    modeButtons.clear();

    // No MIDI callback may run once the rest starts to go.
    for (auto& in : midiInputs)
        in->stop();
    midiInputs.clear();

    juce::HighResolutionTimer::stopTimer();
    juce::Timer::stopTimer();
}

void TimecodeComponent::openTimecodeInputs()
{
    auto& backend = MidiPorts::backend();
    for (const auto& port : backend.availableInputs())
    {
        // Only ports whose name contains the tag are opened; a port that fails to open is skipped.
        if (! port.name.contains (timecodeInputTag))
            continue;

        if (auto in = backend.openInput (port.identifier, this))
        {
            in->start();
            midiInputs.push_back (std::move (in));
        }
    }
}

//==============================================================================
void TimecodeComponent::setMode (int mode)
{
    switch (mode)
    {
        // Only the message-thread Timer is started, and each tick counts a frame.
        case 0:
            juce::Timer::startTimer (tickMs);
            break;
        case 1:
            stopClock();
            break;
        case 2:
            stopClock();
            // Missing fields of startTime read as 0.
            setTime (TimeFields::get (startTime, 0), TimeFields::get (startTime, 1),
                     TimeFields::get (startTime, 2), TimeFields::get (startTime, 3));
            break;
        case 3:
            modeButtons[4]->setVisible (true);
            stopClock();
            startEditor.setVisible (true);
            // Focus is taken only while the editor is actually on screen.
            if (startEditor.isShowing())
                startEditor.grabKeyboardFocus();
            break;
        case 4:
            applyTypedStartTime();
            break;
        default:
            break;
    }
}

void TimecodeComponent::stopClock()
{
    juce::HighResolutionTimer::stopTimer();
    juce::Timer::stopTimer();
    formatTimecode();
}

void TimecodeComponent::setTime (int hours, int minutes, int seconds, int frames)
{
    TimeFields::set (currentTime, 0, hours);
    TimeFields::set (currentTime, 1, minutes);
    TimeFields::set (currentTime, 2, seconds);
    TimeFields::set (currentTime, 3, frames);
    formatTimecode();
}

void TimecodeComponent::setStartTime (const TimeValue& t)
{
    // Pads to four fields, so { 1, 2 } shows as "01:02:00:00" and the clock gets 1:2:0:0.
    TimeValue full;
    for (int i = 0; i < TimeFields::count; ++i)
        full.push_back (TimeFields::get (t, i));

    juce::StringArray parts;
    for (auto v : full)
        parts.add (juce::String (v).paddedLeft ('0', 2));
    // Notified directly: a notifying setText would let JUCE's pending value
    // update put this text back over what the user types next.
    startEditor.setText (parts.joinIntoString (":"), false);
    // Runs colon handling and records the new length, so the next keystroke is compared against
    // this text.
    editorTextChanged (startEditor, lastStartEditorLength);

    // startTime keeps t exactly as passed, even when it is short; only the shown time is padded.
    startTime = t;
    setTime (full[0], full[1], full[2], full[3]);
}

void TimecodeComponent::formatTimecode()
{
    timecodeText = TimeFields::format (currentTime);
    display.setText (timecodeText, juce::dontSendNotification);
    // Keeps the hidden editor current, so opening it shows the time on the clock.
    timeEditor.setText (timecodeText, false);
}

void TimecodeComponent::advanceFrame()
{
    using namespace TimeFields;
    // A field at 23, 59, 59 or 29 resets to 0 and the next field up counts on: 10:00:59:29 becomes
    // 10:01:00:00, and 23:59:59:29 wraps to 00:00:00:00.
    const int rollover[] = { 22, 58, 58, 28 };   // a field above its value carries

    for (int i = frames; i >= hours; --i)
    {
        const int v = get (currentTime, i);
        if (v > rollover[i])
        {
            set (currentTime, i, 0);
            continue;
        }
        set (currentTime, i, v + 1);
        break;
    }

    // The vectors must match exactly, length included; stopTime starts empty, so the clock never
    // stops here until stopTime is set to four fields.
    if (currentTime == stopTime)
    {
        juce::HighResolutionTimer::stopTimer();
        juce::Timer::stopTimer();
    }
}

void TimecodeComponent::timerCallback()
{
    // The internal clock counts only while no timecode is arriving.
    if (! mtcReceiving.load (std::memory_order_acquire))
    {
        advanceFrame();
        formatTimecode();
        return;
    }

    // Once no quarter frame has come for mtcTimeoutMs (ten minutes by default), counting resumes
    // on the next tick.
    if (lastQuarterFrameMs.load (std::memory_order_acquire) + mtcTimeoutMs < millisecondCounter())
        mtcReceiving.store (false, std::memory_order_release);
}

void TimecodeComponent::hiResTimerCallback()
{
    // Advances without refreshing the display.
    advanceFrame();
}

//==============================================================================
void TimecodeComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // Only quarter-frame messages (status 0xF1 with a data byte) are used.
    if (message.getRawDataSize() < 2 || message.getRawData()[0] != 0xf1)
        return;

    // Marked as receiving before any frame is complete, so the internal clock stops counting at
    // the first piece.
    lastQuarterFrameMs.store (millisecondCounter(), std::memory_order_release);
    mtcReceiving.store (true, std::memory_order_release);

    const int d = message.getRawData()[1];
    // Bits 4 to 6 give the piece number and the low nibble its value: 0x35 puts 5 in slot 3.
    quarterFrameSlots[(size_t) ((d >> 4) & 7)] = d & 0x0f;

    // Waits until all eight pieces have come since the last complete frame, in any order.
    for (auto s : quarterFrameSlots)
        if (s < 0)
            return;

    const auto& s = quarterFrameSlots;
    // Each field is a low nibble from one slot plus high bits from the next: slots 0 = 4 and 1 = 1
    // give frame 20. Hours take five bits, and the rate bits in slot 7 are masked off.
    const int frames = s[0] | (s[1] & 1) << 4;
    const int seconds = s[2] | (s[3] & 3) << 4;
    const int minutes = s[4] | (s[5] & 3) << 4;
    const int hours = s[6] | (s[7] & 1) << 4;   // the rate bits are not part of the time

    updateTimecodeDisplay (hours, minutes, seconds, frames);
    // Clearing the slots means the next time needs eight fresh pieces.
    quarterFrameSlots.fill (-1);
}

void TimecodeComponent::updateTimecodeDisplay (int hours, int minutes, int seconds, int frames)
{
    // A frame still in flight when the component goes touches nothing.
    juce::MessageManager::callAsync ([target = self, hours, minutes, seconds, frames]
    {
        // A null pointer means the component is already gone, and the posted time is dropped.
        if (auto* c = target.getComponent())
            c->setTime (hours, minutes, seconds, frames);
    });
}

//==============================================================================
std::optional<TimeValue> TimecodeComponent::parseTypedTime (const juce::String& text, const TimeValue& currentTime)
{
    // A length of 10 is accepted, so "10:00:05:3" reads frames 3.
    if (text.length() < 10 || text[2] != ':' || text[5] != ':' || text[8] != ':')
        return std::nullopt;

    TimeValue t;
    for (int i = 0; i < TimeFields::count; ++i)
    {
        // Takes characters 0-1, 3-4, 6-7 and 9-10.
        const int v = leadingDigits (text.substring (3 * i, 3 * i + 2));
        // "25:00:00:00" with a current time of 10:00:00:00 keeps hours at 10.
        t.push_back (v < typedTimeLimits[i] ? v : TimeFields::get (currentTime, i));
    }
    return t;
}

juce::String TimecodeComponent::withInsertedColon (const juce::String& text, int previousLength)
{
    const int n = text.length();
    // Colons are added only when the text grew, so deleting a colon does not bring it back: typing
    // "123" gives "12:3".
    if (n > previousLength && (n == 3 || n == 6 || n == 9))
        return text.substring (0, n - 1) + ":" + text.substring (n - 1);
    return text;
}

void TimecodeComponent::editorTextChanged (juce::TextEditor& editor, int& lastLength)
{
    const auto text = editor.getText();
    const auto changed = withInsertedColon (text, lastLength);
    if (changed != text)
    {
        // setText sends no notification, so the handler calls itself; the second pass leaves
        // "12:3" (length 4) unchanged, which ends the recursion.
        editor.setText (changed, false);
        editor.moveCaretToEnd();
        editorTextChanged (editor, lastLength);   // the change notification, sent again
    }
    // The recorded length is taken after any colon was added.
    lastLength = editor.getText().length();
}

void TimecodeComponent::commitTypedTime()
{
    // Hiding the editor below makes it lose focus, which calls this again; the check makes that
    // second call return at once.
    if (! timeEditor.isVisible())
        return;

    // Text that cannot be read keeps the current time.
    const auto t = parseTypedTime (timeEditor.getText(), currentTime).value_or (currentTime);
    setTime (TimeFields::get (t, 0), TimeFields::get (t, 1), TimeFields::get (t, 2), TimeFields::get (t, 3));

    display.setVisible (true);
    display.setWantsKeyboardFocus (true);
    timeEditor.setVisible (false);
}

void TimecodeComponent::applyTypedStartTime()
{
    // Both are hidden before parsing, whether or not the text can be read.
    modeButtons[4]->setVisible (false);
    startEditor.setVisible (false);

    const auto typed = parseTypedTime (startEditor.getText(), currentTime);
    // Unreadable text keeps startTime, but setStartTime still relocates the clock to the start
    // time.
    setStartTime (typed.has_value() ? *typed : TimeValue (startTime));
}

void TimecodeComponent::displayEditorShown()
{
    // While the clock runs the label edits in place and the next tick overwrites it.
    if (juce::Timer::isTimerRunning())
        return;

    // The label is still opening its own editor (and shows itself again for
    // it): swap once that is done, closing the label's editor.
    juce::MessageManager::callAsync ([target = self]
    {
        auto* c = target.getComponent();
        if (c == nullptr)
            return;

        // true discards whatever was typed into the label's own editor.
        c->display.hideEditor (true);
        c->display.setVisible (false);
        c->display.setWantsKeyboardFocus (false);
        c->timeEditor.setWantsKeyboardFocus (true);
        c->timeEditor.setVisible (true);
        if (c->timeEditor.isShowing())
            c->timeEditor.grabKeyboardFocus();
    });
}

void TimecodeComponent::userTriedToCloseWindow()
{
    // Closing stops the clock and returns to the start time before the owner is told.
    setMode (2);
    if (onCloseRequest != nullptr)
        onCloseRequest();
}

void TimecodeComponent::resized()
{
    // The label and both editors share one rectangle, and only one of them is visible at a time.
    display.setBounds (0, 0, 115, 30);
    timeEditor.setBounds (0, 0, 115, 30);
    startEditor.setBounds (0, 0, 115, 30);
    modeButtons[3]->setBounds (120, 0, 35, 30);
    modeButtons[4]->setBounds (120, 0, 35, 30);
}
