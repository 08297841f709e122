// A task beside the board, as the student works it: the shipped tasks opened
// from files, their reference and wrong programs keyed in or opened, and
// "Проверить" clicked; what the results table and the one spoken sentence
// then say, the board, its history and its unsaved mark untouched by a
// check, a case's start put on the board as one step for undo, the hidden
// cases counted, hints one at a time, the keys of the task, and the panel and
// the board side by side on a laptop's screen and a projector's.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include "files/file_error.h"
#include "screen_reader.h"
#include "tasks/task_file.h"
#include "ui/access/help_text.h"
#include "ui/app/side_area.h"
#include "ui/board/status_line.h"
#include "ui/memory/memory_window.h"
#include "ui/tasks/task_panel.h"
#include "words/task_words.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include <initializer_list>
#include <memory>

#include <sys/stat.h>

using board::ui::FrontPanelWindow;
using board::ui::TaskPanel;
using namespace board::ui::testing;

namespace {

QString Source(const QString& path) {
    return QStringLiteral(BOARD_SOURCE_DIR "/") + path;
}
QString ShippedTask(const QString& name) {
    return Source(QStringLiteral("docs/tasks/%1.p580task").arg(name));
}
QString Solution(const QString& name) {
    return Source(QStringLiteral("tests/tasks/%1.hex").arg(name));
}

// "Светодиоды повторяют переключатели" keyed by clicks on the board: the
// reference program, and the wrong one that opens no port for the LEDs.
const char* const kLedsFromSwitches = "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП "
                                      "D B ЗП F A ЗП D 3 ЗП F 9 ЗП";
const char* const kLedsDark = "0 8 0 0 УСТ.АД 3 E ЗП 0 0 ЗП D 3 ЗП F B ЗП "
                              "D B ЗП F A ЗП D 3 ЗП F 9 ЗП";

// A table's rows as the student reads them, cells apart by " | ", the lines
// of a cell by " / ".
QStringList Rows(const QTableWidget& table) {
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.item(r, c)->text().replace(u'\n', QStringLiteral(" / "));
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// What a check must leave as it found: the whole board, its history, the
// title's mark and the title.
struct Untouched {
    std::unique_ptr<board::Board> board;
    std::size_t undo = 0;
    std::size_t redo = 0;
    bool modified = false;
    QString title;
    QStringList surface;

    static Untouched Of(const FrontPanelWindow& window) {
        return {std::make_unique<board::Board>(window.Value()),
                window.History().UndoCount(),
                window.History().RedoCount(),
                window.isWindowModified(),
                window.windowTitle(),
                Surface(window)};
    }
};

} // namespace

class TaskPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }
    void init() {
        program_ = OpenProgram();
        QVERIFY(program_.window);
        window_ = program_.window.get();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }
    void cleanup() {
        program_ = {};
        window_ = nullptr;
    }

    void keyedSolutionChecked_data();
    void keyedSolutionChecked();
    void shippedTasksAgainstTheirPrograms_data();
    void shippedTasksAgainstTheirPrograms();
    void aCheckLeavesTheBoardAsItWas();
    void showThisCaseIsOneUndoStep_data();
    void showThisCaseIsOneUndoStep();
    void hiddenCasesAreCounted_data();
    void hiddenCasesAreCounted();
    void aCopyWithEveryCaseHidden();
    void taskFilesGoToThePanelNotTheBoard_data();
    void taskFilesGoToThePanelNotTheBoard();
    void aBrokenTaskIsRefusedWhole();
    void expectationsFilledFromTheBoard();
    void rulesShownBeforeACheck_data();
    void rulesShownBeforeACheck();
    void picturesOnlyFromTheTasksFolder_data();
    void picturesOnlyFromTheTasksFolder();
    void aLongCheckKeepsTheWindowAnswering();
    void theResultsByKeyboard();
    void ctrlWClosesTheTaskFromTheBoard();
    void aLongTitleNeverSqueezesTheBoard();
    void hintsOneAtATime();
    void keysOfTheTask();
    void screenReadersFindEveryPart();
    void bothShowOnTheScreen();

private:
    TaskPanel* OpenTask(const QString& path) {
        if (!program_.shell->OpenFile(path)) return nullptr;
        QCoreApplication::processEvents();
        return program_.shell->TaskView();
    }
    void ClickCheck(TaskPanel* panel) {
        QTest::mouseClick(panel->CheckButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->Checking(), 30000);
        QCoreApplication::processEvents();
    }
    // The pictures a text shows, by the names its Markdown gave them.
    static QStringList Pictures(const QTextDocument& text) {
        QStringList names;
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
            for (auto piece = block.begin(); !piece.atEnd(); ++piece)
                if (piece.fragment().charFormat().isImageFormat())
                    names << piece.fragment().charFormat().toImageFormat().name();
        return names;
    }
    // The row of the results table that names this case.
    static int RowOf(const TaskPanel* panel, const QString& name) {
        for (int r = 0; r < panel->Results()->rowCount(); ++r)
            if (panel->Results()->item(r, 0)->text() == name) return r;
        return -1;
    }

    Program program_;
    FrontPanelWindow* window_ = nullptr;
};

