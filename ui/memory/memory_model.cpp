#include "ui/memory/memory_model.h"

#include "words/run_words.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "ui/board/panel_look.h"
#include "ui/board/refusal_text.h"
#include "words/instruction_words.h"
#include "words/memory_words.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace board::ui {

namespace {

namespace says = words::memory;

// The register whose mirror cell this is: 'A', 'B', ... or 0 for none.
char RegisterAt(int address) {
    for (const RegisterFacts& facts : kRegisters)
        if (facts.mirrorCell == address) return facts.name;
    return 0;
}

// A cell as the board holds it: two digits for 0 to 255, the four-digit
// two's complement for any other value a register left in its mirror cell.
// The 256 usual texts are made once and shared, so painting a cell copies
// no characters.
QString CellText(int16_t value) {
    static const std::array<QString, 256> kBytes = [] {
        std::array<QString, 256> texts;
        for (int byte = 0; byte < 256; ++byte)
            texts[static_cast<std::size_t>(byte)] =
                QStringLiteral("%1").arg(byte, 2, 16, QChar(u'0')).toUpper();
        return texts;
    }();
    if (value >= 0 && value <= 0xFF) return kBytes[static_cast<std::size_t>(value)];
    return QStringLiteral("%1").arg(static_cast<uint16_t>(value), 4, 16, QChar(u'0')).toUpper();
}

// A column's digit, "0" to "F", in the headers of the cells.
QChar ColumnDigit(int column) {
    return QLatin1Char(HexDigitOf(column));
}

} // namespace

MemoryModel::MemoryModel(const MachineState& machine, const Breakpoints& breakpoints,
                         QObject* parent)
    : QAbstractTableModel(parent), machine_(machine), breakpoints_(breakpoints), prints_(kRows) {
    for (int row = 0; row < kRows; ++row)
        prints_[static_cast<std::size_t>(row)] = PrintOf(row);
}

int MemoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

int MemoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QModelIndex MemoryModel::IndexOf(int address) const {
    return index(address / kCellsPerRow, address % kCellsPerRow);
}

std::optional<int> MemoryModel::AddressAt(const QModelIndex& index) {
    if (!index.isValid() || index.column() >= kCellsPerRow) return std::nullopt;
    return index.row() * kCellsPerRow + index.column();
}

Qt::ItemFlags MemoryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int first = index.row() * kCellsPerRow;
    const int address = index.column() < kCellsPerRow ? first + index.column() : first;
    if (!MemoryCells::HasCell(address)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant MemoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.column() == kCommandColumn) return CommandData(index.row(), role);
    return CellData(index.row() * kCellsPerRow + index.column(), role);
}

QVariant MemoryModel::CellData(int address, int role) const {
    if (!MemoryCells::HasCell(address)) {
        switch (role) {
        case Qt::BackgroundRole: return kNoCellBackground;
        case Qt::AccessibleTextRole: return Utf8(says::NoCellName(address));
        case Qt::ToolTipRole: return Utf8(says::NoCellTip(address));
        case Qt::AccessibleDescriptionRole: return Utf8(says::NoCellDescription());
        default: return {};
        }
    }
    const int16_t value = machine_.Memory.Read(address);
    const char reg = RegisterAt(address);
    // The mirror cells are written by start-up and by every step.
    const bool written = reg != 0 || machine_.Memory.Keyed(address);
    const bool next = next_.Holds(address);
    const bool stop = breakpoints_.test(static_cast<std::size_t>(address));
    switch (role) {
    case Qt::DisplayRole: return CellText(value);
    case kRegisterRole: return reg != 0 ? QVariant(QString(QChar::fromLatin1(reg))) : QVariant();
    case kNextRole: return next;
    case kBreakpointRole: return stop;
    case Qt::TextAlignmentRole: return Qt::AlignCenter;
    case Qt::BackgroundRole:
        if (next) return kNextBackground;
        if (reg != 0) return kRegisterBackground;
        return {};
    case Qt::ForegroundRole: return written || next ? QVariant() : QVariant(kNeverWrittenText);
    case Qt::AccessibleTextRole:
        return Utf8(says::CellName(address, CellText(value).toStdString(), {reg, written, next}));
    // The name says the address and the value; the description, read after
    // it, only what the cell's marks mean, and the tooltip both.
    case Qt::ToolTipRole:
        return Utf8(says::CellValueLine(address, CellText(value).toStdString()) + '\n' +
                    says::CellMarksLines({reg, written, next, stop}));
    case Qt::AccessibleDescriptionRole:
        return Utf8(says::CellMarksLines({reg, written, next, stop}));
    default: return {};
    }
}

QString MemoryModel::CommandWords(int first) const {
    const int16_t opcode = machine_.Memory.Read(first);
    // The row of 0FA00h, the last cell, holds no operands.
    if (first + Module9::OpcodeLength(opcode) - 1 > MemoryCells::kLast)
        return Utf8(words::OperandsPastMemory(opcode));
    auto cellAt = [this](int address) -> int16_t {
        return MemoryCells::HasCell(address) ? machine_.Memory.Read(address) : 0;
    };
    return Utf8(words::InstructionWords(opcode, cellAt(first + 1), cellAt(first + 2)));
}

