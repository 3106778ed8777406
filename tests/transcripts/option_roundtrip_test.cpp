// Every option changed once, saved with Save-Options and replayed with
// Include-File in a fresh process: the listings and the file come back the
// same, and the saved defaults bring back the default listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "scratch_runs.h"
#include "tests/support/option_settings.h"

namespace {

std::set<std::string> linesOf(const std::string &text)
{
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

std::string firstWord(const std::string &line)
{
    std::string word = line.substr(0, line.find(' '));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word;
}

// Show-Options and Show-Mode, the last two outputs before the end.
std::string listings(const std::string &out)
{
    size_t at = out.find("\nBit state options\n");
    return at == std::string::npos ? "<no listing>" : out.substr(at);
}

// Saved with the changes of one run, replayed in a fresh process.
void roundTrip(Scratch &s, const std::string &defaults, bool apart)
{
    std::string changes;
    for (const OptionSetting &o : kOptionSettings)
        if (o.apart == apart) changes += std::string(o.command) + "\n";
    ChildResult changed = s.run(changes + "Save-Options x.com\nShow-Options\nShow-Mode\n");
    const std::string x = s.file("x.com");
    // Each change's lines stand in the file together, and not among the defaults.
    auto holds = [](const std::string &file, const char *lines) {
        return ("\n" + file).find("\n" + std::string(lines)) != std::string::npos;
    };
    for (const OptionSetting &o : kOptionSettings) {
        if (o.apart != apart) continue;
        EXPECT_TRUE(holds(x, o.lines)) << o.command;
        EXPECT_FALSE(holds(defaults, o.lines)) << o.command;
    }

    ASSERT_NE(listings(changed.out).find("\nEvent priorities:\n"), std::string::npos) << changed.out;
    ChildResult replayed = s.run("Include-File x.com\nShow-Options\nShow-Mode\nSave-Options y.com\n");
    std::string back = listings(replayed.out);
    EXPECT_EQ(back.substr(0, back.rfind("Options saved on y.com")), listings(changed.out));
    EXPECT_EQ(s.file("y.com"), x);

    ChildResult fresh = s.run("Show-Options\nShow-Mode\n");
    ChildResult undone = s.run("Include-File x.com\nInclude-File defaults.com\nShow-Options\nShow-Mode\n");
    EXPECT_EQ(listings(undone.out), listings(fresh.out));
    EXPECT_NE(listings(fresh.out), listings(changed.out));
}

}  // namespace

TEST(OptionRoundTrip, EveryOptionChangedComesBackFromItsFile)
{
    Scratch s;
    s.run("Save-Options defaults.com\n");
    const std::string defaults = s.file("defaults.com");
    ASSERT_FALSE(defaults.empty());

    // Every kind of line the file holds comes from a change in the table;
    // the report actions other than Prune write their own command words.
    std::set<std::string> covered = {"define-report-prune"};
    for (const OptionSetting &o : kOptionSettings)
        for (const std::string &line : linesOf(o.lines)) covered.insert(firstWord(line));
    for (const std::string &line : linesOf(defaults))
        if (!firstWord(line).starts_with("clear-")) {
            EXPECT_TRUE(covered.count(firstWord(line))) << line;
        }

    roundTrip(s, defaults, false);
    roundTrip(s, defaults, true);
}
