#pragma once

#include "mixcomputer/MixFileDialogs.h"

/** The layout editor, its branding picker and the electrical page ask the
    user through the same choosers and notices as the mix computer: modal
    boxes by default, the tests' own answers in tests. */
using EditorDialogs = MixFileDialogs;
