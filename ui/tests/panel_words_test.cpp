// What the window says: the Russian sentence for every kind of refusal and
// for the hint, built from the outcome's fields; the status line that shows
// them in one fixed place, in the colours of their tone, without ever
// growing; the tooltips and accessible names of the controls, and the
// tooltips that decode instructions; and what a screen reader in the same
// process finds and hears through Qt's accessibility interface.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include "screen_reader.h"
#include "ui/board/refusal_text.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using board::Key;
using board::Label;
using board::Outcome;
using board::Register;
using board::ui::FrontPanelWindow;
using board::ui::ReportOf;
using board::ui::Tone;
using namespace board::ui::testing;

// QFETCH and addColumn pass values through Qt's metatype system, so the type must be declared
// before the first table with an Outcome column. The macro specialises a Qt template and so stands
// outside any namespace.
Q_DECLARE_METATYPE(board::Outcome)

namespace {

// "Светодиод 7: горит": an LED's name and the state its description begins
// with.
QString LampState(const QString& name, const QString& description) {
    // The separator is a full stop with a space, so a description "горит. Бит 7" gives "горит". A
    // description without that pair comes back whole, including a full stop at its end.
    return name + QStringLiteral(": ") + description.section(QStringLiteral(". "), 0, 0);
}

// Every LED as the board offers it to a screen reader, by name.
QStringList LampStates(const FrontPanelWindow& window) {
    // A null interface for the board leaves the list empty, so a caller's comparison with eight
    // names fails instead of crashing here. Only children with the role Graphic are taken; keys,
    // titles and display fields are passed over.
    QStringList states;
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window.Board());
    for (int i = 0; board != nullptr && i < board->childCount(); ++i) {
        const QAccessibleInterface* child = board->child(i);
        if (child != nullptr && child->role() == QAccessible::Graphic)
            states << LampState(child->text(QAccessible::Name),
                                child->text(QAccessible::Description));
    }
    // Sorting frees the result from the order in which the board lists its children. Each string
    // begins with the LED's name, so "Светодиод 0" comes first and the callers can write their
    // expected lists by number.
    states.sort();
    return states;
}

} // namespace

// Tests that only read the controls, or put a report on the status line, share window_. Tests that
// press keys, move the window or change lamps open a window of their own, because memory, address,
// listing and LEDs carry over from one press to the next. A test that changes the scale of the
// shared window must set it back to 1.0, since others compare its geometry with fixed numbers.
class PanelWordsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The program's look is set up before the window is opened,
    // and the scale is fixed at 1.0 because everyMessageFitsTheStatusLineWhole() expects exact
    // pixel positions.
    void initTestCase() {
        board::ui::SetUpProgramLook();
        window_ = OpenWindow();
        QVERIFY(window_);
        ShowAtScale(*window_, 1.0);
    }
    // Qt Test calls this after the last test, so the shared window goes while the run is still in
    // progress and does not wait for the test object's destructor.
    void cleanupTestCase() { window_.reset(); }

    void sentences_data();
    void sentences();
    void aBadDigitNamesItsField_data();
    void aBadDigitNamesItsField();
    void eachToneShowsInItsColours_data();
    void eachToneShowsInItsColours();
    // Qt Test finds a table by the test's name plus "_data", so this forwards to the table of
    // sentences(). A row added there is therefore checked twice: once for its wording and once for
    // its fit in the status line.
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
    void listingWordsFollowEveryPress();
    void theListingHasNoTooltipOfItsOwn();
    void aReaderFindsTheControlUnderEachPoint();
    void whereControlsOverlapAReaderFindsTheTopmost();
    void titlesLabelTheirValues_data();
    void titlesLabelTheirValues();
    void eachLedSaysWhetherItIsLit();
    void aReportIsHeardEachTimeItIsMade();
    void theListingNamesItsRowWhenItTakesTheKeyboard();

private:
    // Made in initTestCase() and released in cleanupTestCase(); the test slots in between borrow
    // it and can take it as non-null, since a failed QVERIFY in initTestCase() stops the run.
    std::unique_ptr<FrontPanelWindow> window_;
};

