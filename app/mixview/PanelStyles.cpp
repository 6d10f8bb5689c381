/*
 * Supplies look-and-feel overrides for panel widgets; each class replaces one or two drawing hooks
 * and leaves the rest to LookAndFeel_V4. Glyph buttons reuse the body painter and caption colour
 * of CorvalaBtnLookAndFeel. Icon buttons draw a body, an outline and a fitted picture in one or
 * two layers, depending on the overlay colour. Toggle layouts scale with the button height;
 * CheckLookAndFeel changes only the tick box. The text-field background depends on whether the
 * parent is an AlertWindow.
 */
#include "mixview/PanelStyles.h"
#include "mixview/CorvalaBtnLookAndFeel.h"

GlyphBtnLookAndFeel::GlyphBtnLookAndFeel()
{
    // The on and off colours are equal, so a toggled button's body looks the same as an untoggled
    // one.
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff444444));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff444444));
}

void GlyphBtnLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                const juce::Colour& backgroundColour,
                                                bool highlighted, bool down)
{
    CorvalaBtnLookAndFeel::paintBody (g, button, backgroundColour, highlighted, down, 12.0f);
}

juce::Font GlyphBtnLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Example: a 30 px button gets an 18 px font. drawButtonText calls this too, so the caption
    // size always follows the height.
    return juce::Font ("DejaVu Sans", 0.6f * (float) buttonHeight, juce::Font::plain);
}

void GlyphBtnLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (button.getWidth() <= 0)
        return;

    g.setColour (CorvalaBtnLookAndFeel::captionColour (button));
    g.setFont (getTextButtonFont (button, button.getHeight()));
    // No ellipsis: a caption that is too long is cut off rather than shortened with dots.
    g.drawText (button.getButtonText(), 0, 0, button.getWidth(), button.getHeight(),
                juce::Justification::centred, false);
}

void IconButtonLAF::drawImageButton (juce::Graphics& g, juce::Image* image, int, int, int, int imageH,
                                     const juce::Colour& overlayColour, float imageOpacity,
                                     juce::ImageButton& button)
{
    // The half-pixel offset and the width less one keep the 1 px outline on whole pixels inside
    // the button.
    const juce::Rectangle<float> body (0.5f, 0.5f, (float) juce::jmax (0, button.getWidth() - 1),
                                       (float) juce::jmax (0, button.getHeight() - 1));
    // Integer quarter of the image height: imageH 30 gives an inset of 7, so the area loses 14 px
    // in each direction, clamped at 0.
    const auto inset = (float) (imageH / 4);
    const juce::Rectangle<float> area (inset + 0.5f, inset + 0.5f,
                                       juce::jmax (0.0f, body.getWidth() - 2.0f * inset),
                                       juce::jmax (0.0f, body.getHeight() - 2.0f * inset));
    const auto outline = button.findColour (juce::ComboBox::outlineColourId);

    // The picture fitted into the area, enlarged or reduced, keeping its proportions.
    auto drawPicture = [&]
    {
        if (image == nullptr || ! image->isValid())
            return;
        // The smaller ratio wins. Example: a 50x30 area and a 100x40 image give min(0.5, 0.75) =
        // 0.5, so a 50x20 picture centred vertically.
        const auto scale = juce::jmin (area.getWidth() / (float) image->getWidth(),
                                       area.getHeight() / (float) image->getHeight());
        const auto placed = area.withSizeKeepingCentre ((float) image->getWidth() * scale,
                                                        (float) image->getHeight() * scale);
        g.setColour (outline);
        g.drawImage (*image, placed, juce::RectanglePlacement::stretchToFit, false);
    };
    auto layer = [&] (juce::Colour fill)
    {
        g.setColour (fill);
        g.fillRect (body);
        g.setColour (outline);
        g.drawRect (body, 1.0f);
        drawPicture();
    };

    // A non-opaque overlay first gets a dark base layer at imageOpacity, cut to 30% when the
    // button is disabled (0.8 becomes 0.24). A fully transparent overlay stops there; a partly
    // transparent one is layered on top. An opaque overlay is the only layer.
    if (! overlayColour.isOpaque())
    {
        const auto opacity = imageOpacity * (button.isEnabled() ? 1.0f : 0.3f);
        layer (juce::Colour (0xff222222).withAlpha (opacity));
        if (overlayColour.isTransparent())
            return;
    }
    layer (overlayColour);
}

void ToggleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto height = (float) button.getHeight();
    // Example: height 30 gives an 18 px font, a 19.8 px box and a 5.1 px corner, so the box is
    // centred vertically with an equal left gap.
    const auto fontSize = 0.6f * height;
    const auto boxSize = 1.1f * fontSize;
    const auto corner = (height - boxSize) * 0.5f;

    drawTickBox (g, button, corner, corner, boxSize, boxSize, button.getToggleState(), button.isEnabled(),
                 highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (juce::Font (fontSize));
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The caption starts 10 px after the rounded box width and may wrap onto up to 10 lines.
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (boxSize) + 10).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

void CheckLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                    float h, bool ticked, bool, bool, bool)
{
    const juce::Rectangle<float> box (x, y, w, h);
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    // A corner radius of half the width makes a square box round.
    g.drawRoundedRectangle (box, w * 0.5f, 1.0f);

    if (ticked)
    {
        const auto tick = getTickShape (0.75f);
        g.setColour (component.findColour (juce::ToggleButton::tickColourId));
        // The tick is scaled into the box minus 4 px at the sides and 5 px at the top and bottom.
        g.fillPath (tick, tick.getTransformToScaleToFit (box.reduced (4.0f, 5.0f), false));
    }
}

void TextEditorLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                      juce::TextEditor& editor)
{
    auto colour = editor.findColour (juce::TextEditor::backgroundColourId);
    if (! editor.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    // Only inside an AlertWindow is the field drawn as a filled rectangle with a bottom line;
    // anywhere else the whole clip area is filled.
    if (dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr)
    {
        g.fillRect (0, 0, width, height);
        g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
        g.drawHorizontalLine (height - 1, 0.0f, (float) width);
    }
    else
    {
        g.fillAll();
    }
}
