// What the window says: the Russian sentence for every kind of refusal and
// for the hint, built from the outcome's fields; the status line that shows
// them in one fixed place without ever growing; the tooltips and accessible
// names of the controls, and the tooltips that decode instructions.
#include "panel_driver.h"

#include "ui/board/refusal_text.h"

#include <QTest>

#include <memory>

using board::Key;
using board::Label;
using board::Outcome;
using board::Register;
using board::ui::FrontPanelWindow;
using board::ui::ReportOf;
using board::ui::Tone;
using namespace board::ui::testing;

Q_DECLARE_METATYPE(board::Outcome)

class PanelWordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        board::ui::UsePanelStyle();
        window_ = OpenWindow();
        QVERIFY(window_);
        ShowAtScale(*window_, 1.0);
    }
    void cleanupTestCase() { window_.reset(); }

    void sentences_data();
    void sentences();
    void everyMessageFitsTheStatusLineWhole_data() { sentences_data(); }
    void everyMessageFitsTheStatusLineWhole();
    void aMessageTooLongIsShortenedNotGrown();
    void tooltips_data();
    void tooltips();
    void everyKeySwitchTitleAndDigitHasATooltip();
    void accessibleNames();
    void stepTooltipNamesTheNextInstruction_data();
    void stepTooltipNamesTheNextInstruction();
    void listingRowsDecodeTheirBytes_data();
    void listingRowsDecodeTheirBytes();

private:
    std::unique_ptr<FrontPanelWindow> window_;
};