QVariant MemoryModel::CommandData(int row, int role) const {
    const int first = row * kCellsPerRow;
    if (!MemoryCells::HasCell(first)) {
        switch (role) {
        case Qt::BackgroundRole: return kNoCellBackground;
        case Qt::AccessibleTextRole: return Utf8(says::NoCellName(first));
        default: return {};
        }
    }
    const bool named = !InstructionOf(machine_.Memory.Read(first)).mnemonic.empty();
    switch (role) {
    // A byte that is no instruction: a dash where it was keyed in, nothing in
    // the empty memory around a program.
    case Qt::DisplayRole:
        if (named) return CommandWords(first);
        return machine_.Memory.Keyed(first) ? QStringLiteral("—") : QString();
    case Qt::ForegroundRole:
        return machine_.Memory.Keyed(first) ? QVariant() : QVariant(kNeverWrittenText);
    case Qt::AccessibleTextRole:
        return Utf8(says::CommandName(first, named, CommandWords(first).toStdString()));
    case Qt::ToolTipRole: return Utf8(says::CommandTip(first, CommandWords(first).toStdString()));
    case Qt::AccessibleDescriptionRole: return Utf8(says::CommandDescription());
    default: return {};
    }
}

QVariant MemoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= kRows) return {};
        const int first = section * kCellsPerRow;
        switch (role) {
        case Qt::DisplayRole: return AddressText(first);
        case Qt::ToolTipRole:
            return Utf8(says::RowTip(std::max(first, MemoryCells::kFirst),
                                     std::min(first + kCellsPerRow - 1, MemoryCells::kLast)));
        default: return {};
        }
    }
    if (section < 0 || section >= kColumns) return {};
    if (section == kCommandColumn) {
        switch (role) {
        case Qt::DisplayRole: return Utf8(says::CommandHeader());
        case Qt::ToolTipRole: return Utf8(says::CommandHeaderTip());
        default: return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole: return QStringLiteral("+") + ColumnDigit(section);
    case Qt::ToolTipRole: return Utf8(says::ColumnTip(HexDigitOf(section)));
    default: return {};
    }
}

// A fingerprint of a row's cells and their written marks: the sum over the
// cells of the cell's value and mark times an odd number of its own. A change
// of any one cell always changes the sum; the terms do not wait on each
// other, so all 64000 cells are read in a small fraction of a millisecond.
uint64_t MemoryModel::PrintOf(int row) const {
    const int first = std::max(row * kCellsPerRow, MemoryCells::kFirst);
    const int last = std::min(row * kCellsPerRow + kCellsPerRow - 1, MemoryCells::kLast);
    uint64_t print = 0;
    uint64_t weight = 0x9E3779B97F4A7C15u * static_cast<uint64_t>(2 * (first % kCellsPerRow) + 1);
    for (int address = first; address <= last; ++address) {
        const uint64_t cell =
            static_cast<uint16_t>(machine_.Memory.Read(address)) |
            (machine_.Memory.Keyed(address) ? 0x10000u : 0u) |
            (breakpoints_.test(static_cast<std::size_t>(address)) ? 0x20000u : 0u);
        print += cell * weight;
        weight += 2 * 0x9E3779B97F4A7C15u; // the next odd multiple
    }
    return print;
}

MemoryModel::Span MemoryModel::SpanAt(std::optional<int> address) const {
    if (!address || !MemoryCells::HasCell(*address)) return {};
    const int length = std::max<int>(1, Module9::OpcodeLength(machine_.Memory.Read(*address)));
    return {*address, std::min(length, MemoryCells::kLast - *address + 1)};
}

void MemoryModel::CellsChanged(const Span& span) {
    for (int address = span.first; address < span.first + span.length; ++address) {
        const QModelIndex cell = IndexOf(address);
        emit dataChanged(cell, cell);
    }
}

void MemoryModel::RowChanged(int row) {
    for (int column = 0; column < kColumns; ++column) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell);
    }
}

void MemoryModel::Refresh(std::optional<int> next) {
    // A press writes one cell, or the seven register cells; a run of presses
    // may write many. A view repaints a whole range it is told of, so a few
    // rows are told cell by cell and many rows as one range.
    constexpr std::size_t kFewRows = 8;
    std::array<int, kFewRows> few{};
    std::size_t changed = 0;
    int firstChanged = kRows;
    int lastChanged = -1;
    for (int row = 0; row < kRows; ++row) {
        const uint64_t print = PrintOf(row);
        uint64_t& shown = prints_[static_cast<std::size_t>(row)];
        if (print == shown) continue;
        shown = print;
        if (changed < kFewRows) few[changed] = row;
        ++changed;
        firstChanged = std::min(firstChanged, row);
        lastChanged = row;
    }
    if (changed > kFewRows)
        emit dataChanged(index(firstChanged, 0), index(lastChanged, kCommandColumn));
    else
        for (std::size_t i = 0; i < changed; ++i)
            RowChanged(few[i]);

    const Span span = SpanAt(next);
    if (span == next_) return;
    const Span old = next_;
    next_ = span;
    CellsChanged(old);
    CellsChanged(span);
}

} // namespace board::ui
