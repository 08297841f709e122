// The front panel as laid out: every control at its place with its caption,
// font and colours, at scale 1 and scaled to its window, the stacking the LEDs
// rely on, the Tab order, the window itself, what it shows when it opens, and
// how it fits the screens of a classroom.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include "ui/app/program_shell.h"
#include "ui/board/focus_ring.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}
const QColor kDarkShadow = Rgb(64, 64, 64);
const QColor kGrey = Rgb(212, 208, 200); // active border, button face, scroll bar, caption text
const QColor kWhite = Rgb(255, 255, 255);
const QColor kBlack = Rgb(0, 0, 0);
const QColor kOlive = Rgb(128, 128, 0);

// The pixel of a grabbed picture at a point in device-independent pixels.
QColor PixelAt(const QImage& image, QPoint point) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(point.x() * ratio),
                            static_cast<int>(point.y() * ratio));
}

// Unlit and lit lamp centres, about.
const QColor kDullLamp = Rgb(197, 195, 2);
const QColor kBrightLamp = Rgb(255, 254, 7);

} // namespace

class PanelLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        board::ui::SetUpProgramLook();
        window_ = OpenWindow();
        QVERIFY(window_);
    }
    void cleanupTestCase() { window_.reset(); }

    void init() { ShowAtScale(*window_, 1.0); }

    void controlMatchesLayout_data();
    void controlMatchesLayout();
    void captionsFitTheirControls();
    void fixedCaptionsLeaveAMargin();
    void switchNamesStandUnderTheirBoxes();
    void noOtherControls();
    void paintedPanel();
    void lampLightsWhenDullPictureHides();
    void lampPicturesReadAsLitAndDark();
    void stackingOrder();
    void focusOrder();
    void windowCaption();
    void initialState();
    void opensAtTheLargestScaleThatFits();
    void opensWithItsMenuBarAtTheLargestScaleOnEveryScreen();
    void placementAtEveryClientSize_data();
    void placementAtEveryClientSize();
    void classroomScreensShowEveryControlWhole_data();
    void classroomScreensShowEveryControlWhole();
    void maximisedOnAProjector();
    void belowTheSmallestScaleTheWindowScrolls();
    void photographMatchesScaleAndScreen_data();
    void photographMatchesScaleAndScreen();

private:
    std::unique_ptr<FrontPanelWindow> window_;
};

