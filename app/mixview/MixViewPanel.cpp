/*
 * Shows a grid of fader strips, each a slider with mode, mute, group and link widgets. Strips are
 * placed from a layout file and fed raw positions, modes and group or link state through setter
 * calls. Raw positions (0..1023) pass through a lookup table, built once by buildDisplayCurve, and
 * then percentOf before reaching a slider. The per-strip arrays of positions, cuts and modes live
 * outside the widgets, so initializeObjects can recreate every widget and loadLayout re-applies
 * that state; resized then places strips from block positions and the span of shown columns. A
 * custom cached image paints the panel and its children directly, and indicator clicks are
 * reported by change message after selectedStrip and selectionKind are set.
 */
#include "mixview/MixViewPanel.h"
#include "mixview/MixLayoutFile.h"
#include "common/SafeFileWriter.h"
#include <cmath>

MixViewPanel::DisplayCurve MixViewPanel::buildDisplayCurve()
{
    // Breakpoints of the fader scale on the raw axis and their display values.
    static const int P[] = { 1000, 950, 921, 876, 831, 794, 739, 686, 636, 585, 548, 520, 492, 469, 437,
                             410, 387, 368, 340, 313, 285, 268, 245, 224, 203, 184, 140, 110, 62, 4 };
    static const int V[] = { 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28,
                             30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 55, 60, 80, 100 };
    constexpr int numPoints = 30;

    // forward maps k = 1023 - r to a display value. Raws of 1000 and above give 0, raws below 4
    // give 1023, and the rest interpolate between breakpoints, rounded by the added 5. For
    // example, r = 900 lies in 921..876 (values 4 to 6), so step = (100 * 21 * 2 / 45 + 5) / 10 =
    // 9.83 and value = 40 + 9 = 49 at k = 123.
    std::array<int, 1024> forward {};
    for (int r = 1023; r >= 0; --r)
    {
        const auto k = 1023 - r;
        int value = 0;
        if (r >= 1000)
            value = 0;
        else if (r < 4)
            value = 1023;
        else
        {
            int s = 0;
            // Finds the segment whose breakpoints bracket r. The bound on s stops the search at
            // the last segment, 62..4.
            while (s < numPoints - 2 && ! (P[s] > r && r >= P[s + 1]))
                ++s;
            const double step = (100.0 * (P[s] - r) * (V[s + 1] - V[s]) / (double) (P[s] - P[s + 1]) + 5.0) / 10.0;
            value = (int) std::trunc (10.0 * V[s]) + (int) std::trunc (step);
        }
        forward[(size_t) k] = juce::jlimit (0, 1023, value);
    }

    DisplayCurve curve {};
    // Inverts forward: each display value where forward changes gets the k at which it first
    // appears.
    for (int k = 0; k < 1024; ++k)
        if (k == 0 || forward[(size_t) k] != forward[(size_t) k - 1])
            curve[(size_t) forward[(size_t) k]] = (juce::uint16) k;

    // Display values never produced are still 0 and take the entry below them. Values above 1000
    // all map to 1020.
    for (int v = 1; v < 1024; ++v)
    {
        if (curve[(size_t) v] == 0)
            curve[(size_t) v] = curve[(size_t) v - 1];
        if (v >= 1001)
            curve[(size_t) v] = 1020;
    }
    return curve;
}

// Replaces the panel's normal painting. It draws the panel and then each visible child that meets
// the clip, so a repaint visits only the children under it.
struct MixViewPanel::TouchedWidgetsPainter final : juce::CachedComponentImage
{
    explicit TouchedWidgetsPainter (MixViewPanel& p) : panel (p) {}

