// Runs of "ПУСК" in the window: each reason a run stops for, with the
// sentence it says; a run is exactly as many single presses of "ПУСК" (over
// the monkey's seeded programs, the board value and every widget); one undo
// takes a whole run back; Esc stops a long run; breakpoints set with F9 on a
// listing row and a memory cell, and kept by a saved board.
#include "panel_driver.h"

#include "random_presses.h"
#include "screen_reader.h"

#include "ui/app/run_to_dialog.h"

#include "ui/app/desktop_identity.h"
#include "ui/memory/memory_model.h"
#include "ui/memory/memory_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

// At 0800h: MVI A,05h; DCR A; JNZ 0802h; JMP 0806h: a count-down, then the
// jump to itself that ends it.
constexpr const char* kCountDown =
    "0 8 0 0 УСТ.АД 3 E ЗП 0 5 ЗП 3 D ЗП C 2 ЗП 0 2 ЗП 0 8 ЗП C 3 ЗП 0 6 ЗП 0 8 ЗП "
    "0 8 0 0 УСТ.АД";
// At 0800h: INR B; JMP 0800h: a loop that never stands still.
constexpr const char* kEndless = "0 8 0 0 УСТ.АД 0 4 ЗП C 3 ЗП 0 0 ЗП 0 8 ЗП 0 8 0 0 УСТ.АД";
// At 0800h: INR B; DCR B; JMP 0800h: a loop with no end at all, which no
// limit below ten million reaches in a few milliseconds (kEndless's INR B is
// refused after 65534 steps).
constexpr const char* kForever = "0 8 0 0 УСТ.АД 0 4 ЗП 0 5 ЗП C 3 ЗП 0 0 ЗП 0 8 ЗП 0 8 0 0 УСТ.АД";

// Starts a run and waits until it stops; the stop.
std::optional<board::RunStop> RunAndWait(FrontPanelWindow& window, const board::RunRule& rule) {
    std::optional<board::RunStop> stopped;
    const auto connection =
        QObject::connect(&window, &FrontPanelWindow::runStopped,
                         [&stopped](const board::RunStop& stop) { stopped = stop; });
    window.StartRun(rule);
    static_cast<void>(QTest::qWaitFor([&] { return stopped.has_value(); }, 10000));
    QObject::disconnect(connection);
    return stopped;
}

} // namespace

class PanelRunTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }
    void eachStopIsSaid_data();
    void eachStopIsSaid();
    void aRunIsSinglePressesOfTheKey_data();
    void aRunIsSinglePressesOfTheKey();
    void oneUndoTakesTheRunBack();
    void escapeStopsALongRun();
    void aRunStopsAtOnceAndIsSaidLast_data();
    void aRunStopsAtOnceAndIsSaidLast();
    void f5TakesTheLimitLastSet();
    void breakpointsByF9AreShownAndSaved();
    void f9OnABoardKeyTakesTheAddressField();
    void theRunToDialogSaysWhyAtOnce();
    void theAddressIsSelectedWholeAndOnce();
    void ownDialogsAnswerInRussian();
    void aRunSaysTheLedsItChanged_data();
    void aRunSaysTheLedsItChanged();
    void theGuidesRunSaysWhatTheBoardSays();
};

