#include "board_picture.h"

#include "art_kit.h"
#include "board_layout.h"
#include "panel_parts.h"
#include "parts.h"
#include "traces.h"

#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace art {

namespace {

// Start value of the random generator: the same board on every run.
constexpr uint64_t kRandomStart = 0x580580;

// The chips, row by row from the edge connector down.
// clang-format off
const std::array<Dip, 16> kChips = {{
    {"D1",  "8080",    "8812",       {236, 100}, 40, true},
    {"D2",  "531ГГ1",  "8807",       {392, 112}, 16, false},
    {"D3",  "8228",    "8810",       {530, 100}, 28, true},
    {"D4",  "ROM",     "2K×8  8811", {205, 215}, 24, true},
    {"D5",  "RAM",     "1K×8  8809", {335, 215}, 24, true},
    {"D6",  "RAM",     "1K×8  8809", {465, 215}, 24, true},
    {"D7",  "155ИД7",  "8806",       {592, 215}, 16, false},
    {"D8",  "589АП16", "8808",       {690, 215}, 16, false},
    {"D9",  "155ЛА3",  "8805",       {786, 215}, 14, false},
    {"D10", "155ЛА3",  "8805",       {182, 335}, 14, false},
    {"D11", "155ЛН1",  "8804",       {276, 335}, 14, false},
    {"D12", "155ТМ2",  "8807",       {370, 335}, 14, false},
    {"D13", "155ЛИ1",  "8806",       {464, 335}, 14, false},
    {"D14", "8255",    "8811",       {650, 335}, 40, true},
    {"D15", "155ЛН1",  "8804",       {790, 300}, 14, false},
    {"D16", "155ЛН2",  "8804",       {62, 560},  14, false},
}};
// clang-format on

// Indexes into kChips, named after what the chip does on the board.
enum Chip : size_t {
    kCpu,
    kClock,
    kBusControl,
    kRom,
    kRamLow,
    kRamHigh,
    kDecoder,
    kBusDriver,
    kGates,
    kGlue1,
    kGlue2,
    kGlue3,
    kGlue4,
    kPort,
    kInverters,
    kLedDriver
};

const Dip& ChipOf(Chip chip) {
    return kChips[chip];
}

// Display drivers: a resistor and a transistor above each digit.
double DigitCentreX(size_t digit) {
    return layout::DigitCentreX(digit);
}

// clang-format off
const std::array<Resistor, 14> kResistors = {{
    {"R1", {0, 420}, true, {4, 7, 1, 10}},
    {"R2", {0, 420}, true, {4, 7, 1, 10}},
    {"R3", {0, 420}, true, {4, 7, 1, 10}},
    {"R4", {0, 420}, true, {4, 7, 1, 10}},
    {"R5", {0, 420}, true, {4, 7, 1, 10}},
    {"R6", {0, 420}, true, {4, 7, 1, 10}},
    {"R7", {0, 420}, true, {4, 7, 1, 10}},
    {"R8", {0, 420}, true, {4, 7, 1, 10}},
    {"R9",  {795, 400}, false, {1, 0, 2, 10}},
    {"R10", {795, 424}, false, {1, 0, 2, 10}},
    {"R11", {795, 448}, false, {1, 0, 2, 10}},
    {"R12", {795, 472}, false, {1, 0, 2, 10}},
    {"R13", {660, 170}, false, {3, 3, 1, 10}},
    {"R14", {740, 170}, false, {2, 2, 2, 10}},
}};

const std::array<Ceramic, 10> kCeramics = {{
    {"C4",  {345, 60},  false},
    {"C5",  {614, 100}, true},
    {"C6",  {138, 268}, false},
    {"C7",  {532, 290}, true},
    {"C8",  {138, 170}, true},
    {"C9",  {236, 380}, false},
    {"C10", {322, 380}, false},
    {"C11", {416, 380}, false},
    {"C12", {755, 378}, false},
    {"C13", {106, 560}, true},
}};

const std::array<Electrolytic, 5> kElectrolytics = {{
    {"C1",  {662, 98},  16, "470мк"},
    {"C2",  {716, 98},  12, "100мк"},
    {"C3",  {764, 98},  12, "100мк"},
    {"C20", {38, 500},  15, "1000мк"},
    {"C21", {86, 500},  10, ""},
}};
// clang-format on

// The edge connector: 48 gold fingers, the first one above the processor's pin 40.
constexpr double kFingerLeft = 150.5;
constexpr int kFingerCount = 48;

const Crystal kCrystal{"ZQ1", {392, 76}, "18 MHz"};
const QPointF kTerminal(640, 6);
const QPointF kRegulator(56, 425);
const std::array<QPointF, 3> kMountingHoles = {{{820, 26}, {26, 654}, {820, 496}}};

Resistor DisplayResistor(size_t digit) {
    Resistor part = kResistors[digit];
    part.centre.setX(DigitCentreX(digit));
    return part;
}

Transistor DisplayTransistor(size_t digit) {
    return {QStringLiteral("VT%1").arg(digit + 1), {DigitCentreX(digit), 484}};
}

// ---- Background -------------------------------------------------------------

// Solder mask: a light gradient, slow blotches of thicker mask and fine grain.
void DrawMask(QPainter& p, Random& random) {
    const QRectF board(QPointF(0, 0), QSizeF(layout::kBoardSize));
    QLinearGradient light(board.topLeft(), board.bottomRight());
    light.setColorAt(0.0, colour::kMaskLight);
    light.setColorAt(1.0, colour::kMaskDark);
    p.fillRect(board, light);

    // Blotches: a coarse random grid, smoothly stretched over the board.
    QImage blotches(47, 36, QImage::Format_ARGB32);
    for (int y = 0; y < blotches.height(); ++y) {
        for (int x = 0; x < blotches.width(); ++x) {
            const int shade = static_cast<int>(random.Between(0, 255));
            const int alpha = static_cast<int>(random.Between(0, 26));
            blotches.setPixelColor(x, y, QColor(shade, shade, shade / 2, alpha));
        }
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(board, blotches);
    p.restore();

    // Grain at the resolution of the output, one value per output pixel.
    const double scale = p.transform().m11();
    const int width = static_cast<int>(layout::kBoardSize.width() * scale);
    const int height = static_cast<int>(layout::kBoardSize.height() * scale);
    QImage grain(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(grain.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto alpha = static_cast<int>(random.Between(0, 9));
            const int value = random.Unit() < 0.5 ? 0 : alpha;
            line[x] = qRgba(value, value, value, alpha);
        }
    }
    p.save();
    p.resetTransform();
    p.drawImage(0, 0, grain);
    p.restore();
}

// ---- Copper -----------------------------------------------------------------

// A row of vias, alternating between two heights so they fit at pin pitch.
std::vector<QPointF> ViaRow(double left, int count, double y, double step = kPitch) {
    std::vector<QPointF> vias;
    for (int i = 0; i < count; ++i)
        vias.emplace_back(left + i * step, y + (i % 2) * 8.0);
    return vias;
}

std::vector<QPointF> Fingers(int first, int count) {
    std::vector<QPointF> points;
    for (int i = first; i < first + count; ++i)
        points.push_back(EdgeFingerEnd(kFingerLeft, i));
    return points;
}

// Straight traces from each start point to the end point with the same index.
std::vector<Polyline> Direct(const std::vector<QPointF>& starts, const std::vector<QPointF>& ends) {
    std::vector<Polyline> traces;
    for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
        traces.push_back({starts[i], ends[i]});
    }
    return traces;
}

// Traces that all jog sideways by the same 45-degree step at `jogY`.
std::vector<Polyline> Jog(const std::vector<QPointF>& starts, const std::vector<QPointF>& ends,
                          double jogY) {
    std::vector<Polyline> traces;
    for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
        const double dx = ends[i].x() - starts[i].x();
        const double down = ends[i].y() > starts[i].y() ? 1.0 : -1.0;
        traces.push_back({starts[i], QPointF(starts[i].x(), jogY),
                          QPointF(ends[i].x(), jogY + down * std::abs(dx)), ends[i]});
    }
    return traces;
}