    void paint (juce::Graphics& g) override
    {
        {
            // Scoped so any colour, font or clip the panel's paint sets is undone before the
            // children draw.
            const juce::Graphics::ScopedSaveState state (g);
            panel.paint (g);
        }

        // In the children's order, as JUCE paints them; none is opaque or
        // transformed. Most children lie outside the clip's bounds, which is
        // cheaper to ask than the clip's rectangles.
        const auto clipBounds = g.getClipBounds();
        for (auto* child : panel.getChildren())
        {
            if (! child->isVisible() || ! clipBounds.intersects (child->getBounds())
                || ! g.clipRegionIntersects (child->getBounds()))
                continue;

            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (child->getPosition());
            // An empty clip after reducing to the child means none of it is visible, so it is
            // skipped.
            if (! g.reduceClipRegion (child->getLocalBounds()))
                continue;
            // A child with its own cached image paints through that image; otherwise the child
            // paints itself and its own children.
            if (auto* cached = child->getCachedComponentImage())
                cached->paint (g);
            else
                child->paintEntireComponent (g, false);
        }
    }

    // Repaints go on to the window: nothing is kept here.
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    MixViewPanel& panel;
};

MixViewPanel::MixViewPanel()
{
    // The curve is built before the strips so a layout applied during
    // construction already converts positions correctly.
    displayCurve = buildDisplayCurve();
    initializeObjects();
    // The component takes ownership of the painter, which holds only a reference back to the
    // panel.
    setCachedComponentImage (new TouchedWidgetsPainter (*this));
}

MixViewPanel::~MixViewPanel()
{
    // Stops a relayout still pending from loadLayout.
    stopTimer();
}

float MixViewPanel::percentOf (int raw) const
{
    // The raw value is clamped, looked up in displayCurve and turned into a percentage. Raw 0 maps
    // to 0 and gives 1023 * 100 / 1024, about 99.9; raw 1023 maps to 1020 and gives about 0.29.
    const auto r = (size_t) juce::jlimit (0, 1023, raw);
    return juce::jmax (0.0f, (float) (1023 - displayCurve[r]) * 100.0f / 1024.0f);
}

void MixViewPanel::initializeObjects()
{
    // Nobody sends the compare display, the bar styles or the DAW's levels
    // again after a re-creation: the new strips take them from the old ones.
    juce::OwnedArray<FaderSlider> oldSliders;
    // The swap moves the old sliders aside so the new ones can copy their settings. The old ones
    // stay alive until the loop ends.
    oldSliders.swapWith (sliders);
    // Deleting the labels and indicators also removes them from the panel.
    autoLabels.clear();
    muteLabels.clear();
    groupObjects.clear();
    linkObjects.clear();

    for (int k = 0; k < maxStrips; ++k)
    {
        auto* slider = sliders.add (new FaderSlider (k));
        // Every strip reports its repaints to the shared stripRepaints gatherer.
        slider->gatherer = &stripRepaints;
        if (auto* old = oldSliders[k])
            slider->takeDisplaySettingsFrom (*old);
        // Small-panel strips use colour scheme 3 and start in mode 0.
        if (smallFaders)
        {
            slider->colourScheme = 3;
            slider->automationMode = 0;
            slider->updateColours (0);
        }
        addAndMakeVisible (slider);

        const juce::String name (k);
        addAndMakeVisible (autoLabels.add (new AutoLabel (name)));
        // Re-created labels of the small panel stay compact, as the page made the first ones.
        auto* mute = muteLabels.add (new MuteLabel (name));
        mute->compact = smallFaders;
        addAndMakeVisible (mute);

        auto* group = groupObjects.add (new GroupObject (name));
        // Clicks pass the strip and the kind (0 for group, 1 for link) to indicatorClicked. Both
        // indicators start hidden until loadLayout shows them.
        group->onClick = [this, k] { indicatorClicked (k, 0); };
        addChildComponent (group);

        auto* link = linkObjects.add (new LinkObject (name));
        link->onClick = [this, k] { indicatorClicked (k, 1); };
        addChildComponent (link);
    }

    oldSliders.clear();

    // Mode labels of the first bankCount banks follow mixOn, with bankCount clamped to the banks
    // that exist. For example, 3 banks cover labels 0..23.
    for (int k = 0; k < juce::jlimit (0, maxStrips / 8, bankCount) * 8; ++k)
        autoLabels[k]->setVisible (mixOn);

    loadLayout();

    if (smallFaders)
    {
        // Only the small panel gets the master slider and its mute label, which uses type 7.
        addAndMakeVisible (masterSlider);
        masterSlider.colourScheme = 0;
        masterSlider.automationMode = 0;
        masterSlider.updateColours (0);
        addAndMakeVisible (masterMuteLabel);
        masterMuteLabel.stripType = 7;
        masterMuteLabel.repaint();
    }
}

