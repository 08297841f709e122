// The board from the computer's keyboard: each keyboard key presses its key
// of the board exactly as a click on it does, whatever control has the focus
// and whichever layout is on; a held key presses once; the key on the board
// shows the press, read from its pixels; Tab and Space keep their work; a key
// that presses nothing says so; the keys are written on the controls for a
// pointer and a screen reader, the main keyboard's first; the focus ring
// stands out, and follows Tab in its colours and widths, read from the
// board's pixels; and a switch's name under it toggles it.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include "ui/board/focus_ring.h"
#include "ui/board/panel_controls.h"
#include "ui/board/typed_keys.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <memory>
#include <set>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

// A program keyed in and its start set again, so that every key of the
// board does something: "ПУСК" runs MVI A,89h, "ЗП" writes, "СБРОС" clears.
// The data field then holds 0012, so that "УСТ.АД" changes the address.
const char* const kBefore = "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП 0 8 0 0 УСТ.АД 1 2";

// Types a key into `target` as the keyboard does: a press and a release,
// with the text the layout writes.
void Type(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text,
          bool autoRepeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, text, autoRepeat);
    QCoreApplication::sendEvent(target, &shortcut);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

class PanelKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }
    void cleanupTestCase() {
        typed_.reset();
        clicked_.reset();
        ringed_.reset();
    }

    void typedKeyPressesLikeItsClick_data();
    void typedKeyPressesLikeItsClick();
    void everyKeyOfTheColumnIsTried();
    void aHeldKeyPressesOnce();
    void theKeyOnTheBoardShowsThePress();
    void tabAndSpaceKeepTheirWork();
    void keysOfOtherWindowsAndOtherModifiersPressNothing();
    void aKeyWithNoMeaningSaysSo_data();
    void aKeyWithNoMeaningSaysSo();
    void keysAreWrittenOnTheControls();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
    void theRingFollowsTabInItsColours_data();
    void theRingFollowsTabInItsColours();
    void aTypedKeyLooksPressedForAMoment_data();
    void aTypedKeyLooksPressedForAMoment();
    void aSwitchsNameTogglesIt();

private:
    std::set<int> tried_; // the key combinations the table typed
    // Two windows that go the same way, one typed at and one clicked; made
    // again when a failed row left them apart.
    std::unique_ptr<FrontPanelWindow> typed_;
    std::unique_ptr<FrontPanelWindow> clicked_;
    std::unique_ptr<FrontPanelWindow> ringed_; // for the focus ring
};

