#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Common base of the views that lay strips out from the mix layout file:
    the file, the grid cell of each block and the strip positions. */
class MixGraphicsComponent : public juce::Component
{
public:
    static constexpr int maxStrips = 128;
    static constexpr int numBlocks = 14;
    /** firstColumn when the layout read shows no strip. */
    static constexpr int noColumn = 200;

    virtual void initializeObjects() = 0;
    virtual void loadLayout() = 0;

    juce::File layoutFile;
    juce::String panelName;
    int blockPosition[numBlocks] {};
    float stripX[maxStrips] {};
    float stripY[maxStrips] {};
    int columnSpan = 0;
    int firstColumn = noColumn;
};
