// Driving the front panel as a student does: clicks on the real widgets, found
// by their names, and reading back what the panel shows.
#pragma once

#include "ui/app/program_shell.h"
#include "ui/board/board_view.h"
#include "ui/board/control_table.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_look.h"
#include "ui/board/status_line.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace board::ui::testing {

// At 0800h: MVI A,89h; OUT 0FBh; IN 0FAh; OUT 0F9h; JMP 0804h, the README's
// first program: the switches go to the LEDs, again and again, one
// instruction per "ПУСК". Keyed in, and then with its start set again.
inline constexpr const char* kSwitchesToLedsKeyedIn =
    "0 8 0 0 УСТ.АД "
    "3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП D B ЗП F A ЗП D 3 ЗП F 9 ЗП C 3 ЗП 0 4 ЗП 0 8 ЗП ";
inline constexpr const char* kSwitchesToLeds =
    "0 8 0 0 УСТ.АД "
    "3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП D B ЗП F A ЗП D 3 ЗП F 9 ЗП C 3 ЗП 0 4 ЗП 0 8 ЗП "
    "0 8 0 0 УСТ.АД ";

// Puts a changed copy of the window's board on it, as opening a saved board
// does (one step for undo).
inline void ChangeBoard(FrontPanelWindow& window,
                        const std::function<void(board::Board&)>& change) {
    auto changed = std::make_unique<board::Board>(window.Value());
    change(*changed);
    window.RestoreBoard(*changed);
}

// Shows the dull picture Image1(index) of an LED (dark) or hides it (lit).
inline void ShowLampPicture(FrontPanelWindow& window, int index, bool visible) {
    ChangeBoard(window, [&](board::Board& b) { b.panel.SetPictureVisible(index, visible); });
}

template <typename W = QWidget> W* Control(const FrontPanelWindow& window, const QString& name) {
    return window.Board()->findChild<W*>(name, Qt::FindDirectChildrenOnly);
}

// The key of the board with this caption ("ЗП", "0"), or none.
inline QPushButton* KeyCaptioned(const FrontPanelWindow& window, const QString& caption) {
    for (QPushButton* key : window.Board()->findChildren<QPushButton*>())
        if (key->text() == caption) return key;
    return nullptr;
}

// Relative luminance of a colour (sRGB), and the contrast ratio of two
// colours, as the accessibility guidelines for the web define them.
inline double Luminance(const QColor& c) {
    auto linear = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}
inline double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether two colours differ by at most `tolerance` in each channel.
inline bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A window as the student meets it: shown, started, painted.
inline std::unique_ptr<FrontPanelWindow> OpenWindow() {
    auto window = std::make_unique<FrontPanelWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
}

// The program's window as main makes it: the board with its shell (the menu
// bar, files, undo). The window owns the shell. Asked about unsaved work, it
// answers "Не сохранять" unless a test answers otherwise: no test waits on a
// dialog.
struct Program {
    std::unique_ptr<FrontPanelWindow> window;
    ProgramShell* shell = nullptr;
};

inline Program OpenProgram() {
    Program p;
    p.window = std::make_unique<FrontPanelWindow>();
    p.shell = new ProgramShell(p.window.get());
    p.shell->SetUnsavedQuestion(
        [](const QString&) { return ProgramShell::UnsavedAnswer::Discard; });
    p.window->show();
    if (!QTest::qWaitForWindowExposed(p.window.get())) p.window.reset();
    return p;
}

// The client size at which the board and its status line are drawn at
// `scale`, edges rounded to the nearest pixel.
inline QSize ClientSizeAt(double scale) {
    return {static_cast<int>(std::lround(15615 * scale / 15)),
            static_cast<int>(std::lround(11775 * scale / 15))};
}

// Resizes the window so that the panel is drawn at `scale` and lets it lay
// itself out.
inline void ShowAtScale(FrontPanelWindow& window, double scale) {
    window.resize(ClientSizeAt(scale));
    QCoreApplication::processEvents();
}

// The switch check box of "X7" .. "X0": Check2 is X7, Check9 is X0.
inline QString SwitchName(const QString& token) {
    return QStringLiteral("Check%1").arg(2 + 7 - token.mid(1).toInt());
}

