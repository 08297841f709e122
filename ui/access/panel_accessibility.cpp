#include "ui/access/panel_accessibility.h"

#include "ui/board/board_view.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"
#include "ui/board/status_line.h"
#include "ui/board/typed_keys.h"

#include "monitor/hex_keypad.h"
#include "words/panel_words.h"

#include <QAccessible>
#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <array>
#include <utility>
#include <vector>

namespace board::ui {

namespace {

// Whether this widget's signals still want a listener: true the first time
// it is asked, so that a view made again does not listen twice.
bool Listening(QObject* told) {
    static const char* const kHeard = "boardAccessibilityListens";
    if (told->property(kHeard).toBool()) return false;
    told->setProperty(kHeard, true);
    return true;
}

// The application goes by the name on its window, not by its file's name.
class PanelApplication final : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QGuiApplication::applicationDisplayName();
        return QAccessibleApplication::text(t);
    }
};

// An object a screen reader meets that is no widget of its own: an LED, a
// field of the display, the spoken notification. It belongs to the widget
// whose object is its parent, lies where `rect` says, and has no children
// unless it says so.
class PartAccessible : public QAccessibleInterface {
public:
    explicit PartAccessible(QWidget* owner) : owner_(owner) {}

    bool isValid() const override { return owner_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return owner_ != nullptr ? owner_->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation /*match*/) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* wanted) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == wanted) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c != nullptr && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = owner_ == nullptr || !owner_->isVisible();
        return state;
    }

protected:
    QWidget* Owner() const { return owner_.data(); }

private:
    QPointer<QWidget> owner_;
};

// One LED: the place of its dull picture, its bit in the name, and whether it
// is lit (its dull picture hidden) in the description. It is not the picture
// itself, which hides when the LED lights; it stays where it is.
class LampAccessible final : public PartAccessible {
public:
    LampAccessible(QWidget* board, QWidget* picture, const ControlRow& row)
        : PartAccessible(board), picture_(picture), row_(row) {}

    bool Lit() const { return picture_ != nullptr && picture_->isHidden(); }

    bool isValid() const override { return PartAccessible::isValid() && picture_ != nullptr; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return Utf8(words::panel::ControlWords(row_.words.name));
        case QAccessible::Description:
            return Utf8(
                words::panel::LampState(Lit(), words::panel::ControlWords(row_.words.description)));
        case QAccessible::Help: return Utf8(words::panel::ControlWords(row_.words.toolTip));
        default: return {};
        }
    }
    QRect rect() const override {
        if (picture_ == nullptr) return {};
        return {picture_->mapToGlobal(QPoint(0, 0)), picture_->size()};
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }

private:
    QPointer<QWidget> picture_;
    const ControlRow& row_;
};

// The digits of one field of the display, left to right.
using FieldDigits = std::array<QLabel*, 4>;

// One field of the display, "Поле адреса" or "Поле данных": its four digits
// as its children, in reading order, and the four together as its
// description ("0800"), so that a review reads the field as one number.
class FieldAccessible final : public PartAccessible {
public:
    FieldAccessible(QWidget* board, const FieldDigits& digits, QString name)
        : PartAccessible(board), name_(std::move(name)) {
        for (std::size_t i = 0; i < digits.size(); ++i)
            digits_[i] = digits[i];
    }

    bool Holds(const QWidget* digit) const {
        for (const QPointer<QLabel>& d : digits_)
            if (d == digit) return true;
        return false;
    }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return QAccessible::queryAccessibleInterface(digits_[static_cast<std::size_t>(index)]);
    }
    int childCount() const override { return static_cast<int>(digits_.size()); }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return name_;
        case QAccessible::Description:
        case QAccessible::Value: {
            QString digits;
            for (const QPointer<QLabel>& d : digits_)
                if (d != nullptr) digits += d->text();
            return digits;
        }
        default: return {};
        }
    }
    QRect rect() const override {
        QRect whole;
        for (const QPointer<QLabel>& d : digits_)
            if (d != nullptr) whole |= QRect(d->mapToGlobal(QPoint(0, 0)), d->size());
        return whole;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }

private:
    std::array<QPointer<QLabel>, 4> digits_;
    QString name_;
};

// Whether the row is a digit of the display: Label1 .. Label8.
bool IsDisplayDigit(const ControlRow& row) {
    if (row.slot.kind != SlotKind::Caption) return false;
    const Label label = row.slot.CaptionLabel();
    return label >= Label::Label1 && label <= Label::Label8;
}

