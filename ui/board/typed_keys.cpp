/*
 * Matches computer keys to board keys from two sides. KeyboardKeysOf cuts a control's key column
 * into words, and Parse turns each word into a Qt key combination with a written and a spoken
 * form; Joined picks the main or the number pad keys from these for the tooltips and the screen
 * reader. On the other side TypedCombination brings a key event to the same form as Parse's
 * combinations, so that the two can be compared.
 */
#include "ui/board/typed_keys.h"

#include "ui/board/panel_controls.h"
#include "ui/board/panel_look.h"
#include "words/key_words.h"

#include <QKeyEvent>

namespace board::ui {

namespace {

struct NamedKey {
    std::string_view name;
    Qt::Key key;
};
// Names longer than one character must be listed here; Parse gives any other such name
// Qt::Key_unknown.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", Qt::Key_Return},
    {"F2", Qt::Key_F2},
};

constexpr std::string_view kCtrl = "Ctrl+";
constexpr std::string_view kKeypad = "Num+";

// Qt numbers keys such as Escape above 0xFFFF, and the cast would cut them down to an unrelated
// character, so the range is tested first.
bool IsLetter(int key) {
    return key <= 0xFFFF && QChar(static_cast<char16_t>(key)).isLetter();
}

// One word of a key column, "Num+Enter", to its key; an unknown word gives
// Qt::Key_unknown.
KeyboardKey Parse(std::string_view word) {
    Qt::KeyboardModifiers modifiers;
    QString shown;
    // Ctrl+ is taken off before Num+, so a column has to write them in that order: "Num+Ctrl+R"
    // would leave "Ctrl+R" as the name and end as an unknown key.
    if (word.starts_with(kCtrl)) {
        modifiers |= Qt::ControlModifier;
        shown += QStringLiteral("Ctrl+");
        word.remove_prefix(kCtrl.size());
    }
    bool keypad = false;
    if (word.starts_with(kKeypad)) {
        keypad = true;
        shown += QStringLiteral("Num ");
        word.remove_prefix(kKeypad.size());
    }
    const QString name = Utf8(word);
    int key = Qt::Key_unknown;
    for (const NamedKey& named : kNamedKeys)
        if (named.name == word) key = named.key;
    // Qt codes a letter key by its capital, so "g" becomes 0x47, which is Qt::Key_G.
    if (key == Qt::Key_unknown && name.size() == 1) key = name[0].toUpper().unicode();
    // The numeric keypad's Enter is a key of its own.
    if (keypad && key == Qt::Key_Return) key = Qt::Key_Enter;
    if (keypad) modifiers |= Qt::KeypadModifier;
    return {QKeyCombination(modifiers, static_cast<Qt::Key>(key)), shown + name,
            shown + Utf8(words::SpokenKey(word)), keypad};
}

// The keys of one part of the keyboard, one of their forms, joined.
QString Joined(const ControlRow& row, bool keypad, QString KeyboardKey::*form) {
    QStringList words;
    for (const KeyboardKey& key : KeyboardKeysOf(row))
        if (key.keypad == keypad) words << key.*form;
    return words.join(QStringLiteral(", "));
}

} // namespace

std::vector<KeyboardKey> KeyboardKeysOf(const ControlRow& row) {
    std::vector<KeyboardKey> keys;
    // NextKey has to shorten `column` for this loop to end. An empty word gives no key.
    for (std::string_view column = row.keys; !column.empty();) {
        const std::string_view word = controls::NextKey(column);
        if (!word.empty()) keys.push_back(Parse(word));
    }
    return keys;
}

QString MainKeysInWords(const ControlRow& row) {
    return Joined(row, false, &KeyboardKey::shown);
}

QString KeypadKeysInWords(const ControlRow& row) {
    return Joined(row, true, &KeyboardKey::shown);
}

QString SpokenKeys(const ControlRow& row) {
    return Joined(row, false, &KeyboardKey::spoken);
}

QKeyCombination InLatinLayout(QKeyCombination typed) {
    // The letter keys of the Russian layout and of the Latin one, key by key.
    static const QString russian = QStringLiteral("ЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ");
    // The two strings pair by position and must stay equally long: П is at 14 in the Russian one,
    // and 14 here is G.
    static const QString latin = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
    const int key = typed.key();
    if (key > 0xFFFF) return typed;
    const qsizetype at = russian.indexOf(QChar(static_cast<char16_t>(key)));
    if (at < 0) return typed;
    return QKeyCombination(typed.keyboardModifiers(), static_cast<Qt::Key>(latin[at].unicode()));
}

bool HeldWithOthers(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Insert: return true;
    // Enter, the arrows and the F keys are numbered below Key_Back, so they give false, as
    // characters do.
    default: return key >= Qt::Key_Back; // the media, launch and unknown keys
    }
}

QKeyCombination TypedCombination(const QKeyEvent& event) {
    const int key = event.key();
    Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
                             Qt::KeypadModifier | Qt::ShiftModifier);
    // Shift+G thus equals G, while a digit or a sign typed with Shift keeps the modifier and
    // differs from the plain key.
    if (IsLetter(key)) modifiers &= ~Qt::ShiftModifier;
    return QKeyCombination(modifiers, static_cast<Qt::Key>(key));
}

} // namespace board::ui