// Clicks the controls named by a key sequence, as the student presses them:
// key captions ("0" .. "F", "УСТ.АД", "ЗП", "ПУСК", "СБРОС", "Вкл"), "Авто",
// and the switches "X7" .. "X0". Scrolls each control into view first, as the
// student would on a small screen.
inline void Press(const FrontPanelWindow& window, const QString& keys) {
    const QStringList tokens = keys.split(u' ', Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        QWidget* target = nullptr;
        QPoint at;
        if (token.size() == 2 && token[0] == u'X') {
            target = Control<QCheckBox>(window, SwitchName(token));
            at = QPoint(7, target ? target->height() / 2 : 0); // the box, not the empty caption
        } else if (token == QStringLiteral("Авто")) {
            target = Control<QCheckBox>(window, QStringLiteral("Check1"));
            at = QPoint(7, target ? target->height() / 2 : 0);
        } else {
            target = KeyCaptioned(window, token);
            at = target ? target->rect().center() : QPoint();
        }
        QVERIFY2(target != nullptr, qPrintable(QStringLiteral("no control for ") + token));
        window.Scroller()->ensureWidgetVisible(target, 0, 0);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    }
}

inline QString TextOf(const FrontPanelWindow& window, const char* name) {
    const QLabel* label = Control<QLabel>(window, QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// The display as the student reads it: address field, a space, data field.
inline QString DisplayDigits(const FrontPanelWindow& window) {
    QString text;
    for (const char* name : {"Label8", "Label7", "Label6", "Label5"})
        text += TextOf(window, name);
    text += u' ';
    for (const char* name : {"Label4", "Label3", "Label2", "Label1"})
        text += TextOf(window, name);
    return text;
}

// Registers A B C D E H L, the length under "N" and the control word.
inline QString Registers(const FrontPanelWindow& window) {
    QStringList values;
    for (const char* name : {"Label9", "Label12", "Label14", "Label16", "Label18", "Label21",
                             "Label22", "Label23", "Label26"})
        values << TextOf(window, name);
    return values.join(u' ');
}

// The LED row, leftmost (bit 7) first: 1 lit, 0 dark. A lamp is lit when its
// dull picture is hidden.
inline QString Leds(const FrontPanelWindow& window) {
    QString text;
    for (int index : {8, 1, 2, 3, 4, 5, 6, 7}) {
        const QWidget* unlit = Control(window, QStringLiteral("Image1(%1)").arg(index));
        text += unlit && unlit->isHidden() ? u'1' : u'0';
    }
    return text;
}

// The switches X7 .. X0: 1 checked.
inline QString Switches(const FrontPanelWindow& window) {
    QString text;
    for (int i = 2; i <= 9; ++i) {
        const QCheckBox* box = Control<QCheckBox>(window, QStringLiteral("Check%1").arg(i));
        text += box && box->isChecked() ? u'1' : u'0';
    }
    return text;
}

// The text of one listing row, or "<no row N>" where the listing has none.
inline QString RowText(const ListingBox& list, int row) {
    return row >= 0 && row < list.count() ? list.RowText(row)
                                          : QStringLiteral("<no row %1>").arg(row);
}

inline QStringList Listing(const FrontPanelWindow& window) {
    QStringList rows;
    const auto* list = Control<ListingBox>(window, QStringLiteral("Программа"));
    for (int i = 0; list && i < list->count(); ++i)
        rows << list->RowText(i);
    return rows;
}

// Everything on the panel that a press could change, one line per part, so a
// comparison names the part that differs.
inline QStringList Surface(const FrontPanelWindow& window) {
    const auto* autoBox = Control<QCheckBox>(window, QStringLiteral("Check1"));
    const QWidget* photo = Control(window, QStringLiteral("Image1(0)"));
    return {
        QStringLiteral("display ") + DisplayDigits(window),
        QStringLiteral("registers ") + Registers(window),
        QStringLiteral("leds ") + Leds(window),
        QStringLiteral("switches ") + Switches(window),
        QStringLiteral("Авто ") + (autoBox && autoBox->isChecked() ? u'1' : u'0'),
        QStringLiteral("Image1(0) ") +
            (photo && photo->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown")),
        QStringLiteral("listing ") + Listing(window).join(u'|'),
        QStringLiteral("status ") + window.Status()->Shown().text,
    };
}

} // namespace board::ui::testing
