/*
 * Builds the servo parameter page and relays its controls to a controller. The constructor creates
 * every control once: twelve parameter sliders with revert buttons and saved-value marks (drawn by
 * AdminSliderLookAndFeel from savedValues), two OptoPot sliders, eleven noise-threshold radio
 * toggles and thirteen admin buttons. applyConsoleType and setParameterControlsVisible then decide
 * which of them are shown. Servo parameter numbers reach slider indices through
 * sliderForParameter, and setParameterValue and setSavedParameterValue feed in live and saved
 * values. Each reported action sets requestCode (0 for a slider, with lastSlider; 1 for a button,
 * with requestIndex) and then sends a change message for the controller to read those fields.
 */
#include "setup/AdminComponent.h"
#include "setup/StatusArtwork.h"

namespace
{
    // Each entry gives the label and range maximum of one parameter row, indexed like
    // parameterSliders. A maximum of 0 leaves that slider's range unset and its label empty.
    struct SliderRow { const char* label; int maximum; };
    const SliderRow sliderRows[AdminComponent::numParameterSliders] = {
        { "Kp (Gain VS 1/Error)", 5000 }, { "Ki (Position Error)", 2500 }, { "Kd (Overshoot)", 2500 },
        { "Integral Limit", 255 }, { "Max PWM", 255 }, { "Touch Threshold", 500 }, { "PID Interval", 100 },
        { "", 0 }, { "Fader Parameter 1", 100 }, { "Fader Parameter 2", 100 }, { "Fader Parameter 3", 100 },
        { "Fader Parameter 4", 100 },
    };

    // Servo parameter p - 3 → slider index; -1 where the page shows no parameter.
    constexpr int inverseServoParameterMap[15] = { 0, 1, 2, 6, 3, -1, -1, 5, 4, -1, -1, 8, 9, 10, 11 };
    // Bit i must be set for parameter i + 3 to map to a slider; sliderForParameter tests it before
    // reading the table.
    constexpr unsigned shownParameterMask = 0x799F;

    // This is a unit triangle pointing down, which each caller scales into place with
    // getTransformToScaleToFit.
    juce::Path savedMarkTriangle()
    {
        juce::Path p;
        p.addTriangle (0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.75f);
        return p;
    }
}

//==============================================================================
void AdminSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                               float sliderPos, float, float, juce::Slider::SliderStyle,
                                               juce::Slider& slider)
{
    // The track runs at 60% of the height, leaving room above it for the saved-value triangle.
    const float trackY = (float) y + 0.6f * (float) height;
    // Stroke thickness is a quarter of the height, capped at 6 px, and it also sizes the
    // saved-value square and triangle.
    const float t = juce::jmin (0.25f * (float) height, 6.0f);
    const juce::PathStrokeType stroke (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath ((float) x, trackY);
    track.lineTo ((float) (x + width), trackY);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.strokePath (track, stroke);

    juce::Path value;
    value.startNewSubPath ((float) x, trackY);
    value.lineTo (sliderPos, trackY);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.strokePath (value, stroke);

    // The slider name "k<n>" yields the 1-based row n. savedValues is 0-based, so row n reads
    // entry n - 1.
    const int n = slider.getName().substring (1).getIntValue();
    // No mark is drawn for a name without a number, a saved value of -1 (none reported yet) or a
    // zero maximum, which would divide by zero.
    if (n > 0 && n <= (int) savedValues.size() && savedValues[(size_t) n - 1] >= 0 && slider.getMaximum() > 0)
    {
        // The mark position is proportional across the width, so a saved 1250 on a 0..2500 slider
        // sits at the middle.
        const float sx = (float) x + (float) (savedValues[(size_t) n - 1] / slider.getMaximum()) * (float) width;
        g.setColour (juce::Colours::white);
        g.fillRect (sx - t / 2, trackY - t / 2, t, t);
        auto mark = savedMarkTriangle();
        // The triangle hangs from the top of the slider, 1.8t wide and 2t tall, centred on the
        // mark.
        g.fillPath (mark, mark.getTransformToScaleToFit ({ sx - 0.9f * t, 0.0f, 1.8f * t, 2.0f * t }, true));
    }

    // The thumb diameter is at most 12 px and at most half the slider height.
    const float d = (float) juce::jmin (12, slider.getHeight() / 2);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre ({ sliderPos, trackY }));
}