// One row for each kind of outcome, with rows on both sides of a limit where the wording depends
// on a number. The tone travels as an int, and sentences() casts the report's tone the same way
// before comparing.
void PanelWordsTest::sentences_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("text");
    const int refusal = static_cast<int>(Tone::Refusal);
    const int hint = static_cast<int>(Tone::Hint);

    // A key that did its work leaves nothing to report: the tone is Quiet and the text empty.
    // QCOMPARE treats a null and an empty QString as equal, so either will do.
    QTest::newRow("done") << Outcome::Ok(Key::Step) << static_cast<int>(Tone::Quiet) << QString();
    QTest::newRow("ЗП at 0000h") << Outcome::NoMemoryCellAt(0) << refusal
                                 << "«ЗП» не выполнено: по адресу 0000h нет ячейки памяти (память "
                                    "— адреса 0001h–0FA00h). Наберите адрес и нажмите «УСТ.АД».";
    // One past the last cell, 0FA00h. The expected text also fixes how addresses are written: four
    // hex digits and "h", with a 0 in front when the first digit is a letter, so FA01 becomes
    // 0FA01h while 0810 stays 0810h.
    QTest::newRow("ЗП at FA01h") << Outcome::NoMemoryCellAt(0xFA01) << refusal
                                 << "«ЗП» не выполнено: по адресу 0FA01h нет ячейки памяти (память "
                                    "— адреса 0001h–0FA00h). Наберите адрес и нажмите «УСТ.АД».";
    // 32768 rows take the indexes 0 to 32767, which is as far as a signed 16-bit row index can
    // count.
    QTest::newRow("listing full") << Outcome::ListingIsFull() << refusal
                                  << "«ЗП» не выполнено: в листинге уже 32768 строк, больше не "
                                     "помещается. Нажмите «СБРОС», чтобы начать листинг заново.";
    // Address 0000h gets a sentence that other addresses do not: a RET without a CALL also leads
    // there, so the student is told of that cause. The next row, at F9FFh, has the same refusal
    // without it.
    QTest::newRow("ПУСК at 0000h, as after a RET with no CALL")
        << Outcome::NotExecutableAt(0) << refusal
        << "«ПУСК» не выполнено: по адресу 0000h команду выполнить нельзя (допустимы адреса "
           "0001h–0F9FEh). Возврат RET без вызова CALL тоже ведёт на 0000h. Наберите адрес и "
           "нажмите "
           "«УСТ.АД».";
    // One past 0F9FEh, the last address an instruction may start at. This limit is lower than the
    // one for writing a byte: "ЗП" is accepted up to 0FA00h.
    QTest::newRow("ПУСК at F9FFh") << Outcome::NotExecutableAt(0xF9FF) << refusal
                                   << "«ПУСК» не выполнено: по адресу 0F9FFh команду выполнить "
                                      "нельзя (допустимы адреса 0001h–0F9FEh). Наберите адрес и "
                                      "нажмите «УСТ.АД».";
    // The arguments are the address, the opcode, the register and the value that did not fit.
    // 32768 is one above 7FFFh and is written 8000h without a sign, which sets it apart from the
    // allowed lower limit, −8000h.
    QTest::newRow("ADD A past the range")
        << Outcome::Overflow(0x0810, 0x87, Register::A, 32768) << refusal
        << "«ПУСК» не выполнено: ADD A (87h) по адресу 0810h дала бы регистру A значение 8000h, а "
           "регистр вмещает от −8000h до 7FFFh. Регистры не изменены; исправьте программу и "
           "задайте адрес клавишей «УСТ.АД».";
    // INX H works on a register pair, yet the sentence must speak of one register. It takes the
    // name from the outcome's register field, here H, and the instruction's name from the opcode
    // 23h.
    QTest::newRow("INX H names H, not L")
        << Outcome::Overflow(0x0900, 0x23, Register::H, 32768) << refusal
        << "«ПУСК» не выполнено: INX H (23h) по адресу 0900h дала бы регистру H значение 8000h, а "
           "регистр вмещает от −8000h до 7FFFh. Регистры не изменены; исправьте программу и "
           "задайте адрес клавишей «УСТ.АД».";
    // A negative value is written as a sign and a magnitude, not as two's complement: −32769 is
    // −(32768 + 1), so −8001h. The sign is the typographic minus, so a plain hyphen in the message
    // would fail the comparison.
    QTest::newRow("DCX B below the range, at the top of memory")
        << Outcome::Overflow(0xF9FE, 0x0B, Register::B, -32769) << refusal
        << "«ПУСК» не выполнено: DCX B (0Bh) по адресу 0F9FEh дала бы регистру B значение −8001h, "
           "а регистр вмещает от −8000h до 7FFFh. Регистры не изменены; исправьте программу и "
           "задайте адрес клавишей «УСТ.АД».";
    QTest::newRow("address digit not hex")
        << Outcome::BadDisplayDigit(Key::Step, Label::Label6, "a") << refusal
        << "«ПУСК» не выполнено: в поле адреса стоит «a» вместо цифры от 0 до F. Нажмите «СБРОС».";
    // An empty caption is as wrong as a letter that is no hex digit. The quotation marks stay,
    // with nothing between them, so the student still sees which field is at fault.
    QTest::newRow("data digit empty")
        << Outcome::BadDisplayDigit(Key::WriteByte, Label::Label1, "") << refusal
        << "«ЗП» не выполнено: в поле данных стоит «» вместо цифры от 0 до F. Нажмите «СБРОС».";
    // This refusal has a form of its own: it names the key by its caption and has no "не
    // выполнено", and it does not send the student to "СБРОС".
    QTest::newRow("a key that is no digit")
        << Outcome::BadKey("G") << refusal
        << "Клавиша «G» не вводит цифру: на клавиатуре только цифры от 0 до F.";
    // The last argument is how far the address moved. With 0 the hint says that the address stays
    // and asks for another one; with 1, as in the ADD M row below, it reports the advance and
    // gives no advice.
    QTest::newRow("hint: empty memory")
        << Outcome::NotExecutedAt(0x0800, 0x00, 0) << hint
        << "Подсказка: код 00h по адресу 0800h плата не выполняет: регистры не изменились, адрес "
           "не продвигается. Задайте другой адрес клавишей «УСТ.АД».";
    // 76h is HLT on the 8080, but the expected hint calls it "код 76h", just as it does 00h. ADD M
    // in the next row is called by its name, so the wording separates the codes that are named
    // from those that are given only as a number.
    QTest::newRow("hint: HLT")
        << Outcome::NotExecutedAt(0xF9FE, 0x76, 0) << hint
        << "Подсказка: код 76h по адресу 0F9FEh плата не выполняет: регистры "
           "не изменились, адрес не продвигается. Задайте другой адрес "
           "клавишей «УСТ.АД».";
    QTest::newRow("hint: ADD M") << Outcome::NotExecutedAt(0x0800, 0x86, 1) << hint
                                 << "Подсказка: ADD M (86h) по адресу 0800h плата не выполняет: "
                                    "регистры не изменились, адрес продвинулся на 1.";
}

// Needs no window: ReportOf() builds tone and text from the outcome alone. The other tests may
// therefore call it for their expected text, as the wording itself is pinned down here.
void PanelWordsTest::sentences() {
    QFETCH(Outcome, outcome);
    QFETCH(int, tone);
    QFETCH(QString, text);
    const board::ui::Report report = ReportOf(outcome);
    QCOMPARE(static_cast<int>(report.tone), tone);
    QCOMPARE(report.text, text);
}

