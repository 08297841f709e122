/*
 * Turns the arguments into one CommandLine in a single left-to-right pass, followed by checks on
 * what it gathered. Within the pass, --help, --version and any refusal return at once, so nothing
 * after them is looked at. Rules that depend on the whole line, such as which option goes with
 * which mode and how many names a mode needs, wait until the pass is over; that is why a format or
 * an output may stand before its mode or after the names. A refusal is built on a fresh
 * CommandLine and carries nothing read before it.
 */
#include "ui/app/command_line.h"

#include "words/command_words.h"
#include "words/phrase.h"
#include "words/source_words.h"
#include "words/task_words.h"

namespace board::ui {

namespace {

// A line that only does `action`: prints the help or the version.
CommandLine Only(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

CommandLine Refuse(std::string why) {
    CommandLine line = Only(CommandLine::Action::Refuse);
    line.refusal = words::command::Refused(why);
    return line;
}

} // namespace

// The options of the task commands, and what they add to a line.
enum class Mode { None, Check, StudentCopy, Fill, Assemble, Disassemble };

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
    using words::Fill;
    namespace says = words::task;
    CommandLine line;
    bool options = true; // until "--"
    Mode mode = Mode::None;
    // These views keep the spelling that was typed, for use in the refusals, and are empty until
    // their option is seen. They point into the caller's arguments, while the result holds its own
    // copies.
    std::string_view modeOption;
    std::string_view outputOption; // "-o" or "--output" once seen
    std::string_view formatOption; // "--json", "--csv" or "--junit" once seen
    bool outputNext = false;       // the next argument is -o's file
    bool listingNext = false;      // the next argument is --listing's file
    bool listingSeen = false;
    std::vector<std::string> names;
    for (const std::string_view argument : arguments) {
        // A pending file name is taken before any option is recognised: "-o --help" names a file
        // "--help", and "-o --" does not end the options. At most one of the two flags is set at a
        // time, because the argument after either option is used up here.
        if (listingNext) {
            if (argument.empty()) return Refuse(words::command::EmptyName());
            line.listing = argument;
            listingNext = false;
            continue;
        }
        if (outputNext) {
            if (argument.empty()) return Refuse(words::command::EmptyName());
            line.output = argument;
            outputNext = false;
            continue;
        }
        // Only the first "--" ends the options; a second one is taken as a name.
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && (argument == "--help" || argument == "-h"))
            return Only(CommandLine::Action::Help);
        if (options && (argument == "--version" || argument == "-V"))
            return Only(CommandLine::Action::Version);
        if (options &&
            (argument == "--check" || argument == "--student-copy" || argument == "--fill" ||
             argument == "--assemble" || argument == "--disassemble")) {
            if (mode != Mode::None)
                return Refuse(
                    Fill(argument == modeOption ? says::kOptionTwice : says::kOptionsTogether,
                         {modeOption, argument}));
            // A name read before any mode has already gone into line.file as the file to open, so
            // "a --check b" is refused here. Once a mode is set, names go to the list and
            // line.file stays empty.
            if (!line.file.empty())
                return Refuse(Fill(says::kOptionWithFile, {argument, line.file}));
            mode = argument == "--check"          ? Mode::Check
                   : argument == "--student-copy" ? Mode::StudentCopy
                   : argument == "--fill"         ? Mode::Fill
                   : argument == "--assemble"     ? Mode::Assemble
                                                  : Mode::Disassemble;
            modeOption = argument;
            continue;
        }
        if (options && (argument == "--json" || argument == "--csv" || argument == "--junit")) {
            // No mode is required yet: "--json --check T A" is accepted, and a format without
            // --check is refused after the loop.
            if (!formatOption.empty())
                return Refuse(
                    Fill(argument == formatOption ? says::kOptionTwice : says::kOptionsTogether,
                         {formatOption, argument}));
            formatOption = argument;
            line.format = argument == "--json"  ? tasks::Format::Json
                          : argument == "--csv" ? tasks::Format::Csv
                                                : tasks::Format::Junit;
            continue;
        }
        if (options && argument == "--listing") {
            // listingNext is cleared once the name is taken, so a separate flag has to remember
            // that the option was given.
            if (listingSeen) return Refuse(Fill(says::kOptionTwice, {argument}));
            listingSeen = true;
            listingNext = true;
            continue;
        }
        if (options && (argument == "-o" || argument == "--output")) {
            // Both spellings share one record, so "-o a --output b" counts as the option given
            // twice.
            if (!outputOption.empty()) return Refuse(Fill(says::kOptionTwice, {argument}));
            outputOption = argument;
            outputNext = true;
            continue;
        }
        // A lone "-" is a name, as for most programs; anything else that
        // begins with "-" is an option, and none other is known.
        if (options && argument.size() > 1 && argument.front() == '-')
            return Refuse(words::command::UnknownOption(argument));
        // An empty argument passes the option test above because of its size, and is refused here
        // in every mode, also after "--".
        if (argument.empty()) return Refuse(words::command::EmptyName());
        if (mode != Mode::None) {
            names.emplace_back(argument);
            continue;
        }
        if (!line.file.empty()) return Refuse(words::command::SecondFile(argument, line.file));
        line.file = argument;
    }
    // The arguments ended right after an option that still waited for its file.
    if (outputNext) return Refuse(Fill(says::kOutputNeedsName, {outputOption}));
    if (listingNext) return Refuse(Fill(says::kOutputNeedsName, {"--listing"}));
    // These checks also catch a line with no mode at all, such as "--listing x" alone.
    if (listingSeen && mode != Mode::Assemble)
        return Refuse(Fill(says::kOptionOnlyWith, {"--listing", "--assemble"}));
    if (!formatOption.empty() && mode != Mode::Check)
        return Refuse(Fill(says::kOptionOnlyWith, {formatOption, "--check"}));
    if (!outputOption.empty() && mode != Mode::StudentCopy && mode != Mode::Fill &&
        mode != Mode::Assemble && mode != Mode::Disassemble)
        return Refuse(Fill(says::kOptionOnlyWith, {outputOption, "--student-copy"}));
    switch (mode) {
    case Mode::None: return line;
    case Mode::Check:
        if (names.empty()) return Refuse(std::string(says::kCheckNeedsTask));
        if (names.size() == 1) return Refuse(Fill(says::kCheckNeedsFiles, {names[0]}));
        line.action = CommandLine::Action::Check;
        line.task = names[0];
        // The first name is the task and the rest keep their order: "--check T A B" gives task T
        // and files A and B.
        line.files.assign(names.begin() + 1, names.end());
        return line;
    case Mode::StudentCopy:
        if (names.empty()) return Refuse(std::string(says::kCopyNeedsTask));
        if (names.size() > 1) return Refuse(Fill(says::kCopyOneTask, {names[1], names[0]}));
        line.action = CommandLine::Action::StudentCopy;
        line.task = names[0];
        return line;
    case Mode::Fill:
        if (names.size() < 2) return Refuse(std::string(says::kFillNeedsFiles));
        if (names.size() > 2) return Refuse(Fill(says::kFillTwoFiles, {names[2]}));
        line.action = CommandLine::Action::Fill;
        line.task = names[0];
        // Exactly two names are left at this point, so files holds one entry, the solution.
        line.files.assign(names.begin() + 1, names.end());
        return line;
    case Mode::Assemble:
    case Mode::Disassemble:
        if (names.size() != 1)
            return Refuse(words::source::CommandNeedsOneFile(modeOption, names.size()));
        line.action = mode == Mode::Assemble ? CommandLine::Action::Assemble
                                             : CommandLine::Action::Disassemble;
        line.input = names[0];
        return line;
    }
    // Each Mode has returned above; this return covers the path the compiler may still assume
    // after the switch.
    return line;
}

std::string UsageText() {
    return words::command::Usage(BOARD_DOC_DIR);
}

std::string VersionText() {
    return words::command::Version(BOARD_VERSION);
}

} // namespace board::ui
