/*
 * Implements the pieces of one channel strip (the selector's popup style, the mode selector, the
 * cut indicator) and the strip that holds them. Values reach a strip through storeLevel, storeMode
 * and storeCut, which may run on any thread: each writes atomics and then raises levelChanged or
 * modeChanged. The strip's 10 ms timer, on the message thread, clears those flags and redraws the
 * readout, selector and cut indicator. A choice made in the selector's popup only goes out through
 * onChoice and onModeSelected; the selector changes only when storeMode later reports the new
 * mode.
 */
#include "SliderStrip.h"

#include "EditorArtwork.h"

#include <sstream>

//==============================================================================
SelectorLookAndFeel::SelectorLookAndFeel()
{
    // Translucent, so the menu window is not opaque and the rounded corners show.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x66ff0000));
}

// The constructor makes the menu window's background translucent, so this black rounded rectangle
// is the only opaque area and its rounded corners stay visible.
void SelectorLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);
}

void SelectorLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                             bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                             const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour*)
{
    // The standard item, with white text where the style's own colour would be.
    const auto white = juce::Colours::white;
    // Passing the address of white as the text colour replaces the colour the base style would
    // otherwise use.
    LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                       text, shortcutKeyText, icon, &white);
}

juce::Font SelectorLookAndFeel::getPopupMenuFont()
{
    // itemBase is the selector's width, set in SelectorButton::resized; a 44-pixel selector gives
    // a font 20 pixels high.
    return juce::Font (itemBase / 2.2f);
}

void SelectorLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                     int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // A separator is a tenth of the standard height, or 10 pixels when no standard height is
        // given.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    // An item is 1.3 font heights tall, so the font shrinks to fit a smaller standard height: with
    // a 20-pixel font and a standard height of 24, 24 < 26, so the font becomes about 18.5 and
    // idealHeight rounds to 24.
    if (standardMenuItemHeight > 0 && (float) standardMenuItemHeight < font.getHeight() * 1.3f)
        font.setHeight ((float) standardMenuItemHeight / 1.3f);

    idealHeight = juce::roundToInt (font.getHeight() * 1.3f);
    // The width is the text's width plus 1.2 item heights, which leaves room for the tick.
    idealWidth = (int) ((float) idealHeight * 1.2f + (float) font.getStringWidth (text));
}

//==============================================================================
SelectorButton::SelectorButton()
    : juce::Button ("selector"), style (std::make_unique<SelectorLookAndFeel>())
{
    // The default shows the menu asynchronously beside the button; tests assign their own
    // function.
    showMenu = [] (juce::PopupMenu& menu, juce::Component& target)
    {
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target));
    };
}

SelectorButton::~SelectorButton()
{
    // Clears the menu's pointer to the style in the destructor body, before the style member is
    // destroyed.
    popupMenu.setLookAndFeel (nullptr);
}

void SelectorButton::initializePopupMenu()
{
    struct Entry { const char* text; bool touch; int value; };
    // Touch entries get touchWord appended, so with "TOUCH" they read "TOUCH" and "TRIM TOUCH".
    // The values match modeName, and 4 has no entry.
    static constexpr Entry entries[] = { { "OFF", false, 0 }, { "WRITE", false, 1 }, { "TRIM WRITE", false, 5 },
                                         { "", true, 2 }, { "TRIM ", true, 6 }, { "READ", false, 3 }, { "TRIM READ", false, 7 } };
    popupMenu.clear();
    for (const auto& entry : entries)
    {
        juce::PopupMenu::Item item (juce::String (entry.text) + (entry.touch ? touchWord : juce::String()));
        // The choice is reported through item.action rather than through a result ID.
        item.itemID = -1;
        item.isEnabled = true;
        // The tick marks the mode last reported by the processor, not the last choice made.
        item.isTicked = mode == entry.value;
        item.action = [this, value = entry.value]
        {
            if (onChoice)
                onChoice (value);
        };
        popupMenu.addItem (std::move (item));
    }
}

void SelectorButton::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    pressed = true;
    // Rebuilt at every press so the ticks and the touch word follow the current mode and console
    // type.
    initializePopupMenu();
    showMenu (popupMenu, *this);
    repaint();
}

void SelectorButton::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void SelectorButton::resized()
{
    style->itemBase = (float) getWidth();
}