std::vector<QPointF> Sorted(std::vector<QPointF> points) {
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    return points;
}

struct Copper {
    std::vector<Polyline> traces;
    std::vector<QPointF> vias;
    void Add(const std::vector<Polyline>& more) {
        traces.insert(traces.end(), more.begin(), more.end());
    }
    void AddVias(const std::vector<QPointF>& more) {
        vias.insert(vias.end(), more.begin(), more.end());
    }
};

// Display digit drivers: which glue-logic pin feeds each digit's resistor.
struct DigitSource {
    Chip chip;
    int pin;
};
const std::array<DigitSource, 8> kDigitSources = {{
    {kGlue1, 3},
    {kGlue1, 7},
    {kGlue2, 2},
    {kGlue2, 7},
    {kGlue3, 2},
    {kGlue3, 7},
    {kGlue4, 1},
    {kGlue4, 5},
}};

// Connector fingers whose traces end in vias just below the connector.
struct FingerVias {
    int first;
    int count;
    double y;
};
const std::array<FingerVias, 3> kFingerVias = {{{8, 8, 40.0}, {20, 12, 34.0}, {46, 2, 34.0}}};

// The buses: address and data lines from the connector to the processor and
// on to the memories, the port chip and the display drivers.
Copper BusCopper() {
    Copper copper;
    const Dip& cpu = ChipOf(kCpu);
    // Connector to processor: straight down into its top row.
    copper.Add(Direct(Fingers(0, 8), Sorted(DipPins(cpu, 33, 8))));
    copper.Add(Direct(Fingers(16, 4), Sorted(DipPins(cpu, 21, 4))));
    // Connector fingers that go through to the other side of the board.
    for (const FingerVias& run : kFingerVias) {
        const auto vias = ViaRow(EdgeFingerEnd(kFingerLeft, run.first).x(), run.count, run.y);
        copper.Add(Direct(Fingers(run.first, run.count), vias));
        copper.AddVias(vias);
    }
    // Connector to the bus controller, one 45-degree step to the right.
    copper.Add(Jog(Fingers(32, 14), Sorted(DipPins(ChipOf(kBusControl), 15, 14)), 28));
    // Crystal to the clock generator.
    const auto xtal = CrystalPads(kCrystal);
    copper.Add(Jog({xtal[0]}, {DipPin(ChipOf(kClock), 14)}, 88));
    copper.Add(Jog({xtal[1]}, {DipPin(ChipOf(kClock), 11)}, 88));
    // Clock outputs go through to the other side.
    const auto clockVias = ViaRow(DipPin(ChipOf(kClock), 5).x(), 4, 136);
    copper.Add(Direct(DipPins(ChipOf(kClock), 5, 4), clockVias));
    copper.AddVias(clockVias);

    // Address lines: processor bottom row down to the memories.
    copper.Add(Jog(Sorted(DipPins(cpu, 1, 8)), Sorted(DipPins(ChipOf(kRom), 17, 8)), 140));
    copper.Add(RouteBundle(DipPins(cpu, 9, 8), DipPins(ChipOf(kRamLow), 15, 8), 145, 4.5));
    // Bus controller to the second memory and the decoder.
    copper.Add(RouteBundle(DipPins(ChipOf(kBusControl), 1, 9), DipPins(ChipOf(kRamHigh), 14, 9),
                           140, 4.5));
    copper.Add(Jog(Sorted(DipPins(ChipOf(kBusControl), 11, 4)),
                   Sorted(DipPins(ChipOf(kDecoder), 9, 4)), 150));
    // Memory bottom rows to the glue logic below.
    copper.Add(
        Jog(Sorted(DipPins(ChipOf(kRom), 3, 6)), Sorted(DipPins(ChipOf(kGlue1), 8, 6)), 262));
    copper.Add(
        Jog(Sorted(DipPins(ChipOf(kRamLow), 1, 6)), Sorted(DipPins(ChipOf(kGlue2), 8, 6)), 258));
    copper.Add(
        RouteBundle(DipPins(ChipOf(kRamHigh), 1, 5), DipPins(ChipOf(kGlue3), 9, 5), 250, 4.5));
    copper.Add(
        Jog(Sorted(DipPins(ChipOf(kRamHigh), 8, 5)), Sorted(DipPins(ChipOf(kGlue4), 8, 5)), 272));
    // Data bus to the port chip.
    copper.Add(
        RouteBundle(DipPins(ChipOf(kDecoder), 1, 8), DipPins(ChipOf(kPort), 30, 8), 256, 4.5));
    copper.Add(
        RouteBundle(DipPins(ChipOf(kBusDriver), 1, 7), DipPins(ChipOf(kPort), 21, 7), 260, 4.5));
    copper.Add(
        Jog(Sorted(DipPins(ChipOf(kGates), 1, 7)), Sorted(DipPins(ChipOf(kInverters), 8, 7)), 250));

    // Display: glue logic to the digit resistors, resistors to transistors,
    // transistors to the display board.
    for (size_t digit = 0; digit < 8; ++digit) {
        const auto pads = ResistorPads(DisplayResistor(digit));
        const auto legs = TransistorPads(DisplayTransistor(digit));
        const DigitSource source = kDigitSources[digit];
        copper.Add(Jog({DipPin(ChipOf(source.chip), source.pin)}, {pads[0]}, 366));
        copper.traces.push_back({pads[1], legs[1]});
        copper.traces.push_back({legs[2], QPointF(legs[2].x(), 500), QPointF(legs[2].x(), 512)});
    }

    // Port chip down to the keypad, which plugs in under its frame.
    std::vector<QPointF> keypadEnds;
    for (int i = 0; i < 12; ++i)
        keypadEnds.emplace_back(560.0 + i * kPitch, 516);
    copper.Add(Jog(Sorted(DipPins(ChipOf(kPort), 1, 12)), keypadEnds, 380));
    // Port chip to the pull-up resistors: the leftmost pin to the lowest resistor.
    for (size_t i = 0; i < 4; ++i) {
        const QPointF pin = DipPin(ChipOf(kPort), 13 + static_cast<int>(i));
        const QPointF pad = ResistorPads(kResistors[11 - i])[0];
        copper.traces.push_back({pin, QPointF(pin.x(), pad.y()), pad});
    }
    // Pull-up resistors: one side to ground, the other to a chip input.
    for (const auto& [resistor, chip, pin] :
         {std::tuple{size_t{12}, kBusDriver, 14}, std::tuple{size_t{13}, kGates, 14}}) {
        const auto pads = ResistorPads(kResistors[resistor]);
        copper.traces.push_back({pads[0], QPointF(pads[0].x(), 140)});
        copper.Add(Jog({pads[1]}, {DipPin(ChipOf(chip), pin)}, pads[1].y() + 8));
    }
    // The keypad pull-ups share a rail fed from the inverter chip.
    const double rail = ResistorPads(kResistors[8])[1].x() + 13;
    for (size_t i = 8; i < 12; ++i) {
        const QPointF pad = ResistorPads(kResistors[i])[1];
        copper.traces.push_back({pad, QPointF(rail, pad.y())});
    }
    const QPointF railFeed = DipPin(ChipOf(kInverters), 7);
    copper.traces.push_back({QPointF(rail, ResistorPads(kResistors[11])[1].y()),
                             QPointF(rail, railFeed.y() + 14), railFeed + QPointF(0, 5), railFeed});
    // Ground stitching vias beside the ground trace on the right.
    for (double y = 200; y < 300; y += 45) {
        copper.traces.push_back({QPointF(840, y), QPointF(828, y)});
        copper.vias.emplace_back(828, y);
    }
    // The LED driver's outputs go through to the LEDs on the other side.
    const auto ledVias = ViaRow(DipPin(ChipOf(kLedDriver), 1).x(), 7, 586);
    copper.Add(Direct(DipPins(ChipOf(kLedDriver), 1, 7), ledVias));
    copper.AddVias(ledVias);
    return copper;
}

