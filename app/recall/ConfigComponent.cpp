/*
 * Recall setup page: a scrolling strip-layout editor with its save button, and a tolerance field
 * with step buttons and its own save button. Each action meant for the owner sets requestCode and
 * then sends a change message, so a listener reads requestCode when notified. Sizes scale from a
 * 1024 x 672 reference taken from the parent's bounds, else the primary display's user area, else
 * that fixed size. tolerance holds the last loaded or saved value.
 */
#include "recall/ConfigComponent.h"

namespace
{
const juce::Colour whitesmoke (0xfff5f5f5);
constexpr double maxTolerance = 10.0;
} // namespace

ConfigComponent::ConfigComponent()
{
    stripViewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffffa500));
    // The viewport does not own the editor, which is a member of this component.
    stripViewport.setViewedComponent (&stripEditor, false);
    addAndMakeVisible (stripViewport);

    stripEditor.onLayoutChanged = [this] (bool modified) { setButtonActive (saveLayoutButton, modified); };
    // A row change resizes the editor, marks the layout as unsaved and scrolls to the bottom.
    stripEditor.onRowsChanged = [this]
    {
        sizeStripEditor();
        setButtonActive (saveLayoutButton, true);
        scrollToEditorBottom();
    };

    toleranceEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
    // At most three characters from digits and a point; the limit of 10 is applied in
    // toleranceTextChanged.
    toleranceEditor.setInputRestrictions (3, ".0123456789");
    toleranceEditor.setJustification (juce::Justification::centred);
    toleranceEditor.setLookAndFeel (&numberStyle);
    toleranceEditor.onTextChange = [this] { toleranceTextChanged(); };
    addAndMakeVisible (toleranceEditor);

    upButton.onClick = [this] { stepTolerance (true); };
    downButton.onClick = [this] { stepTolerance (false); };
    addAndMakeVisible (upButton);
    addAndMakeVisible (downButton);

    saveLayoutButton.setLookAndFeel (&saveLayoutStyle);
    saveLayoutButton.onClick = [this] { saveLayoutClicked(); };
    addAndMakeVisible (saveLayoutButton);
    saveToleranceButton.setLookAndFeel (&saveToleranceStyle);
    saveToleranceButton.onClick = [this] { saveToleranceClicked(); };
    setButtonActive (saveToleranceButton, false);
    addAndMakeVisible (saveToleranceButton);

    titleLabel.setText ("RESTORIX Channel Strips Layout", juce::dontSendNotification);
    toleranceLabel.setText ("Recall Target Acceptability ( % )", juce::dontSendNotification);
    toleranceHint.setText ("Set this value to the percentange of tolerance to all targets in recall mode.", juce::dontSendNotification);
    for (auto* label : { &titleLabel, &toleranceLabel, &toleranceHint })
    {
        label->setColour (juce::Label::textColourId, label == &toleranceHint ? juce::Colour (0xffd3d3d3) : whitesmoke);
        label->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (label);
    }

    juce::Path chevron;
    chevron.startNewSubPath (3.0f, 0.0f);
    chevron.lineTo (0.0f, 3.0f);
    chevron.startNewSubPath (0.0f, 2.75f);
    chevron.lineTo (3.0f, 5.75f);
    backButton.setShape (chevron, false, true, false);
    backButton.setOutline (juce::Colours::white, 1.0f);
    backButton.onClick = [this]
    {
        requestCode = backToSetup;
        sendChangeMessage();
    };
    addAndMakeVisible (backButton);

    setWantsKeyboardFocus (true);
}

ConfigComponent::~ConfigComponent()
{
    toleranceEditor.setLookAndFeel (nullptr);
    saveLayoutButton.setLookAndFeel (nullptr);
    saveToleranceButton.setLookAndFeel (nullptr);
}

void ConfigComponent::setButtonActive (juce::Button& button, bool active)
{
    button.setEnabled (active);
    // Inactive buttons are disabled and drawn at half opacity.
    button.setAlpha (active ? 1.0f : 0.5f);
}

juce::Rectangle<int> ConfigComponent::referenceArea() const
{
    if (auto* parent = getParentComponent())
        return parent->getLocalBounds();
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea;
    return { 0, 0, 1024, 672 };
}

void ConfigComponent::sizeStripEditor()
{
    const auto area = referenceArea();
    // Each row takes 45 reference pixels: with a 1024 x 672 area and 5 rows the editor is 950 x
    // 225.
    stripEditor.setSize (950 * area.getWidth() / 1024,
                         stripEditor.rowCount() * 45 * area.getHeight() / 672);
}

void ConfigComponent::scrollToEditorBottom()
{
    stripViewport.autoScroll (0, stripEditor.getHeight(), 0, 1000);
}

void ConfigComponent::setConsoleType (int type)
{
    // The editor is sized again after setConsoleType, which can change its row count, and handed
    // back to the viewport before scrolling.
    sizeStripEditor();
    repaint();
    stripEditor.setConsoleType (type);
    sizeStripEditor();
    stripViewport.setViewedComponent (&stripEditor, false);
    scrollToEditorBottom();
}

void ConfigComponent::setRecallTolerance (double percent)
{
    // Values outside (0, 10.1) fall back to 2.0, for example 0 or 12; 5 is kept.
    tolerance = (percent > 0.0 && percent < 10.1) ? percent : 2.0;
    toleranceEditor.setText (juce::String (tolerance, 1), true);
    toleranceTextChanged();
}