juce::Image SelectorButton::pictureFor (int modeValue)
{
    // A mode and its TRIM variant share one tile; 4 and unknown values get the off tile.
    switch (modeValue)
    {
        case 1: case 5: return EditorArtwork::modeWriteTile();
        case 3: case 7: return EditorArtwork::modeReadTile();
        case 2: case 6: return EditorArtwork::modeTouchTile();
        default:        return EditorArtwork::modeOffTile();
    }
}

void SelectorButton::paintButton (juce::Graphics& g, bool, bool)
{
    const int W = getWidth();
    const int H = getHeight();

    if (! isEnabled())
        g.setOpacity (0.3f);
    // This call comes second, so a pressed button draws at 0.7 even when it is disabled.
    if (pressed)
        g.setOpacity (0.7f);

    g.drawImage (pictureFor (mode), juce::Rectangle<float> ((float) W, (float) H), juce::RectanglePlacement::stretchToFit);

    juce::Font font ((float) H * 0.5f, juce::Font::bold);
    // The width-based height replaces the 0.5 × H set just above.
    font.setHeight ((float) W * 0.35f);
    g.setColour (juce::Colours::white);

    const auto firstWord = modeText.upToFirstOccurrenceOf (" ", false, false);
    const auto lastWord = modeText.fromLastOccurrenceOf (" ", false, false);

    // A multi-word name such as "TRIM WRITE" is split into a top word and a bottom word at 0.7
    // size. A name with no space gives the same string on both sides and is drawn whole.
    if (firstWord != lastWord)
    {
        font.setHeight (font.getHeight() * 0.7f);
        g.setFont (font);
        g.drawText (firstWord, 2, H / 6, W - 5, H, juce::Justification::centredTop, false);
        g.drawText (lastWord, 2, -H / 6, W - 5, H, juce::Justification::centredBottom, false);
    }
    else
    {
        g.setFont (font);
        // Allows as many lines as whole font heights fit in H, with at least one.
        g.drawFittedText (modeText, 5, 0, juce::jmax (0, W - 10), H, juce::Justification::centred,
                          juce::jmax (1, (int) ((float) H / font.getHeight())), 0.5f);
    }
}

//==============================================================================
MuteButton::MuteButton()
    : offPicture (EditorArtwork::cutOffTile()), onPicture (EditorArtwork::cutOnTile())
{
    // Display only: clicks go through to whatever lies beneath.
    setInterceptsMouseClicks (false, false);
}

void MuteButton::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const bool on = cutOn.load (std::memory_order_acquire);
    const auto text = word();

    if (smallLook)
    {
        g.setColour (on ? juce::Colour (0xffab1900) : juce::Colour (0xfff3e5be));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, h / 6.0f);
        g.setFont (juce::Font (9.0f * h / 14.0f, juce::Font::bold));
        g.setColour (on ? juce::Colours::white : juce::Colour (0xaa000000));
    }
    else
    {
        g.drawImage (on ? onPicture : offPicture, { w, h }, juce::RectanglePlacement::centred);
        // MUTE has four letters, so it gets a smaller font (26 against 33 per 100 pixels of width)
        // than CUT.
        g.setFont (juce::Font ((showMute ? 26.0f : 33.0f) * w / 100.0f, juce::Font::bold));
        g.setColour (on ? juce::Colours::gold : juce::Colour (0x88000000));
    }
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
SliderStrip::SliderStrip (int channelIndex) : channel (channelIndex)
{
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    fader.setRange (0.0, 1.0, 0.001);
    fader.setValue (0.0, juce::sendNotificationAsync);
    fader.setColour (juce::Slider::backgroundColourId, juce::Colours::black);
    fader.addListener (this);
    fader.setLookAndFeel (&faderStyle);
    addAndMakeVisible (fader);

    // Loads the scale for quonType's initial value 0; setQuonType reloads it later.
    faderStyle.loadScale (quonType);
    faderStyle.channel = channel;

    addAndMakeVisible (cutButton);

    // The slider's value 0 written as value / 10 - 90.
    readout.setText ("-90", juce::dontSendNotification);
    readout.setJustificationType (juce::Justification::centredTop);
    readout.setLookAndFeel (&labelStyle);
    addAndMakeVisible (readout);

    selector.mode = 0;
    selector.modeText = "OFF";
    selector.touchWord = "TOUCH";
    // The popup uses the selector's own style; the selector button keeps the default look.
    selector.popupMenu.setLookAndFeel (&selector.popupStyle());
    selector.initializePopupMenu();
    selector.onChoice = [this] (int value)
    {
        if (onModeSelected)
            onModeSelected (value);
    };
    addAndMakeVisible (selector);

    // This tick is the only place the stored values reach the screen.
    startTimer (10);
}

