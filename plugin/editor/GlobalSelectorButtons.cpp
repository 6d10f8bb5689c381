#include "GlobalSelectorButtons.h"

#include "EditorArtwork.h"

namespace
{
const juce::Colour whitesmoke { 0xfff5f5f5 };
const juce::Colour trimGreen { 0xff00aa00 };
const juce::String arrow = juce::String::charToString ((juce::juce_wchar) 0x2194);

/** The face font: DejaVu Sans carries the arrow. */
juce::Font faceFont (float height)
{
    return juce::Font ("DejaVu Sans", height, juce::Font::bold);
}

void setWords (TwoRowTextButton& b, const juce::String& top, const juce::String& bottom, juce::Colour topColour, juce::Colour bottomColour)
{
    b.topText = top;
    b.bottomText = bottom;
    b.topColour = topColour;
    b.bottomColour = bottomColour;
}
}

//==============================================================================
void globalButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool highlighted, bool down)
{
    const auto face = EditorArtwork::buttonFace (button.getToggleState());
    const float opacity = down ? 0.6f : (highlighted ? 0.7f : 1.0f);
    g.setOpacity (opacity);
    g.drawImage (face, { 0.5f, 0.5f, juce::jmax (0.0f, (float) button.getWidth() - 1.0f), juce::jmax (0.0f, (float) button.getHeight() - 1.0f) },
                 juce::RectanglePlacement::stretchToFit);
    g.setOpacity (1.0f);
}

//==============================================================================
TwoRowTextButton::TwoRowTextButton() : juce::Button ({})
{
    setLookAndFeel (&look);
}

TwoRowTextButton::~TwoRowTextButton()
{
    setLookAndFeel (nullptr);
}

void TwoRowTextButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    jassert (onMouseEnter != nullptr);
    if (onMouseEnter)
        onMouseEnter();
}

void TwoRowTextButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    jassert (onMouseExit != nullptr);
    if (onMouseExit)
        onMouseExit();
}

void TwoRowTextButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, {}, highlighted, down);

    const bool on = getToggleState();
    const auto top = on ? juce::Colours::white : topColour;
    const auto bottom = on ? juce::Colours::white : bottomColour;
    const int w = getWidth(), h = getHeight();
    auto font = faceFont (0.6f * (float) h);
    g.setFont (font);

    if (w <= 0)
        return;

    if (bottomText.isEmpty())
    {
        g.setColour (top);
        g.drawText (topText, 0, 0, w, h, juce::Justification::centred, true);
    }
    else if (singleLine)
    {
        const int a = font.getStringWidth (topText);
        const int b = font.getStringWidth (bottomText);
        const int T = a + b + 5;
        const int x0 = (w - T) / 2;
        g.setColour (top);
        g.drawText (topText, x0, 0, T, h, juce::Justification::topLeft, true);
        g.setColour (bottom);
        g.drawText (bottomText, x0 + a + 5, 0, T, h, juce::Justification::topLeft, true);
    }
    else
    {
        g.setFont (faceFont (0.5f * (float) h));
        const int d = h / 14;
        g.setColour (top);
        g.drawText (topText, 0, d, w, h, juce::Justification::centredTop, true);
        g.setColour (bottom);
        g.drawText (bottomText, 0, -d, w, h, juce::Justification::centredBottom, true);
    }
}

//==============================================================================
GlobalModeButtonContainer::GlobalModeButtonContainer()
{
    mousePosition = [this] { return getMouseXYRelative(); };

    for (int i = 0; i < 6; ++i)
        presetButtons.add (makeButton (4, i, true));
    for (int i = 0; i < 4; ++i)
    {
        allModeButtons.add (makeButton (5, i, false))->singleLine = true;
        trimModeButtons.add (makeButton (6, i, false))->singleLine = true;
    }
    renameGlobalBtns();
}

GlobalModeButtonContainer::~GlobalModeButtonContainer()
{
    removeAllChildren();
}

TwoRowTextButton* GlobalModeButtonContainer::makeButton (int group, int index, bool visible)
{
    auto* button = new TwoRowTextButton();
    button->setWantsKeyboardFocus (false);
    button->setClickingTogglesState (false);
    button->onClick = [this, group, index]
    {
        if (onButtonClicked)
            onButtonClicked (group, index);
    };
    button->onMouseExit = [this] { checkIfisInside(); };
    button->onMouseEnter = [this] { mouseInside = true; };
    if (visible)
        addAndMakeVisible (button);
    else
        addChildComponent (button);
    return button;
}

