/*
 * Shows installed firmware per board, the application version and a firmware-update button.
 * updateVersionTexts deletes every label and rebuilds them in a fixed order: two captions, then
 * nine labels per board row (three captions, three separators, three values), then the three
 * software-version labels. resized and layoutBoardRow find labels only by that order, with row r
 * starting at 2 + 9r and the software row being the last three. Both buttons store a RequestCode
 * in requestCode and then broadcast a change message for the controller.
 */
#include "maintenance/VersionViewComponent.h"
#include "setup/SetupLookAndFeel.h"

namespace
{
    const juce::Colour captionColour (0xfff5f5f5);
    const juce::Colour separatorColour (0xff999999);
    const juce::Colour valueColour (0xffff9010);
}

VersionViewComponent::VersionViewComponent()
{
    updateButton.setLookAndFeel (&topMenuLookAndFeel);
    updateButton.onClick = [this] { requestCode = openFirmwareUpdate; sendChangeMessage(); };
    addAndMakeVisible (updateButton);
    // The page starts unlinked, so the update button is disabled and drawn at half opacity until
    // setInterfaceLinked(true).
    setInterfaceLinked (false);

    backArrowShape = makeBackArrowPath();
    styleBackButton (backButton);
    // As with the update button, the code is set before the broadcast so the listener reads it.
    backButton.onClick = [this] { requestCode = backToSetup; sendChangeMessage(); };
    addAndMakeVisible (backButton);
}

VersionViewComponent::~VersionViewComponent()
{
    updateButton.setLookAndFeel (nullptr);
}

// Types 0 and 1 have three boards, type 2 has one, and types 3 to 6 have three under other names.
// Any other type, including the default -1, gives no rows.
juce::StringArray VersionViewComponent::boardNames (int type)
{
    switch (type)
    {
        case 0: case 1: return { "comm", "master", "slave" };
        case 2:         return { "pelvo3" };
        case 3: case 4: case 5: case 6: return { "motherboard", "slave", "fader controller" };
        default:        return {};
    }
}

void VersionViewComponent::setInterfaceLinked (bool linked)
{
    updateButton.setEnabled (linked);
    updateButton.setAlpha (linked ? 1.0f : 0.5f);
}

juce::Label& VersionViewComponent::addLabel (const juce::String& text, juce::Colour colour)
{
    // versionLabels owns the label; clearing the array deletes it, and a deleted component removes
    // itself from its parent.
    auto* l = versionLabels.add (new juce::Label ({}, text));
    l->setColour (juce::Label::textColourId, colour);
    addAndMakeVisible (l);
    return *l;
}

void VersionViewComponent::updateVersionTexts()
{
    // Deleting every label first keeps the fixed index order that layout relies on.
    versionLabels.clear();
    addLabel ("QUON " + interfaceName + " Firmware", captionColour);
    addLabel ("CORVALA Software", captionColour);
    boardRowTop = 14;

    // Each setBoardVersionRow call appends exactly nine labels, so row 1 starts at index 11 and
    // row 2 at index 20.
    const auto boards = boardNames (interfaceType);
    for (int row = 0; row < boards.size(); ++row)
        setBoardVersionRow (boards[row], row);

    // These three must be added last; resized finds them by counting back from the end.
    addLabel ("Software version ", captionColour);
    addLabel (" : ", separatorColour);
    addLabel (softwareVersion, valueColour);
    // Lays out the new labels at once; board row fonts and positions are set only in layout.
    resized();
}

void VersionViewComponent::setBoardVersionRow (const juce::String& boardName, int row)
{
    // b is the row's first label: b to b + 2 are captions, b + 3 to b + 5 separators and b + 6 to
    // b + 8 values.
    const int b = versionLabels.size();
    for (auto text : { "Current " + boardName + " version ", juce::String ("Installation date "), juce::String ("Version description ") })
        addLabel (text, captionColour);
    for (int k = 0; k < 3; ++k)
        addLabel (" : ", separatorColour);
    for (int k = 0; k < 3; ++k)
        addLabel ({}, valueColour);

    // Values come from versionRecord's "level" array at the same row index. When the array is
    // missing or shorter than the row, the values stay empty.
    const auto* levels = versionRecord["level"].getArray();
    if (levels == nullptr || levels->size() <= row)
        return;

    // A StringArray index past its end gives an empty string, so a short installedVersions list
    // shows a blank version.
    versionLabels[b + 6]->setText (installedVersions[row], juce::dontSendNotification);
    versionLabels[b + 7]->setText (levels->getReference (row)["date"].toString(), juce::dontSendNotification);
    versionLabels[b + 8]->setText (levels->getReference (row)["description"].toString(), juce::dontSendNotification);
}