// A supply trace from the terminal block, wider than a signal trace.
void DrawSupplyTrace(QPainter& p, const Polyline& points) {
    DrawTrace(p, points, 4.0, 7.0);
}

// Wide supply traces: +5 V, -5 V and +12 V from the terminal block to their
// filter capacitors, ground to the other side and round to a mounting hole,
// and the regulated +5 V for the display from the regulator at the left.
void DrawSupply(QPainter& p) {
    const auto pads = TerminalPads(kTerminal, 4);
    const auto step = [](QPointF pad) { return QPointF(pad.x() + 9.5, pad.y() + 9.5); };
    const auto bypass = CeramicPads(kCeramics[1]);
    const QPointF fiveDown(step(pads[0]).x(), 62);
    DrawSupplyTrace(p, {pads[0], step(pads[0]), fiveDown, QPointF(bypass[0].x(), 62), bypass[0]});
    DrawSupplyTrace(p, {fiveDown, kElectrolytics[0].centre});
    DrawSupplyTrace(
        p, {pads[1], step(pads[1]), QPointF(step(pads[1]).x(), 60), kElectrolytics[1].centre});
    DrawSupplyTrace(p, {pads[2], step(pads[2]), QPointF(745, step(pads[2]).y()),
                        QPointF(kElectrolytics[2].centre.x(), 64.5), kElectrolytics[2].centre});
    DrawSupplyTrace(p, {pads[3], QPointF(790, pads[3].y()), QPointF(800, 46), QPointF(800, 140)});
    DrawSupplyTrace(p, {bypass[1], QPointF(bypass[1].x(), 140), QPointF(840, 140),
                        QPointF(840, 480), kMountingHoles[2] + QPointF(9, -5)});
    const QPointF in = kRegulator + QPointF(-kPitch, 18);
    const QPointF ground = kRegulator + QPointF(0, 18);
    const QPointF out = kRegulator + QPointF(kPitch, 18);
    DrawSupplyTrace(p, {in, QPointF(in.x(), 452), kElectrolytics[3].centre});
    DrawSupplyTrace(p, {kElectrolytics[3].centre, QPointF(12, 526), QPointF(12, 628),
                        kMountingHoles[1] + QPointF(-8, -6)});
    DrawSupplyTrace(p, {ground, QPointF(ground.x(), 452), kElectrolytics[4].centre});
    DrawSupplyTrace(p, {out, QPointF(118, out.y()), QPointF(118, 604), QPointF(504, 604)});
    // Where the two ground traces meet, a large via takes ground to the other side.
    DrawPad(p, QPointF(800, 140), 4.0);
}

