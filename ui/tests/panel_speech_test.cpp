// What a screen reader hears: after every press one Russian sentence that
// says what the press changed, through a notification object that shows
// with it (the status line keeps its own events); the display as two fields
// read as numbers; and the whole board read aloud on demand.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"
#include "ui/board/status_line.h"

#include <QAccessible>
#include <QAction>
#include <QTest>

#include <memory>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

class PanelSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }

    void eachPressSaysWhatItChanged_data();
    void eachPressSaysWhatItChanged();
    void undoAndRedoSayWhatTheyChangedOnTheLeds_data();
    void undoAndRedoSayWhatTheyChangedOnTheLeds();
    void everySentenceIsANotification();
    void theDisplayReadsAsTwoFields();
    void theBoardReadAloud();
};

void PanelSpeechTest::eachPressSaysWhatItChanged_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("said"); // after the last key
    const QString program = QString::fromUtf8(kSwitchesToLeds);
    QTest::newRow("a digit: the data field") << "0 3"
                                             << "Данные 0 0 0 3.";
    QTest::newRow("УСТ.АД: the address") << "0 8 0 0 УСТ.АД"
                                         << "Адрес 0800.";
    QTest::newRow("ЗП: the byte, where, the next address")
        << "0 8 0 F УСТ.АД 3 E ЗП"
        << "Записано 3E по адресу 080F, следующий адрес 0810.";
    QTest::newRow("ПУСК: the instruction and the registers")
        << program + "ПУСК"
        << "MVI A,89h: A = 89, N = 2, адрес 0802.";
    QTest::newRow("ПУСК: the control word") << program + "ПУСК ПУСК"
                                            << "OUT 0FBh: N = 2, РУС ПВВ = 89, адрес 0804.";
    QTest::newRow("ПУСК: IN reads the switches")
        << program + "X7 X0 ПУСК ПУСК ПУСК"
        << "IN 0FAh: A = 81, N = 2, адрес 0806. С переключателей прочитано 81.";
    QTest::newRow("ПУСК: the LEDs change")
        << program + "X7 X0 ПУСК ПУСК ПУСК ПУСК"
        << "OUT 0F9h: N = 2, адрес 0808. Светодиоды: горят 7 и 0.";
    QTest::newRow("ПУСК: a jump") << program + "X7 X0 ПУСК ПУСК ПУСК ПУСК ПУСК"
                                  << "JMP 0804h: N = 3, адрес 0804.";
    QTest::newRow("СБРОС: what it cleared")
        << program + "ПУСК СБРОС"
        << "Сброс: индикатор, регистры, РУС ПВВ и светодиоды в нуле, адрес 0000, строки "
           "листинга с 1-й по 21-ю очищены. Память и переключатели сохранены.";
    QTest::newRow("a refusal: its whole message")
        << "ЗП"
        << "«ЗП» не выполнено: по адресу 0000h нет ячейки памяти (память — адреса 0001h–0FA00h). "
           "Наберите адрес и нажмите «УСТ.АД».";
    QTest::newRow("a hint: its whole message")
        << "0 9 0 0 УСТ.АД ПУСК"
        << "Подсказка: код 00h по адресу 0900h плата не выполняет: регистры не изменились, адрес "
           "не продвигается. Задайте другой адрес клавишей «УСТ.АД».";
}

void PanelSpeechTest::eachPressSaysWhatItChanged() {
    QFETCH(QString, keys);
    QFETCH(QString, said);
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, keys);
    QCOMPARE(window->Speaker().Said(), said);
}

void PanelSpeechTest::undoAndRedoSayWhatTheyChangedOnTheLeds_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("steps"); // "undo" and "redo", in order
    QTest::addColumn<QString>("said");  // after the last
    const QString lit = QString::fromUtf8(kSwitchesToLeds) + "X7 X0 ПУСК ПУСК ПУСК ПУСК";
    QTest::newRow("undo of OUT 0F9h puts the LEDs out")
        << lit << "undo"
        << "Отменено нажатие «ПУСК». Теперь адрес 0806, данные 0 8 0 0. Светодиоды: все "
           "погашены.";
    QTest::newRow("redo of OUT 0F9h lights them again")
        << lit << "undo redo"
        << "Повторено нажатие «ПУСК». Теперь адрес 0808, данные 0 8 0 0. Светодиоды: горят 7 и 0.";
    QTest::newRow("undo of СБРОС lights them again")
        << lit + " СБРОС"
        << "undo"
        << "Отменено нажатие «СБРОС». Теперь адрес 0808, данные 0 8 0 0. Светодиоды: горят 7 и 0.";
    QTest::newRow("undo of a step the LEDs do not see names none")
        << lit + " ПУСК"
        << "undo"
        << "Отменено нажатие «ПУСК». Теперь адрес 0808, данные 0 8 0 0.";
    QTest::newRow("redo of a key the LEDs do not see names none")
        << lit + " 5"
        << "undo redo"
        << "Повторено нажатие «5». Теперь адрес 0808, данные 8 0 0 5.";
}

