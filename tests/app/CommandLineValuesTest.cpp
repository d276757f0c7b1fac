/*
 * Hands argument lists straight to CommandLine::Parse, without starting the game, and checks the
 * fields and the error text that come back. The tests go through ParseArgs, which puts a program
 * name in front of the options. A refusal shows only in the error string, so an empty one stands
 * for success. Some refusals are matched by a fragment of the message, others by the whole of it.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
CommandLine ParseArgs(std::vector<const char*> args) {
    // Fills the place of argv[0], so {"--at", "0"} reaches Parse as three entries. The vector is a
    // copy, and the caller's list stays as it was.
    args.insert(args.begin(), "wickmaw");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineValues, NumbersThatAreNotUsableAreRefusedWithTheirValue) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // 1e309 is well-formed but lies beyond the largest finite double (about 1.8e308), and
    // 99999999999 does not fit in 32 bits. 16385 is one above the limit.
    const Case cases[] = {
        {{"--quit-after", "nan"}, "--quit-after needs a time in seconds (a finite number from 0), not 'nan'"},
        {{"--quit-after", "inf"}, "not 'inf'"},
        {{"--quit-after", "1e309"}, "not '1e309'"},
        {{"--quit-after", "-1"}, "not '-1'"},
        {{"--quit-after", "5s"}, "not '5s'"},
        {{"--at", "NAN"}, "--at needs a time in seconds"},
        {{"--at", "-inf"}, "--at needs a time in seconds"},
        {{"--size", "1x1073741824"}, "--size needs WIDTHxHEIGHT, each from 1 to 16384, not '1x1073741824'"},
        {{"--size", "99999999999x10"}, "not '99999999999x10'"},
        {{"--size", "16385x100"}, "not '16385x100'"},
        {{"--size", "0x100"}, "not '0x100'"},
        {{"--size", "-5x100"}, "not '-5x100'"},
    };
    for (const Case& c : cases) {
        CommandLine cl = ParseArgs(c.args);
        // A bad value that was accepted would leave the error empty, and the fragment would not be
        // found in it either.
        EXPECT_NE(cl.error.find(c.error), std::string::npos) << c.args[0] << " " << c.args[1] << ": " << cl.error;
    }
}

TEST(CommandLineValues, UsableNumbersAreTaken) {
    // 0 is the earliest time allowed, and 16384x1 takes both ends of the size range at once.
    CommandLine cl = ParseArgs({"--quit-after", "2.5", "--at", "0", "--size", "16384x1"});
    EXPECT_EQ(cl.error, "");
    EXPECT_EQ(cl.quitAfter, 2.5);
    EXPECT_EQ(cl.screenshotAt, 0.0);
    EXPECT_EQ(cl.width, 16384);
    EXPECT_EQ(cl.height, 1);
}
TEST(CommandLineValues, ValuesAfterAnEqualsSignAndTheEndOfOptionsAsGnuToolsTakeThem) {
    CommandLine cl = ParseArgs({"--level=3", "--size=640x360", "--trace=t=1.jsonl", "--headless", "--"});
    EXPECT_EQ(cl.error, "");
    EXPECT_EQ(cl.level, 3);
    EXPECT_EQ(cl.width, 640);
    EXPECT_EQ(cl.tracePath, "t=1.jsonl") << "split at the first '=' only";
    EXPECT_TRUE(cl.headless);
    // This option takes three values: the first may follow the equals sign while the other two
    // stay separate arguments.
    EXPECT_EQ(ParseArgs({"--author=Intro", "IntroCanvas", "ResizeUI.Resize"}).authorObject, "IntroCanvas");

    const struct {
        std::vector<const char*> args;
        const char* error;
    } refused[] = {
        {{"--level="}, "--level needs a level from 1 to 9"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--", "--level", "3"}, "unexpected argument '--level' (the game takes options only)"},
        {{"--levels=3"}, "unknown option --levels"},
    };
    // Compared whole, so with several stray arguments only the first may be named.
    for (const auto& r : refused) EXPECT_EQ(ParseArgs(r.args).error, r.error) << r.args[0];
}
TEST(CommandLineValues, TheBrowserFlagsAreOffUnlessGiven) {
    CommandLine none = ParseArgs({"--level", "1"});
    EXPECT_FALSE(none.phone || none.frameStats || none.fixedStep || none.paced || none.consoleTrace);
    CommandLine all = ParseArgs({"--phone", "--frame-stats", "--fixed-step", "--paced"});
    EXPECT_EQ(all.error, "");
    EXPECT_TRUE(all.phone && all.frameStats && all.fixedStep && all.paced);
    EXPECT_FALSE(all.consoleTrace) << "the console trace is the browser build's, not an option";
    EXPECT_NE(ParseArgs({"--console-trace"}).error.find("unknown option"), std::string::npos);
}
} // namespace
