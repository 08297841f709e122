#include "ui/board/front_panel_window.h"

#include "monitor/hex_keypad.h"
#include "monitor/start_up_reset.h"
#include "ui/board/board_view.h"
#include "ui/board/focus_ring.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_controls.h"
#include "ui/board/panel_look.h"
#include "ui/board/refusal_text.h"
#include "ui/board/status_line.h"
#include "ui/board/typed_keys.h"
#include "words/instruction_words.h"
#include "words/key_words.h"
#include "words/run_words.h"
#include "words/shell_words.h"
#include "words/spoken_words.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace board::ui {

namespace {

// Where a control of the table stands in the table, for the titles.
std::size_t IndexOf(std::string_view name) {
    const auto rows = PanelControls();
    return static_cast<std::size_t>(&RowNamed(rows, name) - rows.data());
}

// How long a key of the board looks pressed when a typed key pressed it.
constexpr int kShownPressedMs = 150;

} // namespace

// The client area of the window: the dark background with the board and the
// status line laid out on it at the scale that fits.
class PanelCanvas final : public QWidget {
public:
    PanelCanvas(QWidget* parent, BoardView* board, StatusLine* status)
        : QWidget(parent), board_(board), status_(status) {
        QPalette dark;
        dark.setColor(QPalette::Window, ColourOf(PanelColour::DarkShadow));
        setPalette(dark);
        setAutoFillBackground(true);
        board_->setParent(this);
        status_->setParent(this);
        setMinimumSize(ToQRect(ToPixels(kScaledExtent, kSmallestScale)).size());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const Placement at = PlaceIn(width(), height());
        board_->SetScale(at.scale);
        board_->move(at.left, at.top);
        status_->SetScale(at.scale);
        status_->setGeometry(
            ToQRect(ToPixels(kStatusLineRect, at.scale)).translated(at.left, at.top));
    }

private:
    BoardView* board_;
    StatusLine* status_;
};

FrontPanelWindow::FrontPanelWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(Utf8(words::shell::ProgramName()));
    setFont(PanelFont(FontKind::Default));
    QPalette dark;
    dark.setColor(QPalette::Window, ColourOf(PanelColour::DarkShadow));
    dark.setColor(QPalette::WindowText, ColourOf(PanelColour::HighlightText));
    setPalette(dark);
    setAutoFillBackground(true);

    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    view_ = new BoardView(scroller_);
    status_ = new StatusLine(scroller_);
    canvas_ = new PanelCanvas(scroller_, view_, status_);
    scroller_->setWidget(canvas_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSizeConstraint(QLayout::SetNoConstraint); // any size: the panel scales or scrolls
    column->addWidget(scroller_);

    Bind();
    resize(OpeningSize());
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { view_->Ring()->Follow(now); });
    firstKey_->setFocus();
    qApp->installEventFilter(this);
}

// The application's events and focus changes stop reaching the window
// before its controls go.
FrontPanelWindow::~FrontPanelWindow() {
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
}