SliderStrip::~SliderStrip()
{
    // Stops the tick first so no redraw runs while the children are being torn down.
    stopTimer();
    fader.setLookAndFeel (nullptr);
    selector.setLookAndFeel (nullptr);
    readout.setLookAndFeel (nullptr);
}

juce::String SliderStrip::readoutText (int position)
{
    // The uint16 cast makes negative positions very large, so they read "-inf". Position 100 gives
    // 0, 110 gives -1, and anything from 990 up gives "-inf".
    const float x = (100.0f - (float) (juce::uint16) position) / 10.0f;
    if (x <= -89.0f)
        return "-inf";

    std::ostringstream text;
    // Default stream formatting prints 10 as "10" and -1.5 as "-1.5", with no trailing zeros.
    text << (double) x;
    return text.str();
}

juce::String SliderStrip::modeName (int modeValue, const juce::String& touchWord)
{
    switch (modeValue)
    {
        case 1: return "WRITE";
        case 2: return touchWord;
        case 3: return "READ";
        case 5: return "TRIM WRITE";
        case 6: return "TRIM " + touchWord;
        case 7: return "TRIM READ";
        default: return "OFF";
    }
}

void SliderStrip::timerCallback()
{
    // exchange tests and clears the flag in one step, so a store that lands after it is drawn on
    // the next tick.
    if (levelChanged.exchange (false, std::memory_order_acq_rel))
    {
        fader.repaint();
        readout.setText (readoutText (shownPosition.load (std::memory_order_acquire)), juce::sendNotification);
        repaint();
    }

    if (modeChanged.exchange (false, std::memory_order_acq_rel))
    {
        const int value = mode.load (std::memory_order_acquire);
        // Indexed by mode. Mode 4 and values outside 0–7 leave the readout colour as it was.
        static const juce::Colour colours[] = { juce::Colours::white, juce::Colours::red, juce::Colours::cyan, juce::Colours::cyan,
                                                juce::Colours::transparentBlack, juce::Colours::red, juce::Colours::cyan, juce::Colours::cyan };
        if (value >= 0 && value <= 7 && value != 4)
            readout.setColour (juce::Label::textColourId, colours[value]);

        selector.mode = value;
        // This is where the selector follows the processor's reported mode, including the current
        // touch word.
        selector.modeText = modeName (value, selector.touchWord);
        selector.repaint();
    }
}

void SliderStrip::setQuonType (int type)
{
    quonType = type;
    faderStyle.loadScale (type);
    // The menu items pick up the new word at the next press; the selector's text picks it up at
    // the next mode change.
    selector.touchWord = type == 0 ? "LATCH" : "TOUCH";
    cutButton.showMute = type == 3 || type == 4;
    cutButton.repaint();
}

void SliderStrip::setMixOn (bool on)
{
    mixOn = on;
    faderStyle.mixOn = on;
    // With the mix off, the cap, the cut indicator and the whole strip are dimmed and the selector
    // ignores presses.
    faderStyle.capOpacity = on ? 1.0f : 0.8f;
    selector.setEnabled (on);
    cutButton.setAlpha (on ? 1.0f : 0.6f);
    setAlpha (on ? 1.0f : 0.8f);
}

void SliderStrip::storeLevel (int position, std::atomic<int>& stylePosition)
{
    shownPosition.store (position, std::memory_order_release);
    stylePosition.store (position, std::memory_order_release);
    // The flag is stored last with release, so the timer's acquire exchange also sees the
    // position.
    levelChanged.store (true, std::memory_order_release);
}

void SliderStrip::storeMode (int value)
{
    mode.store (value, std::memory_order_release);
    faderStyle.mode.store (value, std::memory_order_release);
    modeChanged.store (true, std::memory_order_release);
}

void SliderStrip::storeCut (int value)
{
    cutButton.cutOn.store (value != 0, std::memory_order_release);
    // Uses levelChanged so that the next tick repaints the strip with the new cut state.
    levelChanged.store (true, std::memory_order_release);
}

bool SliderStrip::routeGroupAndLink (const juce::String& property, int value)
{
    if (property == "groupState")
        faderStyle.groupOn.store (value != 0, std::memory_order_release);
    else if (property == "linkState")
        faderStyle.linkOn.store (value != 0, std::memory_order_release);
    else
        return false;
    return true;
}