// ---- Silkscreen -------------------------------------------------------------

void DrawBoardMarks(QPainter& p) {
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    DrawSilkText(p, QPointF(146, 30), QStringLiteral("X1"), 8.0, right, true);
    DrawSilkText(p, QPointF(146, 12), QStringLiteral("1"), 6.5, right);
    DrawSilkText(p, QPointF(582, 12), QStringLiteral("48"), 6.5, Qt::AlignLeft | Qt::AlignVCenter);
    // Bus names beside their bundles.
    DrawSilkText(p, QPointF(370, 168), QStringLiteral("ША  A0…A15"), 7.5, left, true);
    DrawSilkText(p, QPointF(540, 242), QStringLiteral("ШД  D0…D7"), 7.5, left, true);
    DrawSilkText(p, QPointF(672, 494), QStringLiteral("PA0…PA7  PC0…PC3"), 7.0, left, true);
    // Supply names beside the supply traces.
    DrawSilkText(p, QPointF(630, 70), QStringLiteral("+5V"), 7.5, right, true);
    DrawSilkText(p, QPointF(700, 66), QStringLiteral("-5V"), 7.5, left, true);
    DrawSilkText(p, QPointF(790, 66), QStringLiteral("+12V"), 7.5, left, true);
    DrawSilkText(p, QPointF(836, 160), QStringLiteral("GND"), 7.5, right, true);
    DrawSilkText(p, QPointF(300, 600), QStringLiteral("+5V"), 6.5, left, true);
    DrawSilkText(p, kTerminal + QPointF(-4, 14), QStringLiteral("XS1"), 8.0, right, true);
    DrawSilkText(p, kRegulator + QPointF(34, -30), QStringLiteral("DA1"), 7.5, left, true);
    DrawSilkText(p, QPointF(800, 507), QStringLiteral("КЛАВИАТУРА  XS2"), 7.0, right, true);
}