// Undo and redo say what they took back or made again and how the fields
// stand, and, as a step does, the LEDs when they went on or off.
void PanelSpeechTest::undoAndRedoSayWhatTheyChangedOnTheLeds() {
    QFETCH(QString, keys);
    QFETCH(QString, steps);
    QFETCH(QString, said);
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, keys);
    for (const QString& step : steps.split(u' '))
        QVERIFY(step == QStringLiteral("undo") ? window->Undo() : window->Redo());
    QCOMPARE(window->Speaker().Said(), said);
}

// Each press says its sentence anew, a repeated sentence too, through the
// status bar's notification, which is named by it and never focused; the
// focus stays where it was.
void PanelSpeechTest::everySentenceIsANotification() {
    const auto window = OpenWindow();
    QVERIFY(window);
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(window->Status());
    QVERIFY(status);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->childCount(), 1);
    QAccessibleInterface* notification = status->child(0);
    QVERIFY(notification);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->parent(), status);
    QCOMPARE(status->indexOfChild(notification), 0);
    Press(*window, QStringLiteral("0 8 0 0"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    const int before = window->Speaker().SaidCount();
    // Typed: "УСТ.АД" twice (the same sentence twice), then "ЗП".
    QTest::keyClick(focused, Qt::Key_Period);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("Адрес 0800."));
    QTest::keyClick(focused, Qt::Key_Period);
    QCOMPARE(window->Speaker().SaidCount(), before + 2);
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(window->Speaker().SaidCount(), before + 3);
    QCOMPARE(notification->text(QAccessible::Name),
             QStringLiteral("Записано 00 по адресу 0800, следующий адрес 0801."));
    QVERIFY(!notification->state().focusable);
    QCOMPARE(QApplication::focusWidget(), focused);
}

// The display is two objects, "Поле адреса" and "Поле данных", in reading
// order, each holding its four digits left to right and reading as a number;
// no digit stands loose on the board.
void PanelSpeechTest::theDisplayReadsAsTwoFields() {
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, QStringLiteral("0 8 0 0 УСТ.АД 3 E"));
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->Board());
    QVERIFY(board);
    QStringList fields;
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* child = board->child(i);
        QVERIFY(child);
        if (child->role() == QAccessible::StaticText &&
            child->text(QAccessible::Name).size() == 1 &&
            child->text(QAccessible::Description).startsWith(QStringLiteral("Поле")))
            QFAIL(qPrintable(QStringLiteral("a loose digit: ") +
                             child->text(QAccessible::Description)));
        if (child->role() != QAccessible::Grouping) continue;
        QStringList digits;
        for (int d = 0; d < child->childCount(); ++d) {
            QAccessibleInterface* digit = child->child(d);
            QVERIFY(digit);
            QCOMPARE(digit->parent(), child);
            digits << digit->text(QAccessible::Name);
        }
        fields << child->text(QAccessible::Name) + u' ' + digits.join(QString()) + u' ' +
                      child->text(QAccessible::Description);
        QCOMPARE(board->indexOfChild(child), i);
    }
    QCOMPARE(fields, (QStringList{"Поле адреса 0800 0800", "Поле данных 003E 003E"}));
}

// F2 (Вид → Прочитать состояние платы) says the whole board, and the steps
// made since "УСТ.АД".
void PanelSpeechTest::theBoardReadAloud() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QString::fromUtf8(kSwitchesToLeds) + "X7 X0 ПУСК ПУСК ПУСК ПУСК");
    QAction* read = p.shell->Action(QStringLiteral("Прочитать состояние платы"));
    QVERIFY(read);
    read->trigger();
    QCOMPARE(p.window->Speaker().Said(),
             QStringLiteral("Адрес 0808, данные 0 8 0 0. Регистры: A 81, B 0, C 0, D 0, E 0, "
                            "H 0, L 0, N 2, РУС ПВВ 89. Светодиоды: горят 7 и 0. "
                            "Переключатели: включены X7 и X0. Шагов после «УСТ.АД»: 4."));
}

QTEST_MAIN(PanelSpeechTest)
#include "panel_speech_test.moc"
