// The listing of an assembled source, and a program written back as a
// source (files/assembler.h).
#include "files/assembler.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "files/text_lines.h"
#include "machine/machine_state.h"

#include <cstdio>
#include <set>

namespace board::source {

namespace {

// Keeps the low sixteen bits, so a value outside 0..FFFF still takes exactly four digits: -1 gives
// FFFF, 10000h gives 0000.
std::string Hex4(long long value) {
    std::string text;
    files::AppendHex(text, static_cast<unsigned>(value) & 0xFFFFu, 4);
    return text;
}

// A text already at or over the width comes back uncut, so a long one pushes the rest of its row
// to the right.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string RightAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Four bytes take eleven characters ("3E 89 D3 FB"), which leaves one space in the 12-wide OBJ
// column.
constexpr std::size_t kBytesPerRow = 4;

} // namespace

//  LOC  OBJ          LINE  SOURCE
//  0800 3E 89           2  start:  MVI A,89h
std::string ListingOf(const Assembled& assembled, std::string_view text) {
    // These are views, not copies, so the source text has to outlive them. Line n of the source
    // stands at index n - 1.
    std::vector<std::string_view> lines;
    files::LineCursor cursor(files::WithoutByteOrderMark(text));
    while (cursor.Next())
        lines.push_back(cursor.Line());
    std::string out = "LOC  OBJ          LINE  SOURCE\n";
    for (const ListedStatement& s : assembled.statements) {
        // A statement whose line number the text does not have is listed with an empty source
        // column.
        const std::string_view line =
            s.line >= 1 && static_cast<std::size_t>(s.line) <= lines.size()
                ? lines[static_cast<std::size_t>(s.line - 1)]
                : std::string_view{};
        std::size_t done = 0;
        // The test comes last so that a statement without bytes still gets its one row. Ten bytes
        // take three rows, with done at 0, 4 and 8.
        do {
            // A negative address means the statement has none, and its LOC column stays blank.
            std::string row = s.address >= 0 ? Hex4(s.address + static_cast<long long>(done)) : "";
            row = Padded(std::move(row), 5);
            std::string bytes;
            for (std::size_t i = done; i < s.bytes.size() && i < done + kBytesPerRow; ++i) {
                if (!bytes.empty()) bytes += ' ';
                files::AppendHex(bytes, s.bytes[i], 2);
            }
            row += Padded(std::move(bytes), 12);
            // Continuation rows carry only their own address and bytes.
            if (done == 0) {
                row += RightAligned(std::to_string(s.line), 5) + "  ";
                row += line;
            }
            out += files::TrimEnd(row);
            out += '\n';
            done += kBytesPerRow;
        } while (done < s.bytes.size());
    }
    out += "\nNAME             VALUE  LINE\n";
    for (const SourceName& name : assembled.names) {
        out += Padded(name.name, 16) + ' ' + Hex4(name.value) + "h " +
               RightAligned(std::to_string(name.line), 5) + '\n';
    }
    return out;
}

namespace {

// One statement to write. The byte values stay in the program, so whoever walks the pieces must
// advance an index into the bytes by each length.
struct Piece {
    int address = 0;
    int length = 1;
    bool instruction = false;
};

// Statement starts over one run of consecutive bytes: an instruction where
// the board's table names the opcode and its bytes stand whole in the run,
// else a byte of data.
std::vector<Piece> PiecesOf(const std::vector<files::ProgramByte>& bytes, std::size_t from,
                            std::size_t to) {
    std::vector<Piece> pieces;
    for (std::size_t i = from; i < to;) {
        const int opcode = bytes[i].value;
        const int length = Module9::OpcodeLength(static_cast<int16_t>(opcode));
        // An opcode without a positive length, or one whose operands would pass the end of the
        // run, becomes data: a three-byte opcode with two bytes left does not fit.
        bool whole = length > 0 && i + static_cast<std::size_t>(length) <= to;
        // A jump or call outside memory is no statement the assembler takes.
        if (whole && length == 3 &&
            InstructionOf(static_cast<int16_t>(opcode)).handler == Handler::Control) {
            // The low byte of an address comes first: 00 08 is 0800h.
            const int target = bytes[i + 1].value | (bytes[i + 2].value << 8);
            whole = MemoryCells::HasCell(target);
        }
        if (whole) {
            pieces.push_back({bytes[i].address, length, true});
            i += static_cast<std::size_t>(length);
        } else {
            // Only the opcode byte is given up; the bytes after it are tried as opcodes in their
            // turn. The pieces thus cover the run without gap or overlap.
            pieces.push_back({bytes[i].address, 1, false});
            ++i;
        }
    }
    return pieces;
}

// Used both where a label is defined and where it is named, so the two spellings agree. "L0800:"
// fits the 8-wide label column.
std::string LabelOf(int address) {
    return 'L' + Hex4(address);
}

constexpr std::size_t kDataPerRow = 8;

} // namespace

// Works in passes, because a jump may go forward or into another run: first runs, then statement
// starts, then labels, and only then text. An empty program gives just the END line.
std::string DisassembleProgram(const files::Program& program) {
    const std::vector<files::ProgramByte>& bytes = program.bytes;
    // The runs of consecutive addresses, and the statements of each.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    // Each run is a half-open index range. Addresses 0800, 0801, 0900 give [0,2) and [2,3); a
    // repeated or lower address also begins a new run.
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t j = i + 1;
        while (j < bytes.size() && bytes[j].address == bytes[j - 1].address + 1)
            ++j;
        runs.push_back({i, j});
        i = j;
    }
    std::vector<std::vector<Piece>> pieces;
    std::set<int> starts;
    for (const auto& [from, to] : runs) {
        pieces.push_back(PiecesOf(bytes, from, to));
        for (const Piece& p : pieces.back())
            starts.insert(p.address);
    }
    // Jump and call targets that begin a statement get a label.
    std::set<int> labels;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::size_t i = runs[r].first;
        for (const Piece& p : pieces[r]) {
            const int opcode = bytes[i].value;
            if (p.instruction && p.length == 3 &&
                InstructionOf(static_cast<int16_t>(opcode)).handler == Handler::Control) {
                const int target = bytes[i + 1].value | (bytes[i + 2].value << 8);
                // A target inside an instruction or outside the program has no line to carry a
                // label, so its operand stays a number.
                if (starts.contains(target)) labels.insert(target);
            }
            i += static_cast<std::size_t>(p.length);
        }
    }

    std::string out;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (!out.empty()) out += '\n';
        // Each run needs its own ORG, since its address does not follow from the bytes before it.
        out += "        ORG  " + WordOperand(bytes[runs[r].first].address) + '\n';
        std::size_t i = runs[r].first;
        const std::vector<Piece>& run = pieces[r];
        for (std::size_t k = 0; k < run.size();) {
            const Piece& p = run[k];
            std::string label = labels.contains(p.address) ? LabelOf(p.address) + ':' : "";
            out += Padded(std::move(label), 8);
            if (p.instruction) {
                const int opcode = bytes[i].value;
                const int second = p.length > 1 ? bytes[i + 1].value : 0;
                const int third = p.length > 2 ? bytes[i + 2].value : 0;
                std::string text =
                    Disassemble(static_cast<int16_t>(opcode), static_cast<int16_t>(second),
                                static_cast<int16_t>(third));
                const int target = second | (third << 8);
                // The length and handler tests matter: the operand of a shorter or non-jump
                // instruction could equal a labelled address by chance. This goes before the
                // spacing below, which it would otherwise cut back to one space.
                if (p.length == 3 && labels.contains(target) &&
                    InstructionOf(static_cast<int16_t>(opcode)).handler == Handler::Control)
                    text = text.substr(0, text.find(' ') + 1) + LabelOf(target);
                // "MVI A,89h" as "MVI  A,89h": the operands in a column.
                const std::size_t space = text.find(' ');
                // Operands start at the sixth character, level with those of DB: a three-letter
                // mnemonic gets one more space, a four-letter one none. Without operands there is
                // no space and nothing changes.
                if (space != std::string::npos)
                    text.insert(space, 4 - std::min<std::size_t>(space, 4), ' ');
                out += text;
                i += static_cast<std::size_t>(p.length);
                ++k;
            } else {
                // Data bytes run on until a label or an instruction.
                out += "DB   ";
                std::size_t n = 0;
                // The first byte may be labelled, as its label is already written on this row; a
                // later labelled byte must open a row of its own. With n at 0 at least one byte is
                // taken, so the outer loop advances.
                while (k < run.size() && !run[k].instruction && n < kDataPerRow &&
                       (n == 0 || !labels.contains(run[k].address))) {
                    if (n > 0) out += ',';
                    out += ByteOperand(bytes[i].value);
                    ++i;
                    ++k;
                    ++n;
                }
            }
            out += '\n';
        }
    }
    // A start of 0 stands for no start address, and END is then written without an operand.
    out += program.start != 0 ? "\n        END  " + WordOperand(program.start) + '\n'
                              : "\n        END\n";
    return out;
}

} // namespace board::source