// Labels 8 to 5 are the address digits from left to right, and labels 4 to 1 the data digits. The
// enums are stored as ints and cast back in the test, so the table needs no further metatype
// declarations.
void PanelWordsTest::aBadDigitNamesItsField_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("field");
    const int step = static_cast<int>(Key::Step);
    const int setAddress = static_cast<int>(Key::SetAddress);
    const int write = static_cast<int>(Key::WriteByte);
    const QString address = QStringLiteral("адреса");
    const QString data = QStringLiteral("данных");
    // Converts the label in one place, so that each row below can name it as a Label. The field's
    // word is in the genitive, as the sentence needs it after "в поле".
    auto row = [](const char* name, int key, Label digit, const QString& field) {
        QTest::newRow(name) << key << static_cast<int>(digit) << field;
    };
    row("Label8, the address's first digit", step, Label::Label8, address);
    row("Label7", step, Label::Label7, address);
    row("Label6", step, Label::Label6, address);
    row("Label5, the address's last digit", step, Label::Label5, address);
    row("Label4, the data's first digit", setAddress, Label::Label4, data);
    row("Label3", setAddress, Label::Label3, data);
    row("Label2", write, Label::Label2, data);
    row("Label1, the data's last digit", write, Label::Label1, data);
}

// A refusal over a display digit that is no hex digit names the field the
// digit stands in, for each of the eight.
void PanelWordsTest::aBadDigitNamesItsField() {
    QFETCH(int, key);
    QFETCH(int, digit);
    QFETCH(QString, field);
    const Outcome outcome =
        Outcome::BadDisplayDigit(static_cast<Key>(key), static_cast<Label>(digit), "x");
    const QString text = ReportOf(outcome).text;
    // Only the part about the field is compared. The key differs from row to row and changes the
    // beginning of the sentence, whose full wording sentences() checks.
    QVERIFY2(text.contains(QStringLiteral("в поле %1 стоит «x»").arg(field)), qPrintable(text));
}

// The colours are written out rather than asked of the status line, so a changed palette fails
// here. A default QColor() is invalid and tells the test to look for no text.
void PanelWordsTest::eachToneShowsInItsColours_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text"); // invalid: no text
    QTest::newRow("quiet: the dark strip")
        << Outcome::Ok(Key::Step) << QColor(64, 64, 64) << QColor();
    QTest::newRow("hint: black on pale yellow")
        << Outcome::NotExecutedAt(0x0800, 0x00, 0) << QColor(255, 240, 170) << QColor(0, 0, 0);
    QTest::newRow("refusal: white on deep red")
        << Outcome::NoMemoryCellAt(0) << QColor(140, 24, 24) << QColor(255, 255, 255);
}

// The status line as the student sees it, read from its pixels: the
// background of the tone, the text in its colour, well above 4.5:1 apart.
void PanelWordsTest::eachToneShowsInItsColours() {
    QFETCH(Outcome, outcome);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    board::ui::StatusLine* status = window_->Status();
    // grab() paints the widget into a pixmap, so the pixels do not depend on what lies over the
    // window on the screen. The point (1, 1) below is in the corner, clear of the text, and gives
    // the pure background.
    status->Show(ReportOf(outcome));
    const QImage shown = status->grab().toImage();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.pixelColor(1, 1), background);
    // Counts the pixels within 8 of the text colour. Smoothed edges of the letters blend into the
    // background and mostly fall outside that distance, so the count comes from the inside of the
    // strokes; more than 100 of them means that a sentence was drawn and not a few stray dots. For
    // the quiet row the colour is invalid and the count stays 0.
    int inText = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            inText += text.isValid() && Near(shown.pixelColor(x, y), text, 8) ? 1 : 0;
    if (text.isValid()) {
        QVERIFY2(inText > 100, qPrintable(QString::number(inText)));
        // The contrast is worked out from the expected colours. For the background that equals
        // what was drawn, as the comparison at (1, 1) has already shown.
        QVERIFY(Contrast(background, text) >= 4.5);
    }
    // An empty report clears the line, since the window is shared and the next test would
    // otherwise begin with this message on it.
    status->Show({});
}

// At scale 1, with the face the panel found, every sentence shows whole in
// the status line's two lines, which stay where they are.
void PanelWordsTest::everyMessageFitsTheStatusLineWhole() {
    // Only the outcome is fetched from the table shared with sentences(); its tone and text
    // columns are left unread.
    QFETCH(Outcome, outcome);
    board::ui::StatusLine* status = window_->Status();
    const QRect place = status->geometry();
    status->Show(ReportOf(outcome));
    QVERIFY2(!status->Shortened(), qPrintable(status->text()));
    QCOMPARE(status->text(), ReportOf(outcome).text);
    // Two checks of the place: the first shows that this message moved nothing, the second that
    // the line stands where the layout puts it at scale 1. A shift that was there before the
    // message would pass the first and fail the second.
    QCOMPARE(status->geometry(), place);
    QCOMPARE(status->geometry(), QRect(0, 737, 1041, 48));
}

// Twelve copies of a 57-character sentence make 684 characters, 683 once the last space is
// trimmed, far more than two lines hold. The trimmed text is what the tooltip, the description and
// the screen reader's name must equal.
void PanelWordsTest::aMessageTooLongIsShortenedNotGrown() {
    board::ui::StatusLine* status = window_->Status();
    const QRect place = status->geometry();
    QString whole;
    for (int i = 0; i < 12; ++i)
        whole += QStringLiteral("Очень длинное сообщение, которое не помещается в строку. ");
    status->Show({Tone::Refusal, whole.trimmed()});
    QVERIFY(status->Shortened());
    QVERIFY(status->text().endsWith(u'…'));
    // chopped(1) takes off the ellipsis, which is a single character. What remains must be a
    // beginning of the message, so the text was cut at its end and not reworded or shortened in
    // the middle.
    QVERIFY(whole.startsWith(status->text().chopped(1)));
    // What the line can no longer show stays within reach: the whole message is in the tooltip for
    // the mouse and in the accessible description for a screen reader.
    QCOMPARE(status->toolTip(), whole.trimmed());
    QCOMPARE(status->accessibleDescription(), whole.trimmed());
    // A screen reader meets a status bar named by the whole message.
    const QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(status);
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(bar->text(QAccessible::Name), whole.trimmed());
    QCOMPARE(status->geometry(), place);
    // Smaller, the line shortens the same text further and keeps its place.
    ShowAtScale(*window_, 0.75);
    QVERIFY(status->Shortened());
    QCOMPARE(status->toolTip(), whole.trimmed());
    // Going back to scale 1.0 restores the shared window for the other tests, and the geometry
    // must then be exactly the earlier one, so resizing with a long message on the line leaves no
    // trace.
    ShowAtScale(*window_, 1.0);
    QCOMPARE(status->geometry(), place);
    status->Show({});
}

