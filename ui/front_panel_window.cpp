/*
 * Builds the board's window from the control table and serves as the surface that the monitor's
 * functions read and write. CreateControls makes one widget per table row, and FindSurface then
 * looks up by object name those that change while the board runs, so it has to come second. A
 * click goes to Press, which hands the machine and this window to the matching function; that
 * function works through Caption, SetCaption, SwitchValue, SetRow and the like, and its outcome
 * ends in the status line. Captions and listing rows are also held as UTF-8 strings, which must
 * stay equal to what the widgets show.
 */
#include "ui/front_panel_window.h"

#include "cpu/step.h"
#include "monitor/address_set.h"
#include "monitor/hex_keypad.h"
#include "monitor/memory_write.h"
#include "monitor/start_up_reset.h"
#include "ui/desktop_identity.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace board::ui {

namespace {

// The length is passed because a string_view need not end in a zero byte.
QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The surface's controls, in the order of the board's enums.
constexpr std::array<std::string_view, kLabelCount> kCaptionLabels = {
    "Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",
    "Label7",  "Label8",  "Label9",  "Label12", "Label14", "Label16",
    "Label18", "Label21", "Label22", "Label23", "Label26",
};
// Captions are indexed by Label, so a label added at the end of the enum without a name here stops
// the build. The order of the names is not checked: it has to follow the enum by hand.
static_assert(static_cast<int>(Label::Label26) == kLabelCount - 1);

// SwitchValue indexes this order with the Switch value, so the first entry is X7, bit 7, and the
// last is X0, bit 0.
constexpr std::array<std::string_view, kSwitchCount> kSwitches = {
    "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
};

// Image1(1) .. Image1(8).
constexpr std::array<std::string_view, kLastLedPicture - kFirstLedPicture + 1> kUnlitLamps = {
    "Image1(1)", "Image1(2)", "Image1(3)", "Image1(4)",
    "Image1(5)", "Image1(6)", "Image1(7)", "Image1(8)",
};

// What a screen reader adds to the controls whose caption alone says little.
// The accessible name stays the caption; this is the description.
struct Description {
    // The object name that CreateControl takes from the row; a name that matches no control is
    // passed over silently.
    std::string_view name;
    std::string_view text;
    bool toolTip; // also shown when the pointer rests on the control
};

// clang-format off
constexpr Description kDescriptions[] = {
    {"Label8",    "Адрес, старшая цифра",                    false},
    {"Label7",    "Адрес, вторая цифра",                     false},
    {"Label6",    "Адрес, третья цифра",                     false},
    {"Label5",    "Адрес, младшая цифра",                    false},
    {"Label4",    "Данные, старшая цифра",                   false},
    {"Label3",    "Данные, вторая цифра",                    false},
    {"Label2",    "Данные, третья цифра",                    false},
    {"Label1",    "Данные, младшая цифра",                   false},
    {"Label9",    "Регистр A",                               false},
    {"Label12",   "Регистр B",                               false},
    {"Label14",   "Регистр C",                               false},
    {"Label16",   "Регистр D",                               false},
    {"Label18",   "Регистр E",                               false},
    {"Label21",   "Регистр H",                               false},
    {"Label22",   "Регистр L",                               false},
    {"Label23",   "Длина последней команды",                 false},
    {"Label26",   "Управляющее слово порта ввода-вывода",    false},
    {"Программа", "Листинг: адрес и байт каждой записи «ЗП»", false},
    {"Check2",    "Переключатель X7, бит 7",                 true},
    {"Check3",    "Переключатель X6, бит 6",                 true},
    {"Check4",    "Переключатель X5, бит 5",                 true},
    {"Check5",    "Переключатель X4, бит 4",                 true},
    {"Check6",    "Переключатель X3, бит 3",                 true},
    {"Check7",    "Переключатель X2, бит 2",                 true},
    {"Check8",    "Переключатель X1, бит 1",                 true},
    {"Check9",    "Переключатель X0, бит 0",                 true},
    {"Image1(8)", "Светодиод бита 7 не горит",               false},
    {"Image1(1)", "Светодиод бита 6 не горит",               false},
    {"Image1(2)", "Светодиод бита 5 не горит",               false},
    {"Image1(3)", "Светодиод бита 4 не горит",               false},
    {"Image1(4)", "Светодиод бита 3 не горит",               false},
    {"Image1(5)", "Светодиод бита 2 не горит",               false},
    {"Image1(6)", "Светодиод бита 1 не горит",               false},
    {"Image1(7)", "Светодиод бита 0 не горит",               false},
    {"Image3(0)", "Светодиод бита 7 горит",                  false},
    {"Image3(1)", "Светодиод бита 6 горит",                  false},
    {"Image3(2)", "Светодиод бита 5 горит",                  false},
    {"Image3(3)", "Светодиод бита 4 горит",                  false},
    {"Image3(4)", "Светодиод бита 3 горит",                  false},
    {"Image3(5)", "Светодиод бита 2 горит",                  false},
    {"Image3(6)", "Светодиод бита 1 горит",                  false},
    {"Image3(7)", "Светодиод бита 0 горит",                  false},
};
// clang-format on

void Describe(QWidget* control, std::string_view name) {
    for (const Description& d : kDescriptions) {
        if (d.name != name) continue;
        control->setAccessibleDescription(Text(d.text));
        if (d.toolTip) control->setToolTip(Text(d.text));
    }
}

// The colours of one control from its row: background and text, in the roles
// that the control's kind paints with.
QPalette PaletteOf(const ControlRow& row) {
    // Setting a colour in a role that the widget does not paint with would have no visible effect,
    // hence one case per kind of widget.
    const QColor background = ColourOf(row.background);
    const QColor text = ColourOf(row.text);
    QPalette palette;
    switch (row.kind) {
    case Kind::Button:
        palette.setColor(QPalette::Button, background);
        palette.setColor(QPalette::ButtonText, text);
        break;
    case Kind::CheckBox:
        // A check box paints with two pairs of colours: Window and WindowText for its caption,
        // Base and Text for the small box and its tick. Only the caption takes the row's colours.
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Base, ColourOf(PanelColour::Window));
        palette.setColor(QPalette::Text, ColourOf(PanelColour::WindowText));
        break;
    case Kind::ListBox:
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Text, text);
        break;
    case Kind::Label:
    case Kind::UnlitLamp:
    case Kind::LitLamp:
    case Kind::HiddenPhoto:
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::WindowText, text);
        break;
    }
    return palette;
}

