// The window shows the board's value and nothing else: after every press of
// the monkey's seeded streams (random_presses.h), switch clicks, undo and
// redo mixed in and now and then a whole board opened, a fresh read of every
// widget of the panel gives back the value the window drew from: each
// caption, LED picture, switch, "Авто", listing row and the row the list
// shows.
#include "panel_driver.h"

#include "random_presses.h"

#include <QScrollBar>
#include <QTest>

#include <random>
#include <string>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

// Every difference between the value and the widgets, one a line.
QStringList Differences(const FrontPanelWindow& window) {
    const board::PanelState& value = window.Value().panel.State();
    QStringList found;
    for (const board::ui::PlacedControl& control : window.Board()->Controls()) {
        const board::ui::SurfaceSlot slot = control.row->slot;
        const QString name = control.widget->objectName();
        switch (slot.kind) {
        case board::ui::SlotKind::Caption: {
            const QString shown = static_cast<const QLabel*>(control.widget)->text();
            const QString held = QString::fromStdString(value.Caption(slot.CaptionLabel()));
            if (shown != held) found << name + QStringLiteral(": %1, not %2").arg(shown, held);
            break;
        }
        case board::ui::SlotKind::Lamp:
            if (control.widget->isHidden() == value.PictureVisible(slot.index))
                found << name + QStringLiteral(" shown wrongly");
            break;
        case board::ui::SlotKind::Switch:
            if (static_cast<const QCheckBox*>(control.widget)->isChecked() !=
                (value.SwitchValue(slot.SwitchBox()) != 0))
                found << name + QStringLiteral(" checked wrongly");
            break;
        case board::ui::SlotKind::Listing: {
            const auto* listing = static_cast<const board::ui::ListingBox*>(control.widget);
            const QAbstractItemModel* rows = listing->model();
            if (rows->rowCount() != value.RowCount())
                found << QStringLiteral("listing: %1 rows, not %2")
                             .arg(rows->rowCount())
                             .arg(value.RowCount());
            for (int r = 0; r < std::min(rows->rowCount(), value.RowCount()); ++r) {
                const QString shown = rows->data(rows->index(r, 0)).toString();
                const QString held =
                    QString::fromStdString(value.rows[static_cast<std::size_t>(r)]);
                if (shown != held)
                    found << QStringLiteral("listing row %1: %2, not %3").arg(r).arg(shown, held);
            }
            break;
        }
        case board::ui::SlotKind::None:
            if (control.row->kind == board::ui::Kind::CheckBox &&
                static_cast<const QCheckBox*>(control.widget)->isChecked() != value.autoCheck)
                found << QStringLiteral("Авто checked wrongly");
            break;
        }
    }
    if (!(window.Drawn().captions == value.captions && window.Drawn().pictures == value.pictures &&
          window.Drawn().switches == value.switches &&
          window.Drawn().autoCheck == value.autoCheck && window.Drawn().shownRow == value.shownRow))
        found << QStringLiteral("the value drawn last is not the board's");
    return found;
}

// Whether the row the list should show lies within its view.
bool ShowsItsRow(const FrontPanelWindow& window) {
    const int row = window.Value().panel.State().shownRow;
    if (row < 0) return true;
    const board::ui::ListingBox* listing = window.Listing();
    return listing->viewport()->rect().intersects(listing->visualRect(listing->Row(row)));
}

} // namespace

class PanelValueTest : public QObject {
    Q_OBJECT

private slots:
    void theWidgetsShowTheValue_data();
    void theWidgetsShowTheValue();
};

void PanelValueTest::theWidgetsShowTheValue_data() {
    QTest::addColumn<uint>("seed");
    for (uint seed : {1u, 7u, 4242u, 20240611u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void PanelValueTest::theWidgetsShowTheValue() {
    QFETCH(uint, seed);
    const auto window = OpenWindow();
    QVERIFY(window);
    boardtest::RandomPresses tokens(seed);
    std::mt19937 chance(seed);
    const auto percent = [&chance](int p) {
        return std::uniform_int_distribution<int>(0, 99)(chance) < p;
    };
    constexpr int kTokens = 1500;
    for (int t = 0; t < kTokens; ++t) {
        QString what;
        if (percent(6)) {
            window->Undo();
            what = QStringLiteral("undo");
        } else if (percent(4)) {
            window->Redo();
            what = QStringLiteral("redo");
        } else if (percent(2)) {
            // A board opened: this one with a switch and two LEDs flipped,
            // "Авто" turned and the listing cut to its first rows. (The
            // monkey's programs seldom open the LED port.)
            ChangeBoard(*window, [&](board::Board& b) {
                board::PanelState& panel = b.panel.State();
                panel.switches[static_cast<std::size_t>(t % board::kSwitchCount)] ^= 1;
                for (int lamp : {t % board::kLedCount, t / 3 % board::kLedCount})
                    panel.pictures[static_cast<std::size_t>(lamp)] =
                        !panel.pictures[static_cast<std::size_t>(lamp)];
                panel.autoCheck = !panel.autoCheck;
                panel.rows.resize(std::min<std::size_t>(panel.rows.size(), 3));
                b.machine.RowIndex = static_cast<int16_t>(std::min<int>(b.machine.RowIndex, 2));
                panel.shownRow = b.machine.RowIndex;
            });
            what = QStringLiteral("a board opened");
        } else {
            const std::string token = tokens.Next();
            what = QString::fromStdString(token);
            if (boardtest::RandomPresses::IsToggle(token)) {
                Control<QCheckBox>(*window, SwitchName(QString::fromStdString(token.substr(0, 2))))
                    ->click();
            } else if (token == boardtest::RandomPresses::kForeignCaption) {
                tokens.NextForeign(); // a caption only a foreign surface holds: not here
                continue;
            } else if (const auto press = board::PressOfCaption(token)) {
                window->Run(std::span(&*press, 1));
            }
        }
        const QStringList differences = Differences(*window);
        QVERIFY2(differences.isEmpty(),
                 qPrintable(QStringLiteral("after token %1 (%2): %3")
                                .arg(t)
                                .arg(what, differences.join(QStringLiteral("; ")))));
        QVERIFY2(ShowsItsRow(*window),
                 qPrintable(QStringLiteral("after token %1 (%2): row %3 "
                                           "not in view")
                                .arg(t)
                                .arg(what)
                                .arg(window->Value().panel.State().shownRow)));
    }
}

QTEST_MAIN(PanelValueTest)
#include "panel_value_test.moc"
