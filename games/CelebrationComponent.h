#pragma once

#include <juce_gui_extra/juce_gui_extra.h>
#include "common/AnimationWhileShowing.h"

/** The falling-blocks game's reward after a new high score: the emblem
    circling the centre of a dark square, one turn about every 2.6 s. */
class CelebrationComponent : public juce::AnimatedAppComponent
{
public:
    CelebrationComponent();

    void update() override {}
    void paint (juce::Graphics&) override;

    /** Draws the picture of one frame; paint draws the current one. */
    void paintFrame (juce::Graphics&, int frame) const;

private:
    AnimationWhileShowing pace { *this };
};
