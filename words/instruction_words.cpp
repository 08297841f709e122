/*
 * Turns opcodes and operand bytes into the phrases the tooltips show. InstructionWords is the
 * common end of the path: StepWords feeds it three cells read from memory, and ListingWords feeds
 * it bytes parsed from listing rows. Both make sure first that the bytes exist, by the memory's
 * bounds or by the run of consecutive addresses, because InstructionWords itself takes whatever
 * operands it is given.
 */
#include "words/instruction_words.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "monitor/memory_write.h"
#include "words/numbers.h"
#include "words/phrase.h"

#include <optional>

namespace board::words {

namespace {

// The operand bytes of an instruction by their place after the opcode.
constexpr std::string_view kOperandPlaces[] = {"", "второй", "третий"};

} // namespace

std::string InstructionWords(int16_t opcode, int16_t second, int16_t third) {
    const Instruction instruction = InstructionOf(opcode);
    // Two kinds of refusal: an opcode without a mnemonic is shown by its code alone, while one
    // that has a mnemonic but no handler is still disassembled and then marked as not executed.
    if (instruction.mnemonic.empty())
        return Fill("код {1} — плата его не выполняет", {ByteOperand(opcode)});
    const std::string written = Disassemble(opcode, second, third);
    if (instruction.handler == Handler::None)
        return Fill("{1} — плата его не выполняет", {written});
    return written;
}

std::string OperandsPastMemory(int16_t opcode) {
    return Fill("{1} — операнды за концом памяти", {InstructionOf(opcode).mnemonic});
}

std::string StepWords(int address, const MachineState& machine) {
    const std::string where = HexAddress(address);
    // All three cells are read below whatever the instruction's length, so the last address
    // allowed is kLast - 2: with memory ending at 0FA00h, 0F9FEh passes and 0F9FFh is refused. The
    // test must stay ahead of the reads.
    if (address < MemoryCells::kFirst || address > MemoryCells::kLast - 2)
        return Fill("По адресу {1} команду выполнить нельзя (допустимы {2})", {where, StepRange()});
    const int16_t opcode = machine.Memory.Read(address);
    return Fill("По адресу {1}: {2}",
                {where, InstructionWords(opcode, machine.Memory.Read(address + 1),
                                         machine.Memory.Read(address + 2))});
}

std::vector<std::string> ListingWords(const std::vector<std::string>& rows) {
    std::vector<std::string> words;
    words.reserve(rows.size());
    std::vector<std::optional<ListingEntry>> lines;
    lines.reserve(rows.size());
    // Rows are parsed once and keep their indexes; a row that does not parse stays as an empty
    // optional, which also breaks a run.
    for (const std::string& row : rows)
        lines.push_back(ReadListingLine(row));

    const std::size_t count = lines.size();
    // The row `offset` places after `row`, when the run of consecutive
    // addresses reaches it.
    auto byteAfter = [&](std::size_t row, std::size_t offset) -> std::optional<int16_t> {
        const std::size_t at = row + offset;
        if (at >= count || !lines[at]) return std::nullopt;
        // Addresses wrap at 16 bits, so a row at 0000 continues one at FFFF.
        if (lines[at]->address != ((lines[row]->address + static_cast<int>(offset)) & 0xFFFF))
            return std::nullopt;
        return static_cast<int16_t>(lines[at]->byte);
    };

    std::size_t row = 0;
    while (row < count) {
        const std::optional<ListingEntry>& line = lines[row];
        if (!line) {
            words.emplace_back();
            ++row;
            continue;
        }
        const auto byte = static_cast<int16_t>(line->byte);
        const int16_t length = Module9::OpcodeLength(byte);
        const auto second = byteAfter(row, 1);
        const auto third = byteAfter(row, 2);
        // Both operands are tested for a three-byte instruction, since byteAfter looks only at the
        // row asked for and not at those between.
        const bool whole =
            length <= 1 || (length == 2 && second) || (length == 3 && second && third);
        const std::string instruction =
            whole ? InstructionWords(byte, second.value_or(0), third.value_or(0))
                  : Fill("{1} (не все байты набраны подряд)", {InstructionOf(byte).mnemonic});
        words.push_back(instruction);
        // The operands that follow in the same run belong to this instruction.
        std::size_t taken = 1;
        // Stops at the first gap, so the row after it is decoded afresh as an opcode. Rows "0800
        // 3E" and "0801    89" give "MVI A,89h" and "второй байт команды по адресу 0800h: MVI
        // A,89h", and taken becomes 2. One phrase is pushed for each row taken, which keeps words
        // in step with rows.
        for (std::size_t k = 1; k < static_cast<std::size_t>(length) && byteAfter(row, k);
             ++k, ++taken)
            words.push_back(Fill("{1} байт команды по адресу {2}: {3}",
                                 {kOperandPlaces[k], HexAddress(line->address), instruction}));
        row += taken;
    }
    return words;
}

} // namespace board::words
