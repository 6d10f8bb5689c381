#pragma once

#include <juce_core/juce_core.h>

/** The day this build was configured, as the compiler's own date text gives
    it ("Dec 15 2026", a day below 10 padded with a blank). It lives in one
    small file so that a new day rebuilds that file alone. */
juce::String corvalaBuildDate();
