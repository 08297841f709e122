#include "ui/board/board_view.h"

#include "ui/board/focus_ring.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_controls.h"
#include "ui/board/panel_look.h"
#include "ui/board/typed_keys.h"
#include "words/panel_words.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace board::ui {

namespace {

// The room a fixed caption leaves free at the right end of its control, so
// that its last letter never touches the control's edge: three pixels at scale
// 1, scaled with the panel, never less than one.
double CaptionMargin(double scale) {
    return std::max(1.0, 3.0 * scale);
}

// The board's own face is narrower than the faces that stand in for it. A
// caption that would not fit its label with the margin above, in the face
// found here, is narrowed to fit, keeping its size and weight: a condensed
// face where there is one, a synthetic narrowing otherwise. Scaled fonts come
// in whole-pixel steps, so a caption that fits at one scale can be a little
// too wide at the next: it is narrowed there too.
void NarrowToFit(QLabel* label, double scale) {
    const qreal room = label->contentsRect().width() - CaptionMargin(scale);
    QFont font = label->font();
    for (int tries = 0; tries < 3; ++tries) {
        const qreal needed = QFontMetricsF(font).horizontalAdvance(label->text());
        if (needed <= room) break;
        const int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
        // A stretch is a whole percentage: round down, so that it fits.
        font.setStretch(std::max(50, static_cast<int>(stretch * room / needed)));
    }
    label->setFont(font);
}

// The same for a check box's caption ("Авто"), whose box and spacing come
// first.
void NarrowToFit(QCheckBox* box) {
    for (int tries = 0; tries < 3 && box->sizeHint().width() > box->width(); ++tries) {
        QFont font = box->font();
        const qreal text = QFontMetricsF(font).horizontalAdvance(box->text());
        const qreal room = text - (box->sizeHint().width() - box->width());
        const int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
        font.setStretch(std::max(50, static_cast<int>(stretch * room / text) - 1));
        box->setFont(font);
    }
}

// The label under the switches that names them (controls::kSwitchCaptions):
// each name painted centred under the box of the switch it names, at every
// scale, and a click on a name toggles that switch, as a click on the word
// "Авто" toggles that box. The caption keeps its text, which screen readers
// read; only where each word stands comes from the switches. The board's own
// spacing of the words, in spaces of a face that is not there, puts them
// under their boxes in no face here.
class SwitchCaption final : public QLabel {
public:
    using QLabel::QLabel;

    void Name(const QString& word, QCheckBox* box) { names_.push_back({word, box}); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF metrics(font());
        const qreal baseline = contentsRect().top() + metrics.ascent();
        for (const auto& [word, box] : names_) {
            // The ink of the word, not its advance, is centred there.
            const qreal left = Middle(box) - metrics.tightBoundingRect(word).center().x();
            painter.drawText(QPointF(left, baseline), word);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton || !rect().contains(event->pos())) return;
        if (QCheckBox* box = NamedAt(event->pos().x())) {
            box->setFocus(Qt::MouseFocusReason);
            box->click();
        }
    }

private:
    // Where a switch's name stands: the middle of its box, as the style draws
    // it, in this label.
    qreal Middle(const QCheckBox* box) const {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRectF indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        return box->x() + indicator.center().x() - x();
    }

    // The switch whose name lies at `x`: the nearest name, within half the
    // distance between two switches.
    QCheckBox* NamedAt(int x) const {
        QCheckBox* nearest = nullptr;
        qreal distance = 0;
        for (const auto& [word, box] : names_) {
            const qreal d = std::abs(Middle(box) - x);
            if (nearest == nullptr || d < distance) {
                nearest = box;
                distance = d;
            }
        }
        const int pitch = std::abs(names_[1].box->x() - names_[0].box->x());
        return distance <= pitch / 2 ? nearest : nullptr;
    }

    struct Named {
        QString word;
        QCheckBox* box;
    };
    std::vector<Named> names_;
};

} // namespace

QString ToolTipOf(const ControlRow& row, const QString& more) {
    const std::string_view own =
        row.words.toolTip.data() != nullptr ? row.words.toolTip : row.words.description;
    return Utf8(words::panel::ToolTip(words::panel::ControlWords(own), more.toStdString(),
                                      MainKeysInWords(row).toStdString(),
                                      KeypadKeysInWords(row).toStdString()));
}

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Board"));
    plainArt_ = DecodeInto(plainMemory_, QStringLiteral(":/pictures/board.jpg"));
    unlitLamp_.load(QStringLiteral(":/pictures/led_unlit.bmp"));
    litLamp_.load(QStringLiteral(":/pictures/led_lit.bmp"));
    QPalette palette;
    palette.setColor(QPalette::Window, ColourOf(PanelColour::DarkShadow));
    setPalette(palette);
    setAutoFillBackground(true);

    controls_.reserve(PanelControls().size());
    SwitchCaption* switchCaption = nullptr;
    for (const ControlRow& row : PanelControls()) {
        CreateControl(row);
        if (row.name == controls::kSwitchCaptions)
            switchCaption = static_cast<SwitchCaption*>(controls_.back().widget);
    }
    // Each switch's name under its box: the switches come after the caption,
    // so they are named once all are made.
    for (const PlacedControl& control : controls_)
        if (control.row->slot.kind == SlotKind::Switch)
            switchCaption->Name(Utf8(words::panel::ControlWords(control.row->words.name)),
                                static_cast<QCheckBox*>(control.widget));
    ring_ = new FocusRing(this); // after the controls: above them all, and Complete()
    SetScale(1.0);
}

