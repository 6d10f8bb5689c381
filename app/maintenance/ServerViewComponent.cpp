/*
 * Shows three server buttons and reports which one was clicked without acting on it: each click
 * stores the button's index in requestCode and then broadcasts a change message, so a listener
 * reads requestCode once the message arrives. Layout and drawing use a 1024 x 672 design grid
 * scaled to the component's current size, and paint draws two outlined panels with their captions
 * behind the buttons.
 */
#include "maintenance/ServerViewComponent.h"

ServerViewComponent::ServerViewComponent()
{
    const char* captions[] = { "OPEN SERVER", "SHUTDOWN", "REBOOT" };
    for (int i = 0; i < 3; ++i)
    {
        auto* b = serverButtons.add (new juce::TextButton (captions[i]));
        // Only button 0 uses the top-menu style. The cast gives both branches of the conditional
        // the common base type, since the two look-and-feel members have different classes.
        b->setLookAndFeel (i == 0 ? static_cast<juce::LookAndFeel*> (&topMenuLookAndFeel) : &setupLookAndFeel);
        b->onClick = [this, i]
        {
            // The code is stored before the broadcast so a listener never reads a stale value.
            // Change messages are delivered asynchronously and can merge, so two quick clicks may
            // reach the listener as one message carrying the second code.
            requestCode = i;
            sendChangeMessage();
        };
        addAndMakeVisible (b);
    }
}

ServerViewComponent::~ServerViewComponent()
{
    // The look-and-feel members are declared after serverButtons, so they are destroyed first;
    // deleting the buttons here means no button refers to a destroyed style.
    serverButtons.clear();
}

void ServerViewComponent::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // Design positions on the 1024 x 672 grid. At a width of 2048, button 0 starts at x 1600 and
    // is 350 wide.
    const float x[] = { 800, 600, 800 }, y[] = { 125, 250, 250 };
    for (int i = 0; i < 3; ++i)
        serverButtons[i]->setBounds ((int) (x[i] * W / 1024), (int) (y[i] * H / 672), (int) (175 * W / 1024), (int) (50 * H / 672));
}

void ServerViewComponent::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.fillAll (juce::Colours::black);

    // The corner radius scales with width, so the panels keep their shape as the page grows.
    const float corner = 10 * W / 1024;
    const juce::Rectangle<float> panels[] = { { W / 40, 25 * H / 672, 972 * W / 1024, 175 * H / 672 },
                                              { W / 40, 225 * H / 672, 972 * W / 1024, 100 * H / 672 } };
    for (auto& r : panels)
    {
        g.setColour (juce::Colour (0xff222222));
        g.fillRoundedRectangle (r, corner);
        g.setColour (juce::Colour (0xfff5f5f5));
        g.drawRoundedRectangle (r, corner, 1.0f);
    }

    g.setFont (juce::Font (27 * H / 672));
    g.drawText ("Server Settings", (int) (50 * W / 1024), (int) (50 * W / 1024), (int) (300 * W / 1024), (int) (50 * H / 672),
                juce::Justification::topLeft, true);
    g.setFont (juce::Font (22 * H / 672));
    g.drawText ("Open server in web browser", (int) (50 * W / 1024), (int) (125 * W / 1024), (int) (300 * W / 1024), (int) (50 * H / 672),
                juce::Justification::centredLeft, true);
    g.drawText ("Manage server", (int) (50 * W / 1024), (int) (265 * W / 1024), (int) (300 * W / 1024), (int) (50 * H / 672),
                juce::Justification::topLeft, true);

    g.setColour (juce::Colour (0xff555555));
    // A rule under the title, inset 45 design units from each side.
    g.drawLine (45 * W / 1024, 90 * H / 672, W - 45 * W / 1024, 90 * H / 672, 2.0f);
}