//==============================================================================
int AdminComponent::sliderForParameter (int parameter)
{
    // Parameters below 3 wrap to a huge unsigned value, so the single test > 14 rejects both ends.
    // Parameter 3 gives slider 0, parameter 17 gives slider 11, and parameter 18 is rejected.
    const auto i = (unsigned) (parameter - 3);
    if (i > 14 || (shownParameterMask & (1u << i)) == 0)
        return -1;
    return inverseServoParameterMap[i];
}

AdminComponent::AdminComponent()
{
    // By default the question is a modal OK/Cancel box, and OK counts as yes.
    askConfirmation = [] (const juce::String& title, const juce::String& message,
                          const juce::String& yes, const juce::String& no)
    {
#if JUCE_MODAL_LOOPS_PERMITTED
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, message, yes, no);
#else
        // Without modal loops the answer is always no, so a factory reset is never confirmed.
        juce::ignoreUnused (title, message, yes, no);
        return false;
#endif
    };

    // A -1 in revertValues marks a row with no value to revert to yet.
    revertValues.fill (-1);

    for (int i = 0; i < numParameterSliders; ++i)
    {
        // The names k1..k12 are what the look and feel parses to find each row's saved value.
        const auto name = "k" + juce::String (i + 1);
        auto* s = parameterSliders.add (new juce::Slider());
        s->setName (name);
        s->setColour (juce::Slider::thumbColourId, juce::Colour (0xffff8c00));
        s->setColour (juce::Slider::trackColourId, juce::Colour (0x99e06100));
        s->setLookAndFeel (&sliderStyle);
        s->addListener (this);
        // Row 7 has maximum 0 and keeps the default range.
        if (sliderRows[i].maximum > 0)
            s->setRange (0.0, sliderRows[i].maximum, 1.0);
        addAndMakeVisible (s);

        auto* l = parameterLabels.add (new juce::Label (name, sliderRows[i].label));
        l->attachToComponent (s, true);

        auto* revert = revertButtons.add (new juce::ImageButton ("revert" + juce::String (i + 1)));
        const auto arrow = StatusArtwork::revertArrow();
        revert->setImages (false, true, true, arrow, 1.0f, juce::Colour (0xffbbbbbb), arrow, 1.0f, juce::Colour (0xffdddddd),
                           arrow, 1.0f, juce::Colour (0xffffffff));
        // Each revert button is bound to its row index.
        revert->onClick = [this, i] { revertParameter (i); };
        addAndMakeVisible (revert);
    }

    for (int j = 0; j < 2; ++j)
    {
        const auto name = "p" + juce::String (j + 1);
        auto* s = optoPotSliders.add (new juce::Slider());
        s->setName (name);
        // The OptoPot sliders use the same look and feel, but sliderValueChanged ignores them
        // because they are not parameter sliders.
        s->setRange (0.0, 1023.0, 1.0);
        s->setColour (juce::Slider::thumbColourId, juce::Colour (0xffff8c00));
        s->setColour (juce::Slider::trackColourId, juce::Colour (0x99e06100));
        s->setLookAndFeel (&sliderStyle);
        s->addListener (this);
        addAndMakeVisible (s);
        auto* l = optoPotLabels.add (new juce::Label ("OptoPot" + juce::String (j + 1), "OptoPot" + juce::String (j + 1)));
        l->attachToComponent (s, true);
    }

    for (int i = 0; i <= 10; ++i)
    {
        auto* t = noiseThresholdToggles.add (new juce::ToggleButton (juce::String (i)));
        t->setName ("size" + juce::String (i));
        t->setComponentID ("faderNoiseThresholdValueBtn" + juce::String (i));
        // One radio group makes the toggles mutually exclusive, and a click stores the chosen
        // index 0..10 for the controller.
        t->setRadioGroupId (118);
        t->setLookAndFeel (&toggleStyle);
        t->onClick = [this, i] { noiseThresholdIndex = i; };
        addAndMakeVisible (t);
    }

    const std::map<int, const char*> captions = { { 2, "SERVO CALIBRATE" }, { 3, "NOISE THRESHOLD" }, { 5, "Save" },
                                                  { 6, "Reload Saved Values" }, { 7, "ADJUST MODE" },
                                                  { 9, "Factory Reset" }, { 12, "ENABLE UNITY GAIN" } };
    // Buttons without an entry in captions stay blank. The index is passed to handleButton, where
    // it becomes requestIndex.
    for (int i = 0; i < numAdminButtons; ++i)
    {
        auto* b = adminButtons.add (new juce::TextButton());
        b->setLookAndFeel (&buttonStyle);
        if (auto it = captions.find (i); it != captions.end())
            b->setButtonText (it->second);
        b->onClick = [this, i] { handleButton (i); };
        addAndMakeVisible (b);
    }
    adminButtons[5]->setLookAndFeel (&menuStyle);
    adminButtons[7]->setLookAndFeel (&menuStyle);
    adminButtons[6]->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff333333));
    adminButtons[9]->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff333333));
    // This button flips its own toggle state on click, before onClick runs, so handleButton reads
    // the new state.
    adminButtons[12]->setClickingTogglesState (true);
    adminButtons[12]->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff008000));

    const auto icon = StatusArtwork::testPanelIcon();
    testPanelButton.setImages (false, true, true, icon, 1.0f, juce::Colour (0x11ffffff), icon, 1.0f, juce::Colour (0x22ffffff),
                               icon, 1.0f, juce::Colour (0x33ffffff));
    testPanelButton.setLookAndFeel (&iconStyle);
    testPanelButton.setTooltip ("Open Test Panel");
    testPanelButton.setAlwaysOnTop (true);
    // The test panel and back buttons report as button requests with indices 8 and 10, without
    // going through handleButton.
    testPanelButton.onClick = [this] { requestCode = 1; requestIndex = 8; sendChangeMessage(); };
    addAndMakeVisible (testPanelButton);

    styleBackButton (backButton);
    backButton.onClick = [this] { requestCode = 1; requestIndex = 10; sendChangeMessage(); };
    addAndMakeVisible (backButton);
}