// The task opened, the program keyed with real clicks, "Проверить" clicked:
// the table says case by case, failing cases first and then the rules, what
// was set, what was expected and what the run left; the one sentence is said
// once, and the sign shows only for a solved task.
void TaskPanelTest::keyedSolutionChecked_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("reference")
        << kLedsFromSwitches
        << "Проверка: пройдено 2 из 2. Задача решена; ещё 1 случай проверит преподаватель." << true
        << QStringList{
               "Все выключены | переключатели 00000000 | светодиоды: 00000000 | светодиоды: "
               "00000000 | да",
               "Через один | переключатели 10101010 | светодиоды: 10101010 | светодиоды: "
               "10101010 | да",
               "Обязательная команда IN | все случаи вместе | выполнена хотя бы раз | выполнена: "
               "IN | да",
               "Обязательная команда OUT | все случаи вместе | выполнена хотя бы раз | "
               "выполнена: OUT | да",
               "Запрещённая команда MVI B | все случаи вместе | ни разу не выполнена | ни разу "
               "не выполнена | да"};
    QTest::newRow("LEDs never opened")
        << kLedsDark
        << "Проверка: пройдено 1 из 2. Случай «Через один»: светодиоды 00000000, а нужно "
           "10101010."
        << false
        << QStringList{
               "Через один | переключатели 10101010 | светодиоды: 10101010 | светодиоды: "
               "00000000 | нет",
               "Все выключены | переключатели 00000000 | светодиоды: 00000000 | светодиоды: "
               "00000000 | да",
               "Обязательная команда IN | все случаи вместе | выполнена хотя бы раз | выполнена: "
               "IN | да",
               "Обязательная команда OUT | все случаи вместе | выполнена хотя бы раз | "
               "выполнена: OUT | да",
               "Запрещённая команда MVI B | все случаи вместе | ни разу не выполнена | ни разу "
               "не выполнена | да"};
    // The program ends too soon: each run stops at an empty cell, said in a
    // few words in the table and whole in the sentence; neither port
    // instruction ran, so both required ones are broken.
    QTest::newRow("stopped at an empty cell")
        << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"
        << "Проверка: пройдено 0 из 2. Случай «Все выключены»: Подсказка: код 00h по адресу "
           "0802h плата не выполняет: регистры не изменились, адрес не продвигается. Задайте "
           "другой адрес клавишей «УСТ.АД»."
        << false
        << QStringList{
               "Все выключены | переключатели 00000000 | светодиоды: 00000000 | Запуск прерван. "
               "/ Светодиоды: 00000000 | нет",
               "Через один | переключатели 10101010 | светодиоды: 10101010 | Запуск прерван. / "
               "Светодиоды: 00000000 | нет",
               "Обязательная команда IN | все случаи вместе | выполнена хотя бы раз | ни разу не "
               "выполнена | нет",
               "Обязательная команда OUT | все случаи вместе | выполнена хотя бы раз | ни разу не "
               "выполнена | нет",
               "Запрещённая команда MVI B | все случаи вместе | ни разу не выполнена | ни разу "
               "не выполнена | да"};
}

void TaskPanelTest::keyedSolutionChecked() {
    QFETCH(QString, keys);
    QFETCH(QString, spoken);
    QFETCH(bool, solved);
    QFETCH(QStringList, rows);
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->Title()->text(), QStringLiteral("Светодиоды повторяют переключатели"));
    QVERIFY(panel->Text()->toPlainText().startsWith(
        QStringLiteral("Прочитайте переключатели X7…X0 и зажгите светодиоды так же.")));
    QVERIFY(!panel->Results()->isVisible());
    Press(*window_, keys);

    const int said = window_->Speaker().SaidCount();
    ClickCheck(panel);
    QCOMPARE(window_->Speaker().SaidCount(), said + 1);
    QCOMPARE(window_->Speaker().Said(), spoken);
    QCOMPARE(panel->Summary()->text(), spoken);
    QVERIFY(panel->Results()->isVisible());
    QCOMPARE(Rows(*panel->Results()), rows);
    QCOMPARE(panel->SolvedSign()->isVisible(), solved);
    // Under the table, the first row's failure in its whole sentence, the
    // one the summary says.
    QCOMPARE(panel->RowDetail()->isVisible(), !solved);
    if (!solved)
        QVERIFY2(spoken.endsWith(panel->RowDetail()->text()),
                 qPrintable(panel->RowDetail()->text()));
    // The first row, a failing case when there is one, becomes current when
    // the table takes the keyboard, and not before: a current cell is said
    // as focused, and would be read while the keyboard is elsewhere.
    QCOMPARE(panel->Results()->currentRow(), -1);
    panel->Results()->setFocus(Qt::TabFocusReason);
    QCOMPARE(panel->Results()->currentRow(), 0);
}

// Every shipped task against its reference program (solved, the sign shown)
// and its wrong one (not solved, a failed case or a broken rule first, its
// sentence in the summary), the programs opened from their files.
void TaskPanelTest::shippedTasksAgainstTheirPrograms_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("solved");
    for (const char* task :
         {"leds-from-switches", "sum-and-difference", "multiply-by-adding", "double-twice",
          "running-light", "clear-without-mvi", "register-mirror"}) {
        const QString name = QString::fromLatin1(task);
        QTest::newRow(task) << name << name << true;
        QTest::newRow(qPrintable(name + QStringLiteral(" wrong")))
            << name << name + QStringLiteral(".wrong") << false;
    }
    // Every case passes, but the program executes an instruction the task
    // forbids: the broken rule stands first.
    QTest::newRow("clear-without-mvi with MVI") << "clear-without-mvi"
                                                << "clear-without-mvi.mvi" << false;
}

void TaskPanelTest::shippedTasksAgainstTheirPrograms() {
    QFETCH(QString, task);
    QFETCH(QString, program);
    QFETCH(bool, solved);
    TaskPanel* panel = OpenTask(ShippedTask(task));
    QVERIFY(panel);
    QVERIFY(program_.shell->OpenFile(Solution(program)));
    ClickCheck(panel);
    QVERIFY(panel->LastCheck().has_value());
    QCOMPARE(panel->SolvedSign()->isVisible(), solved);
    const QTableWidget& table = *panel->Results();
    QCOMPARE(table.rowCount(),
             panel->LastCheck()->Run() + static_cast<int>(panel->LastCheck()->rules.size()));
    // The rows that say "нет" all stand before those that say "да".
    bool passedSeen = false;
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString passed = table.item(r, 4)->text();
        QVERIFY2(passed == QStringLiteral("да") || passed == QStringLiteral("нет"),
                 qPrintable(passed));
        if (passed == QStringLiteral("да")) passedSeen = true;
        QVERIFY2(!(passedSeen && passed == QStringLiteral("нет")), qPrintable(Rows(table)[r]));
        // A failing row says why in its description, for a screen reader.
        QCOMPARE(table.item(r, 0)->data(Qt::AccessibleDescriptionRole).toString().isEmpty(),
                 passed == QStringLiteral("да"));
    }
    QCOMPARE(table.item(0, 4)->text(), solved ? QStringLiteral("да") : QStringLiteral("нет"));
    const QString summary = window_->Speaker().Said();
    QVERIFY2(summary.startsWith(QStringLiteral("Проверка: пройдено ")), qPrintable(summary));
    QCOMPARE(summary.contains(QStringLiteral("Задача решена")), solved);
    if (!solved)
        QVERIFY2(summary.endsWith(table.item(0, 0)->data(Qt::AccessibleDescriptionRole).toString()),
                 qPrintable(summary));
}

