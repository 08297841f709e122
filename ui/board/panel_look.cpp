#include "ui/board/panel_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace board::ui {

namespace {

constexpr const char* kScaleProperty = "panelScale";

// The scale of the nearest panel widget at or above `widget`; 1 elsewhere.
double ScaleOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant scale = widget->property(kScaleProperty);
        if (scale.isValid()) return scale.toDouble();
    }
    return 1.0;
}

// Fusion, with the metrics that a scaled panel needs scaled with it.
class PanelStyle final : public QProxyStyle {
public:
    PanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin: return qMax(1, qRound(base * ScaleOf(widget)));
        default: return base;
        }
    }

    // Every check box of the program is on the panel, and answers a click
    // anywhere on its control, not only on its box and caption: a switch is
    // hardly wider than its box. Screen readers find it at the same place.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_CheckBoxClickRect) return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

double ScaledPoints(double points, double scale) {
    if (scale == 1.0) return points;
    return std::max(kPointStep, std::round(points * scale / kPointStep) * kPointStep);
}

// The board's face when the machine has it with Cyrillic letters; otherwise
// DejaVu Sans, which the program carries with it (RegisterPanelFaces).
const QString& PanelFace() {
    static const QString face = [] {
        const QString board = QStringLiteral("MS Sans Serif");
        // Asking the font database first spares loading a stand-in face just
        // to learn that the board's is not there, which is the usual case.
        if (!QFontDatabase::hasFamily(board)) return QStringLiteral("DejaVu Sans");
        QFont probe(board);
        probe.setStyleStrategy(QFont::NoFontMerging);
        const QFontInfo found(probe);
        if (found.family() == board && QFontMetrics(probe).inFont(QChar(0x0416))) return board;
        return QStringLiteral("DejaVu Sans");
    }();
    return face;
}

// Every glyph the panel draws is in its face, so no other face is consulted
// for a missing one.
QFont PanelFont(FontSize size, double scale) {
    QFont font(PanelFace());
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPointSizeF(ScaledPoints(size.points, scale));
    font.setWeight(size.bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont PanelFont(FontKind kind, double scale) {
    return PanelFont(SizeOf(kind), scale);
}

QPalette PaletteOf(const ControlRow& row) {
    const QColor background = ColourOf(row.background);
    const QColor text = ColourOf(row.text);
    QPalette palette;
    switch (row.kind) {
    case Kind::Button:
        palette.setColor(QPalette::Button, background);
        palette.setColor(QPalette::ButtonText, text);
        break;
    case Kind::CheckBox:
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

// The two faces compiled into the program, "DejaVu Sans" regular and bold,
// cut down to the characters the panel shows (ui/fonts/). A face that fails
// to register leaves the panel on the system's fonts; the font test, run
// without system fonts, catches that.
void RegisterPanelFaces() {
    static const bool registered = [] {
        for (const QString& face : {QStringLiteral(":/fonts/DejaVuSans.ttf"),
                                    QStringLiteral(":/fonts/DejaVuSans-Bold.ttf")})
            QFontDatabase::addApplicationFont(face);
        return true;
    }();
    static_cast<void>(registered);
}

void UsePanelStyle() {
    RegisterPanelFaces();
    auto* style = new PanelStyle; // the application owns its style
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

void SetPanelScale(QWidget* widget, double scale) {
    widget->setProperty(kScaleProperty, scale);
}

} // namespace board::ui
