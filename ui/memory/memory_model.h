// The board's memory as a table for the memory window: rows of 16 cells from
// address 0000h (which has no cell) to 0FA00h, the last cell, and a last
// column naming the instruction that starts at the row's first cell. Every
// cell reads the machine's memory when it is asked for; the model keeps no
// copy of it, only a fingerprint of each row as last shown, so that after a
// press it tells its views of the rows whose cells changed and of the cells of
// the instruction the next "ПУСК" executes.
//
//   what                        shows as
//   a cell written by "ЗП"      its value in black
//   a cell never written        its value (00) in grey
//   a register's mirror cell    on a blue tint, its register's letter in
//                               the corner
//   the next instruction        bold on amber: the opcode and its operands
//   no cell (0000h, past FA00h) empty, on grey
//
// It only shows: no cell can be edited, dragged or dropped on; the board
// writes memory through "ЗП" alone.
#pragma once

#include "machine/machine_state.h"
#include "machine/panel_state.h"

#include <QAbstractTableModel>
#include <QColor>

#include <cstdint>
#include <optional>
#include <vector>

namespace board::ui {

// The colours of the cells, which the window's legend shows too.
inline const QColor kNextBackground(0xFF, 0xC8, 0x3D);     // amber: the next instruction
inline const QColor kRegisterBackground(0xCF, 0xE3, 0xFF); // pale blue: a register's mirror cell
inline const QColor kNeverWrittenText(0x9A, 0x9A, 0x9A);   // grey: never written since start-up
inline const QColor kNoCellBackground(0xE4, 0xE4, 0xE4);   // no cell at this address

class MemoryModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kCellsPerRow = 16;
    static constexpr int kCommandColumn = kCellsPerRow;
    static constexpr int kColumns = kCellsPerRow + 1;
    static constexpr int kRows = MemoryCells::kLast / kCellsPerRow + 1; // 0000 .. FA00
    // The letter of the register whose mirror cell this is.
    static constexpr int kRegisterRole = Qt::UserRole;
    // True for the cells of the next instruction.
    static constexpr int kNextRole = Qt::UserRole + 1;
    // True for the cells whose address holds a breakpoint.
    static constexpr int kBreakpointRole = Qt::UserRole + 2;

    // The memory of `machine` and the breakpoints, where they lie; the model
    // keeps no copy of either.
    MemoryModel(const MachineState& machine, const Breakpoints& breakpoints,
                QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The cell of an address 0000h to 0FA0Fh.
    QModelIndex IndexOf(int address) const;
    // The address of a cell; nothing for the instruction column.
    static std::optional<int> AddressAt(const QModelIndex& index);

    // After a press: tells the views about every row whose cells or written
    // marks changed, and moves the mark of the next instruction to the one
    // at `next` (nothing: no instruction is marked).
    void Refresh(std::optional<int> next);

    // The cells of the next instruction: its first address and how many.
    struct Span {
        int first = 0;
        int length = 0;
        bool Holds(int address) const { return address >= first && address < first + length; }
        bool operator==(const Span&) const = default;
    };
    Span Next() const { return next_; }

private:
    uint64_t PrintOf(int row) const;
    Span SpanAt(std::optional<int> address) const;
    void CellsChanged(const Span& span);
    void RowChanged(int row);
    QVariant CellData(int address, int role) const;
    QVariant CommandData(int row, int role) const;
    QString CommandWords(int first) const;

    const MachineState& machine_;
    const Breakpoints& breakpoints_;
    // One fingerprint per row of its cells, written marks and breakpoints, as
    // last shown:
    // a row whose fingerprint changes is repainted.
    std::vector<uint64_t> prints_;
    Span next_;
};

} // namespace board::ui