AdminComponent::~AdminComponent()
{
    // Children are deleted here, before the look-and-feel members declared after them are
    // destroyed. testPanelButton is a plain member, so its look and feel is detached instead.
    adminButtons.clear();
    optoPotSliders.clear();
    parameterSliders.clear();
    noiseThresholdToggles.clear();
    testPanelButton.setLookAndFeel (nullptr);
}

int AdminComponent::parameterSliderIndex (const juce::Slider* s) const
{
    return parameterSliders.indexOf (s);
}

void AdminComponent::reportSlider (juce::Slider* s)
{
    // lastSlider tells the controller which slider moved when requestCode is 0.
    lastSlider = s;
    requestCode = 0;
    sendChangeMessage();
}

void AdminComponent::sliderValueChanged (juce::Slider* s)
{
    const int i = parameterSliderIndex (s);
    // Only parameter sliders update revert values and report from here; OptoPot sliders stop at
    // this check.
    if (i < 0)
        return;
    // Each reported change also becomes the row's revert value.
    revertValues[(size_t) i] = (int) s->getValue();
    reportSlider (s);
}

void AdminComponent::sliderDragStarted (juce::Slider* s)
{
    // Pressing a slider reports its current value, just as a change would.
    sliderValueChanged (s);
}

void AdminComponent::sliderDragEnded (juce::Slider* s)
{
    // Drag end reports any slider, OptoPot ones included, without storing a revert value.
    reportSlider (s);
}

