/*
 * Turns a source into Intel HEX, or a program or board file back into a source, for the command
 * line. Both commands take the same path: ReadInput loads the whole file, the conversion runs in
 * memory, and Put comes last, so a fault in the input is found before anything is written. A step
 * that fails puts its reason on `err` first, and the command then only has to return
 * kSourceFailed.
 */
#include "ui/app/source_commands.h"

#include "ui/app/command_output.h"

#include "files/assembler.h"
#include "files/board_file.h"
#include "files/disk_file.h"
#include "files/file_kinds.h"
#include "files/intel_hex.h"
#include "words/disk_words.h"
#include "words/file_words.h"
#include "words/phrase.h"
#include "words/source_words.h"

#include <variant>

namespace board::ui {

namespace {

namespace says = words::source;

// The text of `input`, or nothing with the reason said on `err`.
std::optional<std::string> ReadInput(const std::string& input, std::ostream& err) {
    auto read = files::ReadWholeFile(input, files::kMaxFileBytes);
    if (const auto* failure = std::get_if<files::DiskFailure>(&read)) {
        err << says::NotRead(input, words::disk::ReadReason(*failure)) << '\n';
        return std::nullopt;
    }
    // A failure has returned above, so the variant holds the text; moving it out spares a copy of
    // what may be kMaxFileBytes long.
    return std::move(std::get<std::string>(read));
}

// Writes `text` to standard output or into `path` whole; false, said on
// `err`, when it did not reach its place.
bool Put(const std::string& path, const std::string& text, std::ostream& out, std::ostream& err) {
    // An empty `path` stands for standard output. That is why RunAssembleCommand tests the
    // listing's name before it calls: a listing nobody asked for would otherwise be mixed into the
    // HEX.
    if (path.empty()) {
        CommandOutput written(out);
        written.Put(text);
        return written.Written(err);
    }
    const SavePatterns patterns{says::kNotWritten, says::kNotWritten, says::kWrittenNotSynced};
    return SaveWhole(path, text, patterns, err);
}

} // namespace

int RunAssembleCommand(const std::string& input, const std::string& output,
                       const std::string& listing, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = ReadInput(input, err);
    if (!text) return kSourceFailed;
    const source::Assembled assembled = source::Assemble(*text);
    // Warnings are said before the refusal is tested, so they appear beside errors too; alone they
    // leave the status at kSourceWritten.
    for (const source::SourceError& warning : assembled.warnings)
        err << says::Warning(input, says::Say(warning)) << '\n';
    if (assembled.Refused()) {
        for (const source::SourceError& error : assembled.errors)
            err << says::Fault(input, says::Say(error)) << '\n';
        // `errors` may hold fewer entries than were counted: with 20 kept and an errorCount of 35,
        // one more line gives the 35.
        if (assembled.errorCount > static_cast<int>(assembled.errors.size()))
            err << says::MoreFaults(input, assembled.errorCount) << '\n';
        return kSourceFailed;
    }
    const files::OrError<std::string> hex = files::WriteIntelHex(assembled.program);
    if (const auto* error = std::get_if<files::FileError>(&hex)) {
        err << says::Fault(input, words::file::Say(*error)) << '\n';
        return kSourceFailed;
    }
    // The listing goes first: if it cannot be written, the command ends before the program's
    // output is touched.
    if (!listing.empty() && !Put(listing, source::ListingOf(assembled, *text), out, err))
        return kSourceFailed;
    return Put(output, std::get<std::string>(hex), out, err) ? kSourceWritten : kSourceFailed;
}

int RunDisassembleCommand(const std::string& input, const std::string& output, std::ostream& out,
                          std::ostream& err) {
    const std::optional<std::string> text = ReadInput(input, err);
    if (!text) return kSourceFailed;
    files::OrError<files::Program> program = files::FileError{};
    // The kind is judged from the name and the text together. A board is reduced to its keyed
    // program, so both branches leave the same type for the checks below.
    if (files::KindOf(files::FileNameOf(input), *text) == files::FileKind::Board) {
        auto board = files::ReadBoardFile(*text);
        if (auto* error = std::get_if<files::FileError>(&board))
            program = *error;
        else
            program = files::KeyedProgram(std::get<std::unique_ptr<Board>>(board)->machine);
    } else {
        program = files::ReadProgramText(files::FileNameOf(input), *text);
    }
    if (const auto* error = std::get_if<files::FileError>(&program)) {
        err << says::Fault(input, words::file::Say(*error)) << '\n';
        return kSourceFailed;
    }
    const files::Program& read = std::get<files::Program>(program);
    // A file can be read without error and still give no bytes; that counts as a fault, and no
    // empty source is written.
    if (read.bytes.empty()) {
        err << says::Fault(input, says::NothingToDisassemble()) << '\n';
        return kSourceFailed;
    }
    return Put(output, source::DisassembleProgram(read), out, err) ? kSourceWritten : kSourceFailed;
}

} // namespace board::ui
