// The memory window: the board's memory as a hex dump in a window of its own,
// beside the board, that follows the address field while the student steps.
//
//   +-----------------------------------------------------------------+
//   | Перейти к адресу: [0800]  (why not)   [x] Следить за индикатором |
//   |        +0 +1 +2 +3 ... +F   Команда                             |
//   |   0800 3E 89 D3 FB ... 00   MVI A,89h                           |
//   |   0810 00 00 00 00 ... 00                                       |
//   |   ...                                                           |
//   | legend: next instruction, register cell, written, never written |
//   +-----------------------------------------------------------------+
//
// Rows hold 16 cells from address 0000h (which has no cell) to 0FA00h, the
// last cell; the last column names the instruction that starts at the row's
// first cell. The window reads the machine's memory where it lies and keeps
// no copy of it: after each press it repaints only the rows whose cells
// changed and the cells of the instruction the next "ПУСК" executes.
//
// It only shows: the board writes memory through "ЗП" alone.
#pragma once

#include "machine/machine_state.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace board::ui {

class FrontPanelWindow;

// The memory as a table: rows of 16 cells and the column of instructions.
// Every cell reads the machine's memory when it is asked for.
//
//   what                        shows as
//   a cell written by "ЗП"      its value in black
//   a cell never written        its value (00) in grey
//   a register's mirror cell    on a blue tint, its register's letter in
//                               the corner
//   the next instruction        bold on amber: the opcode and its operands
//   no cell (0000h, past FA00h) empty, on grey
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

    explicit MemoryModel(const MachineState& machine, QObject* parent = nullptr);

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
    // One fingerprint per row of its cells and written marks, as last shown:
    // a row whose fingerprint changes is repainted.
    std::vector<uint64_t> prints_;
    Span next_;
};

class MemoryWindow final : public QWidget {
    Q_OBJECT

public:
    // A window of its own, "Память — Прамитон-580", that closes with the
    // board's window. Create it once and show or raise it on demand.
    explicit MemoryWindow(FrontPanelWindow* panel);

    QTableView* Table() const { return table_; }
    MemoryModel* Model() const { return model_; }
    QLineEdit* GoToField() const { return goTo_; }
    QLabel* GoToMessage() const { return message_; }
    QCheckBox* FollowBox() const { return follow_; }

    // Shows what the board changed: the rows whose cells changed, the cells
    // of the next instruction, and, while "Следить за индикатором" is on, the
    // row of the address field. Runs after every press; a closed window
    // skips it and catches up when it shows again.
    void FollowBoard();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowAddress(int address);
    void GoTo();
    void PlaceBesidePanel();

    FrontPanelWindow* panel_;
    MemoryModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* goTo_ = nullptr;
    QLabel* message_ = nullptr;
    QCheckBox* follow_ = nullptr;
    bool placed_ = false;
};

} // namespace board::ui