// Keeps the controls the board made for the panel, binds each key to its
// operation and each switch to the board's value, names each value by its
// title and chains the focus.
void FrontPanelWindow::Bind() {
    const auto controls = view_->Controls();
    std::vector<std::pair<int, QWidget*>> focusOrder;
    for (const PlacedControl& control : controls) {
        const ControlRow& row = *control.row;
        const SurfaceSlot slot = row.slot;
        switch (slot.kind) {
        case SlotKind::None: break;
        case SlotKind::Caption:
            captionLabels_[slot.index] = static_cast<QLabel*>(control.widget);
            drawn_.captions[slot.index] = row.caption;
            break;
        case SlotKind::Lamp: lamps_[slot.index] = control.widget; break;
        case SlotKind::Switch: {
            auto* box = static_cast<QCheckBox*>(control.widget);
            switches_[slot.index] = box;
            // A click sets the switch on the board; the box shows it already.
            connect(box, &QCheckBox::toggled, this, [this, i = slot.index](bool on) {
                board_->panel.State().switches[i] = on ? 1 : 0;
                drawn_.switches[i] = on ? 1 : 0;
                emit boardChanged();
            });
            break;
        }
        case SlotKind::Listing: listing_ = static_cast<ListingBox*>(control.widget); break;
        }
        if (row.kind == Kind::CheckBox && slot.kind == SlotKind::None) {
            autoBox_ = static_cast<QCheckBox*>(control.widget);
            connect(autoBox_, &QCheckBox::toggled, this, [this](bool on) {
                board_->panel.State().autoCheck = on;
                drawn_.autoCheck = on;
            });
        }
        if (row.press == Key::Step) {
            stepKey_ = static_cast<QPushButton*>(control.widget);
            stepKeyRow_ = &row;
        }
        for (const KeyboardKey& key : KeyboardKeysOf(row))
            typedKeys_[key.combination.toCombined()] = static_cast<QPushButton*>(control.widget);
        if (row.kind == Kind::Button && row.press != Key::None) {
            if (const auto press = board::PressOfCaption(row.caption))
                connect(static_cast<QPushButton*>(control.widget), &QPushButton::clicked, this,
                        [this, press = *press] { Click(press); });
        }
        if (!row.words.titles.empty()) {
            static_cast<QLabel*>(control.widget)
                ->setBuddy(controls[IndexOf(row.words.titles)].widget);
        }
        if (row.focusOrder > 0) focusOrder.emplace_back(row.focusOrder, control.widget);
    }
    std::sort(focusOrder.begin(), focusOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    firstKey_ = static_cast<QPushButton*>(focusOrder.front().second);
}

// The whole layout at scale 1 when the screen has room for it; otherwise the
// largest scale that fits the screen, down to the smallest, where the scroll
// bars take over.
QSize FrontPanelWindow::OpeningSize() const {
    // The menu bar above the board takes its height from the board's room.
    const int menu = menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
    const QSize whole = ToQRect(ToPixels(kScaledExtent)).size() + QSize(0, menu);
    const QScreen* where = screen();
    if (where == nullptr) return whole;
    const QSize room = where->availableGeometry().size() - QSize(16, 48); // the frame's share
    if (whole.width() <= room.width() && whole.height() <= room.height()) return whole;
    const QSize board = ToQRect(ToPixels(kScaledExtent)).size();
    const double scale =
        std::max(kSmallestScale, std::min(double(room.width()) / board.width(),
                                          double(room.height() - menu) / board.height()));
    return (ToQRect(ToPixels(kScaledExtent, scale)).size() + QSize(0, menu)).boundedTo(room);
}

void FrontPanelWindow::SetMenuBar(QMenuBar* bar) {
    menuBar_ = bar;
    layout()->setMenuBar(bar);
    if (!isVisible()) resize(OpeningSize());
}

void FrontPanelWindow::SetSideArea(QWidget* side) {
    side_ = side;
    auto* column = static_cast<QBoxLayout*>(layout());
    column->removeWidget(scroller_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(scroller_, 1);
    row->addWidget(side);
    column->addLayout(row);
}

// The board's key a typed key presses, when the key reaches a control of this
// window; none while a menu, a dialog or another window has the keyboard.
QPushButton* FrontPanelWindow::KeyTyped(QObject* receiver, QEvent* event) const {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr || widget->window() != this || qobject_cast<QMenuBar*>(widget) ||
        QApplication::activePopupWidget() != nullptr ||
        (side_ != nullptr && side_->isAncestorOf(QApplication::focusWidget())))
        return nullptr;
    const auto found =
        typedKeys_.find(TypedCombination(*static_cast<QKeyEvent*>(event)).toCombined());
    return found != typedKeys_.end() ? found->second : nullptr;
}

// Whether `window` is a window of this one's: a dialog, a message or a help
// window made over it.
bool FrontPanelWindow::OwnsWindow(const QWidget* window) const {
    for (const QWidget* w = window->parentWidget(); w != nullptr; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

// The command of this window whose shortcut the key is, when the command is
// not available now: its shortcut then takes no key, which reaches the
// control with the focus instead.
QAction* FrontPanelWindow::UnavailableCommand(const QKeyEvent& typed) const {
    const QKeySequence key(InLatinLayout(QKeyCombination(typed.modifiers() & ~Qt::KeypadModifier,
                                                         static_cast<Qt::Key>(typed.key()))));
    for (QAction* command : actions())
        if (!command->isEnabled() && command->shortcuts().contains(key)) return command;
    return nullptr;
}

void FrontPanelWindow::TakeKeyboardBack(bool fromAnyWindow) {
    if (!isVisible() || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr)
        return;
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != this && !fromAnyWindow) return;
    if (active != this) activateWindow();
    // A control of this window that has the keyboard keeps it (the menu bar
    // too, while it is walked by keyboard).
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->window() == this) return;
    QWidget* control = focusWidget(); // this window's, kept while another had the keyboard
    if (control == nullptr || !control->isVisible() || !control->isEnabled() ||
        control->focusPolicy() == Qt::NoFocus)
        control = firstKey_;
    control->setFocus(Qt::OtherFocusReason);
}

// Installed on the application, so it sees every event of every object once.
bool FrontPanelWindow::eventFilter(QObject* watched, QEvent* event) {
    // Esc stops a run, wherever the keyboard is in the window, at its first
    // sign: the shortcut check that comes before the press. The press itself
    // may come much later, held back by a screen reader that looks at every
    // key first, so it may find the run stopped already, or ended by itself
    // meanwhile; an Esc soon after a run is that run's, and is taken without
    // a word, so that the run's own sentence is what was said last.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            (Running() || RunJustEnded())) {
            event->accept();
            StopRun();
            return true;
        }
    }
    // A window of this one's closed, a dialog, a message or a help window:
    // the keyboard comes back once it is gone. Without a window manager
    // nothing else gives it back, and Tab would reach no control. Not after a
    // menu, which never took the keyboard from this window and may have
    // closed because the student went to another program.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        const auto* closed = static_cast<QWidget*>(watched);
        const Qt::WindowType type = closed->windowType();
        if ((type == Qt::Dialog || type == Qt::Window) && closed != this && OwnsWindow(closed))
            QTimer::singleShot(0, this, [this] { TakeKeyboardBack(); });
    }
    // A key no control took reaches the board itself, or this window from
    // its side area: the key of a command not available now says why; a key
    // that reached the board presses no key of it and runs no command. The
    // side area's other keys are its own.
    if ((watched == view_ || watched == this) && event->type() == QEvent::KeyPress) {
        auto* typed = static_cast<QKeyEvent*>(event);
        if (QAction* command = UnavailableCommand(*typed)) {
            if (!typed->isAutoRepeat()) emit unavailableCommandTyped(command);
            return true;
        }
        if (watched != view_ || HeldWithOthers(typed->key())) return false;
        if (!typed->isAutoRepeat()) Say(Utf8(words::NoSuchKey()));
        return true;
    }
    QPushButton* key = KeyTyped(watched, event);
    if (key == nullptr) return QWidget::eventFilter(watched, event);
    // The key is the board's: no shortcut of the window takes it.
    event->accept();
    if (event->type() == QEvent::ShortcutOverride) return false;
    // A held key presses the board's key once: the board's keypad does not
    // repeat, and a repeated "ЗП" or "ПУСК" would write or step on its own.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        key->click();
        ShowPressed(key);
    }
    return true;
}