void MixViewPanel::loadLayout()
{
    const auto blocks = MixLayoutFile::read (layoutFile);
    // A layout with no visible strip leaves firstColumn at noColumn, which makes paint show the
    // unconfigured notice.
    int leftmost = noColumn, rightmost = 0;

    for (int n = 0; n < blocks.size(); ++n)
    {
        const auto& block = blocks.getReference (n);
        // The strips of block n are numbered n * 8 + i, and resized reads the block's grid
        // position from blockPosition.
        blockPosition[n] = block.position;

        for (int i = 0; i < MixLayoutFile::fadersPerBlock; ++i)
        {
            const auto k = n * 8 + i;
            // Strip numbers the panel does not have are skipped.
            if (! hasStrip (k))
                continue;

            juce::Component* widgets[] = { sliders[k], autoLabels[k], muteLabels[k], groupObjects[k], linkObjects[k] };

            // A block without faders hides all five widgets of each of its strips and leaves their
            // stored state alone.
            if (! block.hasFaders)
            {
                for (auto* w : widgets)
                    w->setVisible (false);
                continue;
            }

            const auto& fader = block.faders[(size_t) i];
            // The small panel shows only type 1. The large panel hides types 0 and 5. Only shown
            // strips count towards the column span.
            const auto visible = smallFaders ? fader.type == 1 : (fader.type != 0 && fader.type != 5);
            if (visible)
            {
                const auto column = MixLayoutFile::columnOf (block.position, i);
                leftmost = juce::jmin (leftmost, column);
                rightmost = juce::jmax (rightmost, column);
            }
            for (auto* w : widgets)
                w->setVisible (visible);

            longStrip[k] = block.isLong;
            stripType[k] = fader.type;
            auto* mute = muteLabels[k];
            mute->stripType = fader.type;
            mute->shortLabel = fader.shortLabel;
            mute->titleNumber = fader.title;

            // Re-apply the state the strip showed before the reload.
            const auto p = percentOf (rawPosition[k]);
            sliders[k]->setLevel (p);
            // On the small panel the master slider mirrors strip 0.
            if (k == 0 && smallFaders)
            {
                masterSlider.level = p;
                masterSlider.repaint();
            }
            const auto cut = cutShown[k] != 0;
            if (mute->cutShown != cut)
            {
                mute->cutShown = cut;
                mute->repaint();
            }
            showModeOnStrip (k, automationMode[k]);
        }
    }

    firstColumn = leftmost;
    columnSpan = rightmost - leftmost + 1;
    // resized runs once more 100 ms later through timerCallback, which stops the timer after
    // laying out.
    startTimer (100);
}

void MixViewPanel::timerCallback()
{
    resized();
    stopTimer();
}