// The board's own face is narrower than the faces that stand in for it. A
// caption that would overflow its label in the face found here is narrowed to
// fit, keeping its size and weight: a condensed face where there is one, a
// synthetic narrowing otherwise.
void NarrowToFit(QLabel* label) {
    // Measures the label as it stands, so its geometry, frame, font and text must be set before
    // this is called.
    const qreal room = label->contentsRect().width();
    QFont font = label->font();
    // Text width does not follow the stretch exactly, so the result is measured again, up to three
    // times. With 60 pixels of room and 80 needed, stretch 100 becomes 75; if the text then still
    // takes 62, 75 becomes 72.
    for (int tries = 0; tries < 3; ++tries) {
        const qreal needed = QFontMetricsF(font).horizontalAdvance(label->text());
        if (needed <= room) break;
        // AnyStretch is 0 and would make the product below 0, so it counts as the normal 100.
        const int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
        // Rounding down leans towards fitting. Below 50 the face is not narrowed further, so a
        // very long caption can still overflow.
        font.setStretch(std::max(50, static_cast<int>(stretch * room / needed)));
    }
    label->setFont(font);
}

// Gives null when no direct child has both this name and this type. The callers use the result
// unchecked, so the names they pass must match rows of the control table, and W the widget that
// CreateControl makes for that kind.
template <typename W> W* Find(const QWidget* parent, std::string_view name) {
    return parent->findChild<W*>(Text(name), Qt::FindDirectChildrenOnly);
}

} // namespace