// A check runs on copies: the board the student keyed, its history (with a
// step to redo), the title and its unsaved mark are what they were, and so is
// everything the panel shows.
void TaskPanelTest::aCheckLeavesTheBoardAsItWas() {
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    Press(*window_, QStringLiteral("%1 X7 X5 0 8 0 0 УСТ.АД ПУСК ПУСК").arg(kLedsFromSwitches));
    QVERIFY(window_->Undo());
    const Untouched before = Untouched::Of(*window_);
    QVERIFY(before.modified);
    QCOMPARE(before.redo, std::size_t{1});
    ClickCheck(panel);
    QVERIFY(panel->LastCheck().has_value());
    QVERIFY(panel->LastCheck()->Solved());
    const Untouched after = Untouched::Of(*window_);
    QVERIFY(*after.board == *before.board);
    QCOMPARE(after.undo, before.undo);
    QCOMPARE(after.redo, before.redo);
    QCOMPARE(after.modified, before.modified);
    QCOMPARE(after.title, before.title);
    QCOMPARE(after.surface, before.surface);
    QVERIFY(window_->Redo()); // the step to redo is still there
}

// "Показать этот случай" puts the start of the case on the board: "СБРОС",
// the case's cells and its start keyed, its switches and its registers set,
// all of it one step for undo, which takes the board back as it was (the
// switches are the student's, and stay).
void TaskPanelTest::showThisCaseIsOneUndoStep_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("registers");
    QTest::addColumn<QString>("switches");
    QTest::newRow("switches") << "leds-from-switches"
                              << "leds-from-switches.wrong"
                              << "Через один"
                              << "0800 0800"
                              << "0 0 0 0 0 0 0 0 0"
                              << "10101010";
    QTest::newRow("registers") << "clear-without-mvi"
                               << "clear-without-mvi.wrong"
                               << "Из минус единицы"
                               << "0800 0800"
                               << "FFFF FFFF FFFF 0 0 0 0 0 0"
                               << "00000000";
    QTest::newRow("cells") << "register-mirror"
                           << "register-mirror.wrong"
                           << ""
                           << "0800 0800"
                           << ""
                           << "00000000";
}

void TaskPanelTest::showThisCaseIsOneUndoStep() {
    QFETCH(QString, task);
    QFETCH(QString, program);
    QFETCH(QString, caseName);
    QFETCH(QString, display);
    QFETCH(QString, registers);
    QFETCH(QString, switches);
    TaskPanel* panel = OpenTask(ShippedTask(task));
    QVERIFY(panel);
    QVERIFY(program_.shell->OpenFile(Solution(program)));
    ClickCheck(panel);
    const int row = caseName.isEmpty() ? 0 : RowOf(panel, caseName);
    QVERIFY2(row >= 0, qPrintable(Rows(*panel->Results()).join(u'\n')));
    QCOMPARE(panel->Results()->item(row, 4)->text(), QStringLiteral("нет"));
    panel->Results()->setCurrentCell(row, 2);
    QVERIFY(panel->ShowButton()->isEnabled());

    const Untouched before = Untouched::Of(*window_);
    const int said = window_->Speaker().SaidCount();
    QTest::mouseClick(panel->ShowButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(window_->History().UndoCount(), before.undo + 1);
    QCOMPARE(DisplayDigits(*window_), display);
    if (!registers.isEmpty()) QCOMPARE(Registers(*window_), registers);
    QCOMPARE(Switches(*window_), switches);
    // The start the board shows is the start the check ran from.
    const QString name = panel->Results()->item(row, 0)->text();
    const board::tasks::TaskCase* shown = nullptr;
    for (const board::tasks::TaskCase& c : panel->Current().cases)
        if (QString::fromStdString(c.name) == name) shown = &c;
    QVERIFY(shown);
    auto expected = std::make_unique<board::Board>(*before.board);
    QVERIFY(
        board::tasks::PutStart(*expected, board::tasks::StartOf(panel->Current(), *shown)).Done());
    QVERIFY(window_->Value() == *expected);
    QCOMPARE(window_->Speaker().SaidCount(), said + 1);
    QVERIFY2(window_->Speaker().Said().startsWith(
                 QStringLiteral("На плате начало случая «%1»: ").arg(name)),
             qPrintable(window_->Speaker().Said()));
    // The keyboard is back on the board, ready for "ПУСК".
    QVERIFY(window_->Board()->isAncestorOf(QApplication::focusWidget()));

    QVERIFY(window_->Undo());
    QCOMPARE(window_->History().UndoCount(), before.undo);
    auto undone = std::make_unique<board::Board>(window_->Value());
    undone->panel.State().switches = before.board->panel.State().switches;
    QVERIFY(*undone == *before.board);
    QCOMPARE(Switches(*window_), switches); // the student's, as undo leaves them
    // Undo and redo name the case's start, not an opened board.
    QVERIFY2(window_->Speaker().Said().startsWith(
                 QStringLiteral("Отменено: начало случая «%1». Теперь ").arg(name)),
             qPrintable(window_->Speaker().Said()));
    QVERIFY(window_->Redo());
    QVERIFY(window_->Value() == *expected);
    QVERIFY2(window_->Speaker().Said().startsWith(
                 QStringLiteral("Снова: начало случая «%1». Теперь ").arg(name)),
             qPrintable(window_->Speaker().Said()));
}

// The student's copy has a count instead of its hidden cases; the teacher's
// file has the cases themselves; the panel says how many the teacher's
// check runs beyond the student's in both.
void TaskPanelTest::hiddenCasesAreCounted_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("studentCopy");
    QTest::addColumn<QString>("words");
    QTest::newRow("student's copy")
        << "leds-from-switches" << true
        << "Кроме случаев для самопроверки, преподаватель проверит ещё 1 случай.";
    QTest::newRow("teacher's file")
        << "leds-from-switches" << false
        << "Кроме случаев для самопроверки, преподаватель проверит ещё 1 случай.";
    QTest::newRow("none hidden") << "clear-without-mvi" << true
                                 << "Скрытых случаев нет: преподаватель проверит те же случаи.";
}