void PanelLayoutTest::controlMatchesLayout_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("left"); // twips
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points"); // 0: a picture, no text
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("boxed");        // single-line border and centred text
    QTest::addColumn<QColor>("background"); // face colour for keys; invalid for pictures
    QTest::addColumn<QColor>("text");

    const QString button = QStringLiteral("QPushButton");
    const QString label = QStringLiteral("QLabel");
    const QString check = QStringLiteral("QCheckBox");
    const QColor none;
    auto row = [](const char* name, const QString& kind, int left, int top, int width, int height,
                  const QString& caption, double points, bool bold, bool boxed,
                  const QColor& background, const QColor& text) {
        QTest::newRow(name) << kind << left << top << width << height << caption << points << bold
                            << boxed << background << text;
    };

    // Keypad and function keys: key faces in the active-border colour.
    row("Command18", button, 7680, 7800, 1575, 615, "ЗП", 12, true, false, kGrey, kBlack);
    row("Command13", button, 9600, 7800, 735, 615, "C", 13.5, false, false, kGrey, kBlack);
    row("Command14", button, 10440, 7800, 735, 615, "D", 13.5, false, false, kGrey, kBlack);
    row("Command15", button, 11280, 7800, 735, 615, "E", 13.5, false, false, kGrey, kBlack);
    row("Command16", button, 12120, 7800, 735, 615, "F", 13.5, false, false, kGrey, kBlack);
    row("Command17", button, 7680, 8640, 1575, 615, "УСТ.АД", 12, true, false, kGrey, kBlack);
    row("Command9", button, 9600, 8640, 735, 615, "8", 13.5, false, false, kGrey, kBlack);
    row("Command10", button, 10440, 8640, 735, 615, "9", 13.5, false, false, kGrey, kBlack);
    row("Command11", button, 11280, 8640, 735, 615, "A", 13.5, false, false, kGrey, kBlack);
    row("Command12", button, 12120, 8640, 735, 615, "B", 13.5, false, false, kGrey, kBlack);
    row("Command19", button, 7680, 9480, 1575, 615, "ПУСК", 9.75, true, false, kGrey, kBlack);
    row("Command5", button, 9600, 9480, 735, 615, "4", 13.5, false, false, kGrey, kBlack);
    row("Command6", button, 10440, 9480, 735, 615, "5", 13.5, false, false, kGrey, kBlack);
    row("Command7", button, 11280, 9480, 735, 615, "6", 13.5, false, false, kGrey, kBlack);
    row("Command8", button, 12120, 9480, 735, 615, "7", 13.5, false, false, kGrey, kBlack);
    row("Command20", button, 7680, 10320, 1575, 615, "СБРОС", 12, true, false, kGrey, kBlack);
    row("Command1", button, 9600, 10320, 735, 615, "0", 13.5, false, false, kGrey, kBlack);
    row("Command2", button, 10440, 10320, 735, 615, "1", 13.5, false, false, kGrey, kBlack);
    row("Command3", button, 11280, 10320, 735, 615, "2", 13.5, false, false, kGrey, kBlack);
    row("Command4", button, 12120, 10320, 735, 615, "3", 13.5, false, false, kGrey, kBlack);
    row("Command21", button, 840, 10320, 975, 615, "Вкл", 13.5, false, false, kGrey, kBlack);

    // Display digits: default label colours.
    row("Label8", label, 2400, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);
    row("Label7", label, 3000, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);
    row("Label6", label, 3600, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);
    row("Label5", label, 4200, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);
    row("Label4", label, 5040, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);
    row("Label3", label, 5640, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);
    row("Label2", label, 6240, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);
    row("Label1", label, 6840, 7800, 495, 735, "0", 24, false, true, kGrey, kBlack);

    // Register panel: titles (А, В, С, Е, Н Cyrillic; D, L Latin) in the
    // inactive-caption-text colour on dark shadow, values in default colours.
    const QColor dark = kDarkShadow;
    row("Label10", label, 14160, 240, 975, 375, "РОН \u0410", 12, true, false, dark, kGrey);
    row("Label9", label, 14040, 720, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label11", label, 14160, 1320, 1095, 375, "РОН \u0412", 12, true, false, dark, kGrey);
    row("Label12", label, 14040, 1680, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label13", label, 14160, 2400, 975, 375, "РОН \u0421", 12, true, false, dark, kGrey);
    row("Label14", label, 14040, 2760, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label15", label, 14160, 3360, 1095, 375, "РОН D", 12, true, false, dark, kGrey);
    row("Label16", label, 14040, 3720, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label17", label, 14160, 4320, 1095, 375, "РОН \u0415", 12, true, false, dark, kGrey);
    row("Label18", label, 14040, 4680, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label19", label, 14160, 5280, 975, 375, "РОН \u041D", 12, true, false, dark, kGrey);
    row("Label21", label, 14040, 5640, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label20", label, 14160, 6240, 1095, 375, "РОН L", 12, true, false, dark, kGrey);
    row("Label22", label, 14040, 6600, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label24(0)", label, 14160, 7200, 975, 375, "     N", 12, true, false, dark, kGrey);
    row("Label23", label, 14040, 7560, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);
    row("Label27", label, 14160, 8160, 1455, 375, "РУС ПВВ", 13.5, false, false, dark, kGrey);
    row("Label26", label, 14040, 8520, 1215, 495, "0", 13.5, false, true, kGrey, kBlack);

    // LEDs: dull pictures above bright ones, eight places 480 twips apart.
    const int ledLeft[] = {2280, 2760, 3240, 3720, 4200, 4680, 5160, 5640};
    const char* unlit[] = {"Image1(8)", "Image1(1)", "Image1(2)", "Image1(3)",
                           "Image1(4)", "Image1(5)", "Image1(6)", "Image1(7)"};
    const char* lit[] = {"Image3(0)", "Image3(1)", "Image3(2)", "Image3(3)",
                         "Image3(4)", "Image3(5)", "Image3(6)", "Image3(7)"};
    for (int place = 0; place < 8; ++place) {
        row(unlit[place], label, ledLeft[place], 9600, 450, 450, "", 0, false, false, none, none);
        row(lit[place], label, ledLeft[place], 9600, 450, 450, "", 0, false, false, none, none);
    }

    // Switches X7 .. X0 on olive, and their white caption.
    const char* switches[] = {"Check2", "Check3", "Check4", "Check5",
                              "Check6", "Check7", "Check8", "Check9"};
    for (int i = 0; i < 8; ++i)
        row(switches[i], check, 2400 + 480 * i, 10320, 255, 375, "", 13.5, false, false, kOlive,
            kBlack);
    row("Label31", label, 2160, 10680, 3975, 375, "   X7    X6    X5   X4    X3    X2    X1   X0",
        9.75, true, false, kOlive, kWhite);

    // Other controls.
    row("Check1", check, 6360, 10320, 1095, 615, "Авто", 13.5, false, false, kOlive, kGrey);
    row("Label25", label, 0, 0, 1695, 495, " Программа", 13.5, false, false, kGrey, kBlack);
    row("Программа", QStringLiteral("QListView"), 0, 480, 1695, 5100, "", 13.5, false, false, kGrey,
        kBlack);
    row("Label30", label, 7560, 7800, 5295, 2415, "", 13.5, false, false, kOlive, kBlack);
    row("Label29", label, 0, 10200, 12855, 855, "", 13.5, false, false, kOlive, kBlack);
    row("Label28", label, 12720, 0, 1335, 10935, "", 13.5, false, false, dark, kBlack);
    row("Image1(0)", label, -240, 0, 14250, 10695, "", 0, false, false, none, none);
}

// The scales the panel is checked at: as laid out, smaller (a laptop), and
// larger (a projector).
constexpr double kScales[] = {1.0, 0.75, 1.5, 2.0};

// A table rectangle at `scale`, each edge rounded to the nearest pixel.
QRect Scaled(int left, int top, int width, int height, double scale) {
    const auto edge = [scale](int twips) {
        return static_cast<int>(std::lround(twips * scale / 15.0));
    };
    return QRect(QPoint(edge(left), edge(top)),
                 QPoint(edge(left + width) - 1, edge(top + height) - 1));
}

void PanelLayoutTest::controlMatchesLayout() {
    QFETCH(QString, kind);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, boxed);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    const QString name = QString::fromUtf8(QTest::currentDataTag());

    QWidget* control = Control(*window_, name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->isVisible(), name != QStringLiteral("Image1(0)"));
    QVERIFY(control->isEnabled());

    if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->frameShape() == QFrame::Box && label->lineWidth() == 1, boxed);
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), boxed);
    }

    // Colours, in the roles that the control's kind paints with.
    const QPalette& palette = control->palette();
    if (background.isValid()) {
        if (qobject_cast<const QPushButton*>(control)) {
            QCOMPARE(palette.color(QPalette::Button), background);
            QCOMPARE(palette.color(QPalette::ButtonText), text);
        } else if (qobject_cast<const QListView*>(control)) {
            QCOMPARE(palette.color(QPalette::Base), background);
            QCOMPARE(palette.color(QPalette::Text), text);
        } else {
            QCOMPARE(palette.color(QPalette::Window), background);
            QCOMPARE(palette.color(QPalette::WindowText), text);
            QVERIFY(control->autoFillBackground());
        }
    }

    // The place and the font at every scale: the table's rectangle scaled,
    // the board centred in the client area, the point size scaled.
    for (double scale : kScales) {
        ShowAtScale(*window_, scale);
        const double drawn = window_->Board()->Scale();
        QVERIFY2(std::abs(drawn - scale) < 0.002, qPrintable(QString::number(drawn)));
        QCOMPARE(control->geometry(), Scaled(left, top, width, height, drawn));
        const QPoint board = window_->Board()->mapTo(window_.get(), QPoint(0, 0));
        const QSize client = window_->size();
        const QRect extent = Scaled(0, 0, 15615, 11775, drawn);
        QCOMPARE(board, QPoint((client.width() - extent.width()) / 2,
                               (client.height() - extent.height()) / 2));
        if (points == 0) continue;
        // Scaled sizes are whole pixels at 96 dpi (steps of 0.75 pt); the
        // table's own sizes at scale 1.
        const QFont font = control->font();
        const double wanted = points * drawn;
        QVERIFY2(drawn == 1.0 ? font.pointSizeF() == points
                              : std::abs(font.pointSizeF() - wanted) <= 0.375 + 1e-9,
                 qPrintable(QString::number(font.pointSizeF())));
        QCOMPARE(font.weight(), bold ? QFont::Bold : QFont::Normal);
    }
    if (points == 0) return;

    // Whatever face the machine has, it is a sans-serif face with Cyrillic.
    const QFont font = control->font();
    const QString face = QFontInfo(font).family();
    QVERIFY2(face == QStringLiteral("MS Sans Serif") || face == QStringLiteral("DejaVu Sans"),
             qPrintable(face));
    QVERIFY(QFontMetrics(font).inFont(QChar(0x0416))); // Ж
}

// Every caption shows whole in its control at every scale, whatever face
// stands in for the board's own.
void PanelLayoutTest::captionsFitTheirControls() {
    for (double scale : kScales) {
        ShowAtScale(*window_, scale);
        for (const QWidget* control :
             window_->Board()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name =
                control->objectName() + QStringLiteral(" at ") + QString::number(scale);
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                const qreal needed = QFontMetricsF(label->font()).horizontalAdvance(label->text());
                QVERIFY2(needed <= label->contentsRect().width(), qPrintable(name));
            } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
                const qreal needed =
                    QFontMetricsF(button->font()).horizontalAdvance(button->text());
                QVERIFY2(needed + 8 * scale <= button->width(), qPrintable(name));
            } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
                if (!box->text().isEmpty())
                    QVERIFY2(box->sizeHint().width() <= box->width(),
                             qPrintable(name + QStringLiteral(": ") +
                                        QString::number(box->sizeHint().width()) +
                                        QStringLiteral(" > ") + QString::number(box->width())));
            }
        }
    }
    // The switch caption keeps its size and weight when it is narrowed.
    ShowAtScale(*window_, 1.0);
    const QWidget* label31 = Control(*window_, QStringLiteral("Label31"));
    QVERIFY(label31 != nullptr);
    const QFont narrowed = label31->font();
    QCOMPARE(narrowed.pointSizeF(), 9.75);
    QCOMPARE(narrowed.weight(), QFont::Bold);
}

