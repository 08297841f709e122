// The front panel in use: programs keyed in and stepped with real clicks on
// the keys and switches, what each press shows, and what a refused press
// shows and keeps.
#include "panel_driver.h"

#include <QTest>

#include <array>
#include <memory>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

// At 0800h: MVI A,89h; OUT 0FBh; IN 0FAh; OUT 0F9h; JMP 0804h. The switches
// go to the LEDs, again and again, one instruction per "ПУСК".
const char* const kSwitchesToLeds = "0 8 0 0 УСТ.АД "
                                    "3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП D B ЗП F A ЗП "
                                    "D 3 ЗП F 9 ЗП C 3 ЗП 0 4 ЗП 0 8 ЗП "
                                    "0 8 0 0 УСТ.АД ";

constexpr std::array<int, 11> kProgramBytes = {0x3E, 0x89, 0xD3, 0xFB, 0xDB, 0xFA,
                                               0xD3, 0xF9, 0xC3, 0x04, 0x08};

} // namespace

class PanelOperationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::UsePanelStyle(); }
    void init() {
        window_ = OpenWindow();
        QVERIFY(window_);
    }
    void cleanup() { window_.reset(); }

    void pressesShowOnPanel_data();
    void pressesShowOnPanel();
    void listingAndMemoryHoldProgram();
    void onKeyChangesNothing();
    void autoChangesOnlyItsCheckMark();
    void refusalShowsUntilNextPressTakesEffect_data();
    void refusalShowsUntilNextPressTakesEffect();
    void startUpRunsOnlyOnFirstShow();
    void listingRowRule_data();
    void listingRowRule();
    void surfaceIgnoresRequestsOutOfRange();

private:
    std::unique_ptr<FrontPanelWindow> window_;
};

void PanelOperationTest::pressesShowOnPanel_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("registers"); // A B C D E H L, N, control word
    QTest::addColumn<QString>("leds");      // bit 7 first, 1 lit
    QTest::addColumn<QString>("switches");  // X7 first
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("filledRows");

    const QString program = QString::fromUtf8(kSwitchesToLeds);
    QTest::newRow("digits shift into the data field") << "1 2 3 4 5"
                                                      << "0000 2345"
                                                      << "0 0 0 0 0 0 0 0 0"
                                                      << "00000000"
                                                      << "00000000" << 0 << 0;
    QTest::newRow("УСТ.АД copies the data field") << "0 8 0 0 УСТ.АД"
                                                  << "0800 0800"
                                                  << "0 0 0 0 0 0 0 0 0"
                                                  << "00000000"
                                                  << "00000000" << 0 << 0;
    QTest::newRow("ЗП writes one byte and advances") << "0 8 0 0 УСТ.АД 3 E ЗП"
                                                     << "0801 3E3E"
                                                     << "0 0 0 0 0 0 0 0 0"
                                                     << "00000000"
                                                     << "00000000" << 1 << 1;
    QTest::newRow("program keyed in") << program << "0800 0800"
                                      << "0 0 0 0 0 0 0 0 0"
                                      << "00000000"
                                      << "00000000" << 11 << 11;
    QTest::newRow("MVI A,89h") << program + "ПУСК"
                               << "0802 0800"
                               << "89 0 0 0 0 0 0 2 0"
                               << "00000000"
                               << "00000000" << 11 << 11;
    QTest::newRow("OUT 0FBh sets the control word") << program + "ПУСК ПУСК"
                                                    << "0804 0800"
                                                    << "89 0 0 0 0 0 0 2 89"
                                                    << "00000000"
                                                    << "00000000" << 11 << 11;
    QTest::newRow("IN 0FAh reads X7 and X0") << program + "X7 X0 ПУСК ПУСК ПУСК"
                                             << "0806 0800"
                                             << "81 0 0 0 0 0 0 2 89"
                                             << "00000000"
                                             << "10000001" << 11 << 11;
    QTest::newRow("OUT 0F9h lights bits 7 and 0") << program + "X7 X0 ПУСК ПУСК ПУСК ПУСК"
                                                  << "0808 0800"
                                                  << "81 0 0 0 0 0 0 2 89"
                                                  << "10000001"
                                                  << "10000001" << 11 << 11;
    QTest::newRow("JMP 0804h goes back to the IN") << program + "X7 X0 ПУСК ПУСК ПУСК ПУСК ПУСК"
                                                   << "0804 0800"
                                                   << "81 0 0 0 0 0 0 3 89"
                                                   << "10000001"
                                                   << "10000001" << 11 << 11;
    QTest::newRow("switches read again on the next pass")
        << program + "X7 X0 ПУСК ПУСК ПУСК ПУСК ПУСК X0 X5 ПУСК ПУСК"
        << "0808 0800"
        << "A0 0 0 0 0 0 0 2 89"
        << "10100000"
        << "10100000" << 11 << 11;
    QTest::newRow("a switch alone changes nothing until IN")
        << program + "X7 X0 ПУСК ПУСК ПУСК ПУСК X3"
        << "0808 0800"
        << "81 0 0 0 0 0 0 2 89"
        << "10000001"
        << "10001001" << 11 << 11;
    QTest::newRow("СБРОС clears all but the switches")
        << program + "X7 X0 ПУСК ПУСК ПУСК ПУСК СБРОС"
        << "0000 0000"
        << "0 0 0 0 0 0 0 0 0"
        << "00000000"
        << "10000001" << 21 << 0;
    QTest::newRow("ЗП after СБРОС writes row 0 again") << program + "СБРОС 0 9 0 0 УСТ.АД 7 6 ЗП"
                                                       << "0901 7676"
                                                       << "0 0 0 0 0 0 0 0 0"
                                                       << "00000000"
                                                       << "00000000" << 21 << 1;
}