void MixViewPanel::paint (juce::Graphics& g)
{
    // Judged from the layout read, not from where strip 0 lies: a hidden
    // strip 0 is still placed, left of the panel when the shown blocks span
    // the whole grid, and a later unreadable file must still bring the notice.
    if (bankCount < 1 || firstColumn != noColumn)
        return;

    // No banks, or a layout with a shown column, draws nothing here.
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    struct Line { const char* text; juce::uint32 colour; float size; float p; };
    static const Line lines[] = {
        { "Verdance CORVALA!", 0xFFFFA500, 0.026f, 0.2f },
        { "The center of the Verdance Automation Interface system.", 0xFFFFA500, 0.026f, 0.27f },
        { "The CORVALA is currently not configured.", 0xFFFFFFFF, 0.019f, 0.4f },
        { "To enable automatic configuration, connect and power-up the system.", 0xFFFFFFFF, 0.019f, 0.445f },
        { "Once configured, to customize the MIX VIEW layout,", 0xFFFFFFFF, 0.019f, 0.55f },
        { "select: SETUP, in the CONFIGURATION section select: MIX LAYOUT.", 0xFFFFFFFF, 0.019f, 0.595f },
    };
    for (const auto& line : lines)
    {
        g.setColour (juce::Colour (line.colour));
        g.setFont (juce::Font (juce::jmax (1.0f, line.size * W)));
        g.drawText (line.text, 0, (int) (line.p * H), (int) W, (int) (0.1f * H), juce::Justification::centredTop, true);
    }
}

void MixViewPanel::resized()
{
    // Until initializeObjects has made every strip there is nothing to place.
    if (sliders.size() < maxStrips)
        return;

    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // For a 1000 by 760 panel: F = 182.4, U = 17.3, block pitch g = 140, strip pitch f = 23.7 and
    // left margin L = 1000 - 980 = 20.
    const auto F = 0.24f * H;
    const auto U = 0.095f * F;
    faderHeight = F;
    unitWidth = U;

    const auto g = 0.14f * W;
    const auto f = 0.13f * F;
    const auto L = W - 7.0f * g;
    const auto v = (g - 8.0f * f) / 8.0f;

    // u is the x of the first shown column and o the margin that centres columnSpan columns, so
    // subtracting u and adding o centres the shown strips in the panel.
    const auto u = (float) (int) (g * (float) (firstColumn / 8) + L + (float) (firstColumn % 8) * f);
    const auto o = (W - ((g - 8.0f * f) * (float) (columnSpan / 8 - 1) + (float) columnSpan * f)) / 2.0f;

    for (int n = 0; n < numBlocks; ++n)
    {
        // Grid positions run seven blocks to a row, so position 9 is row 1, column 2. Rows are
        // 1.82 fader heights apart, starting at 10% of the height.
        const auto c = blockPosition[n];
        const auto row = c / 7;
        const auto column = c - 7 * row;
        const auto x0 = (float) column * g + L;
        for (int j = 0; j < 8; ++j)
        {
            stripX[8 * n + j] = x0 + (float) j * f - u + o;
            stripY[8 * n + j] = (float) row * 1.82f * F + 0.1f * H;
        }
    }

    // Only the fourteen blocks of the layout have positions; banks 14 and 15 stay unplaced.
    const auto strips = juce::jlimit (0, numBlocks, bankCount) * 8;
    for (int k = 0; k < strips; ++k)
    {
        const auto X = stripX[k];
        const auto Y = stripY[k];
        // Long strips are 111/40 of the fader height, so 182.4 becomes 506.2.
        const auto h = longStrip[k] ? F * 111.0f / 40.0f : F;

        autoLabels[k]->setBounds ((int) X, (int) (Y - H * 25.0f / 500.0f), (int) U, (int) (3.0f * U));
        sliders[k]->setBounds ((int) X, (int) (Y + U), (int) U, (int) ((float) (int) h - 0.02f * F));

        auto* mute = muteLabels[k];
        // The mute label spans the strip plus half a gap on each side. Type 1 gets a single-unit
        // height and other types a double one. The float rectangle is kept in labelBounds, and the
        // component gets the smallest integer box around it.
        const juce::Rectangle<float> labelArea (X - v / 2.0f, Y + U + (float) (int) h, U + v,
                                                stripType[k] == 1 ? U + v : 2.0f * U + v);
        mute->labelBounds[0] = labelArea.getX();
        mute->labelBounds[1] = labelArea.getY();
        mute->labelBounds[2] = labelArea.getWidth();
        mute->labelBounds[3] = labelArea.getHeight();
        mute->setBounds (labelArea.getSmallestIntegerContainer());

        // Indicators sit above the mode label.
        const auto side = juce::jmax (1, (int) U);
        // Each indicator is a square of side U, at least 1 pixel. The group indicator sits two
        // squares up and the link indicator one.
        groupObjects[k]->setBounds ((int) X, (int) (Y - H * 25.0f / 500.0f) - 2 * side, side, side);
        linkObjects[k]->setBounds ((int) X, (int) (Y - H * 25.0f / 500.0f) - side, side, side);
    }

    if (smallFaders)
    {
        // The master slider sits a quarter block in from the right edge, level with the top row's
        // sliders.
        masterSlider.setBounds ((int) (W - 2.0f * g / 8.0f), (int) (0.1f * H + U), juce::jmax (1, (int) U), (int) F);
        masterMuteLabel.setBounds (masterSlider.getX(), masterSlider.getBottom(), masterSlider.getWidth(), (int) (2.0f * U));
    }
}

