// The front panel in use: programs keyed in and stepped with real clicks on
// the keys and switches, what each press shows, and what a refused press
// shows and keeps.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QScrollBar>
#include <QTest>
#include <QTextItem>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

constexpr std::array<int, 11> kProgramBytes = {0x3E, 0x89, 0xD3, 0xFB, 0xDB, 0xFA,
                                               0xD3, 0xF9, 0xC3, 0x04, 0x08};

// What a widget writes when it paints: every run of text with the box it
// takes on the widget, and nothing else. Rendering a widget into it shows
// which characters it draws where, whatever the face's pixels look like.
class TextRecorder final : public QPaintDevice {
public:
    struct Run {
        QString text;
        QRectF box;
    };

    explicit TextRecorder(const QWidget& like) : like_(like) {}

    const std::vector<Run>& Runs() const { return engine_.runs; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // The widget's own size and resolution, at one device pixel per pixel.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return like_.width();
        case PdmHeight: return like_.height();
        case PdmWidthMM: return like_.width() * 254 / (10 * like_.logicalDpiX());
        case PdmHeightMM: return like_.height() * 254 / (10 * like_.logicalDpiY());
        case PdmDpiX:
        case PdmPhysicalDpiX: return like_.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return like_.logicalDpiY();
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice* /*device*/) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override {
            if (changed.state() & DirtyTransform) transform_ = changed.transform();
        }
        void drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/, const QRectF& /*sr*/) override {
        }
        void drawPath(const QPainterPath& /*path*/) override {}
        void drawPolygon(const QPointF* /*points*/, int /*count*/,
                         PolygonDrawMode /*mode*/) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            runs.push_back({item.text(), transform_.mapRect(box)});
        }
        Type type() const override { return User; }

        std::vector<Run> runs;

    private:
        QTransform transform_;
    };

    const QWidget& like_;
    mutable Engine engine_;
};

// Clicks "ЗП" `times` times, with the key's own click and nothing around it.
void ClickWrite(const FrontPanelWindow& window, int times) {
    QPushButton* write = Control<QPushButton>(window, QStringLiteral("Command18"));
    QVERIFY2(write != nullptr, "no key Command18");
    for (int i = 0; i < times; ++i)
        write->click();
}

} // namespace

class PanelOperationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }
    void init() {
        window_ = OpenWindow();
        QVERIFY(window_);
    }
    void cleanup() { window_.reset(); }

    void pressesShowOnPanel_data();
    void pressesShowOnPanel();
    void listingAndMemoryHoldProgram();
    void onKeyChangesNothing();
    void autoChangesOnlyItsCheckMark();
    void refusalShowsUntilNextPressTakesEffect_data();
    void refusalShowsUntilNextPressTakesEffect();
    void startUpRunsOnlyOnFirstShow();
    void listingRowRule_data();
    void listingRowRule();
    void surfaceIgnoresRequestsOutOfRange();
    void noReportMovesAnything_data();
    void noReportMovesAnything();
    void listingNeverScrollsSideways();
    void resetShowsRowZeroAtTheTop();
    void listingColumnsLineUp();
    void listingDrawsEachRowInItsColumns();
    void aSwitchAnswersOnItsWholeControl();

private:
    std::unique_ptr<FrontPanelWindow> window_;
};

