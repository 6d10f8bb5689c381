#include "mixview/TopMenuComponent.h"

namespace
{
/** A glyph rendered black on transparent, used as a stencil by the picture tabs. */
juce::Image glyphPicture (const juce::String& glyph, int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font ("DejaVu Sans", size * 0.8f, juce::Font::bold));
    g.drawText (glyph, 0, 0, size, size, juce::Justification::centred, false);
    return image;
}
} // namespace

TopMenuComponent::TopMenuComponent()
{
    setLookAndFeel (&tabStyle);

    const char* texts[] = { "MIX VIEW", "RECALL", "FILE", "SETUP", "STATUS", "?", "6" };
    for (int i = 0; i < numTabs; ++i)
    {
        auto* tab = tabButtons.add (new juce::TextButton (juce::String (i)));
        tab->setButtonText (texts[i]);
        tab->onClick = [this, i] { clicked (i); };
        addAndMakeVisible (tab);
    }

    helpPictureStyle.image = glyphPicture ("?", 296);
    serverPictureStyle.image = glyphPicture (juce::String::fromUTF8 ("\xe2\x97\x8e"), 195);
    tabButtons[serverTab]->setLookAndFeel (&serverPictureStyle);
    tabButtons[helpTab]->setLookAndFeel (&helpPictureStyle);

    currentTab = 0;
    tabButtons[0]->setToggleState (true, juce::dontSendNotification);
}

TopMenuComponent::~TopMenuComponent()
{
    for (auto* tab : tabButtons)
        tab->setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void TopMenuComponent::updatePageNumbers (int index)
{
    previousTab = currentTab < numTabs ? currentTab : 3;
    currentTab = index;

    if (index >= 0 && index < numTabs)
        for (int i = 0; i < numTabs; ++i)
            tabButtons[i]->setToggleState (i == index, juce::dontSendNotification);
}

void TopMenuComponent::clicked (int index)
{
    updatePageNumbers (index);
    sendChangeMessage();
}

void TopMenuComponent::setSelectedTab (int index)
{
    updatePageNumbers (index);
}

void TopMenuComponent::setAllTabsEnabled (bool enabled)
{
    for (auto* tab : tabButtons)
    {
        tab->setEnabled (enabled);
        tab->setAlpha (enabled ? 1.0f : 0.3f);
    }
}

void TopMenuComponent::setLastTabVisible (bool show)
{
    visibleTabs[serverTab] = show && (consoleFamily == 0 || consoleFamily == 1);
    resized();
}

void TopMenuComponent::applyConsoleFamily (int consoleType)
{
    const auto type = (juce::uint8) (consoleType & 0xFF);
    if (type == consoleFamily)
        return;

    consoleFamily = type;
    for (int i = 0; i <= helpTab; ++i)
        visibleTabs[i] = true;

    if (type == 0 || type == 1)
        visibleTabs[helpTab] = false;
    else if (type == 2)
        visibleTabs[1] = false;
    else
        visibleTabs[1] = visibleTabs[helpTab] = false;

    resized();
}

bool TopMenuComponent::isTabVisible (int index)
{
    return visibleTabs[index];
}

void TopMenuComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void TopMenuComponent::resized()
{
    // Text tabs share the width; the two picture tabs are square and sit at the right.
    const auto height = getHeight();
    const auto margin = juce::jmax (1, height / 8);
    const auto tabHeight = juce::jmax (0, height - 2 * margin);

    int pictureTabs = 0, textTabs = 0;
    for (int i = 0; i < numTabs; ++i)
        if (isTabVisible (i))
            ++(i >= helpTab ? pictureTabs : textTabs);

    const auto pictureWidth = tabHeight;
    const auto textArea = getWidth() - pictureTabs * (pictureWidth + margin) - margin;
    const auto textWidth = textTabs > 0 ? juce::jmax (0, textArea / textTabs - margin) : 0;

    int x = margin;
    for (int i = 0; i < numTabs; ++i)
    {
        auto* tab = tabButtons[i];
        const auto shown = isTabVisible (i);
        tab->setVisible (shown);
        if (! shown)
            continue;

        const auto w = i >= helpTab ? pictureWidth : textWidth;
        tab->setBounds (x, margin, w, tabHeight);
        x += w + margin;
    }
}