// Each row gives a control by its object name and a fragment that its tooltip must contain. A
// fragment suffices, so wording around it can change without touching this table; the port numbers
// are asked for because they are filled in by the window.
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
    // The switch names run against the control numbers: Check2 is X7 and Check9 is X0, so the bit
    // is 9 minus the number. accessibleNames() relies on the same rule.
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
    // The table names the ports by blanks; the window fills them.
    QTest::newRow("an LED's port") << "Image1(7)"
                                   << "OUT 0F9h выводит";
    QTest::newRow("the switches' port") << "Label31"
                                        << "читает IN 0FAh";
    QTest::newRow("the control port") << "Label27"
                                      << "его пишет OUT 0FBh";
    QTest::newRow("the listing's title") << "Label25"
                                         << "«ЗП»";
}

void PanelWordsTest::tooltips() {
    QFETCH(QString, control);
    QFETCH(QString, fragment);
    const QWidget* widget = Control(*window_, control);
    QVERIFY(widget);
    // The whole tooltip is printed on failure, so the log shows what stood in place of the
    // fragment.
    QVERIFY2(widget->toolTip().contains(fragment), qPrintable(widget->toolTip()));
}

// Whatever the table says in detail, no key, switch, title or display digit
// is left without a tooltip.
void PanelWordsTest::everyKeySwitchTitleAndDigitHasATooltip() {
    for (const board::ui::PlacedControl& control : window_->Board()->Controls()) {
        // The static row describes the control, while the widget carries the words after the
        // window has filled them in. The tooltip requirement applies to the four groups below; the
        // search for an unfilled "{" applies to every control, whatever its kind.
        const board::ui::ControlRow& row = *control.row;
        const bool key = row.kind == board::ui::Kind::Button;
        const bool box = row.kind == board::ui::Kind::CheckBox;
        // A label counts as a title only when its row names something that it titles. Decorative
        // labels and plain panels name nothing and may go without a tooltip.
        const bool title = row.kind == board::ui::Kind::Label && !row.words.titles.empty();
        const bool digit = row.slot.kind == board::ui::SlotKind::Caption;
        if (key || box || title || digit)
            QVERIFY2(!control.widget->toolTip().isEmpty(),
                     qPrintable(control.widget->objectName()));
        // No blank of the table is left unfilled in what the window shows.
        for (const QString& words : {control.widget->toolTip(), control.widget->accessibleName(),
                                     control.widget->accessibleDescription()})
            QVERIFY2(!words.contains(u'{'), qPrintable(words));
    }
}

// A captioned control is named by its caption; the ones without are named for
// what they are.
void PanelWordsTest::accessibleNames() {
    // Check1 is "Авто", so the switches start at 2. For i = 2 the name is X7, for i = 9 it is X0.
    for (int i = 2; i <= 9; ++i) {
        const QWidget* box = Control(*window_, QStringLiteral("Check%1").arg(i));
        QVERIFY(box != nullptr);
        QCOMPARE(box->accessibleName(), QStringLiteral("X%1").arg(9 - i));
    }
    QCOMPARE(window_->Listing()->accessibleName(), QStringLiteral("Программа"));
    // An empty accessible name is what is wanted here: Qt then offers the widget's own text as its
    // name. A fixed name would hide the caption, and for a value label such as Label9 a reader
    // would no longer hear the changing value.
    for (const char* captioned : {"Command19", "Check1", "Label10", "Label9", "Label31"}) {
        const QWidget* control = Control(*window_, QString::fromLatin1(captioned));
        QVERIFY2(control != nullptr && control->accessibleName().isEmpty(), captioned);
    }
}

void PanelWordsTest::stepTooltipNamesTheNextInstruction_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("fragment");
    // The bytes are 3E 89 at 0800h and C3 00 09 at 0802h, that is MVI A,89h and JMP 0900h; the
    // jump's address is stored low byte first. MVI takes two bytes, so one step leads to 0802h,
    // and the second step jumps to 0900h, where nothing was written and a 00 is read.
    const QString program = QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП C 3 ЗП 0 0 ЗП 0 9 ЗП ");
    QTest::newRow("at start-up") << ""
                                 << "По адресу 0000h команду выполнить нельзя";
    QTest::newRow("MVI") << program + "0 8 0 0 УСТ.АД"
                         << "По адресу 0800h: MVI A,89h";
    QTest::newRow("after a step") << program + "0 8 0 0 УСТ.АД ПУСК"
                                  << "По адресу 0802h: JMP 0900h";
    QTest::newRow("after the jump") << program + "0 8 0 0 УСТ.АД ПУСК ПУСК"
                                    << "По адресу 0900h: код 00h — плата его не выполняет";
    // F9FFh is the first address past the last one an instruction may start at, so the tooltip
    // gives the limit in place of an instruction.
    QTest::newRow("past the last cell") << "F 9 F F УСТ.АД"
                                        << "По адресу 0F9FFh команду выполнить нельзя";
}

void PanelWordsTest::stepTooltipNamesTheNextInstruction() {
    QFETCH(QString, keys);
    QFETCH(QString, fragment);
    // Every row starts from a new window, since the tooltip depends on the address and the memory
    // that earlier presses left behind.
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, keys);
    const QWidget* step = Control(*window, QStringLiteral("Command19"));
    QVERIFY(step != nullptr);
    const QString tip = step->toolTip();
    // The fixed explanation of the key must stay in front; the line about the next instruction is
    // added to it and does not replace it.
    QVERIFY2(tip.startsWith(QStringLiteral("Выполнить одну команду")), qPrintable(tip));
    QVERIFY2(tip.contains(fragment), qPrintable(tip));
}