void MixViewPanel::showModeOnStrip (int strip, juce::uint8 mode)
{
    // Only the slider's low byte is compared, so re-sending the mode it already shows does
    // nothing. Colours use only the low four bits.
    if ((sliders[strip]->automationMode & 0xFF) == mode)
        return;
    autoLabels[strip]->automationMode = mode;
    autoLabels[strip]->repaint();
    sliders[strip]->automationMode = mode;
    sliders[strip]->updateColours (mode & 15);
}

void MixViewPanel::setFaderPosition (int strip, int raw)
{
    if (! hasStrip (strip))
        return;

    // Clamped to 0..1023 and stored so a later rebuild can restore it.
    rawPosition[strip] = (juce::uint16) juce::jlimit (0, 1023, raw);
    const auto p = percentOf (rawPosition[strip]);
    sliders[strip]->setLevel (p);
    if (strip == 0 && smallFaders)
    {
        masterSlider.level = p;
        masterSlider.repaint();
    }
}

void MixViewPanel::setAutomationMode (int strip, int mode)
{
    if (! hasStrip (strip))
        return;
    automationMode[strip] = (juce::uint8) (mode & 0xFF);
    showModeOnStrip (strip, automationMode[strip]);
}

void MixViewPanel::setTouched (int strip, juce::uint8 touched)
{
    if (! hasStrip (strip))
        return;
    sliders[strip]->touched = touched != 0;
    sliders[strip]->repaint();
}

void MixViewPanel::setGroupMaster (int strip, bool flag, int group)
{
    if (! hasStrip (strip))
        return;
    auto* indicator = groupObjects[strip];
    indicator->groupNumber = group & 0xFF;
    // A group number of 0 never makes a master, whatever flag says.
    indicator->isMaster = flag && indicator->groupNumber != 0;
    indicator->repaint();
}

void MixViewPanel::setGroupSlave (int strip, bool flag, int group)
{
    if (! hasStrip (strip))
        return;
    auto* indicator = groupObjects[strip];
    indicator->isSlave = flag;
    indicator->groupNumber = group & 0xFF;
    indicator->repaint();
}

void MixViewPanel::clearAllGroups()
{
    for (auto* indicator : groupObjects)
    {
        indicator->isMaster = indicator->isSlave = false;
        indicator->stopTimer();
        indicator->repaint();
    }
}

void MixViewPanel::clearGroup (int group)
{
    for (auto* indicator : groupObjects)
    {
        // Matched on the low byte of group, the same way the numbers were stored.
        if (indicator->groupNumber != (group & 0xFF))
            continue;
        indicator->isMaster = indicator->isSlave = false;
        indicator->stopTimer();
        indicator->repaint();
    }
}