void PanelRunTest::eachStopIsSaid_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("target");     // -1: none
    QTest::addColumn<int>("breakpoint"); // -1: none
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("status"); // what the status line shows

    QTest::newRow("the jump to itself")
        << QString::fromUtf8(kCountDown) << 100000 << -1 << -1
        << "Выполнено 12 команд, остановка на 0806h: команда переходит сама на себя."
        << "Выполнено 12 команд, остановка на 0806h: команда переходит сама на себя.";
    QTest::newRow("a breakpoint") << QString::fromUtf8(kCountDown) << 100000 << -1 << 0x0803
                                  << "Выполнено 2 команды, остановка на 0803h: точка останова."
                                  << "Выполнено 2 команды, остановка на 0803h: точка останова.";
    QTest::newRow("the target")
        << QString::fromUtf8(kCountDown) << 100000 << 0x0806 << -1
        << "Выполнено 11 команд, остановка на 0806h: адрес, до которого шло выполнение."
        << "Выполнено 11 команд, остановка на 0806h: адрес, до которого шло выполнение.";
    QTest::newRow("the limit") << QString::fromUtf8(kEndless) << 21 << -1 << -1
                               << "Выполнена 21 команда, остановка на 0801h: предел в 21 команду."
                               << "Выполнена 21 команда, остановка на 0801h: предел в 21 команду.";
    // A refusal and a hint show in the status line as a single "ПУСК" would.
    QTest::newRow("a refusal") << "0 8 0 0 УСТ.АД C 3 ЗП 0 0 ЗП F A ЗП 0 8 0 0 УСТ.АД" << 100000
                               << -1 << -1
                               << "Выполнена 1 команда, остановка на 0FA00h. «ПУСК» не выполнено"
                               << "«ПУСК» не выполнено";
    QTest::newRow("a hint") << "0 8 0 0 УСТ.АД 3 E ЗП 0 1 ЗП 0 8 0 0 УСТ.АД" << 100000 << -1 << -1
                            << "Выполнено 2 команды, остановка на 0802h. Подсказка:"
                            << "Подсказка:";
}

void PanelRunTest::eachStopIsSaid() {
    QFETCH(QString, keys);
    QFETCH(int, limit);
    QFETCH(int, target);
    QFETCH(int, breakpoint);
    QFETCH(QString, said);
    QFETCH(QString, status);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, keys);
    if (breakpoint >= 0) p.window->SetBreakpoint(breakpoint, true);
    board::RunRule rule;
    rule.limit = limit;
    if (target >= 0) rule.target = target;
    const auto stop = RunAndWait(*p.window, rule);
    QVERIFY(stop);
    QVERIFY2(p.window->Speaker().Said().startsWith(said), qPrintable(p.window->Speaker().Said()));
    QVERIFY2(p.window->Status()->Shown().text.startsWith(status),
             qPrintable(p.window->Status()->Shown().text));
}

void PanelRunTest::aRunIsSinglePressesOfTheKey_data() {
    QTest::addColumn<uint>("seed");
    for (uint seed : {1u, 7u, 4242u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// After stretches of the monkey's presses, the same board in two windows: one
// runs to a stop (a limit of up to 300, or the jump to itself), the other
// presses "ПУСК" as many times; the board values and every widget agree.
void PanelRunTest::aRunIsSinglePressesOfTheKey() {
    QFETCH(uint, seed);
    const auto ran = OpenWindow();
    const auto pressed = OpenWindow();
    QVERIFY(ran && pressed);
    boardtest::RandomPresses tokens(seed);
    for (int round = 0; round < 12; ++round) {
        for (int t = 0; t < 300; ++t) {
            const std::string token = tokens.Next();
            if (token == boardtest::RandomPresses::kForeignCaption) {
                tokens.NextForeign();
                continue;
            }
            if (boardtest::RandomPresses::IsToggle(token)) {
                const QString name = SwitchName(QString::fromStdString(token.substr(0, 2)));
                Control<QCheckBox>(*ran, name)->click();
                Control<QCheckBox>(*pressed, name)->click();
                continue;
            }
            if (const auto press = board::PressOfCaption(token)) {
                ran->Run(std::span(&*press, 1));
                pressed->Run(std::span(&*press, 1));
            }
        }
        board::RunRule rule;
        rule.limit = 1 + (round * 37 + static_cast<int>(seed)) % 300;
        const auto stop = RunAndWait(*ran, rule);
        QVERIFY(stop);
        const int presses = stop->steps + (stop->reason == board::StopReason::Refused ? 1 : 0);
        const board::Press step = board::Press::Of(board::Key::Step);
        for (int i = 0; i < presses; ++i)
            pressed->Run(std::span(&step, 1));
        QVERIFY2(ran->Value() == pressed->Value(),
                 qPrintable(QStringLiteral("round %1").arg(round)));
        QStringList ranShows = Surface(*ran);
        QStringList pressedShows = Surface(*pressed);
        ranShows.removeLast(); // the status lines differ: a run says its sentence
        pressedShows.removeLast();
        QCOMPARE(ranShows, pressedShows);
    }
}

void PanelRunTest::oneUndoTakesTheRunBack() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kCountDown));
    const auto before = std::make_unique<board::Board>(p.window->Value());
    const QStringList shown = Surface(*p.window);
    const std::size_t steps = p.window->History().UndoCount();
    QVERIFY(RunAndWait(*p.window, board::RunRule{}));
    QCOMPARE(p.window->History().UndoCount(), steps + 1);
    QVERIFY(p.window->Undo());
    QVERIFY(p.window->Value() == *before);
    QCOMPARE(Surface(*p.window), shown);
    QVERIFY(p.window->Redo());
    QCOMPARE(p.window->Value().panel.State().stepCount, 12);
}