void VersionViewComponent::layoutBoardRow (int row, int topPercent)
{
    // Board rows are measured against the parent's size, or the page's own size when it has no
    // parent.
    auto* parent = getParentComponent();
    const int PW = parent != nullptr ? parent->getWidth() : getWidth();
    const int PH = parent != nullptr ? parent->getHeight() : getHeight();
    // The guard skips rows whose nine labels have not been built. Row 1, for example, needs at
    // least 20 labels.
    const int b = 2 + 9 * row;
    if (PW < 1 || PH < 1 || versionLabels.size() < b + 9)
        return;

    // Integer division: a parent width of 1024 gives 19 points, and 1000 gives 18.
    const juce::Font font ((float) (19 * PW / 1024));
    for (int k = 0; k < 9; ++k)
        versionLabels[b + k]->setFont (font);
    // The installed version is bold and one point larger than the other texts.
    versionLabels[b + 6]->setFont (juce::Font ((float) (20 * PW / 1024), juce::Font::bold));

    const auto* levels = versionRecord["level"].getArray();
    // Value labels are placed only when their data exists; otherwise they keep the zero size they
    // were created with and stay invisible.
    const bool hasValues = levels != nullptr && levels->size() > row;
    const int lineH = 50 * PW / 1024;
    for (int k = 0; k < 3; ++k)
    {
        // Lines sit at topPercent, +3 and +6 percent of the parent's height. With 26 percent and
        // PH = 672, that is y 174, 194 and 215.
        const int y = PH * (topPercent + 3 * k) / 100;
        versionLabels[b + k]->setBounds (PW / 20, y, 30 * PW / 100, lineH);
        versionLabels[b + 3 + k]->setBounds (31 * PW / 100, y - 2, 30 * PW / 100, lineH);
        if (hasValues)
            versionLabels[b + 6 + k]->setBounds (33 * PW / 100, y, PW / 2, lineH);
    }
}

void VersionViewComponent::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // No layout before the page has a size.
    if (W < 1 || H < 1)
        return;

    // Rows start at 14, 26 and 38 percent; three boards leave boardRowTop at 38, and no boards
    // leave it at 14.
    boardRowTop = 14;
    const int rows = boardNames (interfaceType).size();
    for (int row = 0; row < rows; ++row)
    {
        if (row > 0)
            boardRowTop += 12;
        layoutBoardRow (row, boardRowTop);
    }
    // T moves the update button, the software caption and the version line down as board rows are
    // added.
    const float T = (float) boardRowTop;

    auto place = [] (juce::Component& c, float x, float y, float w, float h) { c.setBounds ((int) x, (int) y, (int) w, (int) h); };
    place (backButton, 50 * W / 1024, 50 * H / 672, 20 * W / 1024, 20 * H / 672);
    place (updateButton, 5 * W / 100, (T + 21) * H / 100, 250 * H / 672, 8 * H / 100);

    // Fewer than five labels means updateVersionTexts has not run; it always makes at least five,
    // even with no boards.
    if (versionLabels.size() < 5)
        return;
    place (*versionLabels[0], 8 * W / 100, 35 * H / 672, W, 50 * H / 672);
    versionLabels[0]->setFont (juce::Font (22 * W / 1024));
    place (*versionLabels[1], 5 * W / 100, (T + 35) * H / 100, W, 50 * H / 672);
    versionLabels[1]->setFont (juce::Font (22 * W / 1024));

    // The last three labels are the software version's caption, separator and value.
    const int n = versionLabels.size();
    place (*versionLabels[n - 3], 5 * W / 100, (T + 44) * H / 100, 30 * W / 100, 50 * H / 760);
    place (*versionLabels[n - 2], 30 * W / 100, (T + 44) * H / 100 - 2, 30 * W / 100, 50 * H / 760);
    place (*versionLabels[n - 1], 33 * W / 100, (T + 44) * H / 100, 50 * W / 100, 50 * H / 760);
    versionLabels[n - 3]->setFont (juce::Font (19 * W / 1024));
    versionLabels[n - 2]->setFont (juce::Font (19 * W / 1024));
    versionLabels[n - 1]->setFont (juce::Font (20 * W / 1024));
}

void VersionViewComponent::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // Ys is in pixels, truncated: 150 design units plus boardRowTop percent of the height. For H =
    // 672 and boardRowTop = 38, that is 150 + 255.36, giving 405. The top panel grows by it and
    // the lower panel moves down by it.
    const float Ys = (float) (int) (150 * H / 672 + (float) boardRowTop * H / 100);
    g.fillAll (juce::Colours::black);

    const float corner = 10 * W / 1024;
    const juce::Rectangle<float> panels[] = { { W / 40, 22 * H / 672, 972 * W / 1024, 40 * H / 672 + Ys },
                                              { W / 40, 80 * H / 672 + Ys, 972 * W / 1024, 135 * H / 672 } };
    for (auto& r : panels)
    {
        g.setColour (juce::Colour (0xff222222));
        g.fillRoundedRectangle (r, corner);
        g.setColour (captionColour);
        g.drawRoundedRectangle (r, corner, 1.0f);
    }

    g.setColour (juce::Colour (0xff555555));
    // The upper rule stays at 12 percent, while the lower one follows the board rows through Ys.
    g.drawLine (5 * W / 100, 12 * H / 100, 95 * W / 100, 12 * H / 100, 2.0f);
    g.drawLine (5 * W / 100, Ys + 135 * H / 672, 95 * W / 100, Ys + 135 * H / 672, 2.0f);
}