// The scales a caption is looked at: the table's, the smallest, and many in
// between and above, where scaled fonts round to whole pixels differently;
// 0.87 to 0.9 is the window on a 1366 × 768 screen.
constexpr double kCaptionScales[] = {0.5, 0.6,  0.7,  0.75, 0.8, 0.85, 0.86, 0.87, 0.88, 0.89,
                                     0.9, 0.91, 0.95, 1.0,  1.1, 1.25, 1.5,  1.75, 2.0};

// The first and last column, in the picture's own pixels, of `area` (in
// device-independent pixels) where some pixel is ink; {-1, -1} when none is.
template <typename IsInk>
std::pair<int, int> InkColumns(const QImage& image, QRect area, IsInk isInk) {
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels(
        QPoint(static_cast<int>(area.left() * ratio), static_cast<int>(area.top() * ratio)),
        QSize(static_cast<int>(area.width() * ratio), static_cast<int>(area.height() * ratio)));
    const QRect inside = pixels.intersected(image.rect());
    int first = -1;
    int last = -1;
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (isInk(image.pixelColor(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Every fixed caption, as painted, ends well short of its control's right
// edge at every scale: at least 2.5 clear pixels at scale 1, scaled with the
// panel, so that its last letter never seems to touch the edge, whichever way
// the scaled font rounds. Measured on the painted control, not on the font's
// figures.
void PanelLayoutTest::fixedCaptionsLeaveAMargin() {
    for (double scale : kCaptionScales) {
        ShowAtScale(*window_, scale);
        const double drawn = window_->Board()->Scale();
        for (const board::ui::PlacedControl& control : window_->Board()->Controls()) {
            const board::ui::ControlRow& row = *control.row;
            const bool fixedLabel = row.kind == board::ui::Kind::Label && !row.caption.empty() &&
                                    row.slot.kind == board::ui::SlotKind::None;
            const bool captionedBox = row.kind == board::ui::Kind::CheckBox && !row.caption.empty();
            if (!fixedLabel && !captionedBox) continue;
            QWidget* widget = control.widget;
            const QColor background = widget->palette().color(QPalette::Window);
            const QColor text = widget->palette().color(QPalette::WindowText);
            // Ink: nearer the text's colour than the background's.
            const auto isInk = [&](const QColor& c) {
                const auto distance = [&c](const QColor& to) {
                    return std::abs(c.red() - to.red()) + std::abs(c.green() - to.green()) +
                           std::abs(c.blue() - to.blue());
                };
                return distance(text) < distance(background);
            };
            const QImage picture = widget->grab().toImage();
            const auto [first, last] = InkColumns(picture, widget->rect(), isInk);
            const QString name = widget->objectName() + QStringLiteral(" at ") +
                                 QString::number(scale) + QStringLiteral(": ink to column ") +
                                 QString::number(last) + QStringLiteral(" of ") +
                                 QString::number(picture.width());
            QVERIFY2(first >= 0, qPrintable(name));
            const qreal clear = picture.width() - 1 - last;
            QVERIFY2(clear >= 2.5 * drawn * picture.devicePixelRatio(), qPrintable(name));
        }
    }
}

// Each of X7 .. X0 stands centred under the box of its switch, within a
// pixel, at every scale: measured on the painted board, the middle of each
// word's ink against the middle of the box the style draws.
void PanelLayoutTest::switchNamesStandUnderTheirBoxes() {
    const QWidget* caption = Control(*window_, QStringLiteral("Label31"));
    const QWidget* strip = Control(*window_, QStringLiteral("Label29"));
    QVERIFY(caption && strip);
    for (double scale : kCaptionScales) {
        ShowAtScale(*window_, scale);
        // Only the olive strip along the bottom, where the switches and
        // their caption lie; places below are in the strip's pixels.
        const QPoint origin = strip->pos();
        const QImage board = window_->Board()->grab(strip->geometry()).toImage();
        const qreal ratio = board.devicePixelRatio();
        const double pitch = 480 * window_->Board()->Scale() / 15; // from one switch to the next
        for (int bit = 7; bit >= 0; --bit) {
            const QString word = QStringLiteral("X%1").arg(bit);
            const QWidget* box = Control(*window_, SwitchName(word));
            QVERIFY(box);
            // The box: whatever is not olive in the switch's place.
            const auto [boxLeft, boxRight] =
                InkColumns(board, box->geometry().translated(-origin),
                           [](const QColor& c) { return !Near(c, kOlive, 40); });
            QVERIFY(boxLeft >= 0);
            const double boxMiddle = (boxLeft + boxRight + 1) / 2.0;
            // The word: white ink in the caption, within half a pitch of the box.
            const int half = static_cast<int>(pitch / 2);
            const int middle = static_cast<int>(boxMiddle / ratio);
            const QRect below(QPoint(middle - half, caption->y() - origin.y()),
                              QPoint(middle + half, caption->geometry().bottom() - origin.y()));
            const auto [inkLeft, inkRight] =
                InkColumns(board, below, [](const QColor& c) { return c.blue() >= 128; });
            QVERIFY(inkLeft >= 0);
            const double inkMiddle = (inkLeft + inkRight + 1) / 2.0;
            const QString where = word + QStringLiteral(" at ") + QString::number(scale) +
                                  QStringLiteral(": box middle ") + QString::number(boxMiddle) +
                                  QStringLiteral(", word middle ") + QString::number(inkMiddle);
            QVERIFY2(std::abs(inkMiddle - boxMiddle) <= 1.0 * ratio, qPrintable(where));
        }
    }
}

// The board holds its 79 controls and, over them, the focus ring, which is
// only paint.
void PanelLayoutTest::noOtherControls() {
    QList<QWidget*> children = window_->Board()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.removeAll(window_->Board()->Ring()), 1);
    QCOMPARE(children.size(), 79);
}

// What the student sees, sampled from the painted board.
void PanelLayoutTest::paintedPanel() {
    const QImage board = window_->Board()->grab().toImage();
    const QImage photo = window_->Board()->Photograph();

    QCOMPARE(PixelAt(board, {400, 200}), PixelAt(photo, {400, 200})); // photograph, uncovered
    QCOMPARE(PixelAt(board, {1000, 700}), kDarkShadow);               // background beside it
    QCOMPARE(PixelAt(board, {900, 300}), kDarkShadow);                // strip Label28
    QCOMPARE(PixelAt(board, {692, 530}), kOlive);                     // Label30 between keys
    QCOMPARE(PixelAt(board, {20, 700}), kOlive);                      // strip Label29
    QCOMPARE(PixelAt(board, {176, 690}), kOlive);                     // Check2 beside its box
    QCOMPARE(PixelAt(board, {495, 690}), kOlive);                     // Check1 beside "Авто"
    QCOMPARE(PixelAt(board, {160, 530}), kBlack);                     // Label8's border ...
    QCOMPARE(PixelAt(board, {161, 530}), kGrey);                      // ... one pixel wide

    // Label31's white caption shows on the olive strip beneath it.
    int white = 0;
    for (int y = 712; y < 737; ++y)
        for (int x = 144; x < 409; ++x)
            white += PixelAt(board, {x, y}) == kWhite ? 1 : 0;
    QVERIFY2(white > 50, qPrintable(QString::number(white)));
}

void PanelLayoutTest::lampLightsWhenDullPictureHides() {
    const QPoint leftmostLamp(152 + 15, 640 + 15);
    QVERIFY(Near(PixelAt(window_->Board()->grab().toImage(), leftmostLamp), kDullLamp, 16));
    ShowLampPicture(*window_, 8, false);
    QVERIFY(Near(PixelAt(window_->Board()->grab().toImage(), leftmostLamp), kBrightLamp, 16));
    ShowLampPicture(*window_, 8, true);
    QVERIFY(Near(PixelAt(window_->Board()->grab().toImage(), leftmostLamp), kDullLamp, 16));
}

// Relative luminance of a picture, averaged over its pixels (sRGB).
double MeanLuminance(const QImage& picture) {
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            sum += Luminance(picture.pixelColor(x, y));
    return sum / (picture.width() * picture.height());
}

// The two lamp pictures the program carries: 30 × 30, 24-bit BMP, the
// board's centre colours, and a lit lamp at least three times as bright on
// average as a dark one, so that lit reads as lit on a projector.
void PanelLayoutTest::lampPicturesReadAsLitAndDark() {
    QImage pictures[2];
    const char* names[2] = {":/pictures/led_unlit.bmp", ":/pictures/led_lit.bmp"};
    const QColor centres[2] = {kDullLamp, kBrightLamp};
    for (int i = 0; i < 2; ++i) {
        QFile file(QString::fromLatin1(names[i]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("BM"));
        QCOMPARE(static_cast<unsigned char>(bytes[28]), 24); // bits per pixel
        pictures[i] = QImage::fromData(bytes, "BMP");
        QCOMPARE(pictures[i].size(), QSize(30, 30));
        QVERIFY2(Near(pictures[i].pixelColor(15, 15), centres[i], 4), names[i]);
    }
    const double ratio = MeanLuminance(pictures[1]) / MeanLuminance(pictures[0]);
    QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
}

// The parent's children run bottom first.
void PanelLayoutTest::stackingOrder() {
    ShowAtScale(*window_, 2.0); // scaling changes no control's place in the stack
    QStringList labelsTopFirst;
    QStringList all;
    int topmostLabel = -1;
    int lowestInput = 1000;
    const QList<QWidget*> children =
        window_->Board()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < children.size(); ++i) {
        all << children[i]->objectName();
        if (qobject_cast<QLabel*>(children[i])) {
            labelsTopFirst.prepend(children[i]->objectName());
            topmostLabel = i;
        } else {
            lowestInput = std::min(lowestInput, i);
        }
    }
    QVERIFY2(lowestInput > topmostLabel, "every key, check box and the listing lie on top");

    const QStringList expected = {
        "Label31",   "Label30",   "Label29",   "Label28",   "Label27",   "Label26",    "Image1(8)",
        "Image1(1)", "Image1(2)", "Image1(3)", "Image1(4)", "Image1(5)", "Image1(6)",  "Image1(7)",
        "Label25",   "Label23",   "Label22",   "Label21",   "Label20",   "Label19",    "Label18",
        "Label17",   "Label16",   "Label15",   "Label14",   "Label13",   "Label12",    "Label11",
        "Label10",   "Label9",    "Label8",    "Label7",    "Label6",    "Label5",     "Label4",
        "Label3",    "Label2",    "Label1",    "Image1(0)", "Image3(0)", "Image3(1)",  "Image3(2)",
        "Image3(3)", "Image3(4)", "Image3(5)", "Image3(6)", "Image3(7)", "Label24(0)",
    };
    QCOMPARE(labelsTopFirst, expected);

    // The two overlaps that matter, spelled out.
    const int unlitIndex[] = {8, 1, 2, 3, 4, 5, 6, 7};
    for (int place = 0; place < 8; ++place) {
        const QString unlit = QStringLiteral("Image1(%1)").arg(unlitIndex[place]);
        const QString lit = QStringLiteral("Image3(%1)").arg(place);
        QVERIFY2(all.indexOf(unlit) > all.indexOf(lit), qPrintable(unlit));
    }
    QVERIFY(all.indexOf(QStringLiteral("Label31")) > all.indexOf(QStringLiteral("Label29")));
}

void PanelLayoutTest::focusOrder() {
    const QStringList expected = {
        "Command1",  "Command2",  "Command3",  "Command4",  "Command5",  "Command6",  "Command7",
        "Command8",  "Command9",  "Command10", "Command11", "Command12", "Command13", "Command14",
        "Command15", "Command16", "Command17", "Command18", "Программа", "Command19", "Check1",
        "Command20", "Command21", "Check2",    "Check3",    "Check4",    "Check5",    "Check6",
        "Check7",    "Check8",    "Check9",
    };

    // The chain, as Tab follows it: only controls that take focus by Tab. It
    // is the same at every scale.
    const auto window = OpenWindow();
    QVERIFY(window);
    for (double scale : {2.0, 1.0}) {
        ShowAtScale(*window, scale);
        QStringList chain;
        QWidget* first = Control(*window, QStringLiteral("Command1"));
        QVERIFY(first != nullptr);
        chain << first->objectName();
        // Once round the chain at most: a control that left it ends the walk
        // early instead of never.
        for (QWidget* widget = first->nextInFocusChain();
             widget != nullptr && widget != first && chain.size() < expected.size();
             widget = widget->nextInFocusChain()) {
            if (widget->focusPolicy() & Qt::TabFocus) chain << widget->objectName();
        }
        QCOMPARE(chain, expected);
    }

    // Key "0" has the focus when the window opens, and Tab walks the chain.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QStringList tabbed;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        tabbed << (focus ? focus->objectName() : QStringLiteral("<none>"));
        QTest::keyClick(focus ? focus : window.get(), Qt::Key_Tab);
    }
    QCOMPARE(tabbed, expected);
}

void PanelLayoutTest::windowCaption() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Прамитон-580"));
    QVERIFY(window_->isWindow());
    QCOMPARE(window_->palette().color(QPalette::Window), kDarkShadow);
}

void PanelLayoutTest::initialState() {
    const auto window = OpenWindow();
    QVERIFY(window);
    const QStringList expected = {
        "display 0000 0000",
        "registers 0 0 0 0 0 0 0 0 0",
        "leds 00000000",
        "switches 00000000",
        "Авто 0",
        "Image1(0) hidden",
        "listing ",
        "status ",
    };
    QCOMPARE(Surface(*window), expected);
    const auto* listing = Control<board::ui::ListingBox>(*window, QStringLiteral("Программа"));
    QVERIFY(listing != nullptr);
    QCOMPARE(listing->count(), 0);
    for (int i = 0; i <= 7; ++i) {
        const QWidget* lit = Control(*window, QStringLiteral("Image3(%1)").arg(i));
        QVERIFY2(lit != nullptr && lit->isVisible(), qPrintable(QString::number(i)));
    }
    QCOMPARE(window->Machine().RowIndex, -1); // the start-up ran
}

// Every control lies whole inside the visible client area, and no scroll
// bar shows.
void VerifyEveryControlWhole(const FrontPanelWindow& window) {
    const QScrollArea* scroller = window.Scroller();
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
    const QWidget* viewport = scroller->viewport();
    for (const board::ui::PlacedControl& control : window.Board()->Controls()) {
        if (control.widget->isHidden()) continue;
        const QRect shown(control.widget->mapTo(viewport, QPoint(0, 0)), control.widget->size());
        QVERIFY2(viewport->rect().contains(shown), qPrintable(control.widget->objectName()));
    }
    const QRect status(window.Status()->mapTo(viewport, QPoint(0, 0)), window.Status()->size());
    QVERIFY(viewport->rect().contains(status));
}

// A window just opened on `screen`: it shows the panel at the largest scale
// at which the panel and the menu bar above it (`menu` pixels high) fit the
// screen less the frame's share, whichever of width and height decides, and
// the window is as large as that panel and no larger, so no dark margin
// shows on either side.
void VerifyLargestScaleThatFits(const FrontPanelWindow& window, const QScreen& screen, int menu) {
    const QSize room = screen.availableGeometry().size() - QSize(16, 48);
    const double expected =
        std::max(0.5, std::min({1.0, room.width() / 1041.0, (room.height() - menu) / 785.0}));
    const QString where = screen.name() + QStringLiteral(": ");
    const double scale = window.Board()->Scale();
    QVERIFY2(std::abs(scale - expected) < 0.002,
             qPrintable(where + QStringLiteral("scale %1, not %2").arg(scale).arg(expected)));
    const QSize size = (ClientSizeAt(expected) + QSize(0, menu)).boundedTo(room);
    QVERIFY2(std::abs(window.width() - size.width()) <= 1 &&
                 std::abs(window.height() - size.height()) <= 1,
             qPrintable(where + QStringLiteral("%1 × %2, not %3 × %4")
                                    .arg(window.width())
                                    .arg(window.height())
                                    .arg(size.width())
                                    .arg(size.height())));
}

// The window opens at scale 1 where the screen has room for the whole panel,
// and otherwise at the largest scale that fits the screen.
void PanelLayoutTest::opensAtTheLargestScaleThatFits() {
    const auto window = OpenWindow();
    QVERIFY(window);
    const QSize room = window->screen()->availableGeometry().size();
    QVERIFY(window->width() <= room.width());
    QVERIFY(window->height() <= room.height());
    const double scale = window->Board()->Scale();
    if (room.width() >= 1041 + 16 && room.height() >= 785 + 48) {
        QCOMPARE(scale, 1.0);
        QCOMPARE(window->size(), QSize(1041, 785));
        QCOMPARE(window->Board()->size(), QSize(1041, 737));
        QCOMPARE(window->Status()->geometry(), QRect(0, 737, 1041, 48));
    } else {
        QVERIFY2(scale < 1.0 && scale >= 0.5, qPrintable(QString::number(scale)));
    }
    VerifyLargestScaleThatFits(*window, *window->screen(), 0);
    VerifyEveryControlWhole(*window);
}

// As the program opens: its shell puts the menu bar above the board before
// the window shows. On every screen, the window opens at the largest scale at
// which the board and the menu bar fit, whichever of width and height
// decides.
void PanelLayoutTest::opensWithItsMenuBarAtTheLargestScaleOnEveryScreen() {
    for (QScreen* screen : QGuiApplication::screens()) {
        FrontPanelWindow window;
        window.setScreen(screen);
        const auto* shell = new board::ui::ProgramShell(&window); // the window owns its shell
        const int menu = shell->MenuBar()->sizeHint().height();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        VerifyLargestScaleThatFits(window, *screen, menu);
        VerifyEveryControlWhole(window);
    }
}

void PanelLayoutTest::placementAtEveryClientSize_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<double>("scale");
    QTest::newRow("the board's own size") << QSize(1041, 785) << 1.0;
    QTest::newRow("wider: centred across") << QSize(1241, 785) << 1.0;
    QTest::newRow("taller: centred down") << QSize(1041, 985) << 1.0;
    QTest::newRow("a projector: larger") << QSize(1920, 1050) << 1050 / 785.0;
    QTest::newRow("a laptop: the height decides") << QSize(1366, 700) << 700 / 785.0;
    QTest::newRow("a portrait screen: the width decides") << QSize(752, 1000) << 752 / 1041.0;
    QTest::newRow("just above the smallest scale") << QSize(521, 393) << 521 / 1041.0;
    QTest::newRow("smaller: the smallest scale, top left") << QSize(400, 300) << 0.5;
    QTest::newRow("too low: the smallest scale, centred across") << QSize(2000, 300) << 0.5;
    QTest::newRow("too narrow: the smallest scale, centred down") << QSize(300, 1500) << 0.5;
}