void PanelOperationTest::pressesShowOnPanel_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("registers"); // A B C D E H L, N, control word
    QTest::addColumn<QString>("leds");      // bit 7 first, 1 lit
    QTest::addColumn<QString>("switches");  // X7 first
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("filledRows");
    QTest::addColumn<double>("scale"); // 0: as the window opens

    // Each session runs as the window opens, and again with the panel drawn
    // smaller and twice as large: the clicks land on the scaled controls.
    auto add = [](const char* name, const QString& keys, const char* display, const char* registers,
                  const char* leds, const char* switches, int rows, int filledRows) {
        for (double scale : {0.0, 0.75, 2.0}) {
            const QByteArray tag = scale == 0
                                       ? QByteArray(name)
                                       : QByteArray(name) + " at " + QByteArray::number(scale);
            QTest::newRow(tag.constData())
                << keys << QString::fromUtf8(display) << QString::fromUtf8(registers)
                << QString::fromUtf8(leds) << QString::fromUtf8(switches) << rows << filledRows
                << scale;
        }
    };

    const QString program = QString::fromUtf8(kSwitchesToLeds);
    add("digits shift into the data field", "1 2 3 4 5", "0000 2345", "0 0 0 0 0 0 0 0 0",
        "00000000", "00000000", 0, 0);
    add("УСТ.АД copies the data field", "0 8 0 0 УСТ.АД", "0800 0800", "0 0 0 0 0 0 0 0 0",
        "00000000", "00000000", 0, 0);
    add("ЗП writes one byte and advances", "0 8 0 0 УСТ.АД 3 E ЗП", "0801 3E3E",
        "0 0 0 0 0 0 0 0 0", "00000000", "00000000", 1, 1);
    add("program keyed in", program, "0800 0800", "0 0 0 0 0 0 0 0 0", "00000000", "00000000", 11,
        11);
    add("MVI A,89h", program + "ПУСК", "0802 0800", "89 0 0 0 0 0 0 2 0", "00000000", "00000000",
        11, 11);
    add("OUT 0FBh sets the control word", program + "ПУСК ПУСК", "0804 0800", "89 0 0 0 0 0 0 2 89",
        "00000000", "00000000", 11, 11);
    add("IN 0FAh reads X7 and X0", program + "X7 X0 ПУСК ПУСК ПУСК", "0806 0800",
        "81 0 0 0 0 0 0 2 89", "00000000", "10000001", 11, 11);
    add("OUT 0F9h lights bits 7 and 0", program + "X7 X0 ПУСК ПУСК ПУСК ПУСК", "0808 0800",
        "81 0 0 0 0 0 0 2 89", "10000001", "10000001", 11, 11);
    add("JMP 0804h goes back to the IN", program + "X7 X0 ПУСК ПУСК ПУСК ПУСК ПУСК", "0804 0800",
        "81 0 0 0 0 0 0 3 89", "10000001", "10000001", 11, 11);
    add("switches read again on the next pass",
        program + "X7 X0 ПУСК ПУСК ПУСК ПУСК ПУСК X0 X5 ПУСК ПУСК", "0808 0800",
        "A0 0 0 0 0 0 0 2 89", "10100000", "10100000", 11, 11);
    add("a switch alone changes nothing until IN", program + "X7 X0 ПУСК ПУСК ПУСК ПУСК X3",
        "0808 0800", "81 0 0 0 0 0 0 2 89", "10000001", "10001001", 11, 11);
    add("СБРОС clears all but the switches", program + "X7 X0 ПУСК ПУСК ПУСК ПУСК СБРОС",
        "0000 0000", "0 0 0 0 0 0 0 0 0", "00000000", "10000001", 21, 0);
    add("ЗП after СБРОС writes row 0 again", program + "СБРОС 0 9 0 0 УСТ.АД 7 6 ЗП", "0901 7676",
        "0 0 0 0 0 0 0 0 0", "00000000", "00000000", 21, 1);
}

void PanelOperationTest::pressesShowOnPanel() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QString, registers);
    QFETCH(QString, leds);
    QFETCH(QString, switches);
    QFETCH(int, rows);
    QFETCH(int, filledRows);
    QFETCH(double, scale);

    if (scale != 0) ShowAtScale(*window_, scale);
    Press(*window_, keys);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(DisplayDigits(*window_), display);
    QCOMPARE(Registers(*window_), registers);
    QCOMPARE(Leds(*window_), leds);
    QCOMPARE(Switches(*window_), switches);
    const QStringList listing = Listing(*window_);
    QCOMPARE(listing.size(), rows);
    QCOMPARE(listing.size() - listing.count(QString()), filledRows);
    QCOMPARE(window_->Status()->Shown().text, QString());
    const QWidget* photo = Control(*window_, QStringLiteral("Image1(0)"));
    QVERIFY(photo != nullptr);
    QVERIFY(photo->isHidden());
}

