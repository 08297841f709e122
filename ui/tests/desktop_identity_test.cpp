// The panel on a machine without usable system fonts: run with a fontconfig
// configuration that names no font folders, so the only faces are the two the
// program brings itself. Every caption must still resolve to "DejaVu Sans"
// with its Cyrillic letters and paint as letters, not as empty boxes; the
// window carries the board icon and the desktop entry's id.
#include "panel_driver.h"

#include "ui/app/desktop_identity.h"
#include "ui/board/panel_look.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

using board::ui::FontKind;
using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

Q_DECLARE_METATYPE(board::ui::FontKind)

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");

// Every letter the panel and its messages use: the Russian alphabet, the
// Latin hex digits and register names, and the punctuation of the messages.
const QString kPanelCharacters =
    QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                   "0123456789ABCDEFHLNXh «»—…−–№.,:;()");

// The characters of `text` that `font` has no glyph for.
QString Missing(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QString missing;
    for (const QChar c : text)
        if (!metrics.inFont(c)) missing += c;
    return missing;
}

// `text` painted black on white in `font`.
QImage Painted(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    p.end();
    return image;
}

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++dark;
    return dark;
}

} // namespace

class DesktopIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }

    void onlyTheEmbeddedFacesExist();
    void panelFontsResolveToEmbeddedFace_data();
    void panelFontsResolveToEmbeddedFace();
    void everyCaptionHasItsGlyphs();
    void captionsPaintAsLetters_data();
    void captionsPaintAsLetters();
    void windowCarriesBoardIcon();
    void desktopKnowsTheProgram();
};

// Without this the test proves nothing: the configuration must hide every
// system font, and both embedded faces must be registered.
void DesktopIdentityTest::onlyTheEmbeddedFacesExist() {
    QStringList families = QFontDatabase::families();
    // Qt lists the generic names it maps onto real faces as families too.
    for (const QString& generic :
         {QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")})
        families.removeAll(generic);
    QCOMPARE(families, QStringList{kFamily});
    const QStringList styles = QFontDatabase::styles(kFamily);
    QVERIFY2(styles.contains(QStringLiteral("Book")), qPrintable(styles.join(u',')));
    QVERIFY2(styles.contains(QStringLiteral("Bold")), qPrintable(styles.join(u',')));
}

void DesktopIdentityTest::panelFontsResolveToEmbeddedFace_data() {
    QTest::addColumn<FontKind>("kind");
    QTest::addColumn<bool>("bold");
    QTest::newRow("default 13.5 pt") << FontKind::Default << false;
    QTest::newRow("keys 12 pt bold") << FontKind::Bold12 << true;
    QTest::newRow("ПУСК and X7..X0 9.75 pt bold") << FontKind::Bold975 << true;
    QTest::newRow("display 24 pt") << FontKind::Digit24 << false;
}

void DesktopIdentityTest::panelFontsResolveToEmbeddedFace() {
    QFETCH(FontKind, kind);
    QFETCH(bool, bold);
    const QFont font = board::ui::PanelFont(kind);
    const QFontInfo info(font);
    QCOMPARE(info.family(), kFamily);
    QCOMPARE(info.bold(), bold);
    QVERIFY(QFontMetrics(font).inFont(QChar(0x0416))); // Ж
    QCOMPARE(Missing(font, kPanelCharacters), QString());
}

// Every control with a caption, and the status line with a refusal in it,
// draws in the embedded face and finds a glyph for every character.
void DesktopIdentityTest::everyCaptionHasItsGlyphs() {
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, QStringLiteral("ЗП")); // refused: no memory cell at 0000h
    QVERIFY(!window->Status()->text().isEmpty());

    QList<QWidget*> captioned = {window->Status()};
    for (QWidget* child : window->Board()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        captioned << child;
    int checked = 0;
    for (QWidget* widget : captioned) {
        QString text;
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        if (text.trimmed().isEmpty()) continue;
        const QString where = widget->objectName() + QStringLiteral(" «") + text + u'»';
        QVERIFY2(QFontInfo(widget->font()).family() == kFamily, qPrintable(where));
        QVERIFY2(Missing(widget->font(), text).isEmpty(), qPrintable(where));
        ++checked;
    }
    QVERIFY2(checked >= 40, qPrintable(QString::number(checked))); // keys, digits, registers...
}

void DesktopIdentityTest::captionsPaintAsLetters_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<FontKind>("kind");
    QTest::newRow("СБРОС") << QStringLiteral("СБРОС") << FontKind::Bold12;
    QTest::newRow("ПУСК") << QStringLiteral("ПУСК") << FontKind::Bold975;
    QTest::newRow("Программа") << QStringLiteral("Программа") << FontKind::Default;
}

// A caption paints ink, and its different letters paint differently: a face
// without the glyphs would paint the same empty box for each.
void DesktopIdentityTest::captionsPaintAsLetters() {
    QFETCH(QString, caption);
    QFETCH(FontKind, kind);
    const QFont font = board::ui::PanelFont(kind);
    QVERIFY(DarkPixels(Painted(font, caption)) > 20 * caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        for (qsizetype j = i + 1; j < caption.size(); ++j) {
            if (caption[i] == caption[j]) continue;
            QVERIFY2(Painted(font, caption[i]) != Painted(font, caption[j]),
                     qPrintable(QString(caption[i]) + u' ' + caption[j]));
        }
    }
}

void DesktopIdentityTest::windowCarriesBoardIcon() {
    const QIcon icon = QGuiApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32, 48, 64})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    // The small picture is drawn, not blank: the display's red digits show.
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    int red = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (QColor(small.pixel(x, y)).red() > 200 && QColor(small.pixel(x, y)).green() < 100)
                ++red;
    QVERIFY2(red >= 10, qPrintable(QString::number(red)));

    const auto window = OpenWindow();
    QVERIFY(window);
    QCOMPARE(window->windowIcon().cacheKey(), icon.cacheKey());
}

// The window carries the id of the installed desktop entry, so the desktop
// shows it under the entry's name and icon.
void DesktopIdentityTest::desktopKnowsTheProgram() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(BOARD_APP_ID));
    QCOMPARE(QGuiApplication::applicationVersion(), QStringLiteral(BOARD_VERSION));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Прамитон-580"));
}

QTEST_MAIN(DesktopIdentityTest)
#include "desktop_identity_test.moc"