// Where the board goes in a client area of any size: the largest scale at
// which it and its status line fit, never below the smallest, centred where
// there is room to spare and at the top left where there is none. The
// window's canvas never gets smaller than the smallest scale needs, so only
// the placement itself shows the smallest scale's floor.
void PanelLayoutTest::placementAtEveryClientSize() {
    QFETCH(QSize, client);
    QFETCH(double, scale);
    const board::ui::Placement at = board::ui::PlaceIn(client.width(), client.height());
    QVERIFY2(std::abs(at.scale - scale) < 1e-9, qPrintable(QString::number(at.scale)));
    const QSize panel = ClientSizeAt(scale);
    QCOMPARE(at.left, std::max(0, (client.width() - panel.width()) / 2));
    QCOMPARE(at.top, std::max(0, (client.height() - panel.height()) / 2));
}

void PanelLayoutTest::classroomScreensShowEveryControlWhole_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("1366 × 768 laptop") << QSize(1366, 700);
    QTest::newRow("1024 × 768 projector") << QSize(1024, 690);
    QTest::newRow("1024 × 600 netbook") << QSize(1024, 530);
    QTest::newRow("1920 × 1080 projector") << QSize(1920, 1050);
    QTest::newRow("just the smallest scale") << ClientSizeAt(0.5);
}

