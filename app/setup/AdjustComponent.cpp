/*
 * Draws and lays out the fader level adjustment page. AdjustSliderLookAndFeel paints each fader as
 * a filled bar on a 0..1024 scale and turns it orange when the value lies in a narrow window
 * around a target, which is drawn as an orange line. AdjustComponent builds one disabled slider,
 * number label and value label per fader in setFaderCount, and showFaderPosition then pushes
 * positions into them. setMode switches between the horizontal scale-adjust grid and the vertical
 * VCA-balance banks, and resized places both from the component size. Its three buttons store
 * their index in requestCode and send a change message for the listener to read.
 */
#include "setup/AdjustComponent.h"

//==============================================================================
juce::Font AdjustSliderLookAndFeel::getLabelFont (juce::Label& label)
{
    // Label text height is 80% of the label's height, so a 20 px label gets a 16 px font.
    return juce::Font ((float) (8 * label.getHeight()) / 10.0f);
}

// The vertical windows surround 250 and 50 and the horizontal one surrounds 512, the lines
// drawLinearSlider draws. The bounds are exclusive: 60 is on target vertically, 244 is not, and
// 512 is on target only horizontally.
bool AdjustSliderLookAndFeel::isOnTarget (double v, bool vertical)
{
    if (vertical)
        return (v > 244 && v < 256) || (v > 44 && v < 66);
    return v > 506 && v < 518;
}

juce::Slider::SliderLayout AdjustSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const int sw = slider.getWidth(), sh = slider.getHeight();
    juce::Slider::SliderLayout layout;
    // The text box has zero width so the whole width goes to the bar; the page shows values in its
    // own labels.
    layout.textBoxBounds = { 0, 0, 0, sh };
    layout.sliderBounds = { 0, 0, sw, sh };

    if (slider.isBar())
    {
        // Bar styles keep a 1 px inset on every side, clamped at zero for components under 2 px.
        layout.sliderBounds = { 1, 1, juce::jmax (0, sw - 2), juce::jmax (0, sh - 2) };
        return layout;
    }

    // With the text box above or below, the slider area is given zero height.
    const auto box = slider.getTextBoxPosition();
    if (box == juce::Slider::TextBoxAbove || box == juce::Slider::TextBoxBelow)
        layout.sliderBounds.setHeight (0);

    // The track is shortened by the thumb radius at both ends along its axis, so a width of 100
    // with radius 5 gives x 5 and width 90.
    const int t = getSliderThumbRadius (slider);
    if (slider.isHorizontal())
        layout.sliderBounds = { layout.sliderBounds.getX() + t, layout.sliderBounds.getY(),
                                juce::jmax (0, layout.sliderBounds.getWidth() - 2 * t), layout.sliderBounds.getHeight() };
    else
        layout.sliderBounds = { layout.sliderBounds.getX(), layout.sliderBounds.getY() + t,
                                layout.sliderBounds.getWidth(), juce::jmax (0, layout.sliderBounds.getHeight() - 2 * t) };
    return layout;
}

// The position arguments are ignored; the bar is recomputed from the slider's value and maximum.
void AdjustSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                float, float, float, juce::Slider::SliderStyle style,
                                                juce::Slider& slider)
{
    const juce::Rectangle<float> area ((float) x, (float) y, (float) width, (float) height);
    g.setColour (juce::Colour (0xff232323));
    g.fillRect (area);
    g.setOpacity (1.0f);
    g.drawRect (area, 0.5f);

    const bool vertical = style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical;
    // The slider name is the fader index set in setFaderCount, and even-numbered faders get the
    // brighter green so neighbours alternate.
    const int n = slider.getName().getIntValue();
    const double v = slider.getValue();
    // A non-positive maximum falls back to 1 so the divisions below never divide by zero.
    const double max = slider.getMaximum() > 0 ? slider.getMaximum() : 1.0;

    auto colour = (n % 2 == 0) ? juce::Colour (0xff00e400) : juce::Colour (0xff268f26);
    // Being on target overrides the alternating colour.
    if (isOnTarget (v, vertical))
        colour = juce::Colour (0xffffa500);

    juce::Rectangle<float> bar;
    if (vertical)
    {
        // Vertically the bar runs from a top edge that moves down with the value to the bottom.
        // With height 200 and maximum 1024, a value of 256 gives top y + 50 and a bar 150 tall.
        const float top = (float) y + (float) (v / max) * (float) height;
        bar = { (float) x, top, (float) width, (float) (y + height) - top };
    }
    else
    {
        // Horizontally the bar grows from the left: a value of 512 out of 1024 fills half the
        // width.
        bar = { (float) x, (float) y, (float) (v / max) * (float) width, (float) height };
    }
    g.setColour (colour);
    g.fillRect (bar);
    g.drawRect (bar, 0.5f);

    g.setColour (juce::Colour (0xffffa500));
    if (vertical)
    {
        // Target lines use the same scale as the bar top, so a value inside a target window puts
        // the bar edge next to its line.
        for (int target : { 250, 50 })
        {
            const float ty = (float) y + (float) ((double) target * height / max);
            g.drawLine ((float) x, ty, (float) width, ty, 2.0f);
        }
    }
    else
    {
        const float tx = (float) x + (float) (512.0 * width / max);
        g.drawLine (tx, (float) y, tx, (float) height, 2.0f);
    }
}