// The expected lists have one entry for each listing row, and a row is one byte written with "ЗП".
// The first byte of an instruction shows the instruction; its further bytes show their position
// and the address where it began.
void PanelWordsTest::listingRowsDecodeTheirBytes_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("tooltips");

    // Eight bytes give four instructions of 2, 2, 3 and 1 bytes, starting at 0800h, 0802h, 0804h
    // and 0807h. The operand of the jump is typed as 00 08 and reads as 0800h, low byte first.
    QTest::newRow("one run")
        << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП C 3 ЗП 0 0 ЗП 0 8 ЗП C 9 ЗП"
        << QStringList{"MVI A,89h",
                       "второй байт команды по адресу 0800h: MVI A,89h",
                       "OUT 0FBh",
                       "второй байт команды по адресу 0802h: OUT 0FBh",
                       "JMP 0800h",
                       "второй байт команды по адресу 0804h: JMP 0800h",
                       "третий байт команды по адресу 0804h: JMP 0800h",
                       "RET"};
    // "УСТ.АД" breaks the sequence, so the byte at 0900h is decoded afresh and not as a
    // continuation of the bytes at 0800h. LXI H, begun at 0902h, needs three bytes and gets two,
    // so both of its rows say that it is incomplete.
    QTest::newRow("a new run starts a new instruction")
        << "0 8 0 0 УСТ.АД 3 E ЗП 0 5 ЗП 0 9 0 0 УСТ.АД 0 0 ЗП 8 6 ЗП 2 1 ЗП 3 4 ЗП"
        << QStringList{"MVI A,05h",
                       "второй байт команды по адресу 0800h: MVI A,05h",
                       "код 00h — плата его не выполняет",
                       "ADD M — плата его не выполняет",
                       "LXI H (не все байты набраны подряд)",
                       "второй байт команды по адресу 0902h: LXI H (не все байты набраны подряд)"};
    // 06h waits for its operand at 0801h, but the next byte is written at 0900h. The rows are
    // neighbours in the listing and still do not belong together: 04h is decoded as an instruction
    // of its own, INR B. Decoding by row order alone would give MVI B,04h.
    QTest::newRow("an operand written elsewhere")
        << "0 8 0 0 УСТ.АД 0 6 ЗП 0 9 0 0 УСТ.АД 0 4 ЗП"
        << QStringList{"MVI B (не все байты набраны подряд)", "INR B"};
    // One row was written before "СБРОС", yet the list has 21 afterwards, all of them empty. The
    // next byte goes into row 0, which leaves 1 + 20 rows; an empty row must have no words instead
    // of being decoded as 00h.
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
    const board::ui::ListingBox* listing = window->Listing();
    // Comes before the loop because the loop indexes the expected list by row; with more rows than
    // expected entries it would read past the end.
    QCOMPARE(listing->count(), tooltips.size());
    for (int row = 0; row < listing->count(); ++row) {
        const QModelIndex item = listing->Row(row);
        QCOMPARE(item.data(Qt::ToolTipRole).toString(), tooltips[row]);
        QCOMPARE(item.data(Qt::AccessibleDescriptionRole).toString(), tooltips[row]);
    }
}

// A row's words follow the row: read before and after a press that writes
// it anew ("СБРОС" empties rows 0 to 20, and "ЗП" writes row 0 again), they
// say what the row holds now.
void PanelWordsTest::listingWordsFollowEveryPress() {
    // The steps build on one another in one window, and words gives the whole list after each
    // step, not only the row that was written.
    struct Step {
        const char* keys;
        QStringList words; // row by row, tooltip and accessible description alike
    };
    // After "СБРОС" the list has 21 rows. Two written out plus these 19 make the full list; the
    // last step writes out three and adds 18.
    const QStringList empty(19, QString());
    // The last two steps matter most. 06h in row 1 is first an instruction without its operand;
    // then 05h is written into row 2, and the words of row 1 change to "MVI B,05h" although that
    // press did not write to row 1. Refreshing only the written row would leave the old words
    // there.
    const Step steps[] = {
        {"0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП",
         {"MVI A,89h", "второй байт команды по адресу 0800h: MVI A,89h"}},
        {"СБРОС", QStringList(21, QString())},
        {"0 9 0 0 УСТ.АД 0 C ЗП", QStringList{"INR C", QString()} + empty},
        {"0 6 ЗП", QStringList{"INR C", "MVI B (не все байты набраны подряд)"} + empty},
        {"0 5 ЗП",
         QStringList{"INR C", "MVI B,05h", "второй байт команды по адресу 0901h: MVI B,05h"} +
             QStringList(18, QString())},
    };
    const auto window = OpenWindow();
    QVERIFY(window);
    const board::ui::ListingBox* listing = window->Listing();
    for (const Step& step : steps) {
        Press(*window, QString::fromUtf8(step.keys));
        QStringList tips;
        QStringList descriptions;
        // All rows are read in both roles after each step, so words kept from an earlier reading
        // would show up as a difference at the next one.
        for (int row = 0; row < listing->count(); ++row) {
            const QModelIndex item = listing->Row(row);
            QVERIFY(item.isValid());
            tips << item.data(Qt::ToolTipRole).toString();
            descriptions << item.data(Qt::AccessibleDescriptionRole).toString();
        }
        QCOMPARE(tips, step.words);
        QCOMPARE(descriptions, step.words);
    }
}