void PanelLayoutTest::classroomScreensShowEveryControlWhole() {
    QFETCH(QSize, client);
    window_->resize(client);
    QCoreApplication::processEvents();
    const double expected = std::min(client.width() / 1041.0, client.height() / 785.0);
    QVERIFY(std::abs(window_->Board()->Scale() - expected) < 0.002);
    VerifyEveryControlWhole(*window_);
}

// On a 1920 × 1080 screen, maximised: the panel grows to the screen's height
// and stands in the middle of it.
void PanelLayoutTest::maximisedOnAProjector() {
    const auto window = OpenWindow();
    QVERIFY(window);
    const QRect room = window->screen()->availableGeometry();
    if (room.size() != QSize(1920, 1080)) QSKIP("needs the 1920 × 1080 screen");
    window->showMaximized();
    QTRY_COMPARE(window->frameGeometry().size(), room.size());
    const QSize client = window->size();
    QVERIFY(client.height() >= 1000);
    QVERIFY(std::abs(window->Board()->Scale() - client.height() / 785.0) < 0.002);
    const QPoint board = window->Board()->mapTo(window.get(), QPoint(0, 0));
    QVERIFY2(std::abs(board.x() - (client.width() - window->Board()->width()) / 2) <= 1,
             qPrintable(QString::number(board.x())));
    VerifyEveryControlWhole(*window);
}