void ConfigComponent::toleranceTextChanged()
{
    if (toleranceEditor.getText().getDoubleValue() > maxTolerance)
        toleranceEditor.setText ("10", true);
    // Empty or 0 would read back as 2.0 from the settings file, so it cannot be saved.
    const double value = toleranceEditor.getText().getDoubleValue();
    // With tolerance 2.0, typing 2.5 activates the save button; 2.0, 0 or an empty field leaves it
    // inactive.
    setButtonActive (saveToleranceButton, value > 0.0 && value != tolerance);
}

void ConfigComponent::stepTolerance (bool up)
{
    const double value = toleranceEditor.getText().getDoubleValue();
    // Steps of 0.1 are shown with one decimal; up stops once the value reaches 10, and down clamps
    // at 0.
    if (up && value < maxTolerance)
        toleranceEditor.setText (juce::String (value + 0.1, 1), true);
    else if (! up && value > 0.0)
        toleranceEditor.setText (juce::String (juce::jmax (0.0, value - 0.1), 1), true);
}

void ConfigComponent::saveLayoutClicked()
{
    requestCode = layoutSaved;
    // requestCode is set before the message so the listener sees it; the save button stays off
    // until the editor reports a new change.
    stripEditor.saveStripLayout();
    sizeStripEditor();
    setButtonActive (saveLayoutButton, false);
    sendChangeMessage();
}

void ConfigComponent::saveToleranceClicked()
{
    requestCode = toleranceSaved;
    tolerance = toleranceEditor.getText().getDoubleValue();
    setButtonActive (saveToleranceButton, false);
    sendChangeMessage();
}

void ConfigComponent::paint (juce::Graphics& g)
{
    const auto area = referenceArea();
    const float W = (float) area.getWidth(), H = (float) area.getHeight();
    g.fillAll (juce::Colours::black);

    // At 1024 x 672 the layout panel is 972 x 380 at (25.6, 22), and the tolerance panel is 972 x
    // 100 at (25.6, 420).
    for (const auto& panel : { juce::Rectangle<float> (W / 40, 22 * H / 672, 972 * W / 1024, 380 * H / 672),
                               juce::Rectangle<float> (W / 40, 420 * H / 672, 972 * W / 1024, 100 * H / 672) })
    {
        g.setColour (juce::Colour (0xff222222));
        g.fillRoundedRectangle (panel, 10 * W / 1024);
        g.setColour (whitesmoke);
        g.drawRoundedRectangle (panel, 10 * W / 1024, 1.0f);
    }
    g.setColour (juce::Colour (0xff555555));
    // The two rules at reference y 85 and 341 frame the viewport, which spans y 100 to 340.
    g.drawLine (5 * W / 100, 85 * H / 672, 92 * W / 100, 85 * H / 672, 2.0f);
    g.drawLine (5 * W / 100, 341 * H / 672, 92 * W / 100, 341 * H / 672, 2.0f);
}

void ConfigComponent::resized()
{
    const auto area = referenceArea();
    const int W = area.getWidth(), H = area.getHeight();
    // A zero-sized reference area leaves the layout as it is.
    if (W <= 0 || H <= 0)
        return;

    // The scroll bar's thickness is added so the 950-wide editor fits beside it.
    stripViewport.setBounds (0, 100 * H / 672, 950 * W / 1024 + stripViewport.getScrollBarThickness(), 240 * H / 672);
    stripEditor.setSize (950 * W / 1024, stripEditor.rowCount() * 45 * H / 672);
    titleLabel.setBounds (8 * W / 100, 30 * H / 672, W, 50 * H / 672);
    toleranceLabel.setBounds (5 * W / 100, 430 * H / 672, W, 50 * H / 672);
    toleranceHint.setBounds (5 * W / 100, 453 * H / 672, 7 * W / 10, 50 * H / 672);
    backButton.setBounds (50 * W / 1024, 45 * H / 672, 20 * W / 1024, 20 * H / 672);
    saveLayoutButton.setBounds (5 * W / 100, 350 * H / 672, 150 * W / 1024, 40 * H / 672);
    saveToleranceButton.setBounds (875 * W / 1024, 445 * H / 672, 100 * W / 1024, 40 * H / 672);
    toleranceEditor.setBounds (800 * W / 1024, 445 * H / 672, 50 * W / 1024, 40 * H / 672);
    // The step buttons stack over the editor's right part: at height 672 the up button starts at y
    // 451 and the down button at y 466.
    upButton.setBounds (833 * W / 1024, 445 * H / 672 + H / 112, 15 * W / 1024, 15 * H / 672);
    downButton.setBounds (833 * W / 1024, 445 * H / 672 + H / 32, 15 * W / 1024, 15 * H / 672);

    // Fonts scale with width: at 1024 the title is 22, the hint 15 and the field 18.
    const float titleFont = 22.0f * (float) W / 1024.0f;
    titleLabel.setFont (titleFont);
    toleranceLabel.setFont (titleFont);
    toleranceHint.setFont (15.0f * (float) W / 1024.0f);
    toleranceEditor.applyFontToAllText (juce::Font (18.0f * (float) W / 1024.0f));
}
