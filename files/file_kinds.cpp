/*
 * Ties each kind of file to its reader and writer through one constant table, and finds the row
 * for a file from its name or its text. KindOf asks KindOfName first and looks into the text only
 * when the name settles nothing. The small wrappers bring readers and writers of different types
 * to one signature, so that a row can hold plain function pointers; a null pointer there must be
 * checked before the call.
 */
#include "files/file_kinds.h"

#include "files/assembler.h"
#include "files/board_file.h"
#include "files/keypad_text.h"
#include "files/text_lines.h"

#include <algorithm>
#include <cctype>

namespace board::files {

namespace {

// A reader's result as what the file held, built in place: no temporary
// Opened is made and moved.
template <class T> OrError<Opened> AsOpened(OrError<T> read) {
    if (auto* error = std::get_if<FileError>(&read)) return *error;
    // Index 0 picks Opened over FileError, then T picks the alternative within Opened. The move is
    // needed: a unique_ptr to a Board cannot be copied.
    return OrError<Opened>(std::in_place_index<0>, std::in_place_type<T>,
                           std::move(std::get<T>(read)));
}

OrError<Opened> ReadProgram(std::string_view text) {
    return AsOpened(ReadIntelHex(text));
}
OrError<Opened> ReadKeys(std::string_view text) {
    return AsOpened(ReadKeypadText(text));
}
OrError<Opened> ReadBoard(std::string_view text) {
    return AsOpened(ReadBoardFile(text));
}

OrError<Opened> ReadSource(std::string_view text) {
    return AsOpened(ReadSourceText(text));
}

OrError<std::string> WriteProgram(const Board& board) {
    return WriteIntelHex(board.machine);
}
OrError<std::string> WriteBoard(const Board& board) {
    return WriteBoardFile(board);
}
OrError<std::string> WriteSource(const Board& board) {
    return WriteSourceText(board.machine);
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast keeps bytes above 127 from reaching tolower as negative values, which is
               // undefined behaviour.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// clang-format off
const std::array<FileKindFacts, 5> kFileKinds = {{
    {FileKind::Program, {"hex", "ihx"},    "application/x-ihex",              ":",             &ReadProgram, &WriteProgram, true},
    {FileKind::Keys,    {"txt", ""},       "text/plain",                      "",              &ReadKeys,    nullptr,       false},
    {FileKind::Board,   {"p580", ""},      "application/x-pramiton580-board", kBoardFileMagic, &ReadBoard,   &WriteBoard,   true},
    {FileKind::Task,    {"p580task", ""},  "application/x-pramiton580-task",  kTaskFileMagic,  nullptr,      nullptr,       false},
    {FileKind::Source,  {"asm", ""},       "text/x-asm",                      "",              &ReadSource,  &WriteSource,  true},
}};
// clang-format on

std::span<const std::string_view> FileKindFacts::Extensions() const {
    // An empty second extension is left out, so the name "prog." matches no row. The span points
    // into this row and must not outlive it.
    return {extensions.data(), extensions[1].empty() ? 1u : 2u};
}

std::string FileKindFacts::Globs() const {
    std::string globs;
    for (std::string_view extension : Extensions()) {
        if (!globs.empty()) globs += ' ';
        globs += "*.";
        globs += extension;
    }
    return globs;
}

const FileKindFacts& FactsOf(FileKind kind) {
    // The enum's value is the index, so rows must stand in the enum's order: Board is 2, the third
    // row.
    return kFileKinds[static_cast<std::size_t>(kind)];
}

std::optional<FileKind> KindOfName(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    // The folders go first, so that the dot in "a.hex/prog" is not taken for the name's own.
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view extension = name.substr(dot + 1);
    for (const FileKindFacts& facts : kFileKinds)
        for (std::string_view known : facts.Extensions())
            if (SameLetters(extension, known)) return facts.kind;
    return std::nullopt;
}

FileKind KindOf(std::string_view name, std::string_view text) {
    if (const auto kind = KindOfName(name)) return *kind;
    std::string_view start = WithoutByteOrderMark(text);
    // An Intel HEX record may stand after blank space; the other starts stand
    // first on the first line.
    for (const FileKindFacts& facts : kFileKinds) {
        // Every text starts with an empty string, so without this the Keys row would take them
        // all.
        if (facts.firstLine.empty()) continue;
        std::string_view from = start;
        if (facts.kind == FileKind::Program) {
            const std::size_t first = from.find_first_not_of(" \t\n\v\f\r");
            from.remove_prefix(first == std::string_view::npos ? from.size() : first);
        }
        if (from.starts_with(facts.firstLine)) return facts.kind;
    }
    return source::LooksLikeSource(text) ? FileKind::Source : FileKind::Keys;
}

OrError<Program> ReadProgramText(std::string_view name, std::string_view text) {
    return KindOf(name, text) == FileKind::Source ? ReadSourceText(text) : ReadIntelHex(text);
}

} // namespace board::files
