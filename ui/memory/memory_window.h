// The memory window: the board's memory as a hex dump beside the board, in
// the side area of the board's window (ui/app/side_area.h), that follows the
// address field while the student steps.
//
//   +-------------------------------------------------------+
//   | Перейти к адресу: [0800]  (why not)  [x] Следить за … |
//   |        +0 +1 +2 +3 ... +F   Команда                   |
//   |   0800 3E 89 D3 FB ... 00   MVI A,89h                 |
//   |   0810 00 00 00 00 ... 00                             |
//   |   ...                                                 |
//   | legend: next instruction, register cell,              |
//   |         written, never written                        |
//   +-------------------------------------------------------+
//
// By keyboard: the arrows, Home, End, Page Up and Page Down move between the
// cells; Tab and Shift+Tab between the table, "Перейти к адресу" (Alt+А) and
// "Следить за индикатором" (Alt+И); Enter in the field moves the keyboard to
// the cell asked for; Escape or Ctrl+W closes the window. Keys typed here
// never press the board's keys. A screen reader hears each cell once, by its
// name ("адрес 0800, 3E"), and what its marks mean in its description.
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
    // The window onto the memory of `panel`'s board. The shell makes it once,
    // puts it in the side area beside the board, and shows it on demand;
    // Escape or Ctrl+W closes it. It lives as long as the board's window.
    explicit MemoryWindow(FrontPanelWindow* panel, QWidget* parent = nullptr);

    // As wide as the table with every column, and two dozen rows high.
    QSize sizeHint() const override { return wanted_; }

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

    // Gives the keyboard to the table, on the cell of the address field while
    // following it; a screen reader hears the table and then the cell.
    void TakeFocus();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowAddress(int address);
    void GoTo();
    void SayCurrentCell();
    void ChainFocus();
    void FitCommandColumn();

    FrontPanelWindow* panel_;
    MemoryModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* goTo_ = nullptr;
    QLabel* message_ = nullptr;
    QCheckBox* follow_ = nullptr;
    QSize wanted_;
};

} // namespace board::ui