void PanelKeyboardTest::typedKeyPressesLikeItsClick_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("presses"); // the caption of the key on the board
    QTest::addColumn<QString>("focus");   // the control that has the focus

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    auto row = [](const char* name, int key, int modifiers, const QString& text,
                  const char* presses, const char* focus = "Command1") {
        QTest::newRow(name) << key << modifiers << text << QString::fromUtf8(presses)
                            << QString::fromUtf8(focus);
    };
    // The main block's digits and the numeric keypad's.
    for (int d = 0; d <= 9; ++d) {
        const QString digit = QString::number(d);
        row(qPrintable(QStringLiteral("digit ") + digit), Qt::Key_0 + d, none, digit,
            qPrintable(digit));
        row(qPrintable(QStringLiteral("keypad ") + digit), Qt::Key_0 + d, keypad, digit,
            qPrintable(digit));
    }
    // A to F: Latin, capital and small, and the same keys in the Russian
    // layout, whose key codes are the capital Cyrillic letters.
    const char* latin[] = {"A", "B", "C", "D", "E", "F"};
    const char16_t cyrillic[] = {u'Ф', u'И', u'С', u'В', u'У', u'А'};
    for (int i = 0; i < 6; ++i) {
        const QString capital = QString::fromLatin1(latin[i]);
        row(qPrintable(QStringLiteral("Latin ") + capital), Qt::Key_A + i, none, capital.toLower(),
            latin[i]);
        row(qPrintable(QStringLiteral("Latin capital ") + capital), Qt::Key_A + i, shift, capital,
            latin[i]);
        const QChar ru(cyrillic[i]);
        row(qPrintable(QStringLiteral("Russian layout ") + capital), ru.unicode(), none,
            QString(ru.toLower()), latin[i]);
    }
    row("УСТ.АД: a full stop", Qt::Key_Period, none, ".", "УСТ.АД");
    row("УСТ.АД: Ю, the same key in the Russian layout", u'Ю', none, "ю", "УСТ.АД");
    row("УСТ.АД: keypad full stop", Qt::Key_Period, keypad, ".", "УСТ.АД");
    row("УСТ.АД: keypad comma", Qt::Key_Comma, keypad, ",", "УСТ.АД");
    row("ЗП: Enter", Qt::Key_Return, none, "\r", "ЗП");
    row("ЗП: keypad Enter", Qt::Key_Enter, keypad, "\r", "ЗП");
    row("ПУСК: G", Qt::Key_G, none, "g", "ПУСК");
    row("ПУСК: П, the same key in the Russian layout", u'П', none, "п", "ПУСК");
    row("СБРОС: Ctrl+R", Qt::Key_R, ctrl, "\x12", "СБРОС");
    row("СБРОС: Ctrl+К, the same keys in the Russian layout", u'К', ctrl, "", "СБРОС");
    // Whatever has the focus: the listing (letters never search it), a
    // switch, "ПУСК".
    row("D with the listing focused", Qt::Key_D, none, "d", "D", "Программа");
    row("ЗП with the listing focused", Qt::Key_Return, none, "\r", "ЗП", "Программа");
    row("7 with a switch focused", Qt::Key_7, none, "7", "7", "Check2");
    row("Enter with ПУСК focused writes, as Enter does", Qt::Key_Return, none, "\r", "ЗП",
        "Command19");
}

// Two windows go the same way; one is typed at, the other clicked.
void PanelKeyboardTest::typedKeyPressesLikeItsClick() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, presses);
    QFETCH(QString, focus);
    tried_.insert(QKeyCombination(Qt::KeyboardModifiers(modifiers) & ~Qt::ShiftModifier,
                                  static_cast<Qt::Key>(key))
                      .toCombined());

    if (!typed_ || !clicked_ || Surface(*typed_) != Surface(*clicked_) ||
        !(typed_->Machine() == clicked_->Machine())) {
        typed_ = OpenWindow();
        clicked_ = OpenWindow();
    }
    QVERIFY(typed_ && clicked_);
    FrontPanelWindow* typed = typed_.get();
    FrontPanelWindow* clicked = clicked_.get();
    Press(*typed, QString::fromUtf8(kBefore));
    Press(*clicked, QString::fromUtf8(kBefore));
    QWidget* target = Control(*typed, focus);
    QVERIFY2(target, qPrintable(focus));
    target->setFocus();
    board::ui::ListingBox* listing = typed->Listing();
    listing->setCurrentIndex(listing->Row(0));
    const QStringList before = Surface(*typed);

    Type(target, key, Qt::KeyboardModifiers(modifiers), text);
    Press(*clicked, presses);
    QVERIFY2(Surface(*typed) != before, "the typed key pressed nothing");
    QCOMPARE(Surface(*typed), Surface(*clicked));
    QVERIFY(typed->Machine() == clicked->Machine());
    QCOMPARE(listing->currentIndex().row(), 0); // no search moved through the rows
}

// The table above types every key the key column names: a key added to the
// column needs a row there.
void PanelKeyboardTest::everyKeyOfTheColumnIsTried() {
    for (const board::ui::ControlRow& row : board::ui::PanelControls())
        for (const board::ui::KeyboardKey& key : board::ui::KeyboardKeysOf(row))
            QVERIFY2(tried_.contains(key.combination.toCombined()),
                     qPrintable(QString::fromUtf8(row.caption) + QStringLiteral(": ") + key.shown));
}