void PanelOperationTest::pressesShowOnPanel() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QString, registers);
    QFETCH(QString, leds);
    QFETCH(QString, switches);
    QFETCH(int, rows);
    QFETCH(int, filledRows);

    Press(*window_, keys);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(DisplayDigits(*window_), display);
    QCOMPARE(Registers(*window_), registers);
    QCOMPARE(Leds(*window_), leds);
    QCOMPARE(Switches(*window_), switches);
    const QStringList listing = Listing(*window_);
    QCOMPARE(listing.size(), rows);
    QCOMPARE(listing.size() - listing.count(QString()), filledRows);
    QCOMPARE(window_->Status()->Shown().text, QString());
    QVERIFY(Control(*window_, QStringLiteral("Image1(0)"))->isHidden());
}

void PanelOperationTest::listingAndMemoryHoldProgram() {
    Press(*window_, QString::fromUtf8(kSwitchesToLeds));
    const QStringList expected = {
        "0800    3E", "0801    89", "0802    D3", "0803    FB", "0804    DB", "0805    FA",
        "0806    D3", "0807    F9", "0808    C3", "0809    04", "080A    08",
    };
    QCOMPARE(Listing(*window_), expected);
    for (std::size_t i = 0; i < kProgramBytes.size(); ++i)
        QCOMPARE(window_->Machine().Memory.Read(0x800 + static_cast<int>(i)), kProgramBytes[i]);

    // A reset keeps the program in memory and its lines from row 21 on.
    Press(*window_, QStringLiteral("СБРОС"));
    QCOMPARE(window_->Machine().Memory.Read(0x800), 0x3E);
    QCOMPARE(Listing(*window_), QStringList(21, QString()));
}

void PanelOperationTest::onKeyChangesNothing() {
    Press(*window_, QString::fromUtf8(kSwitchesToLeds) + "X6 ПУСК ПУСК ПУСК ПУСК 5");
    const QStringList before = Surface(*window_);
    const board::MachineState machine = window_->Machine();
    Press(*window_, QStringLiteral("Вкл Вкл Вкл"));
    QCOMPARE(Surface(*window_), before);
    QVERIFY(window_->Machine() == machine);
}

