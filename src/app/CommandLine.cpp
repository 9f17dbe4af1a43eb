/*
 * Turns the command line into LaunchOptions, or into a message and an exit code. A table holds one
 * row per flag, and each row carries a setter that checks the text and stores it through a pointer
 * to a LaunchOptions member. Parse walks the arguments from left to right, finds the row, decides
 * where the value comes from and calls the setter; the first error ends the walk. The usage text
 * is built from the same table, so a new row is both parsed and listed.
 */
#include "app/CommandLine.h"

#include <algorithm>   // std::max
#include <charconv>    // std::from_chars: exact, locale-free number parsing
#include <functional>  // each flag's setter
#include <limits>

#include "platform/ads/TestAdSettings.h"
#include "platform/system/Application.h"
#include "platform/system/Printable.h"

namespace ws {
namespace {

// Goes with every refused command line; --help and --version end with 0 instead.
constexpr int kExitUsage = 2;

/// How a flag takes its value: `needs` describes a good one for messages (empty for a switch),
/// `set` stores it and returns false when it is malformed.
struct Value {
    // Parse also tells a switch by this being empty, so a flag that must have a value needs a text
    // here.
    std::string needs;
    std::function<bool(LaunchOptions&, std::string_view)> set;
    bool optional = false;  // the flag may stand alone; `set` then gets an empty value
    // When set, says what is wrong with a refused value, in place of "needs ..., got ...".
    std::function<std::string(std::string_view)> complaint = nullptr;
};

// The views point at string literals in the table, so they stay valid for the whole run.
struct Flag {
    std::string_view name;
    std::string_view valueName;  // shown in the usage text; empty for a switch
    std::string_view help;
    Value value;
};

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be digits: "12x" stops early, "-1" and "+1" fail at the sign, and a
    // number beyond 64 bits reports an error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

Value Switch(bool LaunchOptions::*field) {
    // The assignment is also the result, true. The text can be ignored because Parse refuses a
    // value given to a switch.
    return {"", [field](LaunchOptions& options, std::string_view) { return options.*field = true; }};
}

// `min` must not be negative: cast to unsigned it would become huge and refuse every number.
Value AtLeast(std::optional<int> LaunchOptions::*field, int min) {
    return {"a whole number from " + std::to_string(min) + " up",
            [field, min](LaunchOptions& options, std::string_view text) {
                const std::optional<std::uint64_t> number = ParseUnsigned(text);
                // Both limits are compared in 64 bits before the cast, so 2147483648 is refused
                // and not wrapped into a negative int.
                if (!number || *number < static_cast<std::uint64_t>(min) ||
                    *number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    return false;
                options.*field = static_cast<int>(*number);
                return true;
            }};
}

Value Unsigned64(std::optional<std::uint64_t> LaunchOptions::*field) {
    return {"a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()),
            [field](LaunchOptions& options, std::string_view text) {
                const std::optional<std::uint64_t> number = ParseUnsigned(text);
                if (number) options.*field = *number;
                return number.has_value();
            }};
}

Value Directory(std::optional<std::filesystem::path> LaunchOptions::*field) {
    return {"a directory", [field](LaunchOptions& options, std::string_view text) {
                // Only an empty text is refused here; whether the directory exists is not checked.
                if (text.empty()) return false;
                options.*field = std::filesystem::path(text);
                return true;
            }};
}

Value FileName(std::optional<std::filesystem::path> LaunchOptions::*field) {
    return {"a file name", [field](LaunchOptions& options, std::string_view text) {
                // A trailing slash, as in "out/", names a directory and not a file.
                if (text.empty() || text.back() == '/') return false;
                options.*field = std::filesystem::path(text);
                return true;
            }};
}

// The bot's profile: alone or "exact", the exact bot; "novice", a new player's hand; "sweeper",
// a player with no technique.
Value BotProfile() {
    return {"exact, novice or sweeper",
            [](LaunchOptions& options, std::string_view text) {
                // The flag standing alone arrives as an empty text, and so does "--autoplay=".
                if (text.empty() || text == "exact")
                    options.profile = AutoplayProfile::Exact;
                else if (text == "novice")
                    options.profile = AutoplayProfile::Novice;
                else if (text == "sweeper")
                    options.profile = AutoplayProfile::Sweeper;
                else
                    return false;
                // Reached only with a known profile, so a refused name leaves both the profile and
                // this switch as they were.
                options.autoplay = true;
                return true;
            },
            true};
}

// The test ad network's settings: checked here, applied by the launcher over the data directory's ads.json.
Value AdSettings() {
    // Tries the text on a temporary settings object and keeps only the error, empty when the text
    // is good. It serves twice: the setter asks whether there is an error, the complaint says
    // which.
    const auto problem = [](std::string_view text) {
        std::string error;
        TestAdSettings().Apply(text, error);
        return error;
    };
    return {"KEY=VALUE,... with the keys " + TestAdSettings::Keys(),
            [problem](LaunchOptions& options, std::string_view text) {
                if (!problem(text).empty()) return false;
                // The text is stored as it was given, not as parsed settings.
                options.ads = std::string(text);
                return true;
            },
            false, problem};
}

// Window and screenshot sizes: big enough to lay out the interface, small enough for any GPU's targets.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

Value PixelSize(std::optional<LaunchOptions::Size> LaunchOptions::*field) {
    return {"WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide),
            [field](LaunchOptions& options, std::string_view text) {
                // Splits at the first x: "1280x720" gives "1280" and "720". In "1x2x3" the second
                // half is "2x3", which is no number, and in "x720" the first half is empty; both
                // are refused.
                const std::size_t x = text.find('x');
                if (x == std::string_view::npos) return false;
                const std::optional<std::uint64_t> width = ParseUnsigned(text.substr(0, x));
                const std::optional<std::uint64_t> height = ParseUnsigned(text.substr(x + 1));
                const auto fits = [](std::optional<std::uint64_t> side) {
                    return side && *side >= kMinSide && *side <= kMaxSide;
                };
                if (!fits(width) || !fits(height)) return false;
                options.*field = LaunchOptions::Size{static_cast<int>(*width), static_cast<int>(*height)};
                return true;
            }};
}

// One row per flag, in the order --help lists them.
const std::vector<Flag>& Flags() {
    // Built on the first call and kept until the program ends, so the pointers that Find returns
    // stay valid.
    static const std::vector<Flag> flags = {
        {"--help", "", "print this help and exit", Switch(&LaunchOptions::help)},
        {"--version", "", "print the version and exit", Switch(&LaunchOptions::version)},
        {"--headless", "", "run without a window or a GPU", Switch(&LaunchOptions::headless)},
        {"--frames", "N", "stop after N frames", AtLeast(&LaunchOptions::frames, 1)},
        {"--data-dir", "DIR", "keep saved values and logs in DIR", Directory(&LaunchOptions::dataDirectory)},
        {"--seed", "N", "start the random source from seed N", Unsigned64(&LaunchOptions::seed)},
        {"--size", "WxH", "open the window (or take the screenshot) at W x H pixels", PixelSize(&LaunchOptions::size)},
        {"--screenshot", "FILE", "write the last frame to FILE as a PNG and exit (with --frames N)",
         FileName(&LaunchOptions::screenshot)},
        {"--demo", "", "show the demo scene of the renderer, sound and interface", Switch(&LaunchOptions::demo)},
        {"--autoplay", "[novice|sweeper]", "let the bot play: it grinds, sharpens and goes on; novice plays as a new player, sweeper with no technique",
         BotProfile()},
        {"--levels", "N", "stop after N levels", AtLeast(&LaunchOptions::levels, 1)},
        {"--report", "FILE", "write what happened in each level played to FILE as JSON",
         FileName(&LaunchOptions::report)},
        {"--content", "DIR", "load the sets, weapons and clients from DIR instead of the game's own",
         Directory(&LaunchOptions::content)},
        {"--ads", "KEY=VALUE,...", "set the test ad network: fill, load, length, showFail, throw, late, lateDelay",
         AdSettings()},
    };
    return flags;
}

// Names must match in full, dashes included: "--frame" does not find "--frames". Returns null for
// an unknown name.
const Flag* Find(std::string_view name) {
    for (const Flag& flag : Flags())
        if (flag.name == name) return &flag;
    return nullptr;
}

CommandLine::Result Fail(std::ostream& err, const std::string& message) {
    err << "whetstone: " << message << '\n';
    // The options are empty again, so nothing stored before the error reaches the caller.
    return {{}, kExitUsage};
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> arguments;
    // Skips the program's name. A null entry becomes an empty argument, which the other overload
    // refuses as unexpected.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    return Parse(arguments, out, err);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments, std::ostream& out,
                                       std::ostream& err) {
    Result result;
    LaunchOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Flags need two dashes and a name. "-h" and a bare "--" are reported as unknown options,
        // "-" and "level" as unexpected arguments.
        if (argument.size() <= 2 || argument.substr(0, 2) != "--") {
            const bool looksLikeFlag = argument.size() > 1 && argument[0] == '-';
            return Fail(err, std::string(looksLikeFlag ? "unknown option '" : "unexpected argument '") +
                                 Printable(argument) + "' (see --help)");
        }

        // Only the first equals sign splits, so "--ads=KEY=VALUE" keeps "KEY=VALUE" whole. Without
        // one, the name is the entire argument and the value stays unset, which differs from the
        // empty value of "--report=".
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);

        const Flag* flag = Find(name);
        if (!flag) return Fail(err, "unknown option '" + Printable(name) + "' (see --help)");

        const std::string flagName(flag->name);
        // Tested first, because such a flag may end up with no value, which the last branch treats
        // as an error. In "--autoplay --levels 3" the next argument is a flag and is left for the
        // next round.
        if (flag->value.optional) {
            if (!value && i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) value = arguments[++i];
        } else if (flag->value.needs.empty()) {
            if (value) return Fail(err, flagName + " takes no value, got '" + Printable(*value) + "'");
        } else if (!value) {
            // A following flag is a forgotten value, not a value that happens to start with dashes.
            if (i + 1 == arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
                return Fail(err, flagName + " needs " + flag->value.needs);
            // Moves the index too, so the loop does not read the value again as an argument. A
            // value that starts with two dashes can still be given after an equals sign.
            value = arguments[++i];
        }
        // A repeated flag overwrites the earlier one: "--frames 5 --frames 9" keeps 9.
        if (!flag->value.set(options, value.value_or(""))) {
            if (flag->value.complaint) return Fail(err, flagName + ": " + flag->value.complaint(value.value_or("")));
            // The value is set by now: switches never refuse, and the one optional flag accepts an
            // empty text. A new optional flag that refuses it needs a complaint, or this would
            // read an unset value.
            return Fail(err, flagName + " needs " + flag->value.needs + ", got '" + Printable(*value) + "'");
        }

        // Checked after every flag, so order matters: "--help --bogus" prints the help and ends
        // with 0, while "--bogus --help" fails first.
        if (options.help) {
            out << Usage();
            return {options, 0};
        }
        if (options.version) {
            out << "whetstone " << Application::version() << '\n';
            return {options, 0};
        }
    }
    return result;
}

std::string CommandLine::Usage() {
    std::size_t width = 0;
    // The widest left column sets the width for all: "--autoplay [novice|sweeper]" takes 10 + 1 +
    // 16 = 27 characters.
    for (const Flag& flag : Flags()) width = std::max(width, flag.name.size() + 1 + flag.valueName.size());
    std::string text = "usage: whetstone [options]\n";
    for (const Flag& flag : Flags()) {
        std::string left(flag.name);
        if (!flag.valueName.empty()) left += " " + std::string(flag.valueName);
        // Pads with spaces and never cuts, since no row is longer than the width.
        left.resize(width, ' ');
        text += "  " + left + "  " + std::string(flag.help) + '\n';
    }
    return text;
}

}  // namespace ws