void AdminComponent::revertParameter (int i)
{
    auto* s = parameterSliders[i];
    if (s == nullptr)
        return;
    // The value shown before the revert is written to revertValues after the slider is asked to
    // move; the move itself is notified asynchronously.
    const double current = s->getValue();
    s->setValue (revertValues[(size_t) i], juce::sendNotificationAsync);
    revertValues[(size_t) i] = (int) current;
    reportSlider (s);
}

void AdminComponent::handleButton (int i)
{
    // The previous request is saved so that a cancelled reset can restore it.
    const int previousCode = requestCode, previousIndex = requestIndex;
    requestIndex = i;
    requestCode = 1;

    if (i == 9)
    {
        if (askConfirmation ("Are you sure you want to reset values to factory default?",
                             "Resetting it will overwrite all saved data", "Reset", "Cancel"))
        {
            sendChangeMessage();
        }
        else
        {
            // The controller routes saved-value reports by requestIndex: a
            // cancelled reset must not make them act as after a confirmed one.
            requestCode = previousCode;
            requestIndex = previousIndex;
        }
        return;
    }

    if (i == 12)
    {
        // The button is relabelled from its new toggle state, which the click has already flipped.
        unityGainEnabled = adminButtons[12]->getToggleState();
        adminButtons[12]->setButtonText (unityGainEnabled ? "Unity Gain ENABLED" : "Unity Gain DISABLED");
    }
    sendChangeMessage();
}

void AdminComponent::setParameterControlsVisible (bool shown)
{
    // Listeners are removed from hidden sliders so they stop reporting. JUCE ignores adding a
    // listener that is already registered, so repeated shows do not double the reports.
    for (auto* s : parameterSliders)
    {
        if (shown)
            s->addListener (this);
        else
            s->removeListener (this);
        s->setVisible (shown);
    }
    for (auto* r : revertButtons)
        r->setVisible (shown);

    // Only rows 0..6 are marked visible, whichever way shown is set, and resized lays out only
    // those rows.
    parameterRowVisible.clear();
    for (int i = 0; i < numParameterSliders; ++i)
        parameterRowVisible[i] = i <= 6;

    for (int i : { 5, 6, 9 })
        adminButtons[i]->setVisible (shown);
    testPanelButton.setVisible (shown);
    // The unity-gain button follows shown only on console type 4 and keeps its current visibility
    // otherwise.
    if (consoleType == 4)
        adminButtons[12]->setVisible (shown);
    resized();
}

void AdminComponent::setParameterValue (int parameter, int value)
{
    // Parameters the page does not show are dropped.
    const int s = sliderForParameter (parameter);
    if (s < 0)
        return;
    parameterSliders[s]->setValue (value, juce::sendNotificationAsync);
    // The revert value is kept current only once a row has one. Until then it stays -1, for
    // setSavedParameterValue to seed.
    if (revertValues[(size_t) s] != -1)
        revertValues[(size_t) s] = value;
}

void AdminComponent::setSavedParameterValue (int parameter, int value)
{
    const int s = sliderForParameter (parameter);
    if (s < 0)
        return;
    sliderStyle.savedValues[(size_t) s] = value;
    // sendLookAndFeelChange makes the slider repaint with the new saved mark.
    parameterSliders[s]->sendLookAndFeelChange();
    // The first saved value reported becomes the revert target of a row that has none yet.
    if (revertValues[(size_t) s] == -1)
        revertValues[(size_t) s] = value;
}

void AdminComponent::applyConsoleType (int type)
{
    consoleType = type;
    // Type-dependent controls are hidden first and then shown again only for types 3 and 4.
    setParameterControlsVisible (false);
    for (auto* s : optoPotSliders)
    {
        s->removeListener (this);
        s->setVisible (false);
    }
    adminButtons[7]->setVisible (false);
    if (type == 3 || type == 4)
        setParameterControlsVisible (true);
    resized();
    repaint();
}