// A key held down repeats on the computer; the board's key is pressed once.
void PanelKeyboardTest::aHeldKeyPressesOnce() {
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, QString::fromUtf8(kBefore));
    QWidget* key = Control(*window, QStringLiteral("Command1"));
    Type(key, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    const QStringList once = Surface(*window);
    for (int i = 0; i < 5; ++i)
        Type(key, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QCOMPARE(Surface(*window), once);
    QCOMPARE(window->Listing()->count(), 3);
}

// The typed key's key on the board looks pressed for a moment, then not.
void PanelKeyboardTest::theKeyOnTheBoardShowsThePress() {
    const auto window = OpenWindow();
    QVERIFY(window);
    QPushButton* five = KeyCaptioned(*window, QStringLiteral("5"));
    QVERIFY(five);
    Type(Control(*window, QStringLiteral("Command1")), Qt::Key_5, Qt::NoModifier,
         QStringLiteral("5"));
    QVERIFY(five->isDown());
    QCOMPARE(TextOf(*window, "Label1"), QStringLiteral("5"));
    QTRY_VERIFY_WITH_TIMEOUT(!five->isDown(), 2000);
}

// Tab still walks the focus and Space presses the focused key or switch;
// typing moves no focus.
void PanelKeyboardTest::tabAndSpaceKeepTheirWork() {
    const auto window = OpenWindow();
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* zero = Control(*window, QStringLiteral("Command1"));
    QCOMPARE(QApplication::focusWidget(), zero);
    QTest::keyClick(zero, Qt::Key_Tab);
    QWidget* one = Control(*window, QStringLiteral("Command2"));
    QCOMPARE(QApplication::focusWidget(), one);
    QTest::keyClick(one, Qt::Key_Space);
    QCOMPARE(DisplayDigits(*window), QStringLiteral("0000 0001"));
    Type(one, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QCOMPARE(QApplication::focusWidget(), one);
    QWidget* x7 = Control(*window, QStringLiteral("Check2"));
    x7->setFocus();
    QTest::keyClick(x7, Qt::Key_Space);
    QCOMPARE(Switches(*window), QStringLiteral("10000000"));
    QCOMPARE(DisplayDigits(*window), QStringLiteral("0000 0017"));
}

// Keys typed into another window, and keys with Alt or Meta held, press
// nothing on the board.
void PanelKeyboardTest::keysOfOtherWindowsAndOtherModifiersPressNothing() {
    const auto window = OpenWindow();
    QVERIFY(window);
    const QStringList before = Surface(*window);
    QLineEdit elsewhere;
    elsewhere.show();
    Type(&elsewhere, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QCOMPARE(elsewhere.text(), QStringLiteral("5"));
    QWidget* key = Control(*window, QStringLiteral("Command1"));
    Type(key, Qt::Key_5, Qt::AltModifier, QString());
    Type(key, Qt::Key_G, Qt::MetaModifier, QString());
    Type(key, Qt::Key_R, Qt::NoModifier, QStringLiteral("r")); // СБРОС wants Ctrl
    Type(key, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCOMPARE(Surface(*window), before);
}

void PanelKeyboardTest::aKeyWithNoMeaningSaysSo_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("noSuchKey"); // said "Нет такой клавиши." once
    const int none = Qt::NoModifier;
    auto row = [](const char* name, int key, int modifiers, const char* text, const char* focus,
                  bool noSuchKey) {
        QTest::newRow(name) << key << modifiers << QString::fromUtf8(text)
                            << QString::fromUtf8(focus) << noSuchKey;
    };
    // Keys that press nothing on the board and run no command.
    row("H on a key", Qt::Key_H, none, "h", "Command1", true);
    row("Z on a switch", Qt::Key_Z, none, "z", "Check4", true);
    row("minus on ПУСК", Qt::Key_Minus, none, "-", "Command19", true);
    row("H in the listing, which searches nothing", Qt::Key_H, none, "h", "Программа", true);
    row("Ж in the Russian layout", u'Ж', none, "ж", "Command1", true);
    row("F3", Qt::Key_F3, none, "", "Command1", true);
    row("Escape with nothing to close", Qt::Key_Escape, none, "\x1b", "Command1", true);
    row("Backspace", Qt::Key_Backspace, none, "\b", "Command1", true);
    row("a digit with Alt", Qt::Key_5, Qt::AltModifier, "", "Command1", true);
    row("R without Ctrl", Qt::Key_R, none, "r", "Command1", true);
    // Keys that do their work, and keys only held with others.
    row("Space presses the key", Qt::Key_Space, none, " ", "Command1", false);
    row("Tab moves on", Qt::Key_Tab, none, "\t", "Command1", false);
    row("right moves on", Qt::Key_Right, none, "", "Command7", false);
    row("up moves back", Qt::Key_Up, none, "", "Command7", false);
    row("down in the listing", Qt::Key_Down, none, "", "Программа", false);
    row("Shift alone", Qt::Key_Shift, none, "", "Command1", false);
    row("Ctrl alone", Qt::Key_Control, Qt::ControlModifier, "", "Command1", false);
    row("Alt alone", Qt::Key_Alt, Qt::AltModifier, "", "Command1", false);
    row("Caps Lock", Qt::Key_CapsLock, none, "", "Command1", false);
    row("Num Lock", Qt::Key_NumLock, none, "", "Command1", false);
    row("Insert, the screen reader's own", Qt::Key_Insert, none, "", "Command1", false);
}

// A key typed on the board that presses none of its keys, runs no command
// and does no work of the control it reaches says so, in a short sentence,
// once however long it is held; a key that does its work, or is only held
// with others, says nothing of the kind.
void PanelKeyboardTest::aKeyWithNoMeaningSaysSo() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    QFETCH(bool, noSuchKey);
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП")); // rows in the listing
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* target = Control(*window, focus);
    QVERIFY(target);
    target->setFocus();
    const QStringList before = Surface(*window);
    const int said = window->Speaker().SaidCount();
    Type(target, key, Qt::KeyboardModifiers(modifiers), text);
    Type(target, key, Qt::KeyboardModifiers(modifiers), text, true); // held
    const QString noSuch = QStringLiteral("Нет такой клавиши.");
    if (noSuchKey) {
        QCOMPARE(window->Speaker().SaidCount(), said + 1);
        QCOMPARE(window->Speaker().Said(), noSuch);
        QCOMPARE(Surface(*window), before);
    } else {
        QVERIFY2(window->Speaker().SaidCount() == said || window->Speaker().Said() != noSuch,
                 qPrintable(window->Speaker().Said()));
    }
    // The same key typed into another window is that window's own.
    QLineEdit elsewhere;
    elsewhere.show();
    const int saidElsewhere = window->Speaker().SaidCount();
    Type(&elsewhere, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(window->Speaker().SaidCount(), saidElsewhere);
}

// The tooltip of a key names its keys on the main keyboard first, then
// those of the number pad; a screen reader finds the main keyboard's keys
// alone as the key bindings of the key's press action, in words a screen
// reader says as they are ("точка", not "."): Orca's desktop layout keeps
// the number pad for itself, and reads a lone "." or "," as something else.
void PanelKeyboardTest::keysAreWrittenOnTheControls() {
    const auto window = OpenWindow();
    QVERIFY(window);
    const struct {
        const char* caption;
        const char* tip;    // the end of the tooltip
        const char* spoken; // the accelerator of the press action
    } expected[] = {
        {"0", "Клавиатура: 0; цифровой блок: Num 0", "0"},
        {"9", "Клавиатура: 9; цифровой блок: Num 9", "9"},
        {"A", "Клавиатура: A, Ф", "A, Ф"},
        {"F", "Клавиатура: F, А", "F, А"},
        {"УСТ.АД", "Клавиатура: ., Ю; цифровой блок: Num ., Num ,", "точка, Ю"},
        {"ЗП", "Клавиатура: Enter; цифровой блок: Num Enter", "Enter"},
        {"ПУСК", "Клавиатура: G, П", "G, П"},
        {"СБРОС", "Клавиатура: Ctrl+R, Ctrl+К", "Ctrl+R, Ctrl+К"},
    };
    for (const auto& e : expected) {
        QPushButton* key = KeyCaptioned(*window, QString::fromUtf8(e.caption));
        QVERIFY2(key, e.caption);
        QVERIFY2(key->toolTip().endsWith(QString::fromUtf8(e.tip)), qPrintable(key->toolTip()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(key);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(e.caption));
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        // Mnemonic, full path, accelerator: the keys are the accelerator.
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 (QStringList{QString(), QString(), QString::fromUtf8(e.spoken)}));
    }
    // Every key of the board is pressed by some key of the main keyboard, and
    // its spoken keys hold no lone punctuation and nothing of the number pad.
    for (const board::ui::ControlRow& row : board::ui::PanelControls()) {
        if (row.kind != board::ui::Kind::Button || row.press == board::Key::None) continue;
        const QString spoken = board::ui::SpokenKeys(row);
        QVERIFY2(!spoken.isEmpty(), row.name.data());
        QVERIFY2(!spoken.contains(QStringLiteral("Num")), qPrintable(spoken));
        for (const QString& key : spoken.split(QStringLiteral(", ")))
            QVERIFY2(key.size() > 1 || key.front().isLetterOrNumber(), qPrintable(spoken));
    }
    // "ПУСК" keeps its keys when its tooltip names the next instruction.
    Press(*window, QStringLiteral("0 8 0 0 УСТ.АД"));
    const QString step = KeyCaptioned(*window, QStringLiteral("ПУСК"))->toolTip();
    QVERIFY2(step.contains(QStringLiteral("По адресу 0800")), qPrintable(step));
    QVERIFY2(step.endsWith(QStringLiteral("Клавиатура: G, П")), qPrintable(step));
    // "Вкл" presses nothing and has no keys.
    QPushButton* on = KeyCaptioned(*window, QStringLiteral("Вкл"));
    QVERIFY(on);
    QVERIFY(!on->toolTip().contains(u"Клавиатура"));
    QAccessibleInterface* onAccessible = QAccessible::queryAccessibleInterface(on);
    QVERIFY(onAccessible && onAccessible->actionInterface());
    QVERIFY(onAccessible->actionInterface()
                ->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                .isEmpty());
}

void PanelKeyboardTest::focusRingStandsOut_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("scale");
    for (const board::ui::ControlRow& row : board::ui::PanelControls()) {
        if (row.focusOrder == 0) continue;
        for (double scale : {1.0, 2.0}) {
            const QByteArray tag = QByteArray(row.name.data(), qsizetype(row.name.size())) +
                                   " at " + QByteArray::number(scale);
            QTest::newRow(tag.constData())
                << QString::fromUtf8(row.name.data(), qsizetype(row.name.size())) << scale;
        }
    }
}

// Read from grabs of the board without and with the focus, across the
// control's left and top edges: the ring changes a band of pixels, and at
// least two pixels of it (at scale 1, growing with the scale) contrast 3:1 or
// more with what they cover, so it stands out from whatever lies there; and
// some of it contrasts 3:1 or more with the control's own face.
void PanelKeyboardTest::focusRingStandsOut() {
    QFETCH(QString, control);
    QFETCH(double, scale);
    if (!ringed_) ringed_ = OpenWindow();
    FrontPanelWindow* window = ringed_.get();
    QVERIFY(window);
    ShowAtScale(*window, scale);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* target = Control(*window, control);
    QVERIFY(target);
    QWidget* away =
        Control(*window, control == QStringLiteral("Command21") ? QStringLiteral("Command1")
                                                                : QStringLiteral("Command21"));
    away->setFocus();
    QCoreApplication::processEvents();
    const QImage without = window->Board()->grab().toImage();
    target->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(window->Board()->Ring()->isVisible());
    const QImage with = window->Board()->grab().toImage();
    const qreal ratio = with.devicePixelRatio();
    const int reach = static_cast<int>(std::lround(14 * scale * ratio));
    const int wanted = static_cast<int>(std::lround(2 * scale * ratio));

    const QRect box = target->geometry();
    struct Edge {
        const char* name;
        QPoint start; // outside the control, device pixels
        QPoint step;  // towards the control's inside
    };
    const Edge edges[] = {
        {"left",
         QPoint(static_cast<int>(box.left() * ratio) - reach,
                static_cast<int>(box.center().y() * ratio)),
         QPoint(1, 0)},
        {"top",
         QPoint(static_cast<int>((box.left() + box.width() / 3) * ratio),
                static_cast<int>(box.top() * ratio) - reach),
         QPoint(0, 1)},
    };
    for (const Edge& edge : edges) {
        const QString where = control + QStringLiteral(" ") + QString::fromLatin1(edge.name);
        // The first run of changed pixels along the line.
        int first = -1;
        int last = -1;
        for (int i = 0; i < 2 * reach; ++i) {
            const QPoint at = edge.start + edge.step * i;
            const bool changed = with.rect().contains(at) && with.pixel(at) != without.pixel(at);
            if (changed && first < 0) first = i;
            if (!changed && first >= 0) {
                last = i - 1;
                break;
            }
        }
        QVERIFY2(first >= 0 && last >= first, qPrintable(where + QStringLiteral(": no ring")));
        // The longest stretch that stands out from what it covers, and the
        // best contrast with the control's face a few pixels further in.
        const QColor face = without.pixelColor(edge.start + edge.step * (last + 1 + wanted));
        int standing = 0;
        int longest = 0;
        double againstFace = 0;
        for (int i = first; i <= last; ++i) {
            const QPoint at = edge.start + edge.step * i;
            const QColor ring = with.pixelColor(at);
            standing = Contrast(ring, without.pixelColor(at)) >= 3.0 ? standing + 1 : 0;
            longest = std::max(longest, standing);
            againstFace = std::max(againstFace, Contrast(ring, face));
        }
        QVERIFY2(longest >= wanted,
                 qPrintable(where + QStringLiteral(": ") + QString::number(longest) +
                            QStringLiteral(" pixels stand out")));
        QVERIFY2(againstFace >= 3.0,
                 qPrintable(where + QStringLiteral(" against the face ") + face.name() +
                            QStringLiteral(": ") + QString::number(againstFace)));
    }
}

void PanelKeyboardTest::theRingFollowsTabInItsColours_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 0.75") << 0.75;
    QTest::newRow("scale 2") << 2.0;
}

// The ring as a keyboard user sees it, read from the board's pixels while Tab
// and Shift+Tab walk every control: around the control with the focus, on
// each of its four sides, a yellow band outside a black one, each band 2
// pixels wide at scale 1 and scaled with the board (the listing's ring lies
// just inside its edge); and nothing else on the board changes but where the
// ring was and where it is now.
void PanelKeyboardTest::theRingFollowsTabInItsColours() {
    QFETCH(double, scale);
    const auto window = OpenWindow();
    QVERIFY(window);
    ShowAtScale(*window, scale);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QColor yellow(255, 255, 0);
    const QColor black(0, 0, 0);
    const int band = std::max(1, static_cast<int>(std::lround(2 * scale)));

    // The focus order of the table: the walk Tab takes, and Shift+Tab back.
    std::vector<const board::ui::ControlRow*> order;
    for (const board::ui::ControlRow& row : board::ui::PanelControls())
        if (row.focusOrder > 0) order.push_back(&row);
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->focusOrder < b->focusOrder; });
    std::vector<const board::ui::ControlRow*> walk(order.begin(), order.end());
    walk.insert(walk.end(), order.rbegin() + 1, order.rend());

    // Where the ring of a control lies on the board.
    auto ringOf = [&](const board::ui::ControlRow& row) {
        const QRect box = Control(*window, board::ui::Utf8(row.name))->geometry();
        const int out = row.kind == board::ui::Kind::ListBox ? 0 : 2 * band;
        return box.adjusted(-out, -out, out, out);
    };
    Control(*window, QStringLiteral("Command1"))->setFocus();
    QImage before = window->Board()->grab().toImage();
    QCOMPARE(before.devicePixelRatio(), 1.0);
    QRect ringBefore = ringOf(*order.front());
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const board::ui::ControlRow& row = *walk[i];
        const bool back = i >= order.size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* control = Control(*window, board::ui::Utf8(row.name));
        const QString what = board::ui::Utf8(row.name) + (back ? " (Shift+Tab)" : " (Tab)");
        QVERIFY2(QApplication::focusWidget() == control, qPrintable(what));
        const QImage now = window->Board()->grab().toImage();
        const QRect ring = ringOf(row);
        // Each side, from the ring's outer edge inwards, half way along it.
        const struct {
            QPoint from;
            QPoint step;
        } sides[] = {
            {QPoint(ring.left(), ring.center().y()), QPoint(1, 0)},
            {QPoint(ring.right(), ring.center().y()), QPoint(-1, 0)},
            {QPoint(ring.center().x(), ring.top()), QPoint(0, 1)},
            {QPoint(ring.center().x(), ring.bottom()), QPoint(0, -1)},
        };
        for (const auto& side : sides) {
            for (int d = 0; d < 2 * band; ++d) {
                const QPoint at = side.from + side.step * d;
                const QColor wanted = d < band ? yellow : black;
                QVERIFY2(now.pixelColor(at) == wanted,
                         qPrintable(what + QStringLiteral(": %1 at %2,%3 is %4")
                                               .arg(wanted.name())
                                               .arg(at.x())
                                               .arg(at.y())
                                               .arg(now.pixelColor(at).name())));
            }
            // Just inside the black band lies the control, not a third band.
            const QPoint inside = side.from + side.step * (2 * band);
            QVERIFY2(now.pixelColor(inside) != black || before.pixelColor(inside) == black,
                     qPrintable(what + QStringLiteral(": the ring is wider than two bands")));
        }
        // Nothing changed outside the old ring and the new one: the ring
        // moved, it was not drawn a second time.
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y) && !ring.contains(x, y) &&
                    !ringBefore.contains(x, y))
                    QFAIL(qPrintable(what + QStringLiteral(": changed at %1,%2").arg(x).arg(y)));
        before = now;
        ringBefore = ring;
    }
}