// A run with no end in sight answers Esc between its slices: it stops where
// it was, far below its limit, and says so.
void PanelRunTest::escapeStopsALongRun() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kForever));
    std::optional<board::RunStop> stopped;
    QObject::connect(p.window.get(), &FrontPanelWindow::runStopped,
                     [&stopped](const board::RunStop& stop) { stopped = stop; });
    board::RunRule rule;
    rule.limit = board::RunRule::kLargestLimit;
    rule.stopWhenStill = false;
    p.window->StartRun(rule);
    QCoreApplication::processEvents(); // one slice, however fast the machine
    QVERIFY(p.window->Running());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(KeyCaptioned(*p.window, QStringLiteral("0")), &escape);
    QVERIFY(!p.window->Running());
    QVERIFY(stopped);
    QCOMPARE(stopped->reason, board::StopReason::Stopped);
    QVERIFY(stopped->steps < rule.limit);
    QCOMPARE(p.window->Value().panel.State().stepCount, stopped->steps);
    QVERIFY2(p.window->Speaker().Said().endsWith(QStringLiteral("остановлено вами.")),
             qPrintable(p.window->Speaker().Said()));
}

// Every way of stopping a run stops it at once, and the run's own sentence is
// what is said last. A screen reader that looks at every key first holds the
// press of Esc back for up to a tenth of a second, while Qt's shortcut check
// comes at once: the press may then find the run stopped, or ended by itself
// meanwhile, and must say nothing of its own.
void PanelRunTest::aRunStopsAtOnceAndIsSaidLast_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("endsItself"); // the run ends by its limit before the stop
    QTest::newRow("Esc, its press held back") << "Esc" << false;
    QTest::newRow("Esc just after the run ended") << "Esc" << true;
    QTest::newRow("F5 again") << "F5" << false;
    QTest::newRow("closing the window") << "close" << false;
}

void PanelRunTest::aRunStopsAtOnceAndIsSaidLast() {
    QFETCH(QString, how);
    QFETCH(bool, endsItself);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kForever));
    std::optional<board::RunStop> stopped;
    QObject::connect(p.window.get(), &FrontPanelWindow::runStopped,
                     [&stopped](const board::RunStop& stop) { stopped = stop; });
    QAction* run = p.shell->Action(QStringLiteral("Выполнить до останова"));
    QVERIFY(run);
    QWidget* key = KeyCaptioned(*p.window, QStringLiteral("0"));
    key->setFocus();
    board::RunRule rule;
    rule.limit = endsItself ? 50 : board::RunRule::kLargestLimit;
    p.window->StartRun(rule);
    if (endsItself) {
        QTRY_VERIFY(stopped.has_value());
        QCOMPARE(stopped->reason, board::StopReason::Limit);
    } else {
        QTest::qWait(30);
        QVERIFY(p.window->Running());
    }
    const QString sentence = stopped ? p.window->Speaker().Said() : QString();
    const int saidBefore = p.window->Speaker().SaidCount();
    if (how == QStringLiteral("Esc")) {
        QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(key, &check);
        QVERIFY(!p.window->Running());
        QTest::qWait(20);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(key, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(key, &release);
    } else if (how == QStringLiteral("F5")) {
        run->trigger();
    } else {
        p.window->close();
    }
    QVERIFY(!p.window->Running());
    QVERIFY(stopped);
    QCOMPARE(p.window->Value().panel.State().stepCount, stopped->steps);
    if (endsItself) {
        QCOMPARE(p.window->Speaker().Said(), sentence);
    } else {
        QCOMPARE(stopped->reason, board::StopReason::Stopped);
        QVERIFY(stopped->steps < board::RunRule::kLargestLimit);
        QVERIFY2(p.window->Speaker().Said().endsWith(QStringLiteral("остановлено вами.")),
                 qPrintable(p.window->Speaker().Said()));
    }
    // Nothing said after the run's sentence once the keys are handled.
    QTest::qWait(50);
    QCOMPARE(p.window->Speaker().SaidCount(), saidBefore + (endsItself ? 0 : 1));
}

