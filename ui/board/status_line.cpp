#include "ui/board/status_line.h"

#include "ui/board/panel_look.h"
#include "words/run_words.h"

#include <QAccessible>
#include <QFontMetrics>

#include <climits>

namespace board::ui {

namespace {

// Dark strip when quiet; a refusal in white on deep red, a hint in black on
// pale yellow, both well above 4.5:1.
QPalette PaletteFor(Tone tone) {
    QPalette palette;
    switch (tone) {
    case Tone::Quiet:
        palette.setColor(QPalette::Window, ColourOf(PanelColour::DarkShadow));
        palette.setColor(QPalette::WindowText, ColourOf(PanelColour::HighlightText));
        break;
    case Tone::Hint:
        palette.setColor(QPalette::Window, QColor(255, 240, 170));
        palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
        break;
    case Tone::Refusal:
        palette.setColor(QPalette::Window, QColor(140, 24, 24));
        palette.setColor(QPalette::WindowText, QColor(255, 255, 255));
        break;
    }
    return palette;
}

bool Fits(const QFontMetrics& metrics, const QRect& room, const QString& text) {
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                              Qt::AlignLeft | Qt::TextWordWrap, text);
    return needed.height() <= room.height() && needed.width() <= room.width();
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAutoFillBackground(true);
    setPalette(PaletteFor(Tone::Quiet));
    steps_ = new QLabel(this);
    steps_->setObjectName(QStringLiteral("StepCounter"));
    steps_->setTextFormat(Qt::PlainText);
    steps_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShowSteps(0);
    SetScale(1.0);
}

// No steps, no counter: it shows from the first step after "УСТ.АД".
void StatusLine::ShowSteps(int steps) {
    steps_->setVisible(steps > 0);
    if (steps == 0) return;
    steps_->setText(Utf8(words::run::CounterShown(steps)));
    steps_->setAccessibleDescription(Utf8(words::run::CounterSpoken(steps)));
}

// Every refusal and hint is signalled to screen readers as it happens, a
// repeated one too: the student pressed again and hears why again.
void StatusLine::Show(const Report& report) {
    const bool same = report.tone == report_.tone && report.text == report_.text;
    if (same && report.tone == Tone::Quiet) return;
    if (!same) {
        report_ = report;
        setPalette(PaletteFor(report.tone));
        setToolTip(report.text);
        setAccessibleDescription(report.text);
        Fit();
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void StatusLine::Announce(const QString& sentence) {
    if (sentence.isEmpty()) return;
    said_ = sentence;
    ++saidCount_;
    // A screen reader's view of the line listens for the sentence; it is
    // made now if a reader has not asked for it yet.
    QAccessible::queryAccessibleInterface(this);
    emit announced(sentence);
}

void StatusLine::SetScale(double scale) {
    scale_ = scale;
    setFont(PanelFont(kStatusFont, scale));
    steps_->setFont(font());
    Place();
    Fit();
}

// The counter keeps its room at the line's right end whether it shows or
// not, so that a message never moves as steps are counted.
void StatusLine::Place() {
    const int side = qRound(8 * scale_);
    const int edge = qRound(2 * scale_);
    const int counter = qRound(kStepCounterWidth * scale_ / kTwipsPerPixel);
    steps_->setGeometry(width() - side - counter, 0, counter, height());
    setContentsMargins(side, edge, 2 * side + counter, edge);
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Place();
    Fit();
}

// The whole text when it fits; otherwise the longest beginning that fits
// with "…" after it.
void StatusLine::Fit() {
    const QString& whole = report_.text;
    const QRect room = contentsRect();
    QString shown = whole;
    if (whole.isEmpty() || !room.isValid()) {
        if (text() != shown) setText(shown);
        return;
    }
    const QFontMetrics metrics(font());
    if (!Fits(metrics, room, whole)) {
        qsizetype low = 0;
        qsizetype high = whole.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (Fits(metrics, room, whole.left(mid).trimmed() + u'…'))
                low = mid;
            else
                high = mid - 1;
        }
        shown = whole.left(low).trimmed() + u'…';
    }
    if (text() != shown) setText(shown);
}

} // namespace board::ui