void TaskPanelTest::hiddenCasesAreCounted() {
    QFETCH(QString, task);
    QFETCH(bool, studentCopy);
    QFETCH(QString, words);
    QString path = ShippedTask(task);
    QTemporaryDir dir;
    if (studentCopy) {
        QFile teacher(path);
        QVERIFY(teacher.open(QIODevice::ReadOnly));
        const auto copy = board::tasks::StudentCopy(teacher.readAll().toStdString(),
                                                    board::words::task::HiddenCasesComment);
        QVERIFY(std::holds_alternative<std::string>(copy));
        path = dir.filePath(QStringLiteral("копия.p580task"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(std::get<std::string>(copy)));
    }
    TaskPanel* panel = OpenTask(path);
    QVERIFY(panel);
    QCOMPARE(panel->HiddenCases()->text(), words);
    QVERIFY(panel->HiddenCases()->isVisible());
    // The check runs only the cases the student has.
    ClickCheck(panel);
    for (int r = 0; r < panel->Results()->rowCount(); ++r)
        QVERIFY(panel->Results()->item(r, 0)->text() != QStringLiteral("Проверит преподаватель"));
}

// A student's copy whose every case the teacher keeps: the check runs
// nothing, says so, and judges no rule (nothing was executed to judge it by).
void TaskPanelTest::aCopyWithEveryCaseHidden() {
    const auto copy = board::tasks::StudentCopy("pramiton580-task 1\ntitle Только скрытые\n"
                                                "start 0800\nlimit 3\nrequire OUT\n"
                                                "case Один\nhidden\nexpect leds 00000001\n"
                                                "case Два\nhidden\nexpect leds 00000010\n",
                                                board::words::task::HiddenCasesComment);
    QVERIFY(std::holds_alternative<std::string>(copy));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("скрытые.p580task"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(std::get<std::string>(copy)));
    out.close();
    TaskPanel* panel = OpenTask(path);
    QVERIFY(panel);
    QCOMPARE(
        panel->HiddenCases()->text(),
        QStringLiteral("Кроме случаев для самопроверки, преподаватель проверит ещё 2 случая."));
    ClickCheck(panel);
    QCOMPARE(window_->Speaker().Said(),
             QStringLiteral("Проверка: случаев для самопроверки нет; 2 случая проверит "
                            "преподаватель."));
    QCOMPARE(panel->Results()->rowCount(), 0);
    QVERIFY(!panel->SolvedSign()->isVisible());
    QVERIFY(!panel->ShowCase());
}

// However a task file comes (a file named as a task, or by its first line;
// opened, named on the command line or dropped), it goes to the panel, and
// the board, its history and the file in the title stay as they were.
void TaskPanelTest::taskFilesGoToThePanelNotTheBoard_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");
    QTest::newRow("Открыть") << "open"
                             << "задача.p580task";
    QTest::newRow("known by its first line") << "open"
                                             << "задача";
    QTest::newRow("command line") << "command line"
                                  << "задача.p580task";
    QTest::newRow("drop") << "drop"
                          << "задача.p580task";
}

void TaskPanelTest::taskFilesGoToThePanelNotTheBoard() {
    QFETCH(QString, how);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(QFile::copy(ShippedTask(QStringLiteral("sum-and-difference")), path));
    QVERIFY(program_.shell->OpenFile(Solution(QStringLiteral("leds-from-switches"))));
    Press(*window_, QStringLiteral("0 9 0 0 УСТ.АД 7 7 ЗП"));
    const Untouched before = Untouched::Of(*window_);
    if (how == QStringLiteral("open")) {
        QVERIFY(program_.shell->OpenFile(path));
    } else if (how == QStringLiteral("command line")) {
        program_.shell->OpenAtStart(path.toStdString());
    } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = window_->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_, &drop);
    }
    QTRY_VERIFY(program_.shell->TaskView() != nullptr && program_.shell->TaskView()->isVisible());
    TaskPanel* panel = program_.shell->TaskView();
    QCOMPARE(panel->Title()->text(), QStringLiteral("Сумма и разность"));
    QVERIFY(panel->Text()->hasFocus());
    QVERIFY2(window_->Speaker().Said().startsWith(
                 QStringLiteral("Открыто задание «Сумма и разность». Проверить — Ctrl+")),
             qPrintable(window_->Speaker().Said()));
    const Untouched after = Untouched::Of(*window_);
    QVERIFY(*after.board == *before.board);
    QCOMPARE(after.undo, before.undo);
    QCOMPARE(after.modified, before.modified);
    QCOMPARE(after.title, before.title);
    QVERIFY(program_.shell->Side()->isAncestorOf(panel));
}

// A task's text shows a picture only from a regular file in the task file's
// folder or below it, within the readers' limit; in place of any other, the
// text shows the picture's words, and the window never waits on a pipe or
// reads a device without end. A help window's text loads no picture at all.
// Where: "task/..." in the task's folder, "out/..." beside it, an absolute
// path or a URL as written.
void TaskPanelTest::picturesOnlyFromTheTasksFolder_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("shown");
    QTest::newRow("in the folder, relative") << "scheme.png" << true;
    QTest::newRow("below it, relative") << "sub/scheme.png" << true;
    QTest::newRow("in the folder, absolute") << "task/scheme.png" << true;
    QTest::newRow("a device") << "/dev/zero" << false;
    QTest::newRow("a named pipe in the folder") << "task/pipe" << false;
    QTest::newRow("another folder, absolute") << "out/scheme.png" << false;
    QTest::newRow("another folder, relative") << "../out/scheme.png" << false;
    QTest::newRow("a link in the folder to outside") << "task/link.png" << false;
    QTest::newRow("too large") << "task/large.png" << false;
    QTest::newRow("the network") << "http://127.0.0.1:9/scheme.png" << false;
    QTest::newRow("a file URL with a host") << "file://server/task/scheme.png" << false;
    QTest::newRow("no such file") << "task/absent.png" << false;
}