void GlobalModeButtonContainer::renameGlobalBtns()
{
    const juce::String W = consoleType == 3 ? "TOUCH" : "LATCH";
    const auto red = juce::Colours::red, yellow = juce::Colours::yellow, white = juce::Colours::white;

    setWords (*presetButtons[0], "TRIM", "READ " + arrow + " " + W, trimGreen, whitesmoke);
    setWords (*presetButtons[1], "TRIM", "READ " + arrow + " WRITE", trimGreen, whitesmoke);
    setWords (*presetButtons[2], "ABS", "READ " + arrow + " " + W, red, whitesmoke);
    setWords (*presetButtons[3], "ABS", "READ " + arrow + " WRITE", red, whitesmoke);
    setWords (*presetButtons[4], "REVIEW", "OFF " + arrow + " READ", yellow, whitesmoke);
    setWords (*presetButtons[5], "PREVIEW", "OFF " + arrow + " WRITE", yellow, whitesmoke);

    setWords (*allModeButtons[0], "OFF", {}, white, whitesmoke);
    setWords (*allModeButtons[1], "ALL", "WRITE", white, red);
    setWords (*allModeButtons[2], "ALL", "TOUCH", white, juce::Colours::orange);
    setWords (*allModeButtons[3], "ALL", "READ", white, juce::Colours::green);

    setWords (*trimModeButtons[0], "OFF", {}, white, whitesmoke);
    setWords (*trimModeButtons[1], "TRIM", "WRITE", white, red);
    setWords (*trimModeButtons[2], "TRIM", "TOUCH", white, juce::Colours::orange);
    setWords (*trimModeButtons[3], "TRIM", "READ", white, trimGreen);
}

void GlobalModeButtonContainer::showGlobalBtns (bool shift, bool ctrl)
{
    auto show = [] (juce::OwnedArray<TwoRowTextButton>& group, bool visible)
    {
        for (auto* b : group)
            b->setVisible (visible);
    };

    switch (consoleType)
    {
        case 0: case 1: case 3: case 7:
            show (presetButtons, ! (mouseInside && shift));
            show (allModeButtons, mouseInside && shift && ! ctrl);
            show (trimModeButtons, mouseInside && shift && ctrl);
            break;
        case 2: case 4: case 5:
            show (presetButtons, false);
            show (allModeButtons, ! shift);
            show (trimModeButtons, shift);
            break;
        default:
            break;   // type 6, not configured or not yet set: unchanged
    }
}

void GlobalModeButtonContainer::checkIfisInside()
{
    const auto where = mousePosition();
    mouseInside = false;
    for (auto* group : { &presetButtons, &allModeButtons, &trimModeButtons })
        for (auto* b : *group)
            if (b->getBounds().contains (where))
                mouseInside = true;

    if (! mouseInside)
        showGlobalBtns (false, false);
}

void GlobalModeButtonContainer::mouseEnter (const juce::MouseEvent&)
{
    mouseInside = true;
    showGlobalBtns (lastShift, lastCtrl);
}

void GlobalModeButtonContainer::mouseExit (const juce::MouseEvent&)
{
    checkIfisInside();
}

void GlobalModeButtonContainer::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    const bool shift = modifiers.isShiftDown();
    const bool ctrl = modifiers.isCtrlDown();
    if (shift != lastShift)
    {
        showGlobalBtns (shift, ctrl);
        lastShift = shift;
    }
    if (ctrl != lastCtrl)
    {
        showGlobalBtns (shift, ctrl);
        lastCtrl = ctrl;
    }
}

void GlobalModeButtonContainer::resized()
{
    const float w = (float) getWidth();
    const int x = (int) ((w - 0.92f * w) / 2.0f);
    const int width = (int) (0.92f * w);
    const int r = (int) (27.0f * w / 110.0f);

    for (auto* group : { &presetButtons, &allModeButtons, &trimModeButtons })
        for (int i = 0; i < group->size(); ++i)
            (*group)[i]->setBounds (x, (int) ((float) (i + 1) * 27.0f * w / 110.0f), width, r);
}

//==============================================================================
ToggleTextButton::ToggleTextButton() : juce::Button ("ToggleTextButton")
{
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (false);
}

void ToggleTextButton::mouseUp (const juce::MouseEvent& e)
{
    const bool rightHalf = (float) e.x >= (float) getWidth() / 2.0f;
    const bool onActiveHalf = getToggleState() ? ! rightHalf : rightHalf;
    if (onActiveHalf)
    {
        // Released without a click: the button must not stay held down.
        setState (juce::Button::buttonNormal);
        return;
    }
    juce::Button::mouseUp (e);
}

void ToggleTextButton::paintButton (juce::Graphics& g, bool, bool)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const bool enabled = isEnabled() && [this] { for (auto* p = getParentComponent(); p != nullptr; p = p->getParentComponent()) if (! p->isEnabled()) return false; return true; }();
    const bool on = getToggleState();

    g.setColour (enabled ? juce::Colour (0xff333333) : juce::Colour (0x66000000));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 0.2f * h);

    const juce::Colour bright (0xffdddddd);
    const juce::Colour dim = enabled ? juce::Colour (0xff808080) : bright;
    g.setFont (juce::Font (0.6f * h));

    juce::Path half;
    if (on)
        half.addRoundedRectangle (0.0f, 0.0f, w / 2.0f, h, 0.2f * h, 0.2f * h, true, false, true, false);
    else
        half.addRoundedRectangle (w / 2.0f, 0.0f, w / 2.0f, h, 0.2f * h, 0.2f * h, false, true, false, true);
    g.setColour (bright);
    g.strokePath (half, juce::PathStrokeType (w / 50.0f));

    g.setColour (on ? bright : dim);
    g.drawText (leftText, juce::Rectangle<float> (0.0f, 0.0f, (float) (int) (w / 2.0f), h), juce::Justification::centred, true);
    g.setColour (on ? dim : bright);
    g.drawText (rightText, juce::Rectangle<float> ((float) (int) (w / 2.0f), 0.0f, w / 2.0f, h), juce::Justification::centred, true);
}