// Resting on a row shows what its byte is; resting on the list below the
// rows shows nothing, not a tooltip of the list's own.
void PanelWordsTest::theListingHasNoTooltipOfItsOwn() {
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"));
    QWidget* viewport = window->Listing()->viewport();
    const QModelIndex first = window->Listing()->Row(0);
    QVERIFY(first.isValid());
    // Sends the tooltip event directly instead of waiting for the mouse to rest. The event needs
    // the point twice, in the viewport's coordinates and in the screen's. The answer is the text
    // on view, or an empty string when no tooltip is visible.
    auto restAt = [&](QPoint at) {
        QHelpEvent rest(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Four pixels above the lower edge is under the two rows. The check that follows confirms that
    // no row lies there; otherwise the test would be asking about a row. This point is tried
    // first, while no tooltip from a row can still be on view.
    const QPoint below(viewport->width() / 2, viewport->height() - 4);
    QVERIFY(!window->Listing()->indexAt(below).isValid());
    QCOMPARE(restAt(below), QString());
    QCOMPARE(restAt(window->Listing()->visualRect(first).center()), QStringLiteral("MVI A,89h"));
    QToolTip::hideText();
    // QToolTip::hideText() hides the tooltip after a short delay, so the test keeps asking until
    // it is gone and does not leave it to the next test.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// A screen reader asks the board what lies under a point: at the middle of
// every key, switch, LED, display digit, register value, title and the
// listing it finds that control, a lit LED as well as a dark one; over a
// plain panel or the bare photograph it finds none.
void PanelWordsTest::aReaderFindsTheControlUnderEachPoint() {
    const auto window = OpenWindow();
    QVERIFY(window);
    window->move(123, 45);              // screen and board coordinates differ
    // The pictures show unlit lamps, so false hides the picture and the LED appears lit. A hidden
    // widget is not found by an ordinary search under a point, and a reader must find the LED all
    // the same; hence lit and dark ones in one test.
    ShowLampPicture(*window, 8, false); // bit 7 lit
    ShowLampPicture(*window, 5, false); // bit 2 lit
    for (double scale : {1.0, 0.75}) {
        ShowAtScale(*window, scale);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->Board());
        QVERIFY(board != nullptr);
        for (const board::ui::PlacedControl& control : window->Board()->Controls()) {
            const board::ui::ControlRow& row = *control.row;
            const bool lamp = row.kind == board::ui::Kind::UnlitLamp;
            // A control is offered when it can be operated, is an LED, or is a label with a
            // caption or a changing value. A label with neither is a plain panel and is skipped.
            const bool offered =
                lamp || row.kind == board::ui::Kind::Button ||
                row.kind == board::ui::Kind::CheckBox || row.kind == board::ui::Kind::ListBox ||
                (row.kind == board::ui::Kind::Label &&
                 (!row.caption.empty() || row.slot.kind != board::ui::SlotKind::None));
            if (!offered) continue;
            // childAt() takes screen coordinates, so the middle is mapped from the widget to the
            // screen. With the window moved away from the corner, confusing the two systems would
            // find the wrong control or none.
            const QPoint middle = control.widget->mapToGlobal(control.widget->rect().center());
            const QAccessibleInterface* found = board->childAt(middle.x(), middle.y());
            // A digit of the display lies in its field, "Поле адреса" or "Поле
            // данных", which the board offers in its place.
            if (found != nullptr && found->role() == QAccessible::Grouping)
                found = found->childAt(middle.x(), middle.y());
            const QString where =
                control.widget->objectName() + QStringLiteral(" at ") + QString::number(scale);
            QVERIFY2(found != nullptr, qPrintable(where + QStringLiteral(": nothing")));
            // An LED is recognised by its name, while other controls are recognised by the widget
            // behind the interface.
            if (lamp) {
                QCOMPARE(found->text(QAccessible::Name), board::ui::Utf8(row.words.name));
            } else {
                QVERIFY2(found->object() == control.widget,
                         qPrintable(where + QStringLiteral(": found ") +
                                    (found->object() != nullptr ? found->object()->objectName()
                                                                : found->text(QAccessible::Name))));
            }
        }
        // The olive panel between the keys, and the photograph above the
        // display: nothing a reader is offered.
        for (const QPoint at : {QPoint(692, 530), QPoint(400, 200)}) {
            // The points are given in board units at scale 1 and multiplied by the current scale:
            // (692, 530) becomes (519, 397.5) at 0.75. Rounding to a whole pixel comes last, after
            // the mapping to the screen.
            const QPoint point =
                window->Board()->mapToGlobal(QPointF(at) * window->Board()->Scale()).toPoint();
            QVERIFY2(board->childAt(point.x(), point.y()) == nullptr,
                     qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
        }
    }
}

// Where two controls a reader is offered overlap (a title on its value, the
// listing's title on the listing, the switches on their names), the reader
// finds the one on top, the later in the stacking order, at every scale.
void PanelWordsTest::whereControlsOverlapAReaderFindsTheTopmost() {
    const auto window = OpenWindow();
    QVERIFY(window);
    window->move(123, 45);
    // The same rule as in aReaderFindsTheControlUnderEachPoint(); the two must change together.
    // Controls that a reader is not offered cannot hide the ones that it is.
    auto offered = [](const board::ui::ControlRow& row) {
        using board::ui::Kind;
        return row.kind == Kind::UnlitLamp || row.kind == Kind::Button ||
               row.kind == Kind::CheckBox || row.kind == Kind::ListBox ||
               (row.kind == Kind::Label &&
                (!row.caption.empty() || row.slot.kind != board::ui::SlotKind::None));
    };
    for (double scale : {1.0, 2.0}) {
        ShowAtScale(*window, scale);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->Board());
        QVERIFY(board != nullptr);
        const auto controls = window->Board()->Controls();
        int overlaps = 0;
        // Controls() is in stacking order, so the second index starts behind the first and always
        // names the control on top. Each pair is looked at once.
        for (std::size_t lower = 0; lower < controls.size(); ++lower) {
            if (!offered(*controls[lower].row)) continue;
            for (std::size_t upper = lower + 1; upper < controls.size(); ++upper) {
                if (!offered(*controls[upper].row)) continue;
                // Both rectangles are in the board's coordinates, so they can be intersected
                // directly, and the centre of the common part is mapped to the screen through the
                // board.
                const QRect both = controls[lower].widget->geometry().intersected(
                    controls[upper].widget->geometry());
                if (both.isEmpty()) continue;
                ++overlaps;
                const QPoint at = window->Board()->mapToGlobal(both.center());
                const QAccessibleInterface* found = board->childAt(at.x(), at.y());
                const QString where = controls[lower].widget->objectName() +
                                      QStringLiteral(" under ") +
                                      controls[upper].widget->objectName();
                QVERIFY2(found != nullptr, qPrintable(where + QStringLiteral(": nothing")));
                const bool lamp = controls[upper].row->kind == board::ui::Kind::UnlitLamp;
                QVERIFY2(lamp ? found->text(QAccessible::Name) ==
                                    board::ui::Utf8(controls[upper].row->words.name)
                              : found->object() == controls[upper].widget,
                         qPrintable(where + QStringLiteral(": found ") +
                                    found->text(QAccessible::Name)));
            }
        }
        // Keeps the test from passing empty: if the layout changed so that few controls
        // overlapped, the loops would check next to nothing and still succeed.
        QVERIFY2(overlaps >= 8, qPrintable(QString::number(overlaps)));
    }
}

// The numbers of title and value follow no rule, Label10 going with Label9 but Label19 with
// Label21, so every pair is written out. In the last row the value is the list itself, whose
// object name is "Программа".
void PanelWordsTest::titlesLabelTheirValues_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::newRow("РОН А") << "Label10"
                           << "Label9";
    QTest::newRow("РОН В") << "Label11"
                           << "Label12";
    QTest::newRow("РОН С") << "Label13"
                           << "Label14";
    QTest::newRow("РОН D") << "Label15"
                           << "Label16";
    QTest::newRow("РОН Е") << "Label17"
                           << "Label18";
    QTest::newRow("РОН Н") << "Label19"
                           << "Label21";
    QTest::newRow("РОН L") << "Label20"
                           << "Label22";
    QTest::newRow("N") << "Label24(0)"
                       << "Label23";
    QTest::newRow("РУС ПВВ") << "Label27"
                             << "Label26";
    QTest::newRow("Программа") << "Label25"
                               << "Программа";
}

// Each title labels the value under it, and each value label is labelled by
// its title alone, as a screen reader reads the relations.
void PanelWordsTest::titlesLabelTheirValues() {
    QFETCH(QString, title);
    QFETCH(QString, value);
    QWidget* titleWidget = Control(*window_, title);
    QWidget* valueWidget = Control(*window_, value);
    QVERIFY(titleWidget != nullptr && valueWidget != nullptr);
    QAccessibleInterface* titleSays = QAccessible::queryAccessibleInterface(titleWidget);
    QAccessibleInterface* valueSays = QAccessible::queryAccessibleInterface(valueWidget);
    QVERIFY(titleSays != nullptr && valueSays != nullptr);

    // Reduces the relations to the object names of the widgets at the other end. A relation
    // without an interface or a widget becomes "?", so it shows up in the comparison instead of
    // crashing the test.
    auto names = [](const auto& relations) {
        QStringList objects;
        for (const auto& [other, relation] : relations)
            objects << (other != nullptr && other->object() != nullptr
                            ? other->object()->objectName()
                            : QStringLiteral("?"));
        return objects;
    };
    // Qt states the relation of the returned object to the one that was asked: the title asks for
    // those labelled by it, the value for its label. Comparing with a list of one rules out a
    // second value or a second title.
    QCOMPARE(names(titleSays->relations(QAccessible::Labelled)), QStringList{value});
    // The way back is asked only of values that are labels; for the listing the title's side alone
    // is checked.
    if (qobject_cast<QLabel*>(valueWidget) != nullptr)
        QCOMPARE(names(valueSays->relations(QAccessible::Label)), QStringList{title});
}

// As a program lights and a reset darkens the LEDs, each LED that changes
// is announced with its new state, and each says whether it is lit.
void PanelWordsTest::eachLedSaysWhetherItIsLit() {
    const auto window = OpenWindow();
    QVERIFY(window);
    // The object is not called again; its lifetime is what counts, and what it heard is fetched
    // through the static Take(). The check of isActive() makes a platform without accessibility
    // fail with its own message, not as a set of missing announcements.
    ScreenReader reader;
    QVERIFY2(QAccessible::isActive(), "the platform's accessibility is on");
    // Taking the events also empties the store, so the second call returns only what "СБРОС"
    // caused. The events are filtered by kind and by name, because the same presses also change
    // display digits, registers and the status line, and sorted so that the order of announcement
    // does not matter.
    auto heardLamps = [] {
        QStringList said;
        for (const ScreenReader::Heard& heard : ScreenReader::Take())
            if (heard.type == QAccessible::DescriptionChanged &&
                heard.name.startsWith(QStringLiteral("Светодиод")))
                said << LampState(heard.name, heard.description);
        said.sort();
        return said;
    };

    // A5h: bits 7, 5, 2 and 0.
    Press(*window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП 3 E ЗП A 5 ЗП D 3 ЗП "
                                  "F 9 ЗП 0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК"));
    // The four steps are MVI A,89h, OUT 0FBh, MVI A,0A5h and OUT 0F9h: the control word goes out
    // first, then the pattern for the LEDs.
    QCOMPARE(Leds(*window), QStringLiteral("10100101"));
    // The list covers all the presses and has just four entries, so the LEDs that stayed dark were
    // not announced, and neither did the earlier steps announce any.
    QCOMPARE(heardLamps(), (QStringList{"Светодиод 0: горит", "Светодиод 2: горит",
                                        "Светодиод 5: горит", "Светодиод 7: горит"}));
    QCOMPARE(LampStates(*window),
             (QStringList{"Светодиод 0: горит", "Светодиод 1: не горит", "Светодиод 2: горит",
                          "Светодиод 3: не горит", "Светодиод 4: не горит", "Светодиод 5: горит",
                          "Светодиод 6: не горит", "Светодиод 7: горит"}));

    Press(*window, QStringLiteral("СБРОС"));
    QCOMPARE(heardLamps(), (QStringList{"Светодиод 0: не горит", "Светодиод 2: не горит",
                                        "Светодиод 5: не горит", "Светодиод 7: не горит"}));
    const QStringList dark = LampStates(*window);
    QCOMPARE(dark.size(), 8);
    // The filter keeps the colon and the word "не", because "горит" alone also occurs in "не
    // горит" and would match lit and dark LEDs alike.
    QCOMPARE(dark.filter(QStringLiteral(": не горит")).size(), 8);
}

