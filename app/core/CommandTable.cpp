/*
 * Keeps three parallel string arrays, so index i of names, controllers and values always describes
 * the same command. fill() builds the table through insert(), which appends to all three arrays
 * together and skips a name already present. find() and set() locate a name by a case-sensitive
 * search, then read or overwrite the pair at that index; they never add or remove slots.
 */
#include "core/CommandTable.h"

void CommandTable::insert (const char* name, int controller, int value)
{
    // A repeated name keeps its first pair: inserting "SNAP_CMD" again with other numbers changes
    // nothing, and size() stays the same.
    if (names.contains (name))
        return;
    // All three appends happen together, so the arrays keep the same length and stay aligned by
    // index.
    names.add (name);
    controllers.add (juce::String (controller));
    values.add (juce::String (value));
}

void CommandTable::fill()
{
    // The order of insertion fixes each name's index. Pairs are stored as decimal text, so (34,
    // 33) becomes "34" and "33".
    insert ("MIX_CMD", 4, 0);
    insert ("RESTORIX_CMD", 4, 1);
    insert ("RESTORIX_BANK_CMD", 4, 2);
    insert ("RESTORIX_BANK_SECTION0_CMD", 11, 0);
    insert ("RESTORIX_BANK_SECTION1_CMD", 11, 1);
    insert ("RESTORIX_BANK_SECTION2_CMD", 11, 2);
    insert ("RESTORIX_BANK_SECTION3_CMD", 11, 3);
    insert ("RESTORIX_BANK_SECTION4_CMD", 11, 4);
    insert ("MIX_ON_OFF_CMD", 32, 129);
    insert ("LEVEL_MATCH_CMD", 33, 0);
    insert ("SCAN_ALL_CMD", 34, 0);
    insert ("PREVIEW_CMD", 34, 33);
    insert ("REVIEW_CMD", 34, 34);
    insert ("ABS_WRITE_CMD", 34, 35);
    insert ("ABS_LATCH_CMD", 34, 36);
    insert ("TRIM_WRITE_CMD", 34, 37);
    insert ("TRIM_LATCH_CMD", 34, 38);
    insert ("MULTI_SWTOFF_CMD", 35, 0);
    insert ("MULTI_SWTPLAY_CMD", 35, 1);
    insert ("MULTI_SWTON_CMD", 35, 2);
    insert ("TRACK_LOCK_CMD", 41, 1);
    insert ("SET_LOCK_CMD", 41, 2);
    insert ("CLEAR_LOCK_CMD", 41, 3);
    insert ("SNAP_CMD", 42, 0);
    insert ("REHEARSE_CMD", 43, 0);
    insert ("WRITE_ON_STOP_CMD", 44, 0);
    insert ("NEW_MIX_CMD", 48, 0);
    insert ("SAVE_MIX_CMD", 49, 0);
    insert ("SAVE_NEW_VER_CMD", 50, 0);
    insert ("OPEN_MIX_CMD", 51, 0);
    insert ("FROM_START_CMD", 55, 0);
    insert ("FROM_HERE_CMD", 56, 0);
    insert ("TO_HERE_CMD", 57, 0);
    insert ("TO_END_CMD", 58, 0);
    insert ("JOIN_CMD", 59, 0);
    insert ("DECREASE_CMD", 64, 0);
    insert ("INCREASE_CMD", 65, 0);
    insert ("BANK_UP_CMD", 67, 0);
    insert ("BANK_DOWN_CMD", 68, 0);
    insert ("HUI_OTB_CMD", 80, 0);
    insert ("HUI_HYBRID_CMD", 80, 1);
    insert ("REAPER_CMD", 80, 2);
    insert ("UDP_CMD", 80, 3);
    insert ("PT6_10_SCALE_CMD", 81, 0);
    insert ("PT11_SCALE_CMD", 81, 1);
    insert ("PT12_SCALE_CMD", 81, 2);
    insert ("STAY_SAME_CMD", 83, 0);
    insert ("GOTO_LATCH_CMD", 83, 2);
    insert ("GOTO_READ_CMD", 83, 3);
    insert ("VCA8_CMD", 84, 0);
    insert ("MSTR_FADER_CMD", 84, 1);
    insert ("TRSPRT_HUI_CMD", 85, 0);
    insert ("TRSPRT_REAPER_CMD", 85, 1);
    insert ("FADER_ENABLE_CMD", 87, 0);
    insert ("FADER_BYPASS_CMD", 87, 1);
    insert ("GET_FWVERSION_CMD", 90, 1);
    insert ("REG_REQ_CMD", 94, 0);
    insert ("EEPROM_SAVE_CMD", 95, 1);
    insert ("GOTO_CHAN_CMD", 95, 1);
    insert ("CMD_1", 95, 1);
    insert ("ALL_OFF_CMD", 96, 128);
    insert ("ALL_WRITE_CMD", 96, 129);
    insert ("ALL_LATCH_CMD", 96, 130);
    insert ("ALL_READ_CMD", 96, 131);
    insert ("ALL_TRIMWRITE_CMD", 96, 133);
    insert ("ALL_TRIMLATCH_CMD", 96, 134);
    insert ("ALL_TRIMREAD_CMD", 96, 135);
    insert ("MOTOR_OFF_CMD", 109, 0);
    insert ("MOTOR_ON_CMD", 109, 1);
    insert ("MF_ADJ_ONOFF_CMD", 112, 0);
    insert ("MF_SCALE_ADJ_CMD", 113, 0);
    insert ("MF_VCA_BAL_CMD", 114, 0);
    insert ("FW_UPDATE0_CMD", 124, 0);
    insert ("FW_UPDATE1_CMD", 125, 1);
    insert ("FW_UPDATE2_CMD", 126, 2);
}

std::optional<CommandTable::Entry> CommandTable::find (const juce::String& name) const
{
    // The search is case-sensitive (ignoreCase is false), so "preview_cmd" is not found and yields
    // an empty optional.
    const int index = names.indexOf (name, false);
    if (index < 0)
        return std::nullopt;
    // The texts are parsed back to ints; for "PREVIEW_CMD" the slot holds "34" and "33", giving
    // Entry { 34, 33 }.
    return Entry { controllers[index].getIntValue(), values[index].getIntValue() };
}

void CommandTable::set (const juce::String& name, Entry e)
{
    const int index = names.indexOf (name, false);
    // An unknown name is ignored, so set() can never grow the table or break the alignment of the
    // three arrays.
    if (index < 0)
        return;
    controllers.set (index, juce::String (e.controller));
    values.set (index, juce::String (e.value));
}
