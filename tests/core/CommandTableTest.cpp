/*
 * Checks that CommandTable fills with 75 named entries and finds each by exact name with its
 * controller and value. It also checks that set changes a value and that a second fill keeps it.
 */
#include <gtest/gtest.h>
#include "core/CommandTable.h"

TEST (CommandTable, EntriesAndLookup)
{
    CommandTable t;
    t.fill();
    EXPECT_EQ (t.size(), 75);

    struct Case { const char* name; int controller, value; };
    // Distinct names may share one controller and value, as CMD_1 and GOTO_CHAN_CMD do.
    const Case cases[] = { { "MIX_CMD", 4, 0 }, { "RESTORIX_BANK_SECTION3_CMD", 11, 3 }, { "MIX_ON_OFF_CMD", 32, 129 },
                           { "TRIM_LATCH_CMD", 34, 38 }, { "BANK_DOWN_CMD", 68, 0 }, { "CMD_1", 95, 1 },
                           { "GOTO_CHAN_CMD", 95, 1 }, { "ALL_TRIMWRITE_CMD", 96, 133 }, { "FW_UPDATE2_CMD", 126, 2 } };
    for (auto& c : cases)
    {
        auto e = t.find (c.name);
        ASSERT_TRUE (e.has_value()) << c.name;
        EXPECT_EQ (e->controller, c.controller) << c.name;
        EXPECT_EQ (e->value, c.value) << c.name;
    }

    EXPECT_FALSE (t.find ("mix_cmd").has_value());   // exact, case-sensitive
    // A plausible but absent name finds nothing.
    EXPECT_FALSE (t.find ("ALL_132_CMD").has_value());
    EXPECT_FALSE (t.find ({}).has_value());

    t.set ("MIX_ON_OFF_CMD", { 32, 128 });
    EXPECT_EQ (t.find ("MIX_ON_OFF_CMD")->value, 128);
    t.fill(); // a second fill inserts nothing new and keeps the changed value
    EXPECT_EQ (t.size(), 75);
    EXPECT_EQ (t.find ("MIX_ON_OFF_CMD")->value, 128);
}
