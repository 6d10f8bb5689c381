/*
 * Entry point: the JUCE macro creates and runs the application class included here.
 */
#include "core/QUONCorvala.h"

START_JUCE_APPLICATION (QUONCorvala)