// "Выполнить до адреса…" takes a limit far above the default, for a nested
// delay loop, and F5 then runs to the limit last set.
void PanelRunTest::f5TakesTheLimitLastSet() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kForever));
    constexpr int kLimit = 150000;
    // The dialog answered while it is open: an address the loop never shows,
    // and the new limit.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* field = dialog->findChild<QLineEdit*>();
        auto* limit = dialog->findChild<QSpinBox*>();
        QVERIFY(field && limit);
        QVERIFY(limit->maximum() >= 10'000'000);
        field->setText(QStringLiteral("0900"));
        limit->setValue(kLimit);
        dialog->accept();
    });
    std::optional<board::RunStop> stopped;
    QObject::connect(p.window.get(), &FrontPanelWindow::runStopped,
                     [&stopped](const board::RunStop& stop) { stopped = stop; });
    p.shell->Action(QStringLiteral("Выполнить до адреса"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(stopped.has_value(), 20000);
    QCOMPARE(stopped->reason, board::StopReason::Limit);
    QCOMPARE(stopped->steps, kLimit);

    stopped.reset();
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД"));
    p.shell->Action(QStringLiteral("Выполнить до останова"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(stopped.has_value(), 20000);
    QCOMPARE(stopped->reason, board::StopReason::Limit);
    QCOMPARE(stopped->steps, kLimit);
}

// F9 on the listing's current row and on the memory window's cell; the row and
// the cell are marked and described; a saved board opened again keeps them,
// and "Снять все точки останова" clears them.
void PanelRunTest::breakpointsByF9AreShownAndSaved() {
    QTemporaryDir folder;
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kCountDown));
    board::ui::ListingBox* listing = p.window->Listing();
    listing->setFocus();
    listing->setCurrentIndex(listing->Row(2)); // 0802h: DCR A
    QAction* toggle = p.shell->Action(QStringLiteral("Точка останова"));
    QVERIFY(toggle);
    toggle->trigger();
    QVERIFY(p.window->Value().panel.State().breakpoints.test(0x0802));
    QCOMPARE(p.window->Speaker().Said(), QStringLiteral("Точка останова на 0802h поставлена."));
    QVERIFY(listing->HasBreakpoint(2));
    QVERIFY(listing->Row(2)
                .data(Qt::AccessibleDescriptionRole)
                .toString()
                .contains(QStringLiteral("Точка останова.")));

    p.shell->Action(QStringLiteral("Память"))->trigger();
    board::ui::MemoryWindow* memory = p.shell->Memory();
    QVERIFY(memory);
    memory->Table()->setFocus();
    memory->Table()->setCurrentIndex(memory->Model()->IndexOf(0x0806));
    toggle->trigger();
    QVERIFY(p.window->Value().panel.State().breakpoints.test(0x0806));
    QVERIFY(memory->Model()
                ->IndexOf(0x0806)
                .data(Qt::AccessibleDescriptionRole)
                .toString()
                .contains(QStringLiteral("Точка останова.")));

    const QString path = folder.filePath(QStringLiteral("stops.p580"));
    QVERIFY(p.shell->SaveTo(path));
    const Program q = OpenProgram();
    QVERIFY(q.window && q.shell->OpenFile(path));
    QCOMPARE(q.window->Value().panel.State().breakpoints,
             p.window->Value().panel.State().breakpoints);
    QVERIFY(q.window->Listing()->HasBreakpoint(2));
    const auto stop = RunAndWait(*q.window, board::RunRule{});
    QVERIFY(stop && stop->reason == board::StopReason::Breakpoint && stop->address == 0x0802);

    q.shell->Action(QStringLiteral("Снять все точки останова"))->trigger();
    QVERIFY(q.window->Value().panel.State().breakpoints.none());
    QVERIFY(!q.window->Listing()->HasBreakpoint(2));
    QCOMPARE(q.window->Speaker().Said(), QStringLiteral("Сняты все точки останова: 2 точки."));
}

// F9 with the keyboard on a key of the board acts on the address the address
// field shows, not on the listing's row chosen before.
void PanelRunTest::f9OnABoardKeyTakesTheAddressField() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kCountDown));
    board::ui::ListingBox* listing = p.window->Listing();
    listing->setCurrentIndex(listing->Row(2)); // 0802h, chosen before
    Press(*p.window, QStringLiteral("0 8 0 6 УСТ.АД"));
    QWidget* key = KeyCaptioned(*p.window, QStringLiteral("6"));
    key->setFocus();
    QAction* toggle = p.shell->Action(QStringLiteral("Точка останова"));
    toggle->trigger();
    QVERIFY(p.window->Value().panel.State().breakpoints.test(0x0806));
    QVERIFY(!p.window->Value().panel.State().breakpoints.test(0x0802));
    QCOMPARE(p.window->Speaker().Said(), QStringLiteral("Точка останова на 0806h поставлена."));
    toggle->trigger();
    QVERIFY(p.window->Value().panel.State().breakpoints.none());
    QCOMPARE(p.window->Speaker().Said(), QStringLiteral("Точка останова на 0806h снята."));
}