void UsePanelStyle() {
    ApplyDesktopIdentity();
    // The style is set before the palette, because the palette is asked of the style now in force:
    // the other way round it would be the desktop style's colours.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    // Decode only the photograph this screen needs.
    if (devicePixelRatioF() > 1.0) {
        photograph_.load(QStringLiteral(":/pictures/board@2x.jpg"));
        // With a ratio of 2 the picture is drawn at half its pixel size, so it covers the same
        // area of the layout as the plain one.
        photograph_.setDevicePixelRatio(2.0);
    } else {
        photograph_.load(QStringLiteral(":/pictures/board.jpg"));
    }
    // The size is fixed so that a small window scrolls the board instead of squeezing it;
    // OpeningSize also reads it.
    setFixedSize(ToPixels(kLayoutExtent).size());
    QPalette palette;
    palette.setColor(QPalette::Window, ColourOf(PanelColour::DarkShadow));
    setPalette(palette);
    setAutoFillBackground(true);
}

void BoardView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, photograph_);
}

FrontPanelWindow::FrontPanelWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Прамитон-580"));
    setFont(PanelFont(FontKind::Default));
    QPalette dark;
    dark.setColor(QPalette::Window, ColourOf(PanelColour::DarkShadow));
    dark.setColor(QPalette::WindowText, ColourOf(PanelColour::HighlightText));
    setPalette(dark);
    setAutoFillBackground(true);

    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    board_ = new BoardView(scroller_);
    // The controls become children of board_, so it has to exist by now. FindSurface needs them in
    // turn.
    CreateControls();
    scroller_->setWidget(board_);
    FindSurface();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLine"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status_->setContentsMargins(8, 4, 8, 4);
    status_->setAccessibleDescription(QStringLiteral("Почему последнее нажатие не выполнено"));
    // Room for a two-line message, so a refusal never shifts the board.
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing() + 8);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch of 1 gives spare height to the board's area and leaves the status line at its
    // own height.
    column->addWidget(scroller_, 1);
    column->addWidget(status_);

    // Both the board's fixed size and the status line's minimum height go into this, so it comes
    // after they are set.
    resize(OpeningSize());
    Find<QPushButton>(board_, "Command1")->setFocus();
}