// The control is in Controls() before anything of it is announced (setting a
// caption tells the accessibility layer, which asks about the control), so
// that a screen reader asking about it finds its row.
void BoardView::CreateControl(const ControlRow& row) {
    QWidget* control = nullptr;
    switch (row.kind) {
    case Kind::Label:
        control =
            row.name == controls::kSwitchCaptions ? new SwitchCaption(this) : new QLabel(this);
        break;
    case Kind::UnlitLamp:
    case Kind::LitLamp:
    case Kind::HiddenPhoto: control = new QLabel(this); break;
    case Kind::Button: control = new QPushButton(this); break;
    case Kind::CheckBox: control = new QCheckBox(this); break;
    case Kind::ListBox: control = new ListingBox(this); break;
    }
    controls_.push_back({&row, control});
    control->setObjectName(Utf8(row.name));

    const QString caption = Utf8(row.caption);
    switch (row.kind) {
    case Kind::Label: {
        auto* label = static_cast<QLabel*>(control);
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        label->setAlignment(row.align == Align::Centre ? Qt::AlignCenter
                                                       : Qt::AlignLeft | Qt::AlignTop);
        if (row.frame == Frame::SingleLine) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setAutoFillBackground(true);
        break;
    }
    case Kind::UnlitLamp:
    case Kind::LitLamp: {
        auto* lamp = static_cast<QLabel*>(control);
        lamp->setPixmap(row.kind == Kind::UnlitLamp ? unlitLamp_ : litLamp_);
        lamp->setScaledContents(true);
        break;
    }
    case Kind::HiddenPhoto: control->hide(); break;
    case Kind::Button: {
        auto* button = static_cast<QPushButton*>(control);
        button->setText(caption);
        button->setAutoDefault(false);
        break;
    }
    case Kind::CheckBox:
        static_cast<QCheckBox*>(control)->setText(caption);
        control->setBackgroundRole(QPalette::Window); // buttons fill with the key face
        control->setAutoFillBackground(true);
        break;
    case Kind::ListBox: break;
    }
    control->setPalette(PaletteOf(row));
    if (!row.words.name.empty())
        control->setAccessibleName(Utf8(words::panel::ControlWords(row.words.name)));
    if (!row.words.description.empty())
        control->setAccessibleDescription(Utf8(words::panel::ControlWords(row.words.description)));
    const QString tip = ToolTipOf(row);
    if (!tip.isEmpty()) control->setToolTip(tip);
}

const ControlRow* BoardView::RowOf(const QWidget* control) const {
    for (const PlacedControl& placed : controls_)
        if (placed.widget == control) return placed.row;
    return nullptr;
}

void BoardView::SetScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    setFixedSize(ToQRect(ToPixels(kBoardExtent, scale)).size());
    SetPanelScale(this, scale);
    for (const PlacedControl& control : controls_)
        Place(control);
    ring_->Replace();
    ScalePhotograph();
    update();
}

void BoardView::Place(const PlacedControl& control) {
    const ControlRow& row = *control.row;
    control.widget->setGeometry(ToQRect(ToPixels(row.rect, scale_)));
    if (row.kind == Kind::UnlitLamp || row.kind == Kind::LitLamp || row.kind == Kind::HiddenPhoto)
        return;
    control.widget->setFont(PanelFont(row.font, scale_));
    // Only the fixed captions: what the board writes into a label (a digit, a
    // register value) is short and is never narrowed.
    if (row.kind == Kind::Label && !row.caption.empty() && row.slot.kind == SlotKind::None)
        NarrowToFit(static_cast<QLabel*>(control.widget), scale_);
    if (row.kind == Kind::CheckBox && !row.caption.empty())
        NarrowToFit(static_cast<QCheckBox*>(control.widget));
}

void BoardView::ScalePhotograph() {
    const QSize size = ToQRect(ToPixels(kPhotographRect, scale_)).size();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (pixels == plainArt_.size()) {
        drawn_ = plainArt_;
        drawn_.setDevicePixelRatio(ratio);
        return;
    }
    if (drawn_.size() == pixels && drawn_.devicePixelRatio() == ratio) return;
    const bool larger = pixels.width() > plainArt_.width();
    if (larger && (largeArt_.width() < pixels.width() || largeArt_.height() < pixels.height())) {
        // The double-size art at the fewest eighths of its size that cover
        // the photograph in a window filling the screen: decoded once, and
        // never again while the window is dragged within the screen.
        QSize widest = pixels;
        if (const QScreen* where = screen()) {
            const QSize room = where->availableGeometry().size();
            const double most = PlaceIn(room.width(), room.height()).scale;
            widest = widest.expandedTo(
                (QSizeF(ToQRect(ToPixels(kPhotographRect, most)).size()) * ratio).toSize());
        }
        const double needed = std::max(double(widest.width()) / (2 * plainArt_.width()),
                                       double(widest.height()) / (2 * plainArt_.height()));
        const int eighths = std::clamp(static_cast<int>(std::ceil(8 * needed)), 1, 8);
        largeArt_ = DecodeInto(largeMemory_, QStringLiteral(":/pictures/board@2x.jpg"), eighths);
    }
    const QImage& art = larger ? largeArt_ : plainArt_;

    drawn_ = scaledMemory_.Picture(pixels);
    QPainter painter(&drawn_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), pixels), art);
    painter.end();
    drawn_.setDevicePixelRatio(ratio);
}

// The painter is clipped to the exposed region, so only that part is copied.
void BoardView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, drawn_);
}

void BoardView::TellLampChanged(QWidget* unlitPicture) {
    if (!QAccessible::isActive()) return;
    QAccessible::queryAccessibleInterface(this); // made now if no reader asked yet
    emit lampChanged(unlitPicture);
}

} // namespace board::ui