void PanelOperationTest::listingAndMemoryHoldProgram() {
    Press(*window_, QString::fromUtf8(kSwitchesToLeds));
    const QStringList expected = {
        "0800    3E", "0801    89", "0802    D3", "0803    FB", "0804    DB", "0805    FA",
        "0806    D3", "0807    F9", "0808    C3", "0809    04", "080A    08",
    };
    QCOMPARE(Listing(*window_), expected);
    for (std::size_t i = 0; i < kProgramBytes.size(); ++i)
        QCOMPARE(window_->Machine().Memory.Read(0x800 + static_cast<int>(i)), kProgramBytes[i]);

    // A reset keeps the program in memory and its lines from row 21 on.
    Press(*window_, QStringLiteral("СБРОС"));
    QCOMPARE(window_->Machine().Memory.Read(0x800), 0x3E);
    QCOMPARE(Listing(*window_), QStringList(21, QString()));
}

void PanelOperationTest::onKeyChangesNothing() {
    Press(*window_, QString::fromUtf8(kSwitchesToLeds) + "X6 ПУСК ПУСК ПУСК ПУСК 5");
    const QStringList before = Surface(*window_);
    const board::MachineState machine = window_->Machine();
    Press(*window_, QStringLiteral("Вкл Вкл Вкл"));
    QCOMPARE(Surface(*window_), before);
    QVERIFY(window_->Machine() == machine);
}

void PanelOperationTest::autoChangesOnlyItsCheckMark() {
    Press(*window_, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    QStringList expected = Surface(*window_);
    const board::MachineState machine = window_->Machine();
    Press(*window_, QStringLiteral("Авто"));
    expected.replace(expected.indexOf(QStringLiteral("Авто 0")), QStringLiteral("Авто 1"));
    QCOMPARE(Surface(*window_), expected);
    QVERIFY(window_->Machine() == machine);
}

void PanelOperationTest::refusalShowsUntilNextPressTakesEffect_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("refused");

    QTest::newRow("ЗП at 0000h after start-up") << ""
                                                << "ЗП";
    QTest::newRow("ЗП at 0FA01h, past the last cell") << "F A 0 1 УСТ.АД"
                                                      << "ЗП";
    QTest::newRow("ПУСК at 0000h after start-up") << ""
                                                  << "ПУСК";
    QTest::newRow("ПУСК at 0F9FFh, past the last executable address") << "F 9 F F УСТ.АД"
                                                                      << "ПУСК";
    QTest::newRow("ЗП at 0000h after СБРОС") << "0 8 0 0 УСТ.АД 3 E ЗП X2 СБРОС"
                                             << "ЗП";
}

void PanelOperationTest::refusalShowsUntilNextPressTakesEffect() {
    QFETCH(QString, before);
    QFETCH(QString, refused);

    Press(*window_, before);
    const QStringList surface = Surface(*window_);
    const board::MachineState machine = window_->Machine();

    // Refused: the message names the key, and nothing else changes.
    Press(*window_, refused);
    const QString message = window_->Status()->Shown().text;
    QVERIFY2(message.contains(QStringLiteral("«") + refused + QStringLiteral("»")),
             qPrintable(message));
    QVERIFY(!message.contains(u'\n'));
    QStringList expected = surface;
    expected.last() = QStringLiteral("status ") + message;
    QCOMPARE(Surface(*window_), expected);
    QVERIFY(window_->Machine() == machine);

    // "Вкл" and the switches run nothing: the message stays.
    Press(*window_, QStringLiteral("Вкл X3"));
    QCOMPARE(window_->Status()->Shown().text, message);

    // The next press that takes effect clears it.
    Press(*window_, QStringLiteral("7"));
    QCOMPARE(window_->Status()->Shown().text, QString());
    QCOMPARE(window_->Status()->text(), QString());
}

void PanelOperationTest::startUpRunsOnlyOnFirstShow() {
    Press(*window_, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    const QStringList before = Surface(*window_);
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(Surface(*window_), before);
}

void PanelOperationTest::listingRowRule_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    // The listing holds "a" and "b" before each row.
    QTest::newRow("replace row 0") << 0 << QStringList{"new", "b"};
    QTest::newRow("replace the last row") << 1 << QStringList{"a", "new"};
    QTest::newRow("append one past the end") << 2 << QStringList{"a", "b", "new"};
    QTest::newRow("ignore two past the end") << 3 << QStringList{"a", "b"};
    QTest::newRow("ignore a negative row") << -1 << QStringList{"a", "b"};
}

