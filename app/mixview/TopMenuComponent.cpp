/*
 * Lays out and tracks the seven page tabs. A click runs clicked, which updates the page numbers
 * and button states through updatePageNumbers and then sends a change message; setSelectedTab does
 * the same without the message. Visibility comes from the visibleTabs map, filled by
 * applyConsoleFamily and setLastTabVisible. resized gives the visible text tabs equal shares of
 * the width from the left, and the visible picture tabs square slots from the right.
 */
#include "mixview/TopMenuComponent.h"
#include "mixview/MixArtwork.h"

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

    helpPictureStyle.image = MixArtwork::questionMark();
    serverPictureStyle.image = MixArtwork::globe();
    tabButtons[serverTab]->setLookAndFeel (&serverPictureStyle);
    tabButtons[helpTab]->setLookAndFeel (&helpPictureStyle);

    currentTab = 0;
    tabButtons[0]->setToggleState (true, juce::dontSendNotification);
}

TopMenuComponent::~TopMenuComponent()
{
    setLookAndFeel (nullptr);
    for (auto* tab : tabButtons)
        tab->setLookAndFeel (nullptr);
    tabButtons.clear(); // no tab outlives the style it was given
}

void TopMenuComponent::updatePageNumbers (int index)
{
    // For example, from page 9 a click on tab 2 sets previousTab to 3 and currentTab to 2.
    previousTab = currentTab < numTabs ? currentTab : 3;
    currentTab = index;

    // An index outside 0..6 leaves every button's state unchanged.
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
    // Only the low byte is compared, so 0x102 counts as type 2.
    const auto type = (juce::uint8) (consoleType & 0xFF);
    if (consoleFamilyApplied && type == consoleFamily)
        return;

    consoleFamilyApplied = true;
    consoleFamily = type;
    // Tab 6 is left as setLastTabVisible set it.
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
    // std::map::operator[] inserts false for an index not yet set, so a tab counts as hidden until
    // a visibility call sets it.
    return visibleTabs[index];
}

void TopMenuComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.fillAll (juce::Colours::black);

    // A dark bar with square upper and rounded lower corners.
    g.setColour (juce::Colour (0xff151515));
    // The plain rectangle covers the top half, hiding the upper arcs of the rounded corners.
    g.fillRect (0, 1, getWidth(), getHeight() / 2);
    g.fillRoundedRectangle (0.0f, 1.0f, w, h - 1.0f, 10.0f);

    // A thin light line along the bottom edge, rounded at both ends.
    const auto r = 14.0f * w / 1024.0f;
    const auto pi = juce::MathConstants<float>::pi;
    juce::Path line;
    line.addCentredArc (r, h - r - 1.0f, r, r, 0.0f, 1.5f * pi, pi, true);
    line.lineTo (w - r, h - 1.0f);
    line.addCentredArc (w - r, h - r - 1.0f, r, r, 0.0f, 0.5f * pi, pi, true);
    g.setColour (juce::Colour (0xffbbbbbb));
    g.strokePath (line, juce::PathStrokeType (0.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void TopMenuComponent::resized()
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto M = W / 45.0f;
    // At 1024 x 84 with tabs 0..4 visible: M is about 22.8 and S is 59; each text tab's share P is
    // about 200.2, its button about 177 wide, and y is 13.
    const auto S = H - 25.0f * H / 84.0f;

    int textTabs = 0, pictureTabs = 0;
    for (int i = 0; i < numTabs; ++i)
        if (isTabVisible (i))
            ++(i >= helpTab ? pictureTabs : textTabs);

    const auto P = textTabs > 0 ? (W - M - (float) pictureTabs * (M + S)) / (float) textTabs : 0.0f;
    const auto y = (int) ((H - S) * 0.5f + 1.0f);

    int n = 0, k = 0;
    for (int i = 0; i < numTabs; ++i)
    {
        auto* tab = tabButtons[i];
        if (! isTabVisible (i))
            tab->setBounds (tab->getX(), tab->getY(), 0, 0);
        else if (i >= helpTab)
        {
            ++k;
            // The k-th visible picture tab starts k slots of M + S in from the right edge, so tab
            // 5 sits rightmost.
            tab->setBounds ((int) (W - (float) k * (M + S)), y, (int) S, (int) S);
        }
        else
        {
            tab->setBounds ((int) ((float) n * P + M), y, (int) (P - M), (int) S);
            ++n;
        }
    }
}