void FrontPanelWindow::CreateControls() {
    // Each LED picture is decoded once; the eight lamps of a kind share it.
    const QPixmap unlit(QStringLiteral(":/pictures/led_unlit.bmp"));
    const QPixmap lit(QStringLiteral(":/pictures/led_lit.bmp"));
    std::vector<std::pair<int, QWidget*>> focusOrder;
    for (const ControlRow& row : PanelControls()) {
        QWidget* control = CreateControl(row, unlit, lit);
        // Rows with a focus order of 0 or less are left out of the chain.
        if (row.focusOrder > 0) focusOrder.emplace_back(row.focusOrder, control);
    }
    std::sort(focusOrder.begin(), focusOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // setTabOrder links two widgets at a time, so the list must be sorted first: orders 1, 2, 3
    // give the links 1 to 2 and 2 to 3. Starting from 1 also makes an empty list harmless.
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
}

void FrontPanelWindow::FindSurface() {
    for (std::size_t i = 0; i < kCaptionLabels.size(); ++i) {
        captionLabels_[i] = Find<QLabel>(board_, kCaptionLabels[i]);
        // The copy starts from the table's caption, so Caption answers correctly before anything
        // has been written.
        captions_[i] = captionLabels_[i]->text().toStdString();
    }
    for (std::size_t i = 0; i < kUnlitLamps.size(); ++i)
        unlitLamps_[i] = Find<QLabel>(board_, kUnlitLamps[i]);
    for (std::size_t i = 0; i < kSwitches.size(); ++i)
        switches_[i] = Find<QCheckBox>(board_, kSwitches[i]);
    listing_ = Find<QListWidget>(board_, "Программа");
    Find<QLabel>(board_, "Label25")->setBuddy(listing_); // the listing's title names it
}

// The whole layout and the status line when the screen has room; otherwise
// as much as fits, and the scroll bars bring the rest into view.
QSize FrontPanelWindow::OpeningSize() const {
    const QSize whole(board_->width(), board_->height() + status_->minimumHeight());
    const QScreen* where = screen();
    if (where == nullptr) return whole;
    const QSize room = where->availableGeometry().size() - QSize(16, 48); // leave the frame room
    QSize size = whole.boundedTo(room);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // When the height is cut, a vertical scroll bar appears and takes width, so the window is
    // widened by it. A board of 800 by 700 in room for 1000 by 600, with a bar of 16, opens at 816
    // by 600. The next line does the same for a cut width.
    if (size.height() < whole.height()) size.setWidth(std::min(size.width() + bar, room.width()));
    if (size.width() < whole.width()) size.setHeight(std::min(size.height() + bar, room.height()));
    return size;
}

QWidget* FrontPanelWindow::CreateControl(const ControlRow& row, const QPixmap& unlit,
                                         const QPixmap& lit) {
    const QString caption = Text(row.caption);
    QWidget* control = nullptr;
    switch (row.kind) {
    case Kind::Label: {
        auto* label = new QLabel(caption, board_);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(row.align == Align::Centre ? Qt::AlignCenter
                                                       : Qt::AlignLeft | Qt::AlignTop);
        if (row.frame == Frame::SingleLine) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setAutoFillBackground(true);
        control = label;
        break;
    }
    case Kind::UnlitLamp:
    case Kind::LitLamp: {
        auto* lamp = new QLabel(board_);
        lamp->setPixmap(row.kind == Kind::UnlitLamp ? unlit : lit);
        control = lamp;
        break;
    }
    case Kind::HiddenPhoto:
        // The widget is still made, named and placed, so the row can be found like the others, but
        // it stays hidden.
        control = new QLabel(board_);
        control->hide();
        break;
    case Kind::Button: {
        auto* button = new QPushButton(caption, board_);
        button->setAutoDefault(false);
        if (row.action != Action::Nothing) {
            const Action action = row.action;
            // The lambda keeps a view and not a copy, so the caption's characters in the control
            // table must live as long as the button.
            const std::string_view digit = row.caption;
            connect(button, &QPushButton::clicked, this,
                    [this, action, digit] { Press(action, digit); });
        }
        control = button;
        break;
    }
    case Kind::CheckBox:
        control = new QCheckBox(caption, board_);
        control->setBackgroundRole(QPalette::Window); // buttons fill with the key face
        control->setAutoFillBackground(true);
        break;
    case Kind::ListBox: control = new QListWidget(board_); break;
    }
    // Find looks controls up by this name, and Describe by the same one.
    control->setObjectName(Text(row.name));
    control->setGeometry(ToPixels(row.rect));
    control->setFont(PanelFont(row.font));
    control->setPalette(PaletteOf(row));
    // Comes after geometry and font, which it measures. A label that starts empty is not narrowed,
    // and SetCaption does not narrow either, so text written later has to fit as it is.
    if (row.kind == Kind::Label && !row.caption.empty()) NarrowToFit(static_cast<QLabel*>(control));
    Describe(control, row.name);
    return control;
}

// The window passes itself as the surface. A digit only moves through the captions, so
// ShiftInDigit is not given the machine.
void FrontPanelWindow::Press(Action action, std::string_view caption) {
    switch (action) {
    case Action::Nothing: break;
    case Action::Digit: Report(board::ShiftInDigit(*this, caption)); break;
    case Action::SetAddress: Report(board::SetAddress(machine_, *this)); break;
    case Action::WriteByte: Report(board::WriteByte(machine_, *this)); break;
    case Action::Step: Report(board::Step(machine_, *this)); break;
    case Action::Reset: Report(board::Reset(machine_, *this)); break;
    }
}

// A refusal stays in the status line until the next press that takes effect.
void FrontPanelWindow::Report(const Outcome& outcome) {
    // A press that was done gives an empty text, which is what clears an earlier refusal.
    const QString text = outcome.Done() ? QString() : QString::fromStdString(outcome.message);
    if (status_->text() != text) status_->setText(text);
}

void FrontPanelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again after the window has been hidden, and a second start-up would
    // act on the board in use. The flag is set before StartUp runs, so it holds during it too.
    if (started_) return;
    started_ = true;
    Report(board::StartUp(machine_, *this));
}