void PanelOperationTest::listingRowRule() {
    QFETCH(int, row);
    QFETCH(QStringList, expected);

    ChangeBoard(*window_, [row](board::Board& b) {
        b.panel.SetRow(0, "a");
        b.panel.SetRow(1, "b");
        b.panel.SetRow(row, "new");
    });
    QCOMPARE(Listing(*window_), expected);
}

// Requests the panel refuses change nothing the window shows.
void PanelOperationTest::surfaceIgnoresRequestsOutOfRange() {
    const QStringList before = Surface(*window_);
    ChangeBoard(*window_, [](board::Board& b) {
        board::FrontPanel& panel = b.panel;
        panel.SetPictureVisible(0, true); // the second photograph stays hidden
        panel.SetPictureVisible(9, false);
        panel.SetPictureVisible(-1, false);
        panel.SetCaption(static_cast<board::Label>(200), "X");
        QVERIFY(panel.Caption(static_cast<board::Label>(200)).empty());
        QCOMPARE(panel.SwitchValue(static_cast<board::Switch>(8)), 0);
    });
    QCOMPARE(Surface(*window_), before);
    const QWidget* photo = Control(*window_, QStringLiteral("Image1(0)"));
    QVERIFY(photo != nullptr);
    QVERIFY(photo->isHidden());

    // What the operations write, the window shows.
    ChangeBoard(*window_,
                [](board::Board& b) { b.panel.SetCaption(board::Label::Label9, "FFFF"); });
    QCOMPARE(window_->Value().panel.Caption(board::Label::Label9), std::string_view("FFFF"));
    QCOMPARE(TextOf(*window_, "Label9"), QStringLiteral("FFFF"));
}

// Where every control of the panel lies, whether the window scrolls, and
// where the status line is: what a message must never change.
QStringList Geometry(const FrontPanelWindow& window) {
    QStringList places;
    for (const board::ui::PlacedControl& control : window.Board()->Controls()) {
        const QRect r(control.widget->mapTo(&window, QPoint(0, 0)), control.widget->size());
        places << control.widget->objectName() + QStringLiteral(" %1 %2 %3 %4")
                                                     .arg(r.x())
                                                     .arg(r.y())
                                                     .arg(r.width())
                                                     .arg(r.height());
    }
    const QRect status(window.Status()->mapTo(&window, QPoint(0, 0)), window.Status()->size());
    places << QStringLiteral("status %1 %2 %3 %4")
                  .arg(status.x())
                  .arg(status.y())
                  .arg(status.width())
                  .arg(status.height());
    places << QStringLiteral("scroll bars %1 %2")
                  .arg(window.Scroller()->horizontalScrollBar()->isVisible())
                  .arg(window.Scroller()->verticalScrollBar()->isVisible());
    return places;
}

void PanelOperationTest::noReportMovesAnything_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("writes"); // further "ЗП" presses before the last key
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("tone");
    QTest::addColumn<double>("scale");

    const int refusal = static_cast<int>(board::ui::Tone::Refusal);
    const int hint = static_cast<int>(board::ui::Tone::Hint);
    // At F000h: MVI A,0FFh and eight ADD A; the eighth doubling leaves the
    // register range, so the ninth "ПУСК" is refused with the longest message.
    const QString doubling = QStringLiteral("F 0 0 0 УСТ.АД 3 E ЗП F F ЗП 8 7 ЗП ЗП ЗП ЗП ЗП ЗП ЗП "
                                            "ЗП F 0 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК "
                                            "ПУСК");
    for (double scale : {1.0, 0.75, 2.0}) {
        const QByteArray at = " at " + QByteArray::number(scale);
        QTest::newRow("ЗП without a memory cell" + at) << "" << 0 << "ЗП" << refusal << scale;
        QTest::newRow("ПУСК outside memory" + at) << "" << 0 << "ПУСК" << refusal << scale;
        QTest::newRow("ПУСК past the register range" + at)
            << doubling << 0 << "ПУСК" << refusal << scale;
        QTest::newRow("ПУСК on empty memory, a hint" + at)
            << "0 8 0 0 УСТ.АД" << 0 << "ПУСК" << hint << scale;
    }
    QTest::newRow("ЗП past the last listing row")
        << "0 0 0 1 УСТ.АД" << 32768 << "ЗП" << refusal << 1.0;
}