// The key on the board looks pressed for a moment, so that those watching
// the board (on a projector) see what was typed.
void FrontPanelWindow::ShowPressed(QPushButton* key) {
    key->setDown(true);
    QTimer::singleShot(kShownPressedMs, key, [key] { key->setDown(false); });
}

void FrontPanelWindow::Click(board::Press press) {
    StopRun();
    const words::Glance before = Look();
    const RunResult result = Run(std::span(&press, 1));
    ReportPress(result.last);
    Say(Utf8(words::SpokenPress(press, result.last, before, Look())));
}

void FrontPanelWindow::Say(const QString& sentence) {
    status_->Announce(sentence);
}

const StatusLine& FrontPanelWindow::Speaker() const {
    return *status_;
}

words::Glance FrontPanelWindow::Look() const {
    return words::GlanceAt(*board_);
}

RunResult FrontPanelWindow::Run(std::span<const board::Press> presses) {
    RunResult result;
    result.total = static_cast<int>(presses.size());
    const Outcome shownBefore = shown_;
    for (const board::Press& press : presses) {
        // The listing rows a press may write are known before it runs: only
        // those need drawing again.
        const board::CellsWritten written = board::CellsWrittenBy(press, board_->machine);
        if (written.rows > 0) {
            rowsToDraw_.first = std::min(rowsToDraw_.first, written.firstRow);
            rowsToDraw_.last = std::max(rowsToDraw_.last, written.firstRow + written.rows - 1);
        }
        result.last = history_.Press(*board_, press, shownBefore);
        if (!result.last.Done()) break;
        ++result.done;
    }
    shown_ = result.last;
    AfterRun();
    return result;
}

