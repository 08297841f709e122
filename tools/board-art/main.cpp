// Draws the board pictures the window shows and writes them to a folder:
//
//   board.jpg      920 x 690   the board, as the window shows it
//   board@2x.jpg  1840 x 1380  the same drawing at twice the size, for high-DPI screens
//   led_unlit.bmp    30 x 30   an unlit LED lamp, 24-bit colour
//   led_lit.bmp      30 x 30   a lit LED lamp, 24-bit colour
//
// and the program's icon to a second folder:
//
//   16x16.png .. 256x256.png   the icon at each installed size, with transparency
//   scalable.svg               the icon as SVG, from the 256-pixel shapes
//
// Usage: board_art PICTURES_FOLDER ICONS_FOLDER [PREVIEW_FOLDER]
// With a preview folder it also writes PNG copies for checking by eye: a
// close-up at double size, the board with the window's controls drawn over
// it, and the small icons enlarged. After writing, every picture is read back
// and checked.
#include "board_layout.h"
#include "board_picture.h"
#include "icon_picture.h"
#include "lamp_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>

namespace {

struct Output {
    const char* name;
    const char* format;
    int quality; // JPEG quality; -1 for BMP
    int width;
    int height;
    qint64 maxBytes;
};

// clang-format off
constexpr Output kBoard   {"board.jpg",     "JPG", 80,  920,  690, 250 * 1024};
constexpr Output kBoard2x {"board@2x.jpg",  "JPG", 85, 1840, 1380, 900 * 1024};
constexpr Output kUnlit   {"led_unlit.bmp", "BMP", -1,   30,   30, 4096};
constexpr Output kLit     {"led_lit.bmp",   "BMP", -1,   30,   30, 4096};
// clang-format on

QString PathIn(const QString& folder, const char* name) {
    return QDir(folder).filePath(QString::fromUtf8(name));
}

bool Fail(const QString& path, const char* what) {
    std::fprintf(stderr, "board_art: %s: %s\n", qPrintable(path), what);
    return false;
}

// Reads the bit count from a BMP file's header (bytes 28 and 29, little-endian).
int BmpBitCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM")) return -1;
    return static_cast<unsigned char>(head[28]) | (static_cast<unsigned char>(head[29]) << 8);
}

bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

bool Write(const QImage& image, const QString& folder, const Output& out) {
    const QString path = PathIn(folder, out.name);
    if (!image.save(path, out.format, out.quality)) return Fail(path, "cannot write");
    return true;
}

// Reads a written picture back and checks its size, format and file size.
bool Check(const QString& folder, const Output& out) {
    const QString path = PathIn(folder, out.name);
    QImage back(path, out.format);
    if (back.isNull()) return Fail(path, "cannot read back");
    if (back.width() != out.width || back.height() != out.height) return Fail(path, "wrong size");
    const qint64 bytes = QFileInfo(path).size();
    if (bytes > out.maxBytes) return Fail(path, "file too large");
    if (QString::fromUtf8(out.format) == QStringLiteral("BMP") && BmpBitCount(path) != 24) {
        return Fail(path, "not a 24-bit BMP");
    }
    std::printf("%-60s %5d x %-5d %7lld bytes\n", qPrintable(QFileInfo(path).absoluteFilePath()),
                back.width(), back.height(), static_cast<long long>(bytes));
    return true;
}

bool CheckLampCentre(const QString& folder, const Output& out, QColor expected) {
    const QString path = PathIn(folder, out.name);
    const QColor centre = QImage(path).pixelColor(15, 15);
    if (!Near(centre, expected, 4)) return Fail(path, "centre colour is off");
    return true;
}

// PNG copies for checking by eye: the board with the window's controls over it
// (half transparent) and a close-up of the double-size picture.
void WritePreviews(const QImage& board, const QImage& board2x, const QString& folder) {
    QDir().mkpath(folder);
    QImage check = board.convertToFormat(QImage::Format_RGB32);
    QPainter p(&check);
    const QColor cover(255, 0, 255, 90);
    p.fillRect(layout::kListBox, cover);
    p.fillRect(layout::kRightStrip, QColor(40, 40, 40, 160));
    p.fillRect(layout::kKeypadPanel, QColor(128, 128, 0, 150));
    p.fillRect(layout::kBottomStrip, QColor(128, 128, 0, 150));
    const QImage lamp = art::RenderLamp(true);
    for (size_t digit = 0; digit < layout::kDigitNames.size(); ++digit) {
        p.fillRect(layout::DigitRect(digit), QColor(0, 255, 255, 110));
    }
    for (size_t led = 0; led < layout::kLedNames.size(); ++led) {
        p.drawImage(layout::LedRect(led).topLeft(), led % 2 ? lamp : art::RenderLamp(false));
    }
    p.end();
    check.save(PathIn(folder, "check.png"));
    board.save(PathIn(folder, "board.png"));
    board2x.copy(200, 0, 1000, 700).save(PathIn(folder, "zoom_top.png"));
    board2x.copy(200, 700, 1000, 680).save(PathIn(folder, "zoom_bottom.png"));
    board2x.copy(900, 0, 940, 700).save(PathIn(folder, "zoom_right.png"));
    board2x.copy(900, 600, 940, 780).save(PathIn(folder, "zoom_right_bottom.png"));
    board2x.copy(0, 700, 400, 680).save(PathIn(folder, "zoom_left.png"));
    art::RenderLamp(false).scaled(240, 240).save(PathIn(folder, "lamp_unlit.png"));
    art::RenderLamp(true).scaled(240, 240).save(PathIn(folder, "lamp_lit.png"));
}