void TaskPanelTest::picturesOnlyFromTheTasksFolder() {
    QFETCH(QString, where);
    QFETCH(bool, shown);
    QTemporaryDir root;
    const QDir top(root.path());
    QVERIFY(top.mkpath(QStringLiteral("task/sub")) && top.mkpath(QStringLiteral("out")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char* name : {"task/scheme.png", "task/sub/scheme.png", "out/scheme.png"})
        QVERIFY(picture.save(top.filePath(QString::fromUtf8(name))));
    QVERIFY(::mkfifo(QFile::encodeName(top.filePath(QStringLiteral("task/pipe"))).constData(),
                     0600) == 0);
    QVERIFY(QFile::link(top.filePath(QStringLiteral("out/scheme.png")),
                        top.filePath(QStringLiteral("task/link.png"))));
    QFile large(top.filePath(QStringLiteral("task/large.png")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    {
        QByteArray bytes;
        QBuffer png(&bytes);
        QVERIFY(picture.save(&png, "PNG"));
        bytes.resize(static_cast<qsizetype>(board::files::kMaxFileBytes) + 1, '\0');
        QCOMPARE(large.write(bytes), bytes.size());
        large.close();
    }
    const QString source =
        where.startsWith(QStringLiteral("task/")) || where.startsWith(QStringLiteral("out/"))
            ? top.filePath(where)
            : where;
    const QString path = top.filePath(QStringLiteral("task/picture.p580task"));
    QFile task(path);
    QVERIFY(task.open(QIODevice::WriteOnly));
    task.write(QStringLiteral("pramiton580-task 1\ntitle С картинкой\n"
                              "text Плата: ![Схема платы](%1) и после неё.\n"
                              "start 0800\ncase Один\nexpect A 0\n")
                   .arg(source)
                   .toUtf8());
    task.close();

    TaskPanel* panel = OpenTask(path);
    QVERIFY(panel);
    const QTextDocument& text = *panel->Text()->document();
    if (shown) {
        QCOMPARE(Pictures(text), QStringList{source});
        QVERIFY(
            !text.resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>().isNull());
        QCOMPARE(text.toPlainText().count(QStringLiteral("Схема платы")), 0);
    } else {
        QCOMPARE(Pictures(text), QStringList{});
        QVERIFY2(text.toPlainText().contains(QStringLiteral("Плата: Схема платы и после неё.")),
                 qPrintable(text.toPlainText()));
    }
    QVERIFY(panel->Text()->ReadableText().contains(QStringLiteral("и после неё.")));

    // A help window's text takes no picture from anywhere.
    board::ui::HelpText help(nullptr);
    help.ShowMarkdown(QStringLiteral("Плата: ![Схема платы](%1) и после неё.\n").arg(source));
    QCOMPARE(Pictures(*help.document()), QStringList{});
    QVERIFY(help.document()->toPlainText().contains(QStringLiteral("Схема платы")));
}

// A check of 200 cases of 20 000 presses each runs beside the window: the
// window answers its timer all the while, the panel shows how far the check
// went, Esc stops it between two cases (its late press doing nothing more),
// and the board stays as it was. Run again to its end, it shows every case.
void TaskPanelTest::aLongCheckKeepsTheWindowAnswering() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.p580task"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray text = "pramiton580-task 1\ntitle Долгая проверка\ntext Цикл без конца.\n"
                      "start 0800\nlimit 20000\n";
    constexpr int kCases = 200;
    for (int i = 1; i <= kCases; ++i)
        text += "case Случай " + QByteArray::number(i) + "\nexpect A 0\n";
    QVERIFY(file.write(text) == text.size());
    file.close();
    TaskPanel* panel = OpenTask(path);
    QVERIFY(panel);
    // INR B; DCR B; JMP 0800h: every case runs to its limit.
    Press(*window_, QStringLiteral("0 8 0 0 УСТ.АД 0 4 ЗП 0 5 ЗП C 3 ЗП 0 0 ЗП 0 8 ЗП"));
    const Untouched before = Untouched::Of(*window_);
    panel->Text()->setFocus();

    QTest::mouseClick(panel->CheckButton(), Qt::LeftButton);
    QVERIFY(panel->Checking());
    QVERIFY2(window_->Speaker().Said().startsWith(QStringLiteral("Проверка идёт: ")),
             qPrintable(window_->Speaker().Said()));
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 slowest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        slowest = std::max(slowest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(10);
    QTest::qWait(200);
    tick.stop();
    QVERIFY(panel->Checking());
    QVERIFY2(slowest < 250, qPrintable(QString::number(slowest)));
    QVERIFY2(panel->Summary()->text().contains(QStringLiteral(" из 200 случаев")),
             qPrintable(panel->Summary()->text()));

    QWidget* focused = QApplication::focusWidget();
    QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focused, &check);
    QVERIFY(!panel->Checking());
    QVERIFY2(window_->Speaker().Said().startsWith(QStringLiteral("Проверка остановлена после ")),
             qPrintable(window_->Speaker().Said()));
    const int said = window_->Speaker().SaidCount();
    QTest::keyClick(focused, Qt::Key_Escape);
    QCOMPARE(window_->Speaker().SaidCount(), said);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!panel->LastCheck().has_value());
    QCOMPARE(panel->Summary()->text(),
             QStringLiteral("Программа ещё не проверялась: наберите её и нажмите «Проверить»."));
    const Untouched after = Untouched::Of(*window_);
    QVERIFY(*after.board == *before.board);
    QCOMPARE(after.undo, before.undo);
    QCOMPARE(after.surface, before.surface);

    QTest::qWait(1100); // past the moment a late Esc is the stop's
    ClickCheck(panel);
    QVERIFY(panel->LastCheck().has_value());
    QCOMPARE(panel->LastCheck()->Run(), kCases);
    QCOMPARE(panel->Results()->rowCount(), kCases);
    QCOMPARE(window_->Speaker().Said(), board::ui::Utf8(panel->LastCheck()->summary));
    QVERIFY(*Untouched::Of(*window_).board == *before.board);
}

// Tab into the results table stands on the first failing case and tells a
// screen reader that row, after the table itself; moving down tells the next
// row once, with no cell repeating the failure's sentence (the summary's).
void TaskPanelTest::theResultsByKeyboard() {
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    Press(*window_, kLedsDark);
    ClickCheck(panel);
    board::ui::testing::ScreenReader reader;
    panel->Summary()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    reader.Take();
    QTest::keyClick(panel->Summary(), Qt::Key_Tab);
    QVERIFY(panel->Results()->hasFocus());
    QCOMPARE(panel->Results()->currentRow(), 0);
    QCOMPARE(panel->Results()->item(0, 4)->text(), QStringLiteral("нет"));
    QCoreApplication::processEvents();
    const auto focusOf = [](const std::vector<board::ui::testing::ScreenReader::Heard>& heard) {
        QStringList cells;
        for (const auto& h : heard)
            if (h.type == QAccessible::Focus) cells << h.name;
        return cells;
    };
    std::vector<board::ui::testing::ScreenReader::Heard> heard = reader.Take();
    QStringList focused = focusOf(heard);
    QVERIFY(!focused.isEmpty());
    QCOMPARE(focused.back(), QStringLiteral("Через один"));
    QCOMPARE(heard.back().role, QAccessible::Cell);
    QTest::keyClick(panel->Results(), Qt::Key_Down);
    QCoreApplication::processEvents();
    heard = reader.Take();
    focused = focusOf(heard);
    QCOMPARE(focused, QStringList{QStringLiteral("Все выключены")});
    for (const auto& h : heard)
        QVERIFY2(!h.description.contains(QStringLiteral("Случай «")), qPrintable(h.description));
    QCOMPARE(panel->RowDetail()->isVisible(), false); // the row passed
}

// Ctrl+W closes the task from the board as from the panel, and says so; in
// the memory window it still closes the memory window alone.
void TaskPanelTest::ctrlWClosesTheTaskFromTheBoard() {
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    program_.shell->Action(QStringLiteral("Память"))->trigger();
    board::ui::MemoryWindow* memory = program_.shell->Memory();
    QVERIFY(memory && memory->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!memory->isVisible());
    QVERIFY(panel->isVisible());
    QWidget* key = KeyCaptioned(*window_, QStringLiteral("5"));
    key->setFocus();
    QTest::keyClick(key, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!panel->isVisible());
    QCOMPARE(window_->Speaker().Said(), QStringLiteral("Задание закрыто."));
    QCOMPARE(QApplication::focusWidget(), key);
    // F6 brings it back; "Закрыть" says the same.
    QTest::keyClick(key, Qt::Key_F6);
    QVERIFY(panel->isVisible());
    QTest::mouseClick(panel->CloseButton(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(window_->Speaker().Said(), QStringLiteral("Задание закрыто."));
}

// A title of 300 letters in one word shows in two lines at most, elided,
// whole in its tooltip and its accessible name, and leaves the board as
// large as a short title does.
void TaskPanelTest::aLongTitleNeverSqueezesTheBoard() {
    window_->resize(1366, 740);
    QTemporaryDir dir;
    const auto taskNamed = [&dir](const QString& name, const QString& title) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("pramiton580-task 1\ntitle %1\ntext Текст.\n"
                                      "start 0800\ncase Один\nexpect A 0\n")
                           .arg(title)
                           .toUtf8());
        return path;
    };
    QWidget* zero = KeyCaptioned(*window_, QStringLiteral("0"));
    TaskPanel* panel =
        OpenTask(taskNamed(QStringLiteral("short.p580task"), QStringLiteral("Ноль")));
    QVERIFY(panel);
    QCoreApplication::processEvents();
    const int width = zero->width();
    const QString title(300, u'Ж');
    panel = OpenTask(taskNamed(QStringLiteral("long.p580task"), title));
    QVERIFY(panel);
    QCoreApplication::processEvents();
    QTRY_COMPARE(zero->width(), width);
    QVERIFY(panel->Title()->text().endsWith(u'…'));
    QVERIFY(panel->Title()->text().count(u'\n') <= 1);
    QCOMPARE(panel->Title()->toolTip(), title);
    QCOMPARE(panel->Title()->accessibleName(), title);
    QVERIFY(panel->Title()->sizeHint().width() <= panel->width());
    // A title of many words is cut at the end only: what shows begins it.
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many << QStringLiteral("слово%1").arg(i);
    const QString words = many.join(u' ');
    panel = OpenTask(taskNamed(QStringLiteral("words.p580task"), words));
    QVERIFY(panel);
    QCoreApplication::processEvents();
    QString shown = panel->Title()->text();
    QVERIFY(shown.endsWith(u'…'));
    shown.chop(1);
    QVERIFY2(words.startsWith(shown.replace(u'\n', u' ')), qPrintable(shown));
    QTRY_COMPARE(zero->width(), width);
}

// A task file with a fault opens nothing: the panel keeps the task it had,
// and the refusal names the file, the line and the fault.
void TaskPanelTest::aBrokenTaskIsRefusedWhole() {
    QStringList refusals;
    program_.shell->SetErrorSink(
        [&refusals](const QString& /*title*/, const QString& text) { refusals << text; });
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("double-twice")));
    QVERIFY(panel);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("сломана.p580task"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pramiton580-task 1\ntitle T\nstart 0800\nstop 08G0\n");
    file.close();
    const Untouched before = Untouched::Of(*window_);
    QVERIFY(!program_.shell->OpenFile(path));
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.front().startsWith(QStringLiteral("Файл «сломана.p580task» не открыт. "
                                                        "Строка 4, позиция ")),
             qPrintable(refusals.front()));
    QCOMPARE(panel->Title()->text(), QStringLiteral("Подпрограмма удвоения"));
    QVERIFY(window_->Value() == *before.board);
    QCOMPARE(window_->History().UndoCount(), before.undo);
}

