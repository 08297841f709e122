// What the window says: the Russian sentence for every kind of refusal and
// for the hint, built from the outcome's fields, and the status line that
// shows them in one fixed place without ever growing.
#include "panel_driver.h"

#include "ui/refusal_text.h"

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

QTEST_MAIN(PanelWordsTest)
#include "panel_words_test.moc"