// Enter on an address with no cell keeps the dialog, the keyboard in the
// field and its text as typed, and tells a screen reader why at once, as the
// field's new description; each Enter again tells it again. Nothing is
// selected, which a screen reader would say instead.
void PanelRunTest::theRunToDialogSaysWhyAtOnce() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    board::ui::RunToDialog dialog(p.window.get(), board::RunRule::kDefaultLimit);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = dialog.AddressField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("FA01"));
    board::ui::testing::ScreenReader reader;
    for (int press = 0; press < 2; ++press) {
        reader.Take();
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.Address());
        QVERIFY(field->hasFocus());
        QCOMPARE(field->text(), QStringLiteral("FA01"));
        QVERIFY(!field->hasSelectedText());
        const auto heard = reader.Take();
        QVERIFY(!heard.empty());
        QCOMPARE(heard.back().type, QAccessible::DescriptionChanged);
        QCOMPARE(heard.back().object, field);
        QVERIFY2(heard.back().description.contains(QStringLiteral("FA01")),
                 qPrintable(heard.back().description));
        QCOMPARE(heard.back().description, dialog.Message()->text());
        for (const auto& h : heard)
            QVERIFY(h.type != QAccessible::TextSelectionChanged);
    }
}

// The keyboard coming back to the address field by Shift+Tab, by Tab round
// the dialog or by the field's letter: a screen reader is told of the field
// first, and then of its text selected, once and whole. (Qt's line edit
// selected its text before the focus was announced, so the reader heard a
// selection in a field it had not been told of.)
void PanelRunTest::theAddressIsSelectedWholeAndOnce() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    board::ui::RunToDialog dialog(p.window.get(), board::RunRule::kDefaultLimit);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = dialog.AddressField();
    auto* limit = dialog.findChild<QSpinBox*>();
    QPushButton* cancel = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Отмена")) cancel = button;
    QVERIFY(limit != nullptr && cancel != nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("FA01"));
    struct Way {
        const char* name;
        QWidget* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const Way ways[] = {
        {"Shift+Tab from the limit", limit, Qt::Key_Backtab, Qt::ShiftModifier, {}},
        {"Tab from Отмена", cancel, Qt::Key_Tab, Qt::NoModifier, {}},
        {"Alt+А from the limit", limit, static_cast<Qt::Key>(u'А'), Qt::AltModifier,
         QStringLiteral("а")},
    };
    board::ui::testing::ScreenReader reader;
    for (const Way& way : ways) {
        way.from->setFocus();
        QVERIFY2(way.from->hasFocus(), way.name);
        QCoreApplication::processEvents();
        reader.Take();
        QTest::sendKeyEvent(QTest::Click, way.from, way.key, way.text, way.modifiers);
        QCoreApplication::processEvents();
        QVERIFY2(field->hasFocus(), way.name);
        QCOMPARE(field->selectedText(), QStringLiteral("FA01"));
        std::vector<board::ui::testing::ScreenReader::Heard> heard;
        for (const auto& said : reader.Take())
            if (said.object == field) heard.push_back(said);
        QVERIFY2(!heard.empty(), way.name);
        QVERIFY2(heard.front().type == QAccessible::Focus, way.name);
        QStringList selections;
        for (const auto& said : heard)
            if (said.type == QAccessible::TextSelectionChanged) selections << said.selected;
        QVERIFY2(
            selections == QStringList{QStringLiteral("FA01")},
            qPrintable(QString::fromUtf8(way.name) + QStringLiteral(": ") + selections.join(u'|')));
    }
}

