/*
 * Only records what the editor last asked of the buttons; nothing is drawn here.
 */
#include "GlobalSelectorButtons.h"

void GlobalModeButtonContainer::showGlobalBtns (bool shift, bool ctrl)
{
    shiftShown = shift;
    ctrlShown = ctrl;
}

void GlobalModeButtonContainer::renameGlobalBtns()
{
    renamedForType = consoleType;
}