void PanelWordsTest::sentences_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("text");
    const int refusal = static_cast<int>(Tone::Refusal);
    const int hint = static_cast<int>(Tone::Hint);

    QTest::newRow("done") << Outcome::Ok(Key::Step) << static_cast<int>(Tone::Quiet) << QString();
    QTest::newRow("ЗП at 0000h") << Outcome::NoMemoryCellAt(0) << refusal
                                 << "«ЗП» не выполнено: по адресу 0000 нет ячейки памяти (память "
                                    "— адреса 0001…FA00). Наберите адрес и нажмите «УСТ.АД».";
    QTest::newRow("ЗП at FA01h") << Outcome::NoMemoryCellAt(0xFA01) << refusal
                                 << "«ЗП» не выполнено: по адресу FA01 нет ячейки памяти (память "
                                    "— адреса 0001…FA00). Наберите адрес и нажмите «УСТ.АД».";
    QTest::newRow("listing full") << Outcome::ListingIsFull() << refusal
                                  << "«ЗП» не выполнено: в листинге уже 32768 строк, больше не "
                                     "помещается. Нажмите «СБРОС», чтобы начать листинг заново.";
    QTest::newRow("ПУСК at 0000h, as after a RET with no CALL")
        << Outcome::NotExecutableAt(0) << refusal
        << "«ПУСК» не выполнено: по адресу 0000 команду выполнить нельзя (допустимы адреса "
           "0001…F9FE). Возврат RET без вызова CALL тоже ведёт на 0000. Наберите адрес и нажмите "
           "«УСТ.АД».";
    QTest::newRow("ПУСК at F9FFh") << Outcome::NotExecutableAt(0xF9FF) << refusal
                                   << "«ПУСК» не выполнено: по адресу F9FF команду выполнить "
                                      "нельзя (допустимы адреса 0001…F9FE). Наберите адрес и "
                                      "нажмите «УСТ.АД».";
    QTest::newRow("ADD A past the range")
        << Outcome::Overflow(0x0810, 0x87, Register::A, 32768) << refusal
        << "«ПУСК» не выполнено: ADD A (87h) по адресу 0810 дала бы регистру A значение 32768, а "
           "регистр вмещает от −32768 до 32767. Регистры не изменены; исправьте программу и "
           "задайте адрес клавишей «УСТ.АД».";
    QTest::newRow("INX H names H, not L")
        << Outcome::Overflow(0x0900, 0x23, Register::H, 32768) << refusal
        << "«ПУСК» не выполнено: INX H (23h) по адресу 0900 дала бы регистру H значение 32768, а "
           "регистр вмещает от −32768 до 32767. Регистры не изменены; исправьте программу и "
           "задайте адрес клавишей «УСТ.АД».";
    QTest::newRow("DCX B below the range, at the top of memory")
        << Outcome::Overflow(0xF9FE, 0x0B, Register::B, -32769) << refusal
        << "«ПУСК» не выполнено: DCX B (0Bh) по адресу F9FE дала бы регистру B значение −32769, "
           "а регистр вмещает от −32768 до 32767. Регистры не изменены; исправьте программу и "
           "задайте адрес клавишей «УСТ.АД».";
    QTest::newRow("address digit not hex")
        << Outcome::BadDisplayDigit(Key::Step, Label::Label6, "a") << refusal
        << "«ПУСК» не выполнено: в поле адреса стоит «a» вместо цифры от 0 до F. Нажмите «СБРОС».";
    QTest::newRow("data digit empty")
        << Outcome::BadDisplayDigit(Key::WriteByte, Label::Label1, "") << refusal
        << "«ЗП» не выполнено: в поле данных стоит «» вместо цифры от 0 до F. Нажмите «СБРОС».";
    QTest::newRow("a key that is no digit")
        << Outcome::BadKey("G") << refusal
        << "Клавиша «G» не вводит цифру: на клавиатуре только цифры от 0 до F.";
    QTest::newRow("hint: empty memory")
        << Outcome::NotExecutedAt(0x0800, 0x00, 0) << hint
        << "Подсказка: код 00h по адресу 0800 плата не выполняет: регистры не изменились, адрес "
           "не продвигается. Задайте другой адрес клавишей «УСТ.АД».";
    QTest::newRow("hint: HLT") << Outcome::NotExecutedAt(0xF9FE, 0x76, 0) << hint
                               << "Подсказка: код 76h по адресу F9FE плата не выполняет: регистры "
                                  "не изменились, адрес не продвигается. Задайте другой адрес "
                                  "клавишей «УСТ.АД».";
    QTest::newRow("hint: ADD M") << Outcome::NotExecutedAt(0x0800, 0x86, 1) << hint
                                 << "Подсказка: ADD M (86h) по адресу 0800 плата не выполняет: "
                                    "регистры не изменились, адрес продвинулся на 1.";
}

void PanelWordsTest::sentences() {
    QFETCH(Outcome, outcome);
    QFETCH(int, tone);
    QFETCH(QString, text);
    const board::ui::Report report = ReportOf(outcome);
    QCOMPARE(static_cast<int>(report.tone), tone);
    QCOMPARE(report.text, text);
}

// At scale 1, with the face the panel found, every sentence shows whole in
// the status line's two lines, which stay where they are.
void PanelWordsTest::everyMessageFitsTheStatusLineWhole() {
    QFETCH(Outcome, outcome);
    board::ui::StatusLine* status = window_->Status();
    const QRect place = status->geometry();
    status->Show(ReportOf(outcome));
    QVERIFY2(!status->Shortened(), qPrintable(status->text()));
    QCOMPARE(status->text(), ReportOf(outcome).text);
    QCOMPARE(status->geometry(), place);
    QCOMPARE(status->geometry(), QRect(0, 737, 1041, 48));
}

void PanelWordsTest::aMessageTooLongIsShortenedNotGrown() {
    board::ui::StatusLine* status = window_->Status();
    const QRect place = status->geometry();
    QString whole;
    for (int i = 0; i < 12; ++i)
        whole += QStringLiteral("Очень длинное сообщение, которое не помещается в строку. ");
    status->Show({Tone::Refusal, whole.trimmed()});
    QVERIFY(status->Shortened());
    QVERIFY(status->text().endsWith(u'…'));
    QVERIFY(whole.startsWith(status->text().chopped(1)));
    QCOMPARE(status->toolTip(), whole.trimmed());
    QCOMPARE(status->accessibleDescription(), whole.trimmed());
    QCOMPARE(status->geometry(), place);
    // Smaller, the line shortens the same text further and keeps its place.
    ShowAtScale(*window_, 0.75);
    QVERIFY(status->Shortened());
    QCOMPARE(status->toolTip(), whole.trimmed());
    ShowAtScale(*window_, 1.0);
    QCOMPARE(status->geometry(), place);
    status->Show({});
}