// A digit of the display: named by its caption, a child of its field.
class DigitAccessible final : public QAccessibleWidget {
public:
    explicit DigitAccessible(QLabel* digit) : QAccessibleWidget(digit, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* parent() const override;
};

// The board as a screen reader sees it: its controls in the order of the
// table, except the display, whose two fields come where its first digit
// was, address field first; each LED as one object where its dull picture
// was; and none of the pictures or plain coloured panels that say nothing.
class BoardAccessible final : public QAccessibleWidget {
public:
    explicit BoardAccessible(BoardView* board) : QAccessibleWidget(board, QAccessible::Pane) {
        // An LED's description follows its picture; the board tells when it
        // changes. Connected once per board, whichever view is made first.
        if (!Listening(board)) return;
        QObject::connect(board, &BoardView::lampChanged, board, [board](QWidget* picture) {
            auto* view =
                dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(board));
            QAccessibleInterface* lamp = view != nullptr ? view->LampOf(picture) : nullptr;
            if (lamp == nullptr) return;
            QAccessibleEvent changed(lamp, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        });
    }
    ~BoardAccessible() override {
        for (const Lamp& lamp : lamps_)
            QAccessible::deleteAccessibleInterface(lamp.id);
        for (QAccessible::Id field : fields_)
            QAccessible::deleteAccessibleInterface(field);
    }

    // The field a digit of the display belongs to.
    QAccessibleInterface* FieldOf(const QWidget* digit) const {
        Build();
        for (QAccessible::Id id : fields_)
            if (static_cast<FieldAccessible*>(QAccessible::accessibleInterface(id))->Holds(digit))
                return QAccessible::accessibleInterface(id);
        return nullptr;
    }

    QAccessibleInterface* LampOf(QWidget* picture) const {
        Build();
        for (const Lamp& lamp : lamps_)
            if (lamp.picture == picture) return QAccessible::accessibleInterface(lamp.id);
        return nullptr;
    }

    int childCount() const override {
        Build();
        return static_cast<int>(children_.size());
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        const Child& c = children_[static_cast<std::size_t>(index)];
        if (c.widget == nullptr) return QAccessible::accessibleInterface(c.id);
        return QAccessible::queryAccessibleInterface(c.widget);
    }
    int indexOfChild(const QAccessibleInterface* wanted) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == wanted) return i;
        return -1;
    }
    // The topmost offered control at a point on the screen: keys and boxes
    // lie above labels and pictures, later rows above earlier ones.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* c = child(i);
            if (c != nullptr && !c->state().invisible && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }

private:
    // The children, once every control of the board is made: a screen
    // reader may ask about the board while it is still making them.
    void Build() const {
        auto* board = static_cast<BoardView*>(widget());
        if (built_ || !board->Complete()) return;
        built_ = true;
        QWidget* self = board;
        FieldDigits address{};
        FieldDigits data{};
        for (const PlacedControl& control : board->Controls()) {
            if (!IsDisplayDigit(*control.row)) continue;
            const Label label = control.row->slot.CaptionLabel();
            for (std::size_t i = 0; i < 4; ++i) {
                // Left to right: A3 .. A0, then the data digits Label4 .. Label1.
                if (label == kAddressField[3 - i])
                    address[i] = static_cast<QLabel*>(control.widget);
                if (label == kDataField[3 - i]) data[i] = static_cast<QLabel*>(control.widget);
            }
        }
        for (const PlacedControl& control : board->Controls()) {
            const ControlRow& row = *control.row;
            switch (row.kind) {
            case Kind::LitLamp:
            case Kind::HiddenPhoto: break;
            case Kind::UnlitLamp: {
                auto* lamp = new LampAccessible(self, control.widget, row); // Qt owns it
                lamps_.push_back({control.widget, QAccessible::registerAccessibleInterface(lamp)});
                children_.push_back({nullptr, lamps_.back().id});
                break;
            }
            case Kind::Label:
                if (row.caption.empty() && row.slot.kind == SlotKind::None) break; // a plain panel
                if (IsDisplayDigit(row)) {
                    if (fields_.empty()) {
                        AddField(self, address, Utf8(words::panel::AddressFieldName()));
                        AddField(self, data, Utf8(words::panel::DataFieldName()));
                    }
                    break;
                }
                children_.push_back({control.widget, 0});
                break;
            case Kind::Button:
            case Kind::CheckBox:
            case Kind::ListBox: children_.push_back({control.widget, 0}); break;
            }
        }
    }
    void AddField(QWidget* board, const FieldDigits& digits, const QString& name) const {
        auto* field = new FieldAccessible(board, digits, name); // Qt owns it
        fields_.push_back(QAccessible::registerAccessibleInterface(field));
        children_.push_back({nullptr, fields_.back()});
    }

    struct Child {
        QWidget* widget;    // null for an LED or a field of the display
        QAccessible::Id id; // the LED's or the field's interface
    };
    struct Lamp {
        QWidget* picture;
        QAccessible::Id id;
    };
    mutable bool built_ = false;
    mutable std::vector<Child> children_;
    mutable std::vector<Lamp> lamps_;
    mutable std::vector<QAccessible::Id> fields_;
};