// Задание → Заполнить ожидания по этой плате…: a task with its LEDs blanked
// checks nobody, naming the blank; a wrong program on the board fills
// nothing; the teacher's program fills the blanks, saved over the task as
// the save dialog is answered, and the panel shows the filled task, which
// now checks.
void TaskPanelTest::expectationsFilledFromTheBoard() {
    QStringList refusals;
    program_.shell->SetErrorSink(
        [&refusals](const QString& /*title*/, const QString& text) { refusals << text; });
    QFile shipped(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray task = shipped.readAll();
    QByteArray blanked = task;
    blanked.replace("expect leds 00000000", "expect leds ?")
        .replace("expect leds 11000011", "expect leds ?");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("с пропусками.p580task"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(blanked);
    file.close();
    const auto contents = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QStringList asked;
    program_.shell->SetSaveNameQuestion([&asked](const QString& suggested) {
        asked << suggested;
        return suggested;
    });
    TaskPanel* panel = OpenTask(path);
    QVERIFY(panel);

    Press(*window_, kLedsFromSwitches);
    ClickCheck(panel);
    QVERIFY(!panel->LastCheck().has_value());
    QCOMPARE(window_->Status()->Shown().text,
             QStringLiteral("Задание не проверить: Строка 15, позиция 13: ожидание «?» не "
                            "заполнено. Заполните задачу по своему решению: pramiton580 --fill "
                            "ЗАДАЧА РЕШЕНИЕ или Задание → Заполнить ожидания по этой плате…."));

    QAction* fill = program_.shell->Action(QStringLiteral("Заполнить ожидания по этой плате"));
    QVERIFY(fill);
    // The wrong program: refused whole, the task's file as it was.
    Press(*window_, QStringLiteral("0 8 0 1 УСТ.АД 0 0 ЗП"));
    fill->trigger();
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.front().startsWith(QStringLiteral(
                 "Ожидания не заполнены: программа на плате не проходит задание. Случай")),
             qPrintable(refusals.front()));
    QCOMPARE(contents(), blanked);
    QVERIFY(asked.isEmpty());

    // The teacher's program again: filled, saved over the task, shown.
    Press(*window_, kLedsFromSwitches);
    fill->trigger();
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(asked, QStringList{path});
    QCOMPARE(contents(), task);
    QCOMPARE(window_->Status()->Said(),
             QStringLiteral("Ожидания задания заполнены по программе на плате и сохранены в "
                            "«с пропусками.p580task»."));
    ClickCheck(panel);
    QVERIFY(panel->LastCheck().has_value());
    QVERIFY(panel->LastCheck()->Solved());
}

// The require and forbid rules show under the text before any check, in
// the students' words; a task without rules shows none.
void TaskPanelTest::rulesShownBeforeACheck_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("rules");
    QTest::newRow("both") << "leds-from-switches"
                          << "Обязательно: IN, OUT. Запрещено: MVI B.";
    QTest::newRow("a loop that must use JNZ") << "running-light"
                                              << "Обязательно: OUT, JNZ.";
    QTest::newRow("only forbidden") << "swap-registers"
                                    << "Запрещено: MVI.";
    QTest::newRow("none") << "register-mirror"
                          << "";
}