void PanelWordsTest::tooltips_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("a digit key") << "Command1"
                                 << "Цифра 0";
    QTest::newRow("F") << "Command16"
                       << "Цифра F";
    QTest::newRow("УСТ.АД") << "Command17"
                            << "Установить адрес";
    QTest::newRow("ЗП") << "Command18"
                        << "Записать байт";
    QTest::newRow("ПУСК") << "Command19"
                          << "Выполнить одну команду";
    QTest::newRow("СБРОС") << "Command20"
                           << "память и переключатели остаются";
    QTest::newRow("Вкл") << "Command21"
                         << "ничего не делает";
    QTest::newRow("Авто") << "Check1"
                          << "ничего не делает";
    QTest::newRow("switch X7") << "Check2"
                               << "X7: бит 7, его читает IN 0FAh";
    QTest::newRow("switch X0") << "Check9"
                               << "X0: бит 0";
    QTest::newRow("title of A") << "Label10"
                                << "Регистр A";
    QTest::newRow("title of L") << "Label20"
                                << "Регистр L";
    QTest::newRow("N") << "Label24(0)"
                       << "длина последней выполненной команды";
    QTest::newRow("РУС ПВВ") << "Label27"
                             << "управляющее слово";
    QTest::newRow("address field") << "Label8"
                                   << "Поле адреса";
    QTest::newRow("data field") << "Label1"
                                << "Поле данных";
    QTest::newRow("an LED") << "Image1(8)"
                            << "Светодиод бита 7";
    QTest::newRow("the listing's title") << "Label25"
                                         << "«ЗП»";
}

void PanelWordsTest::tooltips() {
    QFETCH(QString, control);
    QFETCH(QString, fragment);
    const QWidget* widget = Control(*window_, control);
    QVERIFY(widget);
    QVERIFY2(widget->toolTip().contains(fragment), qPrintable(widget->toolTip()));
}

// Whatever the table says in detail, no key, switch, title or display digit
// is left without a tooltip.
void PanelWordsTest::everyKeySwitchTitleAndDigitHasATooltip() {
    for (const board::ui::PlacedControl& control : window_->Board()->Controls()) {
        const board::ui::ControlRow& row = *control.row;
        const bool key = row.kind == board::ui::Kind::Button;
        const bool box = row.kind == board::ui::Kind::CheckBox;
        const bool title = row.kind == board::ui::Kind::Label && !row.words.titles.empty();
        const bool digit = row.slot.kind == board::ui::SlotKind::Caption;
        if (key || box || title || digit)
            QVERIFY2(!control.widget->toolTip().isEmpty(),
                     qPrintable(control.widget->objectName()));
    }
}

// A captioned control is named by its caption; the ones without are named for
// what they are.
void PanelWordsTest::accessibleNames() {
    for (int i = 2; i <= 9; ++i) {
        const QWidget* box = Control(*window_, QStringLiteral("Check%1").arg(i));
        QVERIFY(box != nullptr);
        QCOMPARE(box->accessibleName(), QStringLiteral("X%1").arg(9 - i));
    }
    QCOMPARE(window_->Listing()->accessibleName(), QStringLiteral("Программа"));
    for (const char* captioned : {"Command19", "Check1", "Label10", "Label9", "Label31"}) {
        const QWidget* control = Control(*window_, QString::fromLatin1(captioned));
        QVERIFY2(control != nullptr && control->accessibleName().isEmpty(), captioned);
    }
}