//==============================================================================
AdjustComponent::AdjustComponent()
{
    // Button indices double as request codes: 0 scale adjust, 1 VCA balance, 2 exit.
    const char* captions[] = { "SCALE ADJUST", "VCA BALANCE", "EXIT" };
    for (int i = 0; i < 3; ++i)
    {
        auto* b = buttons.add (new juce::TextButton (captions[i]));
        b->setLookAndFeel (i < 2 ? static_cast<juce::LookAndFeel*> (&buttonStyle) : &exitStyle);
        b->onClick = [this, i]
        {
            // The listener reads requestCode after the change message. ChangeBroadcaster delivers
            // that message asynchronously and merges pending ones, so two quick clicks can leave
            // only the later code.
            requestCode = i;
            sendChangeMessage();
        };
        addAndMakeVisible (b);
    }
    // Scale mode is the initial mode, so its button starts toggled.
    buttons[0]->setToggleState (true, juce::dontSendNotification);
}

AdjustComponent::~AdjustComponent()
{
    // Deleting the children here, before the look-and-feel members declared after them are
    // destroyed, keeps any child from outliving the style it points to.
    valueLabels.clear();
    numberLabels.clear();
    sliders.clear();
    buttons.clear();
}

void AdjustComponent::setFaderCount (int count)
{
    // Negative counts become zero, which leaves an empty page.
    faderCount = juce::jmax (0, count);
    valueLabels.clear();
    numberLabels.clear();
    sliders.clear();

    for (int i = 0; i < faderCount; ++i)
    {
        // Each slider is named by its index, which drawLinearSlider reads to alternate colours.
        auto* s = sliders.add (new juce::Slider (juce::String (i)));
        s->setSliderStyle (scaleMode ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
        s->setLookAndFeel (&sliderStyle);
        // The 0..1024 range in whole steps is the scale on which the look and feel places its
        // targets and bar.
        s->setRange (0.0, 1024.0, 1.0);
        // Disabled sliders only display positions; the user cannot drag them.
        s->setEnabled (false);
        addAndMakeVisible (s);

        // The number label shows the 1-based fader number and is attached on the left of its
        // slider.
        auto* number = numberLabels.add (new juce::Label (juce::String (i), juce::String (i + 1)));
        number->attachToComponent (s, true);
        number->setJustificationType (scaleMode ? juce::Justification::right : juce::Justification::left);
        addAndMakeVisible (number);

        auto* value = valueLabels.add (new juce::Label ({}, "0"));
        value->setColour (juce::Label::textColourId, juce::Colour (0xffffa500));
        // Value labels are added hidden and shown only in scale mode.
        addChildComponent (value);
        value->setVisible (scaleMode);
    }
    // The relayout gives the new sliders bounds at once.
    resized();
}

void AdjustComponent::showFaderPosition (int fader, int position)
{
    // Out-of-range fader indices are ignored, including any that arrive before setFaderCount.
    if (! juce::isPositiveAndBelow (fader, sliders.size()))
        return;
    sliders[fader]->setValue (position, juce::sendNotificationAsync);
    valueLabels[fader]->setText (juce::String (position), juce::dontSendNotification);
}

void AdjustComponent::setMode (int mode)
{
    // Only mode 0 selects scale adjust; every other value selects VCA balance.
    scaleMode = mode == 0;
    for (int i = 0; i < sliders.size(); ++i)
    {
        sliders[i]->setSliderStyle (scaleMode ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
        numberLabels[i]->setJustificationType (scaleMode ? juce::Justification::right : juce::Justification::left);
        valueLabels[i]->setVisible (scaleMode);
    }
    // The two mode buttons are set as a pair without notifications, so only the current mode is
    // lit.
    buttons[0]->setToggleState (scaleMode, juce::dontSendNotification);
    buttons[1]->setToggleState (! scaleMode, juce::dontSendNotification);
    resized();
    repaint();
}

void AdjustComponent::resized()
{
    const double w = getWidth(), h = getHeight();
    // The top 76% of the height is treated as 45 rows. At 1024×760 this gives rowH ≈ 12.8, pitch ≈
    // 16.0, blockStep ≈ 154.1, slider length m ≈ 170.7, x0 ≈ 61.4 and colStep ≈ 232.1.
    const double rowH = 0.76 * h / 45, pitch = 1.25 * rowH, blockStep = 8 * pitch + 2 * rowH;
    const double m = w / 6, x0 = 36 * m / 100, colStep = m + x0;

    // Buttons sit in the lower 24% strip: c is the button height, e the width of 3.62c, and f the
    // gap that leaves six equal slots across the width.
    const double c = 0.24 * h / 3.8, e = 3.62 * c, f = (w - 6 * e) / 6, d = (0.24 * h - 3 * c) / 3;
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds ((int) ((i % 6) * (e + f) + f), (int) (0.76 * h + d + 2), (int) e, (int) c);
    // The exit button moves to the sixth slot at the right, while the first two stay in slots 0
    // and 1.
    buttons[2]->setTopLeftPosition ((int) (5 * (e + f)), buttons[2]->getY());

    for (int i = 0; i < sliders.size(); ++i)
    {
        if (scaleMode)
        {
            // In scale mode each group of 8 faders forms a column of rows, with 4 columns across,
            // and every 32 faders start a new block lower down. Fader 37 goes to column 0, row 5,
            // block 1.
            const int column = (i / 8) % 4, row = i % 8, block = (i / 8) / 4;
            const double x = column * colStep + x0, y = row * pitch + block * blockStep + 8 * rowH;
            sliders[i]->setBounds ((int) x, (int) y, (int) m, (int) rowH);
            valueLabels[i]->setBounds ((int) (x + m + 0.25 * rowH), (int) y, (int) (m / 5), (int) rowH);
            valueLabels[i]->setFont (juce::Font ((float) (1.2 * rowH)));
            numberLabels[i]->setFont (juce::Font ((float) rowH, juce::Font::italic));
        }
        else
        {
            // In VCA mode each group of 8 is a bank of vertical sliders one pitch apart, with six
            // banks per row. Fader 50 falls in bank 6, which is column 0 of the second row of
            // banks.
            const int bank = i / 8, column = bank % 6, row = bank / 6;
            const double x = column * blockStep + 8 * rowH + (i % 8) * pitch, y = row * colStep + x0;
            sliders[i]->setBounds ((int) x, (int) y, (int) rowH, (int) m);
            // The number label sits just below its vertical slider.
            numberLabels[i]->setBounds ((int) x - 4, (int) (y + m), (int) (2 * rowH), (int) (2 * rowH));
            numberLabels[i]->setFont (juce::Font ((float) rowH));
        }
    }
}

void AdjustComponent::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (0xff333333));
    // This panel lies behind the button strip, in the same 76%..100% band as the buttons.
    g.fillRoundedRectangle (1.0f, 0.76f * h, w - 2, 0.24f * h, 4.0f);

    g.setColour (juce::Colour (0xfff5f5f5));
    g.setFont (juce::Font (24 * w / 1024));
    g.drawText (scaleMode ? "MF Scale Adjust" : "MF VCA Balance", (int) (50 * w / 1024), (int) (25 * w / 1024),
                (int) (200 * w / 1024), (int) (25 * w / 1024), juce::Justification::centredLeft);

    const float rowH = 0.76f * h / 45, m = w / 6, x0 = 36 * m / 100, colStep = m + x0;
    if (scaleMode)
    {
        // With fewer than 8 faders no column is filled, so no headings are drawn.
        if (faderCount < 8)
            return;
        g.setFont (juce::Font (h / 45));
        const int y = (int) (0.1f * h);
        // One "512" heading is drawn per full group of 8 faders, up to the four columns the layout
        // has.
        for (int column = 0; column < juce::jmin (faderCount / 8, 4); ++column)
            g.drawText ("512", (int) ((float) column * colStep + x0), y, (int) m, (int) (h / 45), juce::Justification::centredTop);
        return;
    }

    juce::ignoreUnused (rowH);
    g.setFont (juce::Font (0.7f * h / 45));
    // The dB scale is drawn beside a row of banks, with offsets from its top scaled from a
    // 1024-wide design.
    auto marks = [&] (float top)
    {
        const std::pair<const char*, float> rows[] = { { "0db", top - 3 * w / 1024 }, { "-5db", top + 8 * w / 1024 }, { "-25db", top + 36 * w / 1024 } };
        for (auto& [text, y] : rows)
            g.drawText (text, (int) (4 * h / 45), (int) y, (int) (2 * h / 45), (int) (h / 45), juce::Justification::topRight);
    };
    marks (x0);
    // The second row of banks gets its own scale once the slider count reaches 41.
    if (sliders.size() >= 41)
        marks (x0 + colStep);
}