void MixViewPanel::highlightGroup (int group)
{
    const auto g = group & 0xFF;
    for (int k = 0; k < sliders.size(); ++k)
    {
        // Group 0 clears every highlight. A slider lights on the group number alone; an indicator
        // lights only if it is also a master or slave in that group.
        const auto marked = g != 0 && groupObjects[k]->groupNumber == g;
        sliders[k]->highlighted = marked;
        groupObjects[k]->highlighted = marked && (groupObjects[k]->isMaster || groupObjects[k]->isSlave);
        sliders[k]->repaint();
    }
}

void MixViewPanel::setGroupsSelectable (bool on)
{
    for (auto* indicator : groupObjects)
    {
        indicator->selectable = on;
        indicator->repaint();
    }
}

void MixViewPanel::setLink (int strip, bool flag, int link)
{
    if (! hasStrip (strip))
        return;
    auto* indicator = linkObjects[strip];
    indicator->isLink = flag;
    indicator->linkNumber = link & 0xFF;
    indicator->repaint();
    // The slider is highlighted for any non-zero link number, even when flag is false.
    sliders[strip]->highlighted = (link & 0xFF) != 0;
    sliders[strip]->repaint();
}

void MixViewPanel::clearAllLinks()
{
    for (auto* indicator : linkObjects)
    {
        indicator->isLink = false;
        indicator->repaint();
    }
}

void MixViewPanel::clearLink (int link)
{
    for (auto* indicator : linkObjects)
    {
        if (indicator->linkNumber != (link & 0xFF))
            continue;
        indicator->isLink = false;
        indicator->repaint();
    }
}

void MixViewPanel::highlightLink (int link)
{
    const auto l = link & 0xFF;
    for (int k = 0; k < sliders.size(); ++k)
    {
        sliders[k]->highlighted = l != 0 && linkObjects[k]->linkNumber == l;
        sliders[k]->repaint();
    }
}

void MixViewPanel::setLinksSelectable (bool on)
{
    for (auto* indicator : linkObjects)
    {
        indicator->selectable = on;
        indicator->repaint();
    }
}

void MixViewPanel::indicatorClicked (int strip, int kind)
{
    // Clicks on indicators not made selectable are ignored. Otherwise the kind and strip are
    // stored before the change message so the listener can read them.
    const auto selectable = kind == 0 ? groupObjects[strip]->selectable : linkObjects[strip]->selectable;
    if (! selectable)
        return;
    selectionKind = kind;
    selectedStrip = strip;
    sendChangeMessage();
}

bool MixViewPanel::saveGroupsAndLinks()
{
    juce::Array<juce::var> groups, links;
    for (int k = 0; k < groupObjects.size(); ++k)
    {
        const auto* g = groupObjects[k];
        // Only strips in a group as master or slave are written, each as an object with
        // faderNumber, groupNumber and both flags.
        if (! (g->isMaster || g->isSlave))
            continue;
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("faderNumber", k);
        entry->setProperty ("groupNumber", g->groupNumber);
        entry->setProperty ("isMaster", g->isMaster);
        entry->setProperty ("isSlave", g->isSlave);
        groups.add (juce::var (entry));
    }
    for (int k = 0; k < linkObjects.size(); ++k)
    {
        const auto* l = linkObjects[k];
        if (! l->isLink)
            continue;
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("faderNumber", k);
        entry->setProperty ("linkNumber", l->linkNumber);
        entry->setProperty ("isLink", true);
        links.add (juce::var (entry));
    }

    // With no file set, the arrays are built but nothing is written and false is returned.
    if (groupsFile == juce::File())
        return false;

    auto* document = new juce::DynamicObject();
    const juce::var documentVar (document);   // owns the object from here on
    document->setProperty ("groups", groups);
    document->setProperty ("links", links);

    // A failed write is logged and reported through the return value.
    const auto ok = SafeFileWriter::writeText (groupsFile, SafeFileWriter::jsonText (documentVar));
    if (! ok)
        juce::Logger::writeToLog ("Failed to write " + groupsFile.getFullPathName());
    return ok;
}