void PanelWordsTest::stepTooltipNamesTheNextInstruction_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("fragment");
    const QString program = QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП C 3 ЗП 0 0 ЗП 0 9 ЗП ");
    QTest::newRow("at start-up") << ""
                                 << "По адресу 0000 команду выполнить нельзя";
    QTest::newRow("MVI") << program + "0 8 0 0 УСТ.АД"
                         << "По адресу 0800: MVI A,89h";
    QTest::newRow("after a step") << program + "0 8 0 0 УСТ.АД ПУСК"
                                  << "По адресу 0802: JMP 0900h";
    QTest::newRow("after the jump") << program + "0 8 0 0 УСТ.АД ПУСК ПУСК"
                                    << "По адресу 0900: код 00h — плата его не выполняет";
    QTest::newRow("past the last cell") << "F 9 F F УСТ.АД"
                                        << "По адресу F9FF команду выполнить нельзя";
}

void PanelWordsTest::stepTooltipNamesTheNextInstruction() {
    QFETCH(QString, keys);
    QFETCH(QString, fragment);
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, keys);
    const QWidget* step = Control(*window, QStringLiteral("Command19"));
    QVERIFY(step != nullptr);
    const QString tip = step->toolTip();
    QVERIFY2(tip.startsWith(QStringLiteral("Выполнить одну команду")), qPrintable(tip));
    QVERIFY2(tip.contains(fragment), qPrintable(tip));
}

void PanelWordsTest::listingRowsDecodeTheirBytes_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("tooltips");

    QTest::newRow("one run")
        << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП C 3 ЗП 0 0 ЗП 0 8 ЗП C 9 ЗП"
        << QStringList{"MVI A,89h",
                       "второй байт команды по адресу 0800: MVI A,89h",
                       "OUT 0FBh",
                       "второй байт команды по адресу 0802: OUT 0FBh",
                       "JMP 0800h",
                       "второй байт команды по адресу 0804: JMP 0800h",
                       "третий байт команды по адресу 0804: JMP 0800h",
                       "RET"};
    QTest::newRow("a new run starts a new instruction")
        << "0 8 0 0 УСТ.АД 3 E ЗП 0 5 ЗП 0 9 0 0 УСТ.АД 0 0 ЗП 8 6 ЗП 2 1 ЗП 3 4 ЗП"
        << QStringList{"MVI A,05h",
                       "второй байт команды по адресу 0800: MVI A,05h",
                       "код 00h — плата его не выполняет",
                       "ADD M — плата его не выполняет",
                       "LXI H (не все байты набраны подряд)",
                       "второй байт команды по адресу 0902: LXI H (не все байты набраны подряд)"};
    QTest::newRow("an operand written elsewhere")
        << "0 8 0 0 УСТ.АД 0 6 ЗП 0 9 0 0 УСТ.АД 0 4 ЗП"
        << QStringList{"MVI B (не все байты набраны подряд)", "INR B"};
    QTest::newRow("after СБРОС, empty rows say nothing")
        << "0 8 0 0 УСТ.АД 3 C ЗП СБРОС 0 9 0 0 УСТ.АД 0 C ЗП"
        << (QStringList{"INR C"} + QStringList(20, QString()));
}

// A row's tooltip and its accessible description say the same.
void PanelWordsTest::listingRowsDecodeTheirBytes() {
    QFETCH(QString, keys);
    QFETCH(QStringList, tooltips);
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, keys);
    const QListWidget* listing = window->Listing();
    QCOMPARE(listing->count(), tooltips.size());
    for (int row = 0; row < listing->count(); ++row) {
        const QListWidgetItem* item = listing->item(row);
        QCOMPARE(item->data(Qt::ToolTipRole).toString(), tooltips[row]);
        QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), tooltips[row]);
    }
}

QTEST_MAIN(PanelWordsTest)
#include "panel_words_test.moc"
