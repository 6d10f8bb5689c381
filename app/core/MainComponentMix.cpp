// The mix documents and scene table, the strip refresh, the fader test
// patterns and the scene recall sequence.
#include "core/MainComponent.h"

void MainComponent::loadMixTarget() {}
void MainComponent::readMixTargetData (const juce::var&) {}
void MainComponent::saveMixFile() {}
void MainComponent::openMixDocument() {}

void MainComponent::refreshChangedStrips() {}
void MainComponent::runTestPatternStep() {}
void MainComponent::runRecallSequence() {}