//==============================================================================
GridTextButton::GridTextButton() : juce::Button ({})
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
}

void GridTextButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const bool on = getToggleState();
    const auto base = on ? juce::Colour (0xff008000) : juce::Colour (0x33000000);

    g.setColour (base);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, w / 5.0f);
    g.setColour (down ? juce::Colour (0x44ffffff) : highlighted ? juce::Colour (0x33ffffff) : base);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, w / 5.0f);

    if (! on)
    {
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), w / 5.0f, 2.0f);
    }
}

//==============================================================================
SmallFaderButtonContainer::SmallFaderButtonContainer()
{
    modeSwitch.leftText = "Fader";
    modeSwitch.rightText = "Auto";

    const juce::String arrow2 = arrow;
    const auto red = juce::Colours::red, yellow = juce::Colours::yellow;
    const struct { const char* top; juce::String bottom; juce::Colour colour; } words[] = {
        { "TRIM", "READ " + arrow2 + " LATCH", trimGreen }, { "TRIM", "READ " + arrow2 + " WRITE", trimGreen },
        { "ABS", "READ " + arrow2 + " LATCH", red },        { "ABS", "READ " + arrow2 + " WRITE", red },
        { "REVIEW", "OFF " + arrow2 + " READ", yellow },    { "PREVIEW", "OFF " + arrow2 + " WRITE", yellow },
    };

    for (int i = 0; i < 6; ++i)
    {
        auto* button = modeButtons.add (new TwoRowTextButton());
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (button);
        button->onClick = [this, i]
        {
            if (onModeClicked)
                onModeClicked (i);
        };
        button->onMouseEnter = [] {};
        button->onMouseExit = [] {};
        setWords (*button, words[i].top, words[i].bottom, words[i].colour, whitesmoke);
    }

    for (int i = 0; i < 28; ++i)
    {
        auto* button = gridButtons.add (new GridTextButton());
        addChildComponent (button);
        button->onClick = [] {};   // the grid's states are not sent anywhere yet
    }

    addAndMakeVisible (modeSwitch);
    modeSwitch.setToggleState (true, juce::dontSendNotification);
    modeSwitch.onClick = [this] { showPage(); };
}

SmallFaderButtonContainer::~SmallFaderButtonContainer()
{
    removeAllChildren();
}

void SmallFaderButtonContainer::showPage()
{
    const bool faderPage = modeSwitch.getToggleState();
    for (auto* b : modeButtons)
        b->setVisible (faderPage);
    for (auto* b : gridButtons)
        b->setVisible (! faderPage);
    repaint();
}

void SmallFaderButtonContainer::paint (juce::Graphics& g)
{
    if (modeSwitch.getToggleState())
        return;

    const float w = (float) getWidth();
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 7.0f * w / 110.0f, juce::Font::bold));
    const int boxW = (int) (0.25f * w), boxH = (int) (w / 3.0f), y = (int) (20.0f * w / 110.0f);
    const char* headings[] = { "ALL", "READ", "WRITE", "TOUCH" };
    for (int c = 0; c < 4; ++c)
        g.drawText (headings[c], (int) ((float) c * 0.25f * w), y, boxW, boxH, juce::Justification::centred, true);
}

void SmallFaderButtonContainer::resized()
{
    const float w = (float) getWidth();
    const int H = getHeight();
    for (int i = 0; i < modeButtons.size(); ++i)
        modeButtons[i]->setBounds ((int) ((w - 0.92f * w) / 2.0f), (int) ((float) (i + 1) * 27.0f * w / 110.0f),
                                   (int) (0.92f * w), (int) (27.0f * w / 110.0f));

    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 7; ++r)
            gridButtons[c * 7 + r]->setBounds ((int) ((float) c * 0.25f * w + 7.0f * w / 110.0f),
                                               (int) ((float) (H * r / 10) + 45.0f * w / 110.0f),
                                               (int) (14.0f * w / 110.0f), (int) (14.0f * w / 110.0f));

    modeSwitch.setBounds ((int) ((w - 0.92f * w) / 2.0f + w / 110.0f), (int) (4.0f * w / 110.0f),
                          (int) (0.92f * w - w / 110.0f), (int) (27.0f * w / 110.0f - 4.0f * w / 110.0f));
}