void PanelKeyboardTest::aTypedKeyLooksPressedForAMoment_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pressed"); // the board's key it presses
    QTest::newRow("5") << int(Qt::Key_5) << int(Qt::NoModifier) << "5"
                       << "Command6";
    QTest::newRow("Ф, A in the Russian layout") << int(u'Ф') << int(Qt::NoModifier) << "ф"
                                                << "Command11";
    QTest::newRow("full stop, УСТ.АД") << int(Qt::Key_Period) << int(Qt::NoModifier) << "."
                                       << "Command17";
    QTest::newRow("Enter, ЗП") << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r"
                               << "Command18";
    QTest::newRow("keypad Enter, ЗП") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r"
                                      << "Command18";
    QTest::newRow("G, ПУСК") << int(Qt::Key_G) << int(Qt::NoModifier) << "g"
                             << "Command19";
    QTest::newRow("Ctrl+R, СБРОС") << int(Qt::Key_R) << int(Qt::ControlModifier) << "\x12"
                                   << "Command20";
}

// Read from the keys' pixels: a key typed on the keyboard shows its key on
// the board pressed, darker than it stands, and no other key; a moment later
// the keys look exactly as before.
void PanelKeyboardTest::aTypedKeyLooksPressedForAMoment() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, pressed);
    const auto window = OpenWindow();
    QVERIFY(window);
    ShowAtScale(*window, 1.0);
    Press(*window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* away = Control(*window, QStringLiteral("Command21")); // "Вкл", off the keypad
    away->setFocus();
    QWidget* shown = Control(*window, pressed);
    QVERIFY(shown);
    // Every key of the board as it looks on the board.
    auto keysLook = [&] {
        std::vector<QImage> looks;
        for (const board::ui::PlacedControl& control : window->Board()->Controls())
            if (control.row->kind == board::ui::Kind::Button)
                looks.push_back(window->Board()->grab(control.widget->geometry()).toImage());
        return looks;
    };
    const std::vector<QImage> standing = keysLook();

    Type(away, key, Qt::KeyboardModifiers(modifiers), text);
    // Still pressed once the events the press left behind have run (a
    // release queued at once among them): it is seen, not only set. Timers
    // wait, so a slow machine does not end the moment before the look.
    QCoreApplication::sendPostedEvents();
    const std::vector<QImage> down = keysLook();
    std::size_t k = 0;
    for (const board::ui::PlacedControl& control : window->Board()->Controls()) {
        if (control.row->kind != board::ui::Kind::Button) continue;
        const QImage& was = standing[k];
        const QImage& now = down[k++];
        if (control.widget != shown) {
            QVERIFY2(now == was, qPrintable(control.widget->objectName() +
                                            QStringLiteral(" looks pressed too")));
            continue;
        }
        int changed = 0;
        double darker = 0;
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                if (now.pixel(x, y) == was.pixel(x, y)) continue;
                ++changed;
                darker += Luminance(was.pixelColor(x, y)) - Luminance(now.pixelColor(x, y));
            }
        }
        const int area = now.width() * now.height();
        QVERIFY2(changed > area / 3, qPrintable(QString::number(changed) + QStringLiteral(" of ") +
                                                QString::number(area)));
        QVERIFY2(darker / changed > 0.02, qPrintable(QString::number(darker / changed)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(keysLook() == standing, 2000);
}

// A click on "X7" .. "X0" under the switches toggles the switch above the
// name, at every scale; a click left of the first name toggles none.
void PanelKeyboardTest::aSwitchsNameTogglesIt() {
    const auto window = OpenWindow();
    QVERIFY(window);
    for (double scale : {1.0, 0.75, 2.0}) {
        ShowAtScale(*window, scale);
        QWidget* names = Control(*window, QString::fromUtf8(board::ui::controls::kSwitchCaptions));
        QVERIFY(names);
        for (int i = 0; i < 8; ++i) {
            QCheckBox* box = Control<QCheckBox>(*window, QStringLiteral("Check%1").arg(i + 2));
            QVERIFY(box);
            const bool was = box->isChecked();
            // This switch flips, and no other.
            QString expected = Switches(*window);
            expected[i] = was ? u'0' : u'1';
            const QPoint at(box->geometry().center().x() - names->x(), names->height() / 2);
            QTest::mouseClick(names, Qt::LeftButton, Qt::NoModifier, at);
            QCOMPARE(box->isChecked(), !was);
            QCOMPARE(Switches(*window), expected);
        }
        const QString before = Switches(*window);
        QTest::mouseClick(names, Qt::LeftButton, Qt::NoModifier, QPoint(1, names->height() / 2));
        QCOMPARE(Switches(*window), before);
    }
}

QTEST_MAIN(PanelKeyboardTest)
#include "panel_keyboard_test.moc"