// Every refusal and hint reaches a screen reader as it is made, a repeated
// one too, named by its whole text.
void PanelWordsTest::aReportIsHeardEachTimeItIsMade() {
    const QString refusal = ReportOf(Outcome::NoMemoryCellAt(0)).text;
    const QString hint = ReportOf(Outcome::NotExecutedAt(0x0800, 0x00, 0)).text;
    struct Step {
        const char* keys;
        QString report; // heard from the status bar as the last key is pressed
    };
    // The steps run in one window. A refused "ЗП" and a hint at 0800h both leave the address where
    // it was, so the second press of the same key gives the same sentence again; a report made
    // only when the text changes would be missed in the second and fourth steps.
    const Step steps[] = {
        {"ЗП", refusal},               // no memory cell at 0000h
        {"ЗП", refusal},               // the same, again
        {"0 8 0 0 УСТ.АД ПУСК", hint}, // empty memory at 0800h
        {"ПУСК", hint},
    };
    const auto window = OpenWindow();
    QVERIFY(window);
    ScreenReader reader;
    QVERIFY2(QAccessible::isActive(), "the platform's accessibility is on");
    for (const Step& step : steps) {
        // Throws away what was heard up to now, so that a repeated sentence has to come from this
        // step and cannot be the one left by the step before.
        ScreenReader::Take();
        Press(*window, QString::fromUtf8(step.keys));
        QStringList heard;
        for (const ScreenReader::Heard& said : ScreenReader::Take())
            if (said.type == QAccessible::NameChanged && said.object == window->Status())
                heard << said.name;
        // Asks only that the report is among the names heard, since one step can hold several
        // presses, each free to change the status line.
        QVERIFY2(heard.contains(step.report),
                 qPrintable(QString::fromUtf8(step.keys) + QStringLiteral(": heard ") +
                            heard.join(QStringLiteral(" | "))));
    }
}

