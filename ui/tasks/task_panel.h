// The task beside the board: a task that checks itself (tasks/task.h), in
// the side area of the board's window (ui/app/side_area.h), where the
// student reads it while keying the program, and checks the program.
//
//   +--------------------------------------------+
//   | Светодиоды повторяют переключатели [Закрыть]|  title, large
//   | +----------------------------------------+ |
//   | | the text, from Markdown, with a caret   | |  HelpText: read line by
//   | +----------------------------------------+ |  line by a screen reader
//   | Кроме случаев для самопроверки, …          |  the hidden cases
//   | Обязательно: OUT, JNZ. Запрещено: MVI.      |  the rules, if any
//   | Подсказка 1 из 2: …                        |  the hints opened so far
//   | [Подсказка]  [Проверить]                   |
//   |        Задача решена                       |  the sign, once solved
//   | Проверка: пройдено 1 из 2. Случай …        |  the spoken sentence
//   | +----------------------------------------+ |
//   | | Случай | Задано | Нужно | Получено | … | |  the results, failing
//   | +----------------------------------------+ |  first
//   | [Показать этот случай]                     |
//   +--------------------------------------------+
//
// "Проверить" runs every case that is not hidden on copies of the board
// (tasks/task_check.h): the student's board, its history and its unsaved
// mark stay as they were. "Показать этот случай" puts the start of the
// case of the table's current row on the board as one step for undo: the
// presses run on a copy of the board with the board's own keys, the
// switches and registers that no key sets are put beside them, and the
// copy replaces the board at once (FrontPanelWindow::RestoreBoard). The
// case's switches are set too, since its run reads them; undo leaves them,
// as it leaves every switch to the student.
//
// The results and the sign are drawn large and plain, for a projector at the
// back of a room. A screen reader hears the check's one sentence once
// (FrontPanelWindow::Say), reads the table cell by cell, and reads the text
// line by line. By keyboard: Tab and Shift+Tab between the text, the buttons
// and the table; Escape gives the keyboard back to the board, Ctrl+W closes
// the panel. Keys typed here never press the board's keys.
#pragma once

#include "tasks/task.h"
#include "tasks/task_check.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace board::ui {

class FrontPanelWindow;
class HelpText;

class TaskPanel final : public QWidget {
    Q_OBJECT

public:
    // The panel of `window`'s board. The shell makes it once, puts it in the
    // side area and shows it when a task opens. `checkKeys` names the
    // shortcut of "Проверить" in its explanation ("Ctrl+Return").
    TaskPanel(FrontPanelWindow* window, const QString& checkKeys, QWidget* parent = nullptr);
    ~TaskPanel() override;

    // Shows a task in place of the one before: its text, no hint opened, no
    // results. Its pictures come from `folder`, the task file's, or below it
    // (HelpText); none without a folder. A task that cannot check yet (its
    // expectations are still to fill) comes with the refusal "Проверить"
    // then shows and says.
    void SetTask(tasks::Task task, const QString& folder = {}, const QString& refusal = {});
    bool HasTask() const { return task_.has_value(); }
    const tasks::Task& Current() const { return *task_; }

    // "Подсказка": the next hint shows under the text and is said.
    void NextHint();
    // "Проверить": the check, its table, its sign and its one sentence. The
    // check runs on a thread of its own, over copies of the task and of the
    // board as it stood: a short one shows at once; a long one shows how far
    // it went while the window goes on answering, and Esc or "Проверить"
    // again stops it (StopCheck).
    void Check();
    void StopCheck();
    bool Checking() const { return checking_ != nullptr; }
    // "Показать этот случай" on the table's current row (the first row
    // before one is chosen). False when the row is no case or the board
    // refused a press of its start (said why).
    bool ShowCase();

    // The keyboard to the text, from the control of the board it came from;
    // GiveBack returns it there (Escape).
    void TakeFocus();
    void GiveBack();

    // As wide as the results table needs with its text wrapped.
    QSize sizeHint() const override;

    // The last check, if any since the task opened.
    const std::optional<tasks::TaskCheck>& LastCheck() const { return check_; }

    QLabel* Title() const { return title_; }
    HelpText* Text() const { return text_; }
    QLabel* HiddenCases() const { return hidden_; }
    // The require and forbid rules: "Обязательно: OUT, JNZ. Запрещено: MVI."
    QLabel* Rules() const { return rules_; }
    QLabel* Hints() const { return hints_; }
    QPushButton* HintButton() const { return hint_; }
    QPushButton* CheckButton() const { return checkButton_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* SolvedSign() const { return solved_; }
    QLabel* Summary() const { return summary_; }
    // Under the table: the sentence of the current row's failure, if any.
    QLabel* RowDetail() const { return detail_; }
    // Closes the panel and says so ("Закрыть", Ctrl+W in the panel or on
    // the board).
    void CloseTask();
    QTableWidget* Results() const { return results_; }
    QPushButton* ShowButton() const { return show_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CheckRun;
    void CheckEnded();
    void ShowCheckProgress();
    void ShowHints();
    void ShowResults();
    void ShowSolved(bool solved);
    int ChosenRow() const;
    void FollowCurrentRow();
    void ChainFocus();
    void FitText();
    void FitTitle();
    QFont Face(double scale, bool bold = false) const;
    void ApplyFaces();
    void FollowWindowHeight();
    std::array<int, 5> ColumnNeeds() const;
    void FitColumns();

    FrontPanelWindow* window_;
    std::optional<tasks::Task> task_;
    QString refusal_; // why the task cannot check; empty when it can
    int hintsShown_ = 0;
    QFont base_;      // the program's face, which the panel's parts are drawn larger than
    double zoom_ = 1; // how much larger than on a laptop's screen the faces are
    std::optional<tasks::TaskCheck> check_;
    std::vector<int> rowCases_;                       // the case of each table row, -1 for a rule
    std::vector<QString> rowFailures_;                // the failure's sentence of each row, if any
    mutable std::optional<std::array<int, 5>> needs_; // ColumnNeeds of this table,
    mutable QFont needsFont_;                         // in this face
    QPointer<QWidget> cameFrom_;
    std::unique_ptr<CheckRun> checking_; // the check going on, if any
    int checkNumber_ = 0;                // which check the thread's end is of
    QElapsedTimer stoppedByEscape_;      // a late Esc after it is the stop's
    QTimer* checkProgress_ = nullptr;

    QLabel* title_ = nullptr;
    QPushButton* close_ = nullptr;
    HelpText* text_ = nullptr;
    QLabel* hidden_ = nullptr;
    QLabel* rules_ = nullptr;
    QLabel* hints_ = nullptr;
    QPushButton* hint_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QLabel* solved_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* detail_ = nullptr;
    QAction* closeFromBoard_ = nullptr;
    QString fullTitle_;
    QTableWidget* results_ = nullptr;
    QPushButton* show_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

} // namespace board::ui