void AdminComponent::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    auto place = [] (juce::Component& c, float x, float y, float w, float h)
    {
        c.setBounds ((int) x, (int) y, (int) w, (int) h);
    };

    // Positions are given on a 1024×760 design and scaled by the actual width and height.
    place (backButton, 50 * W / 1024, 55 * H / 760, 20 * W / 1024, 20 * H / 760);
    place (*adminButtons[6], 62 * W / 1024, 125 * H / 760, 175 * W / 1024, 50 * H / 760);
    place (*adminButtons[9], 550 * W / 1024, 125 * H / 760, 150 * W / 1024, 50 * H / 760);
    place (*adminButtons[5], 750 * W / 1024, 125 * H / 760, 150 * W / 1024, 50 * H / 760);
    place (testPanelButton, 265 * W / 1024, 125 * H / 760, 50 * H / 760, 50 * H / 760);
    place (*adminButtons[7], 62 * W / 1024, 640 * H / 760, 150 * W / 1024, 50 * H / 760);
    place (*adminButtons[12], 62 * W / 1024, 550 * W / 1024, 175 * W / 1024, 50 * H / 760);

    const juce::Font labelFont (16 * W / 1024);
    if (consoleType == 3 || consoleType == 4)
    {
        for (int i = 0; i < numParameterSliders; ++i)
        {
            if (! parameterRowVisible[i])
                continue;
            // The font first: an attached label sizes itself to its text when its slider moves.
            if (parameterLabels[i]->getFont() != labelFont)
                parameterLabels[i]->setFont (labelFont);
            // Rows are 33 design units apart starting at 210, so row 6 lands at 408.
            const float y = (float) i * 33 * H / 760 + 210 * H / 760;
            place (*parameterSliders[i], 200 * W / 1024, y, 700 * W / 1024, 30 * H / 760);
            place (*revertButtons[i], 10 * W / 1024 + 200 * W / 1024 + 700 * W / 1024, y, 20 * W / 1024, 20 * W / 1024);
        }
    }
    for (int j = 0; j < 2; ++j)
    {
        if (optoPotLabels[j]->getFont() != labelFont)
            optoPotLabels[j]->setFont (labelFont);
        // The OptoPot sliders share the positions of rows 0 and 1.
        place (*optoPotSliders[j], 200 * W / 1024, (float) j * 33 * H / 760 + 210 * H / 760, 700 * W / 1024, 30 * H / 760);
    }
}

void AdminComponent::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.fillAll (juce::Colours::black);

    // The panel is inset by W/40 horizontally and by 22/1024 of the width vertically.
    const auto r = getLocalBounds().toFloat().reduced (W / 40, 22 * W / 1024);
    g.setColour (juce::Colour (0xff222222));
    g.fillRoundedRectangle (r, 10 * W / 1024);
    g.setColour (juce::Colour (0xfff5f5f5));
    g.drawRoundedRectangle (r, 10 * W / 1024, 1.0f);

    g.setColour (juce::Colour (0xff555555));
    g.drawLine (0.05f * W, 0.12f * H, 0.95f * W, 0.12f * H, 2.0f);

    if (consoleType == 3 || consoleType == 4)
    {
        g.setColour (juce::Colour (0xfff5f5f5));
        g.setFont (juce::Font (25 * H / 760));
        g.drawText ("KSlider configuration", (int) (9 * W / 100), (int) (54 * H / 760), (int) W, (int) (20 * H / 760),
                    juce::Justification::centredLeft, true);

        g.setColour (juce::Colours::white);
        auto mark = savedMarkTriangle();
        // This is the legend for the saved-value triangle, drawn only together with the parameter
        // rows.
        g.fillPath (mark, mark.getTransformToScaleToFit ({ 825 * W / 1024, 602 * W / 1024, 15 * W / 1024, 15 * W / 1024 }, true));
        g.setFont (juce::Font (20 * H / 760));
        g.drawText (": Saved Value", (int) (845 * W / 1024), (int) (600 * W / 1024), (int) (150 * W / 1024), (int) (10 * W / 1024),
                    juce::Justification::topLeft, false);
    }
}