QAccessibleInterface* DigitAccessible::parent() const {
    const auto* board = dynamic_cast<BoardAccessible*>(
        QAccessible::queryAccessibleInterface(widget()->parentWidget()));
    QAccessibleInterface* field = board != nullptr ? board->FieldOf(widget()) : nullptr;
    return field != nullptr ? field : QAccessibleWidget::parent();
}

// A key of the board: a push button named by its caption, pressed by its
// action, with the keyboard keys that press it as the action's key bindings.
class BoardKeyAccessible final : public QAccessibleWidget {
public:
    // The key's row is looked up when asked for: a screen reader may ask
    // about the key while the board is still making it.
    BoardKeyAccessible(QPushButton* key, const BoardView* board)
        : QAccessibleWidget(key, QAccessible::Button), board_(board) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QPushButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = static_cast<const QPushButton*>(widget())->isDown();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<QPushButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
    // In the form screen readers read a key binding in: mnemonic, full path
    // and accelerator (joined by ";" on the way); the main keyboard's keys
    // that press the key are its accelerator, in words, so Orca says
    // "УСТ.АД нажимаемая кнопка точка, Ю".
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction()) return QAccessibleWidget::keyBindingsForAction(action);
        const ControlRow* row = board_->RowOf(widget());
        const QString keys = row != nullptr ? SpokenKeys(*row) : QString();
        if (keys.isEmpty()) return {};
        return {QString(), QString(), keys};
    }

private:
    QPointer<const BoardView> board_;
};

// The status line: a status bar whose name is the whole message; a new one
// is signalled as a change of name.
//
// Its one child is the notification that says each press's sentence: an
// object of role notification, not a widget (nothing painted, never
// focused), named by the sentence and shown anew with each. Screen readers
// present a notification as it shows, whatever has the focus; as a child of
// the status bar, Orca says the sentence without the word "уведомление".
class Announcement final : public PartAccessible {
public:
    explicit Announcement(QWidget* line) : PartAccessible(line) {}

    QString sentence;

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? sentence : QString();
    }
    QRect rect() const override {
        if (Owner() == nullptr) return {};
        return {Owner()->mapToGlobal(QPoint(0, 0)), Owner()->size()};
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

class StatusAccessible final : public QAccessibleWidget {
public:
    explicit StatusAccessible(StatusLine* line)
        : QAccessibleWidget(line, QAccessible::StatusBar),
          announcement_(QAccessible::registerAccessibleInterface(new Announcement(line))) {
        // The sentence of each press, said through the notification without
        // moving the focus. Connected once per line.
        if (!Listening(line)) return;
        QObject::connect(line, &StatusLine::announced, line, [line](const QString& sentence) {
            auto* status =
                dynamic_cast<StatusAccessible*>(QAccessible::queryAccessibleInterface(line));
            if (status != nullptr) status->Say(sentence);
        });
    }

    void Say(const QString& sentence) {
        Announcement* notification = Notification();
        notification->sentence = sentence;
        if (!QAccessible::isActive()) return;
        QAccessibleEvent renamed(notification, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent shown(notification, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    ~StatusAccessible() override { QAccessible::deleteAccessibleInterface(announcement_); }

    Announcement* Notification() const {
        return static_cast<Announcement*>(QAccessible::accessibleInterface(announcement_));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const StatusLine*>(widget())->Shown().text;
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? Notification() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == Notification() ? 0 : -1;
    }

private:
    QAccessible::Id announcement_;
};

QAccessibleInterface* PanelInterfaces(const QString& /*className*/, QObject* object) {
    if (object == nullptr) return nullptr;
    if (object == QCoreApplication::instance()) return new PanelApplication;
    if (auto* window = dynamic_cast<FrontPanelWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* board = dynamic_cast<BoardView*>(object)) return new BoardAccessible(board);
    if (auto* digit = qobject_cast<QLabel*>(object)) {
        auto* board = dynamic_cast<BoardView*>(digit->parentWidget());
        const ControlRow* row = board != nullptr ? board->RowOf(digit) : nullptr;
        if (row != nullptr && IsDisplayDigit(*row)) return new DigitAccessible(digit);
    }
    if (auto* key = qobject_cast<QPushButton*>(object)) {
        if (auto* board = dynamic_cast<BoardView*>(key->parentWidget()))
            return new BoardKeyAccessible(key, board);
    }
    if (auto* line = dynamic_cast<StatusLine*>(object)) return new StatusAccessible(line);
    return nullptr;
}

} // namespace

void InstallPanelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(PanelInterfaces);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace board::ui
