/*
 * Puts the bytes of a program into Russian words for the window. InstructionWords names one
 * instruction from its bytes, and both other paths end in it: StepWords feeds it three cells of
 * memory, ListingWords the bytes parsed from listing rows. ListingWords walks the rows by
 * instruction length, so whether a row is an opcode or an operand depends on the rows above it.
 * Nothing is kept between calls.
 */
#include "ui/board/instruction_words.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "monitor/memory_write.h"
#include "ui/board/refusal_text.h"

#include <optional>

namespace board::ui {

namespace {

QString Written(int16_t opcode, int16_t second, int16_t third) {
    return QString::fromStdString(Disassemble(opcode, second, third));
}

// Indexed by a byte's offset in its instruction; offset 0 is the opcode and is not looked up. A
// length above 3 would need another entry.
const char* const kOperandNames[] = {"", "второй", "третий"};

} // namespace

QString InstructionWords(int16_t opcode, int16_t second, int16_t third) {
    const Instruction instruction = InstructionOf(opcode);
    // An empty mnemonic means the code names no instruction, so its operands mean nothing and the
    // code alone is shown.
    if (instruction.mnemonic.empty())
        return QStringLiteral("код %1 — плата его не выполняет")
            .arg(QString::fromStdString(ByteOperand(opcode)));
    const QString written = Written(opcode, second, third);
    if (instruction.handler == Handler::None)
        return written + QStringLiteral(" — плата его не выполняет");
    return written;
}

QString StepWords(int address, const MachineState& machine) {
    const QString where = HexAddress(address);
    // Three cells are read whatever the instruction's length, hence an upper limit two below the
    // last cell. The message spells out the limits as text.
    if (address < MemoryCells::kFirst || address > MemoryCells::kLast - 2)
        return QStringLiteral("По адресу %1 команду выполнить нельзя (допустимы 0001h…0F9FEh)")
            .arg(where);
    const int16_t opcode = machine.Memory.Read(address);
    return QStringLiteral("По адресу %1: ").arg(where) +
           InstructionWords(opcode, machine.Memory.Read(address + 1),
                            machine.Memory.Read(address + 2));
}

QStringList ListingWords(const std::vector<std::string>& rows) {
    QStringList words;
    words.reserve(static_cast<qsizetype>(rows.size()));
    std::vector<std::optional<ListingEntry>> lines;
    lines.reserve(rows.size());
    for (const std::string& row : rows)
        lines.push_back(ReadListingLine(row));

    const auto count = static_cast<qsizetype>(lines.size());
    // The row `offset` places after `row`, when the run of consecutive
    // addresses reaches it.
    auto byteAfter = [&](qsizetype row, qsizetype offset) -> std::optional<int16_t> {
        const qsizetype at = row + offset;
        if (at >= count || !lines[static_cast<std::size_t>(at)]) return std::nullopt;
        // Addresses wrap at 16 bits: after a row at FFFF the next is expected at 0000.
        if (lines[static_cast<std::size_t>(at)]->address !=
            ((lines[static_cast<std::size_t>(row)]->address + offset) & 0xFFFF))
            return std::nullopt;
        return static_cast<int16_t>(lines[static_cast<std::size_t>(at)]->byte);
    };

    qsizetype row = 0;
    while (row < count) {
        const std::optional<ListingEntry>& line = lines[static_cast<std::size_t>(row)];
        if (!line) {
            // A row that does not parse gets empty words, which keeps the result at one entry per
            // row.
            words << QString();
            ++row;
            continue;
        }
        const auto byte = static_cast<int16_t>(line->byte);
        const int16_t length = Module9::OpcodeLength(byte);
        const auto second = byteAfter(row, 1);
        const auto third = byteAfter(row, 2);
        const bool whole =
            length <= 1 || (length == 2 && second) || (length == 3 && second && third);
        QString instruction = whole ? InstructionWords(byte, second.value_or(0), third.value_or(0))
                                    : QString::fromUtf8(InstructionOf(byte).mnemonic) +
                                          QStringLiteral(" (не все байты набраны подряд)");
        words << instruction;
        // The operands that follow in the same run belong to this instruction.
        qsizetype taken = 1;
        // Stops at the first gap, so the row after it is read as a new opcode. Rows 0800 3E and
        // 0801 89 give MVI A,89h, then the second-byte words, and taken ends at 2.
        for (int16_t k = 1; k < length && byteAfter(row, k); ++k, ++taken)
            words << QStringLiteral("%1 байт команды по адресу %2: %3")
                         .arg(QString::fromUtf8(kOperandNames[k]), HexAddress(line->address),
                              instruction);
        row += taken;
    }
    return words;
}

} // namespace board::ui