// Tabbed into, the listing is heard by the row it stands on: the first at
// first, then the row left current; the list itself is heard before it, so
// a screen reader ends on the row, not on "Программа, 3 rows".
void PanelWordsTest::theListingNamesItsRowWhenItTakesTheKeyboard() {
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП"));
    // A window that is not active gets no keyboard focus, so the test waits for activation before
    // it sends Tab or listens for focus events.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ScreenReader reader;
    QVERIFY2(QAccessible::isActive(), "the platform's accessibility is on");
    board::ui::ListingBox* listing = window->Listing();
    QWidget* before = Control(*window, QStringLiteral("Command18")); // "ЗП", before it
    // The last object heard taking the focus, once the events have settled.
    auto lastFocus = [] {
        // Lets pending events arrive first, then keeps the last focus event only. The call also
        // empties the store, which is why it is made once without using its result after
        // setFocus(): the focus given for preparation must not count as the answer.
        QCoreApplication::processEvents();
        QString last;
        for (const ScreenReader::Heard& heard : ScreenReader::Take())
            if (heard.type == QAccessible::Focus)
                last = heard.name + QStringLiteral(" (") + QString::number(heard.role) + u')';
        return last;
    };
    // The role is part of the expected text, so hearing the list itself, whatever its name, cannot
    // be mistaken for hearing one of its rows.
    const QString row = QStringLiteral(" (") + QString::number(QAccessible::ListItem) + u')';
    struct Step {
        const char* how;
        QString heard;
    };
    // The steps share one listing, and its current row carries over. Two rows down from 0800h is
    // 0802h, and after leaving and tabbing in again the reader must hear 0802h, not the first row.
    const Step steps[] = {
        {"Tab from ЗП", QStringLiteral("0800    3E") + row},
        {"Shift+Tab from ПУСК", QStringLiteral("0800    3E") + row},
        {"Down, Down", QStringLiteral("0802    D3") + row},
        {"Tab from ЗП", QStringLiteral("0802    D3") + row},
    };
    for (const Step& step : steps) {
        const QString how = QString::fromUtf8(step.how);
        // The step's description also selects what is done. The arrow keys go straight to the
        // listing, which still has the focus from the step before; the other two kinds first put
        // the focus on a neighbour of the listing in the tab order.
        if (how == QStringLiteral("Down, Down")) {
            QTest::keyClick(listing, Qt::Key_Down);
            QTest::keyClick(listing, Qt::Key_Down);
        } else if (how.startsWith(QStringLiteral("Tab"))) {
            before->setFocus();
            lastFocus();
            QTest::keyClick(before, Qt::Key_Tab);
        } else {
            QWidget* after = Control(*window, QStringLiteral("Command19"));
            after->setFocus();
            lastFocus();
            // Shift+Tab arrives in Qt as the key Backtab with the Shift modifier, so it is sent in
            // that form and not as Tab.
            QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QCOMPARE(QApplication::focusWidget(), listing);
        // The row may be announced a moment after the list has taken the focus; the short wait
        // lets that event come in before the last one is read.
        QTest::qWait(20);
        QCOMPARE(lastFocus(), step.heard);
    }
}

// Makes the QApplication that widgets need and runs the slots in the order of their declaration.
// The include after it brings in the moc code, which a Q_OBJECT class declared in a source file
// requires.
QTEST_MAIN(PanelWordsTest)
#include "panel_words_test.moc"