void PanelOperationTest::autoChangesOnlyItsCheckMark() {
    Press(*window_, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    QStringList expected = Surface(*window_);
    const board::MachineState machine = window_->Machine();
    Press(*window_, QStringLiteral("Авто"));
    expected.replace(expected.indexOf(QStringLiteral("Авто 0")), QStringLiteral("Авто 1"));
    QCOMPARE(Surface(*window_), expected);
    QVERIFY(window_->Machine() == machine);
}

void PanelOperationTest::refusalShowsUntilNextPressTakesEffect_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("refused");

    QTest::newRow("ЗП at 0000h after start-up") << ""
                                                << "ЗП";
    QTest::newRow("ЗП at 0FA01h, past the last cell") << "F A 0 1 УСТ.АД"
                                                      << "ЗП";
    QTest::newRow("ПУСК at 0000h after start-up") << ""
                                                  << "ПУСК";
    QTest::newRow("ПУСК at 0F9FFh, past the last executable address") << "F 9 F F УСТ.АД"
                                                                      << "ПУСК";
    QTest::newRow("ЗП at 0000h after СБРОС") << "0 8 0 0 УСТ.АД 3 E ЗП X2 СБРОС"
                                             << "ЗП";
}

void PanelOperationTest::refusalShowsUntilNextPressTakesEffect() {
    QFETCH(QString, before);
    QFETCH(QString, refused);

    Press(*window_, before);
    const QStringList surface = Surface(*window_);
    const board::MachineState machine = window_->Machine();

    // Refused: the message names the key, and nothing else changes.
    Press(*window_, refused);
    const QString message = window_->Status()->Shown().text;
    QVERIFY2(message.contains(QStringLiteral("«") + refused + QStringLiteral("»")),
             qPrintable(message));
    QVERIFY(!message.contains(u'\n'));
    QStringList expected = surface;
    expected.last() = QStringLiteral("status ") + message;
    QCOMPARE(Surface(*window_), expected);
    QVERIFY(window_->Machine() == machine);

    // "Вкл" and the switches run nothing: the message stays.
    Press(*window_, QStringLiteral("Вкл X3"));
    QCOMPARE(window_->Status()->Shown().text, message);

    // The next press that takes effect clears it.
    Press(*window_, QStringLiteral("7"));
    QCOMPARE(window_->Status()->Shown().text, QString());
    QCOMPARE(window_->Status()->text(), QString());
}

void PanelOperationTest::startUpRunsOnlyOnFirstShow() {
    Press(*window_, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    const QStringList before = Surface(*window_);
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(Surface(*window_), before);
}

void PanelOperationTest::listingRowRule_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    // The listing holds "a" and "b" before each row.
    QTest::newRow("replace row 0") << 0 << QStringList{"new", "b"};
    QTest::newRow("replace the last row") << 1 << QStringList{"a", "new"};
    QTest::newRow("append one past the end") << 2 << QStringList{"a", "b", "new"};
    QTest::newRow("ignore two past the end") << 3 << QStringList{"a", "b"};
    QTest::newRow("ignore a negative row") << -1 << QStringList{"a", "b"};
}

void PanelOperationTest::listingRowRule() {
    QFETCH(int, row);
    QFETCH(QStringList, expected);

    board::FrontPanel& panel = *window_;
    panel.SetRow(0, "a");
    panel.SetRow(1, "b");
    panel.SetRow(row, "new");
    QCOMPARE(Listing(*window_), expected);
}

void PanelOperationTest::surfaceIgnoresRequestsOutOfRange() {
    board::FrontPanel& panel = *window_;
    const QStringList before = Surface(*window_);

    panel.SetPictureVisible(0, true); // the second photograph stays hidden
    panel.SetPictureVisible(9, false);
    panel.SetPictureVisible(-1, false);
    panel.SetCaption(static_cast<board::Label>(200), "X");
    QCOMPARE(Surface(*window_), before);
    QVERIFY(Control(*window_, QStringLiteral("Image1(0)"))->isHidden());

    QVERIFY(panel.Caption(static_cast<board::Label>(200)).empty());
    QCOMPARE(panel.SwitchValue(static_cast<board::Switch>(8)), 0);

    // What the operations write, they read back.
    panel.SetCaption(board::Label::Label9, "FFFF");
    QCOMPARE(panel.Caption(board::Label::Label9), std::string_view("FFFF"));
    QCOMPARE(Control<QLabel>(*window_, QStringLiteral("Label9"))->text(), QStringLiteral("FFFF"));
}

QTEST_MAIN(PanelOperationTest)
#include "panel_operation_test.moc"
