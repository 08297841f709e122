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
// The table is the model of memory_model.h, drawn by cell_painter.h: rows of
// 16 cells and the instruction that starts at each row's first cell. The
// window reads the machine's memory where it lies and keeps no copy of it:
// after each press it repaints only the rows whose cells changed and the
// cells of the instruction the next "ПУСК" executes.
//
// It only shows: the board writes memory through "ЗП" alone.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace board::ui {

class FrontPanelWindow;
class MemoryModel;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAddress(int address);
    void GoTo();
    void SayCurrentCell();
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