// A window too small even for half the size shows the panel at half size and
// scroll bars that reach every control.
void PanelLayoutTest::belowTheSmallestScaleTheWindowScrolls() {
    window_->resize(400, 300);
    QCoreApplication::processEvents();
    QVERIFY(std::abs(window_->Board()->Scale() - 0.5) < 0.002);
    QScrollArea* scroller = window_->Scroller();
    QVERIFY(scroller->horizontalScrollBar()->isVisible());
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    QWidget* viewport = scroller->viewport();
    for (const char* name : {"Label25", "Label27", "Label26", "Label31", "Check2", "Check9",
                             "Command4", "Command21"}) {
        QWidget* control = Control(*window_, QString::fromLatin1(name));
        QVERIFY2(control != nullptr, name);
        scroller->ensureWidgetVisible(control, 0, 0);
        const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
        QVERIFY2(viewport->rect().contains(shown), name);
    }
}

void PanelLayoutTest::photographMatchesScaleAndScreen_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("as laid out") << 1.0;
    QTest::newRow("smaller") << 0.75;
    QTest::newRow("larger") << 1.5;
}

// The photograph fills its scaled place, at the screen's pixel density.
void PanelLayoutTest::photographMatchesScaleAndScreen() {
    QFETCH(double, scale);
    ShowAtScale(*window_, scale);
    const double drawn = window_->Board()->Scale();
    const QImage& photo = window_->Board()->Photograph();
    QVERIFY(!photo.isNull());
    const QRect place = Scaled(0, 0, 13800, 10350, drawn);
    QCOMPARE(photo.deviceIndependentSize(), QSizeF(place.size()));
    QCOMPARE(photo.devicePixelRatio(), window_->devicePixelRatioF());
}

QTEST_MAIN(PanelLayoutTest)
#include "panel_layout_test.moc"