// The program's own dialogs name their buttons in Russian: the run's, a
// message's and "О программе"; no Latin "OK".
void PanelRunTest::ownDialogsAnswerInRussian() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    const auto buttonsOf = [](const QWidget* dialog) {
        QStringList texts;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            texts << button->text().remove(u'&');
        texts.sort();
        return texts;
    };
    board::ui::RunToDialog dialog(p.window.get(), board::RunRule::kDefaultLimit);
    QCOMPARE(buttonsOf(&dialog), (QStringList{"Выполнить", "Отмена"}));
    QStringList about;
    QTimer::singleShot(0, [&about, &buttonsOf] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        about = buttonsOf(box);
        box->close();
    });
    p.shell->Action(QStringLiteral("О программе"))->trigger();
    QCOMPARE(about, QStringList{"Закрыть"});
    // A file that cannot be read: the message that says so.
    QVERIFY(!p.shell->OpenFile(QStringLiteral("/nonexistent/program.hex")));
    QMessageBox* message = nullptr;
    QTRY_VERIFY((message = p.window->findChild<QMessageBox*>()) != nullptr);
    QCOMPARE(buttonsOf(message), QStringList{"Закрыть"});
    message->close();
}

// A run's sentence ends with the LEDs when the run changed them, as a step's
// does, and says nothing of them when it did not.
void PanelRunTest::aRunSaysTheLedsItChanged_data() {
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("end");
    QTest::newRow("lit") << "X7 X0"
                         << "точка останова. Светодиоды: горят 7 и 0.";
    QTest::newRow("all dark, as before") << ""
                                         << "точка останова.";
}

void PanelRunTest::aRunSaysTheLedsItChanged() {
    QFETCH(QString, switches);
    QFETCH(QString, end);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kSwitchesToLeds) + switches);
    p.window->SetBreakpoint(0x0808, true); // the JMP after OUT 0F9h
    const auto stop = RunAndWait(*p.window, board::RunRule{});
    QVERIFY(stop && stop->reason == board::StopReason::Breakpoint);
    QVERIFY2(p.window->Speaker().Said().endsWith(end), qPrintable(p.window->Speaker().Said()));
}

// The guide runs its second example with F5 and quotes what the board says:
// the count-down opened from docs/examples, its start set, F5; the sentence
// said is the one the guide quotes after "скажет:".
void PanelRunTest::theGuidesRunSaysWhatTheBoardSays() {
    QFile guide(QStringLiteral(BOARD_SOURCE_DIR "/docs/guide.ru.md"));
    QVERIFY(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll()).replace(u'\n', u' ');
    const QString lead = QStringLiteral("Плата выполнит 15 команд и скажет: «");
    const qsizetype from = text.indexOf(lead);
    QVERIFY(from >= 0);
    // The quote ends at the »  that closes its « (it quotes «УСТ.АД» inside).
    qsizetype at = from + lead.size();
    int depth = 1;
    for (; at < text.size() && depth > 0; ++at)
        depth += text[at] == u'«' ? 1 : text[at] == u'»' ? -1 : 0;
    const QString quoted = text.mid(from + lead.size(), at - 1 - from - lead.size());

    const Program p = OpenProgram();
    QVERIFY(p.window);
    QVERIFY(p.shell->OpenFile(QStringLiteral(BOARD_SOURCE_DIR "/docs/examples/count-down.hex")));
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД"));
    p.shell->Action(QStringLiteral("Выполнить до останова"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!p.window->Running(), 10000);
    QVERIFY2(p.window->Speaker().Said() == quoted,
             qPrintable(p.window->Speaker().Said() + QStringLiteral(" | ") + quoted));
    QCOMPARE(p.window->Value().machine.RegA, 0xFF);
}

QTEST_MAIN(PanelRunTest)
#include "panel_run_test.moc"
