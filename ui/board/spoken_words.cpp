/*
 * Puts into Russian sentences what a press, an undo or redo, or a run of presses did to the board,
 * and how the whole board stands. GlanceAt copies captions, LEDs, switches and a few machine
 * values into a Glance, and the sentences are built from such copies, not from the Board. A change
 * is found by comparing two glances, so the one called `before` has to be taken ahead of the
 * action. Refusals and hints keep the status line's wording, through ReportOf.
 */
#include "ui/board/spoken_words.h"

#include "cpu/instruction_set.h"
#include "files/text_lines.h"
#include "machine/registers.h"
#include "monitor/hex_keypad.h"
#include "ppi/ports.h"
#include "ui/board/panel_look.h"

#include <QStringList>

namespace board::ui {

namespace {

// The value of a Label is its index in the captions.
QString CaptionText(const Glance& g, Label label) {
    return Utf8(g.captions[static_cast<std::size_t>(label)]);
}

// The address field as it reads, "0800".
QString AddressField(const Glance& g) {
    // The table lists the rightmost digit first, so it is walked backwards to read from left to
    // right.
    QString field;
    for (auto digit = kAddressField.rbegin(); digit != kAddressField.rend(); ++digit)
        field += CaptionText(g, *digit);
    return field;
}

// The data field digit by digit, "0 0 3 E", so that each digit is heard.
QString DataField(const Glance& g) {
    QStringList digits;
    for (auto digit = kDataField.rbegin(); digit != kDataField.rend(); ++digit)
        digits << CaptionText(g, *digit);
    return digits.join(u' ');
}

// "5 нажатий", "2 нажатия", "1 нажатие", "21 нажатие".
QString Presses(int n) {
    return Utf8(files::CountOf(n, "нажатие", "нажатия", "нажатий"));
}

// Items in words: "7", "7 и 0", "7, 5 и 0".
QString Listed(QStringList items) {
    // Returns early for none or one: takeLast needs an item, and "и" needs something before it.
    if (items.size() < 2) return items.join(QString());
    const QString last = items.takeLast();
    return items.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

// The LEDs by their bits: "горит 7", "горят 7, 5 и 0", "все погашены".
QString LitLeds(const Glance& g) {
    QStringList bits;
    // Index 0 stands for bit 7, so the bits are named from the highest down: lit[0] and lit[2]
    // give "горят 7 и 5".
    for (int i = 0; i < 8; ++i)
        if (g.lit[static_cast<std::size_t>(i)]) bits << QString::number(7 - i);
    if (bits.isEmpty()) return QStringLiteral("все погашены");
    if (bits.size() == 8) return QStringLiteral("горят все");
    return (bits.size() == 1 ? QStringLiteral("горит ") : QStringLiteral("горят ")) + Listed(bits);
}

// Index 0 is X7, the same order as the LEDs: switches[0] and switches[7] give "включены X7 и X0".
// Unlike the LEDs, all eight on are still listed one by one.
QString SwitchesOn(const Glance& g) {
    QStringList on;
    for (int i = 0; i < 8; ++i)
        if (g.switches[static_cast<std::size_t>(i)]) on << QStringLiteral("X%1").arg(7 - i);
    if (on.isEmpty()) return QStringLiteral("все выключены");
    return (on.size() == 1 ? QStringLiteral("включён ") : QStringLiteral("включены ")) + Listed(on);
}

// " Светодиоды: горят 7 и 0." when the LEDs went on or off; empty otherwise.
QString LedChange(const Glance& before, const Glance& after) {
    // The text starts with a space because callers append it to a finished sentence.
    if (before.lit == after.lit) return {};
    return QStringLiteral(" Светодиоды: ") + LitLeds(after) + u'.';
}

QString KeyName(board::Press press) {
    return QStringLiteral("«%1»").arg(Utf8(board::CaptionOf(press)));
}

// The instruction is disassembled from the bytes in `after`, then the changes follow. Registers
// are compared by their captions, so one rewritten with the value it already showed is not
// mentioned.
QString Step(const Glance& before, const Glance& after) {
    QString said = QString::fromStdString(Disassemble(after.opcode, after.second, after.third));
    QStringList changes;
    for (const RegisterFacts& r : kRegisters)
        if (CaptionText(before, r.valueLabel) != CaptionText(after, r.valueLabel))
            changes << QStringLiteral("%1 = %2").arg(QChar::fromLatin1(r.name),
                                                     CaptionText(after, r.valueLabel));
    // N and the address are said at every step, changed or not, so the list after the colon is
    // never empty.
    changes << QStringLiteral("N = ") + CaptionText(after, Label::Label23);
    if (CaptionText(before, Label::Label26) != CaptionText(after, Label::Label26))
        changes << QStringLiteral("РУС ПВВ = ") + CaptionText(after, Label::Label26);
    changes << QStringLiteral("адрес ") + AddressField(after);
    said += QStringLiteral(": ") + changes.join(QStringLiteral(", ")) + u'.';
    said += LedChange(before, after);
    // Opcode, second byte and control word must all match, so other steps do not claim a reading.
    // The value is said even when it equals the one shown before.
    if (after.opcode == 0xDB && after.second == 0xFA && SwitchesEnabled(after.controlWord))
        said += QStringLiteral(" С переключателей прочитано %1.")
                    .arg(CaptionText(after, Label::Label9));
    return said;
}

} // namespace

// Copies what the sentences need, so the result stays as it was while the board moves on.
Glance GlanceAt(const Board& board) {
    const MachineState& m = board.machine;
    const PanelState& panel = board.panel.State();
    Glance g;
    g.captions = panel.captions;
    for (int i = 0; i < 8; ++i) {
        // An LED counts as lit when its picture is hidden, hence the negation. Entry 0 asks for
        // picture 7, the numbering that LitLeds undoes.
        g.lit[static_cast<std::size_t>(i)] = !panel.PictureVisible(LedPicture(7 - i));
        g.switches[static_cast<std::size_t>(i)] = panel.SwitchValue(static_cast<Switch>(i)) != 0;
    }
    g.latched = m.LatchedAddress();
    g.opcode = m.Opcode;
    g.second = m.SecondByte;
    g.third = m.ThirdByte;
    g.controlWord = m.ControlWord;
    return g;
}

// A refusal or hint replaces the usual sentence altogether: a step done with a notice is reported
// by its hint, without instruction or registers. Otherwise the key decides which fields of the
// glances are read out.
QString SpokenPress(board::Press press, const Outcome& outcome, const Glance& before,
                    const Glance& after) {
    const Report report = ReportOf(outcome);
    if (report.tone != Tone::Quiet) return report.text;
    switch (press.key) {
    case Key::None: return {};
    case Key::Digit: return QStringLiteral("Данные ") + DataField(after) + u'.';
    case Key::SetAddress: return QStringLiteral("Адрес ") + AddressField(after) + u'.';
    case Key::WriteByte:
        // The address written to comes from `before`, since the latched address has moved on by
        // the time `after` is taken: 0800 before and 0801 after read as written at 0800, next
        // 0801.
        return QStringLiteral("Записано %1%2 по адресу %3, следующий адрес %4.")
            .arg(CaptionText(after, Label::Label4), CaptionText(after, Label::Label3),
                 AddressText(before.latched), AddressText(after.latched));
    case Key::Step: return Step(before, after);
    case Key::Reset:
        return QStringLiteral("Сброс: индикатор, регистры, РУС ПВВ и светодиоды в нуле, "
                              "адрес 0000, строки листинга с 1-й по 21-ю очищены. Память и "
                              "переключатели сохранены.");
    }
    return {};
}

// Describes the state without comparing, so every register of the table is named, also those at
// zero.
QString SpokenBoard(const Glance& g) {
    QStringList registers;
    for (const RegisterFacts& r : kRegisters)
        registers << QStringLiteral("%1 %2").arg(QChar::fromLatin1(r.name),
                                                 CaptionText(g, r.valueLabel));
    registers << QStringLiteral("N ") + CaptionText(g, Label::Label23);
    registers << QStringLiteral("РУС ПВВ ") + CaptionText(g, Label::Label26);
    return QStringLiteral("Адрес %1, данные %2. Регистры: %3. Светодиоды: %4. Переключатели: %5.")
        .arg(AddressField(g), DataField(g), registers.join(QStringLiteral(", ")), LitLeds(g),
             SwitchesOn(g));
}

// "нажатие «ЗП»", "35 нажатий, начиная с «0»".
QString TakenStep(board::Press first, int presses) {
    if (presses > 1) return Presses(presses) + QStringLiteral(", начиная с ") + KeyName(first);
    return QStringLiteral("нажатие ") + KeyName(first);
}

// Has no capital and no full stop, because SpokenStep and SpokenRun put it inside their own
// sentences.
QString SpokenFields(const Glance& now) {
    return QStringLiteral("адрес %1, данные %2").arg(AddressField(now), DataField(now));
}

// A Replace step is the opening of a board and has no presses to name; other steps are told by
// their count and first key. `before` is the board ahead of the undo or redo, not ahead of the
// original presses, so the LED sentence tells what this move changed.
QString SpokenStep(const HistoryStep& step, bool undone, const Glance& before, const Glance& now) {
    const QString what =
        step.kind == StepKind::Replace
            ? (undone ? QStringLiteral("Отменено открытие платы")
                      : QStringLiteral("Снова открыта плата"))
            : (undone ? QStringLiteral("Отменено ") : QStringLiteral("Повторено ")) +
                  TakenStep(step.first, step.presses);
    return QStringLiteral("%1. Теперь %2.").arg(what, SpokenFields(now)) + LedChange(before, now);
}

// `done` counts the presses completed before the one that `last` refused, so the refused press is
// done + 1: with 4 done of 10 it reads "на нажатии 5 из 10". A run that was not refused reports
// `total` and the fields it ended on.
QString SpokenRun(const QString& what, int done, int total, const Outcome& last,
                  const Glance& now) {
    if (!last.Done())
        return QStringLiteral("%1 остановлена на нажатии %2 из %3: %4")
            .arg(what)
            .arg(done + 1)
            .arg(total)
            .arg(ReportOf(last).text);
    return QStringLiteral("%1: %2 клавиш платы. Теперь %3.")
        .arg(what, Presses(total), SpokenFields(now));
}

} // namespace board::ui