void TaskPanelTest::rulesShownBeforeACheck() {
    QFETCH(QString, task);
    QFETCH(QString, rules);
    TaskPanel* panel = OpenTask(ShippedTask(task));
    QVERIFY(panel);
    QCOMPARE(panel->Rules()->text(), rules);
    QCOMPARE(panel->Rules()->isVisible(), !rules.isEmpty());
}

// "Подсказка" opens the hints one at a time, shows them under the text and
// says each; past the last it says that all are open. A new task starts with
// none open.
void TaskPanelTest::hintsOneAtATime() {
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    QVERIFY(!panel->Hints()->isVisible());
    const QStringList said = {
        "Подсказка 1 из 2: Переключатели читает IN 0FAh, светодиоды зажигает OUT 0F9h.",
        "Подсказка 2 из 2: Сначала откройте порты: управляющее слово 89h в порт 0FBh.",
        "Все подсказки открыты: 2."};
    for (int i = 0; i < said.size(); ++i) {
        QTest::mouseClick(panel->HintButton(), Qt::LeftButton);
        QCOMPARE(window_->Speaker().Said(), said[i]);
        QVERIFY(panel->HintButton()->isEnabled()); // the keyboard never loses its place
    }
    QCOMPARE(panel->Hints()->text(), said[0] + u'\n' + said[1]);
    QVERIFY(panel->Hints()->isVisible());
    QCOMPARE(panel->HintButton()->text(), QStringLiteral("Подсказка"));
    QVERIFY(OpenTask(ShippedTask(QStringLiteral("running-light"))) == panel);
    QVERIFY(!panel->Hints()->isVisible());
    QCOMPARE(panel->HintButton()->accessibleDescription(),
             QStringLiteral("Показать следующую подсказку: открыто 0 из 3."));
}