QString IconName(int size) {
    return QStringLiteral("%1x%1.png").arg(size);
}

// Writes the icon at every size and as SVG, then reads each file back: the
// right size, see-through in the corners (the board's rounded edge), and an
// SVG that parses as XML.
bool WriteIcons(const QString& folder) {
    bool ok = true;
    for (int size : art::kIconSizes) {
        const QString path = QDir(folder).filePath(IconName(size));
        if (!art::RenderIcon(size).save(path, "PNG")) {
            ok = Fail(path, "cannot write");
            continue;
        }
        const QImage back(path, "PNG");
        if (back.width() != size || back.height() != size)
            ok = Fail(path, "wrong size");
        else if (!back.hasAlphaChannel() || qAlpha(back.pixel(0, 0)) > 127)
            ok = Fail(path, "the corner is not transparent");
        else
            std::printf("%-60s %5d x %-5d %7lld bytes\n",
                        qPrintable(QFileInfo(path).absoluteFilePath()), size, size,
                        static_cast<long long>(QFileInfo(path).size()));
    }
    const QString svgPath = QDir(folder).filePath(QStringLiteral("scalable.svg"));
    QFile svg(svgPath);
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(art::IconSvg()) < 0) {
        return Fail(svgPath, "cannot write");
    }
    svg.close();
    if (!svg.open(QIODevice::ReadOnly)) return Fail(svgPath, "cannot read back");
    QXmlStreamReader reader(&svg);
    int shapes = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            (reader.name() == u"rect" || reader.name() == u"polygon"))
            ++shapes;
    }
    if (reader.hasError()) return Fail(svgPath, "not well-formed XML");
    if (shapes != static_cast<int>(art::IconShapes(256).size()))
        return Fail(svgPath, "shape count differs from the 256-pixel icon");
    std::printf("%-60s %5d shapes %7lld bytes\n", qPrintable(QFileInfo(svgPath).absoluteFilePath()),
                shapes, static_cast<long long>(svg.size()));
    return ok;
}

// The icons for checking by eye: each size at 1:1 on a light and a dark
// strip, and the two small ones enlarged with hard pixel edges.
void WriteIconPreviews(const QString& folder) {
    int width = 8;
    for (int size : art::kIconSizes)
        width += size + 8;
    QImage strip(width, 2 * (256 + 16), QImage::Format_RGB32);
    strip.fill(QColor(236, 236, 236));
    QPainter p(&strip);
    p.fillRect(0, 256 + 16, width, 256 + 16, QColor(48, 48, 52));
    int x = 8;
    for (int size : art::kIconSizes) {
        const QImage icon = art::RenderIcon(size);
        p.drawImage(x, 8 + 256 - size, icon);
        p.drawImage(x, 256 + 24 + 256 - size, icon);
        x += size + 8;
    }
    p.end();
    strip.save(PathIn(folder, "icon_sizes.png"));
    art::RenderIcon(16).scaled(256, 256).save(PathIn(folder, "icon_16_enlarged.png"));
    art::RenderIcon(32).scaled(256, 256).save(PathIn(folder, "icon_32_enlarged.png"));
    art::RenderIcon(48).scaled(288, 288).save(PathIn(folder, "icon_48_enlarged.png"));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: board_art PICTURES_FOLDER ICONS_FOLDER [PREVIEW_FOLDER]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString icons = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    QDir().mkpath(icons);

    const QImage board = art::RenderBoard(1);
    const QImage board2x = art::RenderBoard(2);
    bool ok = Write(board, folder, kBoard);
    ok = Write(board2x, folder, kBoard2x) && ok;
    ok = Write(art::RenderLamp(false), folder, kUnlit) && ok;
    ok = Write(art::RenderLamp(true), folder, kLit) && ok;

    for (const Output& out : {kBoard, kBoard2x, kUnlit, kLit})
        ok = Check(folder, out) && ok;
    ok = CheckLampCentre(folder, kUnlit, art::kLampUnlit) && ok;
    ok = CheckLampCentre(folder, kLit, art::kLampLit) && ok;

    ok = WriteIcons(icons) && ok;

    if (argc > 3) {
        const QString previews = QString::fromLocal8Bit(argv[3]);
        WritePreviews(board, board2x, previews);
        WriteIconPreviews(previews);
    }
    return ok ? 0 : 1;
}
