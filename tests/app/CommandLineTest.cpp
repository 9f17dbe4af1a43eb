/*
 * Feeds argument lists to the parser and compares all it gives back: the options, the exit code
 * and the text on both streams. The streams are string buffers, so nothing reaches the console and
 * an unexpected message shows up as a difference. Good arguments must fill the options silently,
 * while bad ones must give exit code 2 and a single line on the error stream. Requests for help or
 * the version end with exit code 0 and write to the output stream. Each table row is parsed
 * afresh, so rows can be added or reordered freely.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ws {
namespace {

struct Outcome {
    CommandLine::Result result;
    std::string out, err;
};

// The list holds the arguments alone, without the program name that the argv form carries in
// front. New streams for each call keep one case's text out of the next, and their strings are
// copied out before they go.
Outcome ParseArguments(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    CommandLine::Result result = CommandLine::Parse(arguments, out, err);
    return {result, out.str(), err.str()};
}

// Starts from default options, so a row names just the fields its arguments change, and comparing
// the whole struct also shows that the others kept their defaults. The parameter is a plain
// function pointer: a lambda passed here must capture nothing.
LaunchOptions With(void (*change)(LaunchOptions&)) {
    LaunchOptions options;
    change(options);
    return options;
}

TEST(CommandLine, GoodArgumentsGiveOptions) {
    struct Case {
        std::vector<std::string> arguments;
        LaunchOptions expected;
    };
    const Case cases[] = {
        {{}, LaunchOptions{}},
        {{"--headless", "--frames", "10", "--data-dir", "/tmp/w d", "--seed", "18446744073709551615"},
         With([](LaunchOptions& o) {
             o.headless = true;
             o.frames = 10;
             // The space stays in the path, since one list entry is one argument and is not split
             // again.
             o.dataDirectory = "/tmp/w d";
             // 2^64 - 1, the largest unsigned 64-bit value; the rejected seed ending in 616 is one
             // above it.
             o.seed = 18446744073709551615ull;
         })},
        {{"--frames=1", "--seed=0", "--data-dir=rel"}, With([](LaunchOptions& o) {
             o.frames = 1;
             o.seed = 0;
             o.dataDirectory = "rel";
         })},
        {{"--frames", "2147483647"}, With([](LaunchOptions& o) { o.frames = 2147483647; })},
        {{"--frames", "3", "--frames=4"}, With([](LaunchOptions& o) { o.frames = 4; })},  // last one wins
        {{"--data-dir", "-odd"}, With([](LaunchOptions& o) { o.dataDirectory = "-odd"; })},
        {{"--demo", "--size", "1080x1920", "--screenshot=out.png"}, With([](LaunchOptions& o) {
             o.demo = true;
             o.size = LaunchOptions::Size{1080, 1920};
             o.screenshot = "out.png";
         })},
        {{"--size=64x8192"}, With([](LaunchOptions& o) { o.size = LaunchOptions::Size{64, 8192}; })},
        {{"--autoplay", "--levels", "3", "--report", "out/r.json", "--content=mine"}, With([](LaunchOptions& o) {
             o.autoplay = true;
             o.levels = 3;
             o.report = "out/r.json";
             o.content = "mine";
         })},
        // The bot's profile may follow it; without one it is the exact bot.
        {{"--autoplay", "novice", "--seed", "3"}, With([](LaunchOptions& o) {
             o.autoplay = true;
             o.profile = AutoplayProfile::Novice;
             o.seed = 3;
         })},
        {{"--autoplay=exact", "--headless"}, With([](LaunchOptions& o) {
             // No profile is set here, so the exact bot has to be what default options already
             // hold.
             o.autoplay = true;
             o.headless = true;
         })},
        {{"--ads", "fill=0,showFail=0.5"}, With([](LaunchOptions& o) { o.ads = "fill=0,showFail=0.5"; })},
    };
    for (const Case& c : cases) {
        // Names the arguments in any failure below, which would otherwise not tell which row of
        // the table it belongs to.
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Outcome o = ParseArguments(c.arguments);
        EXPECT_FALSE(o.result.exitCode);
        EXPECT_TRUE(o.result.options == c.expected);
        // Joining the two streams checks in one step that both stayed empty.
        EXPECT_EQ(o.out + o.err, "");
    }
}

TEST(CommandLine, BadArgumentsGiveOneLineAndExitCode2) {
    // These stems are the full message when the value is absent; when one was given, the row adds
    // ", got '...'". So "--frames" ends at the stem, while "--frames=" gave an empty value and
    // adds ", got ''".
    const std::string frames = "whetstone: --frames needs a whole number from 1 up";
    const std::string seed = "whetstone: --seed needs a whole number from 0 to 18446744073709551615";
    const std::string size = "whetstone: --size needs WIDTHxHEIGHT in pixels, each from 64 to 8192";
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // A following "--headless" is not taken as the value of "--frames", but "-3" is, and is then
    // rejected as a number. 2147483648 is one above the largest 32-bit signed integer, which the
    // good cases accept. The newline in "1\n" must come out as the four characters \x0a, or the
    // message would no longer fit on one line.
    const Case cases[] = {
        {{"--fram"}, "whetstone: unknown option '--fram' (see --help)"},
        {{"--fram=10"}, "whetstone: unknown option '--fram' (see --help)"},
        {{"-h"}, "whetstone: unknown option '-h' (see --help)"},
        {{"play"}, "whetstone: unexpected argument 'play' (see --help)"},
        {{"--"}, "whetstone: unknown option '--' (see --help)"},
        {{"--frames"}, frames},
        {{"--frames", "--headless"}, frames},
        {{"--frames", "ten"}, frames + ", got 'ten'"},
        {{"--frames="}, frames + ", got ''"},
        {{"--frames", "0"}, frames + ", got '0'"},
        {{"--frames", "-3"}, frames + ", got '-3'"},
        {{"--frames", "+3"}, frames + ", got '+3'"},
        {{"--frames", "2.5"}, frames + ", got '2.5'"},
        {{"--frames", " 4"}, frames + ", got ' 4'"},
        {{"--frames", "2147483648"}, frames + ", got '2147483648'"},
        {{"--frames", "1\n"}, frames + ", got '1\\x0a'"},
        {{"--seed", "18446744073709551616"}, seed + ", got '18446744073709551616'"},
        {{"--seed", "-1"}, seed + ", got '-1'"},
        {{"--data-dir"}, "whetstone: --data-dir needs a directory"},
        {{"--data-dir="}, "whetstone: --data-dir needs a directory, got ''"},
        {{"--headless=yes"}, "whetstone: --headless takes no value, got 'yes'"},
        {{"--size", "540"}, size + ", got '540'"},
        {{"--size", "540x"}, size + ", got '540x'"},
        {{"--size", "63x960"}, size + ", got '63x960'"},
        {{"--size", "540x8193"}, size + ", got '540x8193'"},
        {{"--size", "540X960"}, size + ", got '540X960'"},
        {{"--size", "540x960x2"}, size + ", got '540x960x2'"},
        {{"--screenshot", "shots/"}, "whetstone: --screenshot needs a file name, got 'shots/'"},
        {{"--levels", "0"}, "whetstone: --levels needs a whole number from 1 up, got '0'"},
        {{"--autoplay", "fast"}, "whetstone: --autoplay needs exact, novice or sweeper, got 'fast'"},
        {{"--report"}, "whetstone: --report needs a file name"},
        {{"--content="}, "whetstone: --content needs a directory, got ''"},
        {{"--headless", "--frames", "x", "--help"}, frames + ", got 'x'"},  // read in order: the error comes first
        // The ad network's settings name the one entry that is wrong.
        {{"--ads", "fill=0.5,lenght=3"},
         "whetstone: --ads: unknown key 'lenght' (the keys are fill, load, length, showFail, throw, late, lateDelay)"},
        {{"--ads=late=2"}, "whetstone: --ads: late needs a share from 0 to 1, got '2'"},
        {{"--ads"}, "whetstone: --ads needs KEY=VALUE,... with the keys fill, load, length, showFail, throw, late, lateDelay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Outcome o = ParseArguments(c.arguments);
        EXPECT_EQ(o.result.exitCode, 2);
        // Compares the whole text with its final newline, so a second message or a usage text
        // after the first would fail.
        EXPECT_EQ(o.err, c.line + "\n");
        EXPECT_EQ(o.out, "");
    }
}

TEST(CommandLine, HelpListsEveryFlagOnItsOwnLine) {
    // The unknown flag after "--help" must go unreported, because reading stops at the request for
    // help. The bad "--frames x" before "--help" above is the opposite case.
    const Outcome o = ParseArguments({"--help", "--no-such-flag"});
    EXPECT_EQ(o.result.exitCode, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, CommandLine::Usage());
    // The newline and two spaces before the flag, and the space after it, tie the match to the
    // start of a help line. A flag merely mentioned in another one's description does not count.
    for (const char* flag : {"--help", "--version", "--headless", "--frames N", "--data-dir DIR", "--seed N", "--size WxH",
                             "--screenshot FILE", "--demo", "--autoplay [novice|sweeper]", "--levels N", "--report FILE", "--content DIR",
                             "--ads KEY=VALUE,..."})
        EXPECT_NE(o.out.find("\n  " + std::string(flag) + " "), std::string::npos) << flag;
}

TEST(CommandLine, VersionAndTheArgvForm) {
    const char* argv[] = {"/usr/games/whetstone", "--headless", "--version"};
    std::ostringstream out, err;
    // The count includes the program path in argv[0], which must be skipped rather than reported
    // as an unexpected argument.
    const CommandLine::Result result = CommandLine::Parse(3, argv, out, err);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(out.str(), "whetstone 0.1.0\n");

    const char* plain[] = {"whetstone", "--frames", "5"};
    EXPECT_EQ(CommandLine::Parse(3, plain, out, err).options.frames, 5);
}

}  // namespace
}  // namespace ws