std::string_view FrontPanelWindow::Caption(Label label) const {
    const auto i = static_cast<std::size_t>(label);
    // The view points into captions_ and is good only until the next SetCaption for the same
    // label. A label outside the table reads as empty.
    return i < captions_.size() ? std::string_view(captions_[i]) : std::string_view();
}

void FrontPanelWindow::SetCaption(Label label, std::string_view text) {
    const auto i = static_cast<std::size_t>(label);
    // An unchanged caption returns here, so the label is not touched for nothing.
    if (i >= captions_.size() || captions_[i] == text) return;
    // The held copy and the label change together; writing only one would make Caption disagree
    // with the screen.
    captions_[i].assign(text);
    captionLabels_[i]->setText(Text(text));
}

bool FrontPanelWindow::PictureVisible(int index) const {
    if (index < kFirstLedPicture || index > kLastLedPicture) return false;
    // isHidden tells the lamp's own state. isVisible would also be false whenever the window
    // itself is not on the screen, and would misreport the LEDs then.
    return !unlitLamps_[static_cast<std::size_t>(index - kFirstLedPicture)]->isHidden();
}

void FrontPanelWindow::SetPictureVisible(int index, bool visible) {
    if (index < kFirstLedPicture || index > kLastLedPicture) return;
    // Only the unlit pictures are switched, so `visible` means that the LED is off. The index does
    // not run in bit order: Image1(1) is bit 6, Image1(7) is bit 0 and Image1(8) is bit 7. Other
    // indexes are ignored.
    unlitLamps_[static_cast<std::size_t>(index - kFirstLedPicture)]->setVisible(visible);
}

int FrontPanelWindow::SwitchValue(Switch sw) const {
    const auto i = static_cast<std::size_t>(sw);
    // The range test comes first, so a value outside the table reads as an open switch, 0, and
    // never reaches the array.
    return i < switches_.size() && switches_[i]->isChecked() ? 1 : 0;
}

int FrontPanelWindow::RowCount() const {
    return static_cast<int>(rows_.size());
}

std::string_view FrontPanelWindow::Row(int row) const {
    if (row < 0 || row >= RowCount()) return {};
    // The view points into rows_. Adding a row can move the strings, so it must not be kept across
    // a SetRow.
    return rows_[static_cast<std::size_t>(row)];
}

void FrontPanelWindow::SetRow(int row, std::string_view text) {
    // Replaces a row that exists or adds the one right after the last, so the listing never has
    // gaps. With three rows, 2 replaces the last, 3 adds a fourth and 4 does nothing. rows_ and
    // the list widget change in step, which keeps item(row) valid for each held row.
    if (row >= 0 && row < RowCount()) {
        std::string& held = rows_[static_cast<std::size_t>(row)];
        // The same text again also leaves the scroll position alone.
        if (held == text) return;
        held.assign(text);
        listing_->item(row)->setText(Text(text));
    } else if (row == RowCount()) {
        rows_.emplace_back(text);
        listing_->addItem(Text(text));
    } else {
        return; // further out than one past the end: the listing stays as it is
    }
    // Reached only when a row was changed or added, so that the student sees the newest entry.
    listing_->scrollToItem(listing_->item(row));
}

} // namespace board::ui