// Ctrl+Enter checks wherever the keyboard is, and presses no key of the
// board (Enter alone is "ЗП"); F6 takes the keyboard from the board to the
// task's text and back; Escape in the panel gives it back to the board, and
// Ctrl+W closes the panel. With no task open, the keys say how to open one.
void TaskPanelTest::keysOfTheTask() {
    QAction* check = program_.shell->Action(QStringLiteral("Проверить"));
    QVERIFY(check);
    check->trigger();
    QCOMPARE(window_->Speaker().Said(),
             QStringLiteral("Задание не открыто: откройте его командой Файл → Открыть задание."));

    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    QVERIFY(panel->Text()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QWidget* key = QApplication::focusWidget();
    QVERIFY(key && window_->Board()->isAncestorOf(key));
    Press(*window_, kLedsFromSwitches);
    const Untouched before = Untouched::Of(*window_);
    struct Typed {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* where;
    };
    for (const Typed& typed : {Typed{Qt::Key_Return, Qt::ControlModifier, key},
                               Typed{Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, key},
                               Typed{Qt::Key_Return, Qt::ControlModifier, panel->Text()},
                               Typed{Qt::Key_Return, Qt::ControlModifier, panel->Results()}}) {
        typed.where->setFocus(Qt::TabFocusReason);
        const char* where = typed.where->metaObject()->className();
        const int said = window_->Speaker().SaidCount();
        QTest::keyClick(QApplication::focusWidget(), typed.key, typed.modifiers);
        QCOMPARE(window_->Speaker().SaidCount(), said + 1);
        QVERIFY2(window_->Speaker().Said().startsWith(QStringLiteral("Проверка: пройдено 2 из 2")),
                 where);
        QVERIFY2(window_->Value() == *before.board, where);
        QCOMPARE(window_->History().UndoCount(), before.undo);
    }

    key->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(panel->Text()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), key);
    panel->Results()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->Results(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), key);
    QVERIFY(panel->isVisible());
    panel->Text()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->Text(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!panel->isVisible());
    QVERIFY(!program_.shell->Side()->isVisible());
    QCOMPARE(QApplication::focusWidget(), key);
    // F6 brings it back, with the task and its results.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->Text()->hasFocus());
    QVERIFY(panel->LastCheck().has_value());
}

// A screen reader finds each part by its caption: the text named by the
// task's title and read line by line, the buttons by their captions with
// their explanations apart, the table by its name with headed columns and
// readable cells.
void TaskPanelTest::screenReadersFindEveryPart() {
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    Press(*window_, kLedsDark);
    ClickCheck(panel);
    QCOMPARE(panel->Text()->accessibleName(),
             QStringLiteral("Условие: Светодиоды повторяют переключатели"));
    for (QPushButton* button :
         {panel->HintButton(), panel->CheckButton(), panel->ShowButton(), panel->CloseButton()}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), button->text());
        QVERIFY2(!face->text(QAccessible::Description).isEmpty(), qPrintable(button->text()));
    }
    QCOMPARE(panel->CheckButton()->text(), QStringLiteral("Проверить"));
    QCOMPARE(panel->ShowButton()->text(), QStringLiteral("Показать этот случай"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(panel->Results());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Результаты проверки"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QCOMPARE(cells->columnDescription(1), QStringLiteral("Задано"));
    QCOMPARE(cells->columnDescription(4), QStringLiteral("Пройден"));
    QAccessibleInterface* got = cells->cellAt(0, 3);
    QVERIFY(got);
    QCOMPARE(got->text(QAccessible::Name), QStringLiteral("светодиоды: 00000000"));
    QAccessibleInterface* passed = cells->cellAt(0, 4);
    QVERIFY(passed);
    QCOMPARE(passed->text(QAccessible::Name), QStringLiteral("нет"));
    // Tab reads the panel from top to bottom: the hidden cases, the hints
    // opened, the buttons, the result, the table.
    panel->NextHint();
    panel->Text()->setFocus(Qt::OtherFocusReason);
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->accessibleName() +
                     QApplication::focusWidget()->property("text").toString();
    }
    QCOMPARE(order, (QStringList{panel->HiddenCases()->text(), panel->Hints()->text(), "Подсказка",
                                 "Проверить", panel->Summary()->text(), "Результаты проверки",
                                 "Показать этот случай"}));
    QVERIFY(panel->Hints()->text().startsWith(QStringLiteral("Подсказка 1 из ")));
}

// The board and the panel side by side, both whole on the screen, the
// board scaled, no word of the results cut; on a projector's screen, with
// the window maximised, the results and the sign are drawn larger. Run on a
// laptop's screen and a projector's (see CMakeLists.txt).
void TaskPanelTest::bothShowOnTheScreen() {
    TaskPanel* panel = OpenTask(ShippedTask(QStringLiteral("leds-from-switches")));
    QVERIFY(panel);
    QVERIFY(program_.shell->OpenFile(Solution(QStringLiteral("leds-from-switches"))));
    ClickCheck(panel);
    QTRY_VERIFY(panel->SolvedSign()->isVisible());
    const QRect screen = window_->screen()->availableGeometry();
    auto onScreen = [&](QWidget* w) {
        return screen.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    };
    QTRY_VERIFY(onScreen(window_));
    QVERIFY(onScreen(window_->Board()));
    QVERIFY(onScreen(panel));
    QVERIFY(window_->Board()->Scale() >= 0.5);
    for (QWidget* part : std::initializer_list<QWidget*>{panel->Results(), panel->ShowButton(),
                                                         panel->CheckButton(), panel->SolvedSign(),
                                                         panel->Summary()})
        QVERIFY2(onScreen(part) && part->isVisible(), qPrintable(part->objectName()));
    // The whole board shows beside the panel: the scroller needs no bars.
    QVERIFY(!window_->Scroller()->horizontalScrollBar()->isVisible());
    // Every word of every cell fits its column.
    const QTableWidget& table = *panel->Results();
    const QFontMetrics metrics(table.font());
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            for (const QString& word : table.item(r, c)->text().split(
                     QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                QVERIFY2(metrics.horizontalAdvance(word) < table.columnWidth(c), qPrintable(word));
    // The sign is large: its letters at least twice as tall as the program's.
    QVERIFY(QFontInfo(panel->SolvedSign()->font()).pixelSize() >=
            2 * QFontInfo(QApplication::font()).pixelSize());

    // Maximised on a large screen, the results grow with the window.
    const int before = QFontInfo(table.font()).pixelSize();
    window_->showMaximized();
    QCoreApplication::processEvents();
    if (screen.height() >= 1000) {
        QTRY_VERIFY(QFontInfo(table.font()).pixelSize() >= before * 5 / 4);
        QTRY_VERIFY(onScreen(panel));
        for (int c = 0; c < table.columnCount(); ++c)
            QVERIFY(table.columnWidth(c) > 0);
        QTRY_VERIFY(table.columnViewportPosition(4) + table.columnWidth(4) <=
                    table.viewport()->width());
    }
}

QTEST_MAIN(TaskPanelTest)
#include "task_panel_test.moc"
