// The listing marks the row of the instruction the next "ПУСК" executes: the
// latest row of the address field's address, after steps, a jump, a byte
// written again and "СБРОС"; only paint and a word for screen readers, the
// row texts stay as they are.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include <QTest>

#include <memory>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

class PanelListingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }

    void marksTheNextInstructionsRow_data();
    void marksTheNextInstructionsRow();
    void theMarkIsPaintAndAWordOnly();
};

void PanelListingTest::marksTheNextInstructionsRow_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("marked"); // the row, -1 for none
    const QString program = QString::fromUtf8(kSwitchesToLedsKeyedIn);
    QTest::newRow("no program yet") << "" << -1;
    QTest::newRow("keyed in: the address after it has no row") << program << -1;
    QTest::newRow("the start set") << program + "0 8 0 0 УСТ.АД" << 0;
    QTest::newRow("after a step") << program + "0 8 0 0 УСТ.АД ПУСК" << 2;
    QTest::newRow("after the jump") << program + "0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК ПУСК" << 4;
    QTest::newRow("an operand's address marks its own row") << program + "0 8 0 1 УСТ.АД" << 1;
    QTest::newRow("a byte written again: the latest row")
        << program + "0 8 0 2 УСТ.АД D 3 ЗП 0 8 0 2 УСТ.АД" << 11;
    // Twenty-nine bytes, then "СБРОС": rows 0 to 20 empty, 21 to 28 kept.
    const QString many = QStringLiteral("0 9 0 0 УСТ.АД ") + QStringLiteral("1 1 ЗП ").repeated(29);
    QTest::newRow("after СБРОС: the address 0000 has no row") << many + "СБРОС" << -1;
    QTest::newRow("after СБРОС: an old row below") << many + "СБРОС 0 9 1 6 УСТ.АД" << 22;
    QTest::newRow("after СБРОС: the new row before the old one")
        << many + "СБРОС 0 9 1 6 УСТ.АД 2 2 ЗП 0 9 1 6 УСТ.АД" << 0;
    QTest::newRow("after СБРОС: of two old rows, the lower")
        << many + "0 9 1 6 УСТ.АД 3 3 ЗП СБРОС 0 9 1 6 УСТ.АД" << 29;
}

void PanelListingTest::marksTheNextInstructionsRow() {
    QFETCH(QString, keys);
    QFETCH(int, marked);
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, keys);
    QCOMPARE(window->Listing()->MarkedRow(), marked);
}

// The marked row keeps its text; its accessible description begins with
// "Следующая команда", its tooltip does not; it is painted in the mark's
// band, and no other row is.
void PanelListingTest::theMarkIsPaintAndAWordOnly() {
    const auto window = OpenWindow();
    QVERIFY(window);
    Press(*window, QString::fromUtf8(kSwitchesToLedsKeyedIn) + "0 8 0 0 УСТ.АД ПУСК");
    board::ui::ListingBox* listing = window->Listing();
    QCOMPARE(listing->MarkedRow(), 2);
    const QModelIndex row = listing->Row(2);
    QVERIFY(row.isValid());
    QCOMPARE(row.data().toString(), QStringLiteral("0802    D3"));
    QCOMPARE(row.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Следующая команда. OUT 0FBh"));
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), QStringLiteral("OUT 0FBh"));
    QCOMPARE(listing->Row(0).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("MVI A,89h"));

    QCoreApplication::processEvents();
    const QImage picture = listing->viewport()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    auto bandAt = [&](int r) {
        const QRect place = listing->visualRect(listing->Row(r));
        // Right of the bar, between the address's cells and the byte's.
        const QPoint at(static_cast<int>((place.left() + place.width() * 0.55) * ratio),
                        static_cast<int>((place.top() + 1) * ratio));
        return picture.pixelColor(at);
    };
    QCOMPARE(bandAt(2), QColor(255, 232, 128));
    for (int r : {0, 1, 3})
        QVERIFY2(bandAt(r) != QColor(255, 232, 128), qPrintable(QString::number(r)));
}

QTEST_MAIN(PanelListingTest)
#include "panel_listing_test.moc"