RunResult FrontPanelWindow::RunAsOne(std::span<const board::Press> presses) {
    history_.BeginGroup();
    const RunResult result = Run(presses);
    history_.EndGroup();
    return result;
}

bool FrontPanelWindow::Undo() {
    StopRun();
    rowsToDraw_ = RowSpan::All();
    const words::Glance before = Look();
    return Retraced(history_.Undo(*board_), true, before);
}

bool FrontPanelWindow::Redo() {
    StopRun();
    rowsToDraw_ = RowSpan::All();
    const words::Glance before = Look();
    return Retraced(history_.Redo(*board_), false, before);
}

// The board as a step undone or redone left it: its status line as it was
// before the step, or as the step left it, and the sentence, which compares
// the board with how it was `before`.
bool FrontPanelWindow::Retraced(const std::optional<board::HistoryStep>& step, bool undone,
                                const words::Glance& before) {
    if (!step) {
        Say(Utf8(words::NothingToTake(undone)));
        return false;
    }
    AfterRun();
    ReportPress(undone ? step->before : step->after);
    Say(Utf8(words::SpokenStep(*step, undone, before, Look())));
    return true;
}

void FrontPanelWindow::StartRun(board::RunRule rule) {
    if (Running()) return;
    rule.breakpoints = &board_->panel.State().breakpoints;
    run_ = std::make_unique<board::StepRun>(rule);
    runClock_.start();
    runEnded_.invalidate();
    runLook_ = Look();
    runShownBefore_ = shown_;
    history_.BeginGroup();
    QTimer::singleShot(0, this, &FrontPanelWindow::RunSlice);
}

// Presses "ПУСК" for a few milliseconds, then lets the window answer: a click,
// Esc, a repaint of the progress.
void FrontPanelWindow::RunSlice() {
    if (!Running()) return;
    constexpr int kPressesBetweenClocks = 256;
    constexpr qint64 kSliceNs = 20'000'000;
    QElapsedTimer clock;
    clock.start();
    const auto press = [this](board::Board& on, board::Press p) {
        return history_.Press(on, p, runShownBefore_);
    };
    while (clock.nsecsElapsed() < kSliceNs) {
        if (const std::optional<board::RunStop> stop =
                run_->Go(*board_, kPressesBetweenClocks, press)) {
            FinishRun(*stop);
            return;
        }
    }
    // A long run shows how far it went, a few times a second; a short one
    // shows only how it ended.
    if (runClock_.elapsed() >= kProgressAfterMs &&
        (!progressShown_.isValid() || progressShown_.elapsed() >= kProgressEveryMs)) {
        ShowReport({Tone::Quiet, Utf8(words::run::Going(run_->Steps(), run_->Rule().limit))});
        progressShown_.start();
    }
    QTimer::singleShot(0, this, &FrontPanelWindow::RunSlice);
}

void FrontPanelWindow::StopRun() {
    if (Running()) FinishRun(run_->Stop(*board_));
}

// The board as the run left it, drawn once; the status line shows the
// board's refusal or hint as a single "ПУСК" would, or else the run's
// sentence, and one sentence says how many steps ran, where and why it
// stopped.
void FrontPanelWindow::FinishRun(const board::RunStop& stop) {
    run_.reset();
    runEnded_.start();
    progressShown_.invalidate();
    history_.EndGroup();
    AfterRun();
    const std::string board = ReportOf(stop.last).text.toStdString();
    const QString sentence = Utf8(words::run::Stopped(stop, board));
    // Said with the LEDs when the run changed them, as a step is.
    const QString said = sentence + Utf8(words::SpokenLedChange(runLook_, Look()));
    if (stop.reason == board::StopReason::Refused || stop.reason == board::StopReason::Hint)
        ReportPress(stop.last);
    else
        ShowReport({Tone::Quiet, sentence});
    shown_ = stop.last;
    Say(said);
    emit runStopped(stop);
}

