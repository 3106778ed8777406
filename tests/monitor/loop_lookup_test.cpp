// Looking up a typed command word.
#include <gtest/gtest.h>
#include <string>
#include "kernel/alloc.h"
#include "monitor/commands.h"
#include "monitor/loop.h"
#include "monitor/output.h"

namespace {

// Checks how a typed word is resolved to a registered command. A Lookup row holds the word, the
// expected command name or null, and the exact text the lookup prints. The fixture registers the
// commands and starts capturing before xFindCommand runs, and the test then compares both the node
// and ResultBuffer with the row.
const std::string kAmbiguous = "Command was ambiguous, it might be an abbreviation of :\n";
const std::string kNotFound = "Command was not found\n";

struct Lookup {
    const char *word;
    const char *found;    // null: none
    std::string printed;
};

class CommandLookup : public ::testing::TestWithParam<Lookup> {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        xRegisterCommands();
        xCaptureOutputOn();
        // Emptied as the last step of the set-up, so that the buffer holds just the lookup's own
        // text.
        xResetResult();
    }
};

TEST_P(CommandLookup, FindsOrExplains)
{
    const Lookup &l = GetParam();
    CommandNode *c = xFindCommand(l.word);
    if (l.found) {
        // Must stop the test on null, because the next line reads c->name.
        ASSERT_NE(c, nullptr) << l.word;
        EXPECT_STREQ(c->name, l.found);
    } else {
        EXPECT_EQ(c, nullptr) << l.word;
    }
    // Compares the whole text, so the order of the candidates and the space before the newline
    // count; a successful lookup must print nothing.
    EXPECT_EQ(std::string(ResultBuffer), l.printed);
}

// Words are matched part by part between hyphens: "d-o" fits Define-Observer and Default-Options.
// Case is ignored and an underscore works as a hyphen, as in DEFINE_RULE. Some rows pin results
// that a plain prefix rule would not give: "Test" is not found although "Test-Rel" is, and
// "Examine-S" yields Examine-Signal-Instance although Examine-State begins the same way.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLookup,
    ::testing::Values(
        Lookup{"Ex", nullptr,
               kAmbiguous +
                   "Exit Exhaustive-Exploration Extract-Signal-Definitions-From-MSC Examine-PId "
                   "Examine-Signal-Instance Examine-Timer-Instance Examine-Variable "
                   "Examine-Channel-Signal \n"},
        Lookup{"Log", nullptr, kAmbiguous + "Log-On Log-Off \n"},
        Lookup{"d-o", nullptr, kAmbiguous + "Define-Observer Default-Options \n"},
        Lookup{"Sig", nullptr, kAmbiguous + "Signal-Disable Signal-Enable Signal-Reset \n"},
        Lookup{"channel", nullptr, kAmbiguous + "Channel-Disable Channel-Enable \n"},
        Lookup{"Goto", nullptr, kAmbiguous + "Goto-Path Goto-Report \n"},
        Lookup{"Test", nullptr, kNotFound},
        Lookup{"xyz", nullptr, kNotFound},
        Lookup{"", nullptr, kNotFound},
        Lookup{"'abc", nullptr, kNotFound},
        Lookup{"Scope", "Scope", ""},
        Lookup{"Sta", "Stack", ""},
        Lookup{"def-ru", "Define-Rule", ""},
        Lookup{"DEFINE_RULE", "Define-Rule", ""},
        Lookup{"Test-Rel", "Test-Release-Tree", ""},
        Lookup{"Examine-St", "Examine-State", ""},
        Lookup{"Examine-S", "Examine-Signal-Instance", ""},
        Lookup{"Fir", "First", ""},
        Lookup{"xx", "xxSymbolTable", ""},
        Lookup{"Clear-E", "Clear-Exhaustive-Exploration", ""},
        Lookup{"Exi", "Exit", ""},
        Lookup{"exit", "Exit", ""},
        Lookup{"Multiple-Random-Down", "Multiple-Random-Down", ""}));

} // namespace