// ---- Light ------------------------------------------------------------------

// A soft light from the top-left and a darker bottom-right corner.
void DrawLighting(QPainter& p) {
    const QRectF board(QPointF(0, 0), QSizeF(layout::kBoardSize));
    QRadialGradient light(QPointF(260, 120), 760);
    light.setColorAt(0.0, QColor(255, 255, 240, 26));
    light.setColorAt(0.5, QColor(255, 255, 240, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 60));
    p.fillRect(board, light);
}

void DrawBoard(QPainter& p) {
    Random random(kRandomStart);
    DrawMask(p, random);

    DrawSupply(p);
    const Copper copper = BusCopper();
    DrawBundle(p, copper.traces);
    for (const QPointF& via : copper.vias)
        DrawVia(p, via);
    DrawEdgeFingers(p, kFingerLeft, kFingerCount);

    for (const Dip& chip : kChips)
        DrawDipFootprint(p, chip);
    for (size_t digit = 0; digit < 8; ++digit) {
        DrawResistorFootprint(p, DisplayResistor(digit));
        DrawTransistorFootprint(p, DisplayTransistor(digit));
    }
    for (size_t i = 8; i < kResistors.size(); ++i)
        DrawResistorFootprint(p, kResistors[i]);
    for (const Ceramic& part : kCeramics)
        DrawCeramicFootprint(p, part);
    for (const Electrolytic& part : kElectrolytics)
        DrawElectrolyticFootprint(p, part);
    DrawCrystalFootprint(p, kCrystal);
    for (const QPointF& hole : kMountingHoles)
        DrawMountingHole(p, hole);
    DrawLedFootprints(p);
    DrawBoardMarks(p);

    for (const Dip& chip : kChips)
        DrawDipBody(p, chip);
    for (size_t digit = 0; digit < 8; ++digit) {
        DrawResistorBody(p, DisplayResistor(digit));
        DrawTransistorBody(p, DisplayTransistor(digit));
    }
    for (size_t i = 8; i < kResistors.size(); ++i)
        DrawResistorBody(p, kResistors[i]);
    for (const Ceramic& part : kCeramics)
        DrawCeramicBody(p, part);
    for (const Electrolytic& part : kElectrolytics)
        DrawElectrolyticBody(p, part);
    DrawCrystalBody(p, kCrystal);
    DrawTerminalBlock(p, kTerminal, 4);
    DrawRegulator(p, kRegulator);

    DrawDisplay(p);
    DrawLedBodies(p);
    DrawKeypad(p);
    DrawSwitches(p);
    DrawLighting(p);
}

} // namespace

QImage RenderBoard(int scale) {
    QImage image(layout::kBoardSize * scale, QImage::Format_RGB32);
    image.fill(colour::kMaskDark);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    DrawBoard(p);
    p.end();
    return image;
}

} // namespace art