bool FrontPanelWindow::RunJustEnded() const {
    return runEnded_.isValid() && runEnded_.elapsed() < kLateEscapeMs;
}

void FrontPanelWindow::SetBreakpoint(int address, bool set) {
    board_->panel.State().breakpoints.set(static_cast<std::size_t>(address & 0xFFFF), set);
    AfterRun();
}

void FrontPanelWindow::ClearBreakpoints() {
    board_->panel.State().breakpoints.reset();
    AfterRun();
}

void FrontPanelWindow::RestoreBoard(const board::Board& board, const std::string& caseName) {
    StopRun();
    history_.Replace(*board_, board, shown_, Outcome::Ok(), caseName);
    rowsToDraw_ = RowSpan::All();
    AfterRun();
    ReportPress(Outcome::Ok());
}

void FrontPanelWindow::AfterRun() {
    Draw();
    FollowAddressField();
    emit boardChanged();
}

void FrontPanelWindow::Draw() {
    const board::PanelState& now = board_->panel.State();
    for (std::size_t i = 0; i < now.captions.size(); ++i) {
        if (drawn_.captions[i] == now.captions[i]) continue;
        drawn_.captions[i] = now.captions[i];
        captionLabels_[i]->setText(Utf8(now.captions[i]));
    }
    for (std::size_t i = 0; i < now.pictures.size(); ++i) {
        if (drawn_.pictures[i] == now.pictures[i]) continue;
        drawn_.pictures[i] = now.pictures[i];
        QWidget* picture = lamps_[i + kFirstLedPicture];
        picture->setVisible(now.pictures[i]);
        view_->TellLampChanged(picture);
    }
    // The switches and "Авто" change by clicks, and by opening a saved board.
    for (std::size_t i = 0; i < now.switches.size(); ++i)
        if (drawn_.switches[i] != now.switches[i]) switches_[i]->setChecked(now.switches[i] != 0);
    if (drawn_.autoCheck != now.autoCheck) autoBox_->setChecked(now.autoCheck);
    listing_->Draw(now.rows, rowsToDraw_.first, rowsToDraw_.last);
    rowsToDraw_ = RowSpan::None();
    // The list scrolls to the row "ЗП" wrote, or to row 0 after "СБРОС";
    // between those the student may scroll it anywhere.
    if (drawn_.shownRow != now.shownRow) listing_->ShowRow(now.shownRow);
    drawn_.shownRow = now.shownRow;
    if (drawn_.breakpoints != now.breakpoints) {
        listing_->ShowBreakpoints(now.breakpoints);
        drawn_.breakpoints = now.breakpoints;
    }
    if (drawn_.stepCount != now.stepCount) {
        status_->ShowSteps(now.stepCount);
        drawn_.stepCount = now.stepCount;
    }
}

// The listing marks the row of the instruction at the address field, and the
// tooltip of "ПУСК" names what the next step would execute there.
void FrontPanelWindow::FollowAddressField() {
    const std::optional<int> address = board::ShownAddress(board_->panel);
    listing_->MarkNext(address.value_or(-1), board_->machine.RowIndex);
    stepKey_->setToolTip(ToolTipOf(
        *stepKeyRow_, address ? Utf8(words::StepWords(*address, board_->machine)) : QString()));
}

void FrontPanelWindow::ShowReport(const Report& report) {
    status_->Show(report);
}

// A refusal stays in the status line until the next press that takes effect.
void FrontPanelWindow::ReportPress(const Outcome& outcome) {
    shown_ = outcome;
    status_->Show(ReportOf(outcome));
}

void FrontPanelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    ReportPress(board::StartUp(board_->machine, board_->panel));
    AfterRun();
}

} // namespace board::ui