// Every report the program can give, refusal or hint, shows in the status
// line and leaves every control, the status line and the scroll bars as they
// were.
void PanelOperationTest::noReportMovesAnything() {
    QFETCH(QString, before);
    QFETCH(int, writes);
    QFETCH(QString, last);
    QFETCH(int, tone);
    QFETCH(double, scale);

    ShowAtScale(*window_, scale);
    Press(*window_, before);
    // The rows of a full listing go in as one run of presses, as a pasted
    // program's would: a click each would lay the list out 32768 times.
    if (writes > 0) {
        const std::vector<board::Press> presses(static_cast<std::size_t>(writes),
                                                board::Press::Of(board::Key::WriteByte));
        QCOMPARE(window_->Run(presses).done, writes);
    }
    QCOMPARE(window_->Status()->Shown().tone, board::ui::Tone::Quiet);
    const QStringList places = Geometry(*window_);

    Press(*window_, last);
    QCOMPARE(static_cast<int>(window_->Status()->Shown().tone), tone);
    QVERIFY(!window_->Status()->text().isEmpty());
    if (scale >= 1.0)
        QVERIFY2(!window_->Status()->Shortened(), qPrintable(window_->Status()->text()));
    QCOMPARE(Geometry(*window_), places);
}

// However many rows, the listing scrolls only up and down, and every row
// shows whole.
void PanelOperationTest::listingNeverScrollsSideways() {
    Press(*window_, QStringLiteral("0 8 0 0 УСТ.АД D 3 ЗП"));
    ClickWrite(*window_, 40);
    board::ui::ListingBox* listing = window_->Listing();
    for (double scale : {1.0, 0.5, 0.75, 2.0}) {
        ShowAtScale(*window_, scale);
        QVERIFY(listing->verticalScrollBar()->isVisible());
        QVERIFY(!listing->horizontalScrollBar()->isVisible());
        QCOMPARE(listing->horizontalScrollBar()->maximum(), 0);
    }
    // The rows ask for no width, so there is nothing to scroll sideways; and
    // the list keeps no sideways bar for a row drawn wider than it either.
    QCOMPARE(listing->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// "СБРОС" empties rows 0 to 20 and the list shows row 0, where the next "ЗП"
// writes, at its top.
void PanelOperationTest::resetShowsRowZeroAtTheTop() {
    Press(*window_, QStringLiteral("0 8 0 0 УСТ.АД 1 1"));
    ClickWrite(*window_, 40);
    board::ui::ListingBox* listing = window_->Listing();
    QCoreApplication::processEvents();
    QCOMPARE(listing->count(), 40);
    const QRect shown = listing->viewport()->rect();
    QVERIFY(shown.contains(listing->visualRect(listing->Row(39)))); // the row written last
    QVERIFY(!shown.intersects(listing->visualRect(listing->Row(0))));
    Press(*window_, QStringLiteral("СБРОС"));
    QCoreApplication::processEvents();
    QVERIFY(listing->Row(0).isValid());
    QCOMPARE(listing->visualRect(listing->Row(0)).top(), 0);
    QCOMPARE(RowText(*listing, 0), QString());
    Press(*window_, QStringLiteral("0 9 0 0 УСТ.АД 2 2 ЗП"));
    QVERIFY(listing->Row(0).isValid());
    QCOMPARE(listing->visualRect(listing->Row(0)).top(), 0);
    QCOMPARE(RowText(*listing, 0), QStringLiteral("0900    22"));
}

// The same byte stands in the same pixels on every row, whatever the widths
// of the address's characters ("0808" to "081F").
void PanelOperationTest::listingColumnsLineUp() {
    Press(*window_, QStringLiteral("0 8 0 8 УСТ.АД 0 8"));
    ClickWrite(*window_, 14);
    QCoreApplication::processEvents();
    board::ui::ListingBox* listing = window_->Listing();
    QCOMPARE(listing->count(), 14);
    const QImage picture = listing->viewport()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const QRect first = listing->visualRect(listing->Row(0));
    // The right part of the row: the byte's column, far past the address.
    const int from = static_cast<int>(first.width() * 0.6 * ratio);
    const int to = static_cast<int>(first.width() * ratio);
    auto byteColumn = [&](int row) {
        const QRect r = listing->visualRect(listing->Row(row));
        return picture.copy(from, static_cast<int>(r.top() * ratio), to - from,
                            static_cast<int>(r.height() * ratio));
    };
    const QImage expected = byteColumn(0);
    for (int row = 1; row < 14; ++row)
        QVERIFY2(byteColumn(row) == expected, qPrintable(RowText(*listing, row)));
}

// A click anywhere on a switch's control toggles it, not only on its box.
void PanelOperationTest::aSwitchAnswersOnItsWholeControl() {
    for (double scale : {1.0, 0.75, 2.0}) {
        ShowAtScale(*window_, scale);
        QCheckBox* x7 = Control<QCheckBox>(*window_, QStringLiteral("Check2"));
        QVERIFY(x7 != nullptr);
        const QRect r = x7->rect();
        int expected = x7->isChecked() ? 1 : 0;
        for (const QPoint at : {r.center(), r.bottomRight() - QPoint(1, 1),
                                r.bottomLeft() + QPoint(1, -1), r.topRight() + QPoint(-1, 1)}) {
            QTest::mouseClick(x7, Qt::LeftButton, Qt::NoModifier, at);
            expected = 1 - expected;
            QCOMPARE(x7->isChecked() ? 1 : 0, expected);
        }
    }
}

// Every row draws its address and its byte, each character in a column of
// its own: the characters of the row's text and no others, the same column
// on every row whatever the bytes, the byte apart from the address, and
// nothing past the row's edges, at every scale.
void PanelOperationTest::listingDrawsEachRowInItsColumns() {
    Press(*window_,
          QStringLiteral("0 8 0 8 УСТ.АД 1 1 ЗП E E ЗП 3 E ЗП 8 9 ЗП 0 0 ЗП F 1 ЗП 7 A ЗП "
                         "B C ЗП 4 D ЗП 2 6 ЗП"));
    board::ui::ListingBox* listing = window_->Listing();
    QCOMPARE(listing->count(), 10);
    for (double scale : {1.0, 0.5, 2.0}) {
        ShowAtScale(*window_, scale);
        QWidget* viewport = listing->viewport();
        TextRecorder drawn(*viewport);
        viewport->render(&drawn);
        std::array<std::vector<qreal>, 6> columns; // the middle of each character, row by row
        for (int row = 0; row < listing->count(); ++row) {
            const QModelIndex item = listing->Row(row);
            QVERIFY(item.isValid());
            const QRect place = listing->visualRect(item);
            QVERIFY2(viewport->rect().contains(place), "every row shows");
            std::vector<TextRecorder::Run> runs;
            for (const TextRecorder::Run& run : drawn.Runs())
                if (place.contains(run.box.center().toPoint()) && !run.text.trimmed().isEmpty())
                    runs.push_back(run);
            std::sort(runs.begin(), runs.end(),
                      [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
            QString text;
            for (const TextRecorder::Run& run : runs) {
                text += run.text;
                QVERIFY2(run.box.left() >= place.left() && run.box.right() <= place.right() + 1,
                         qPrintable(item.data().toString() + QStringLiteral(": \"") + run.text +
                                    QStringLiteral("\" past the row's edge")));
            }
            const QString where =
                item.data().toString() + QStringLiteral(" at ") + QString::number(scale);
            QVERIFY2(text == item.data().toString().remove(u' '),
                     qPrintable(where + QStringLiteral(" is drawn as ") + text));
            QCOMPARE(runs.size(), columns.size());
            for (std::size_t k = 0; k < columns.size(); ++k)
                columns[k].push_back(runs[k].box.center().x());
        }
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const auto [least, most] = std::minmax_element(columns[k].begin(), columns[k].end());
            QVERIFY2(*most - *least <= 0.5, qPrintable(QStringLiteral("character %1 wanders by %2 "
                                                                      "pixels at %3")
                                                           .arg(k + 1)
                                                           .arg(*most - *least)
                                                           .arg(scale)));
        }
        // The byte stands apart: the step from the address to the byte is
        // wider than the step between two digits.
        const qreal step = columns[3].front() - columns[2].front();
        QVERIFY2(step > 0 && columns[4].front() - columns[3].front() > 1.25 * step,
                 qPrintable(QString::number(scale)));
    }
}

QTEST_MAIN(PanelOperationTest)
#include "panel_operation_test.moc"
