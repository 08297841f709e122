// The memory window beside the board: programs of the guide keyed in with real
// clicks on the board, and what the memory window then shows of them: the
// cells and the instruction column, written and never-written cells, the
// cells of the next instruction, the register cells, the field that moves the
// view, and what a screen reader finds in the table and hears from it; its
// place beside the board, in the board's window, on a laptop's screen and on
// a projector's; and its keys.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include "screen_reader.h"
#include "ui/app/side_area.h"
#include "ui/memory/memory_model.h"
#include "ui/memory/memory_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

using board::ui::FrontPanelWindow;
using board::ui::MemoryModel;
using board::ui::MemoryWindow;
using namespace board::ui::testing;

namespace {

// Example 3 of the guide: a program at 0800h that calls the subroutine at
// 0900h twice.
const char* const kExampleThree = "0 8 0 0 УСТ.АД "
                                  "3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП 3 E ЗП 0 F ЗП "
                                  "C D ЗП 0 0 ЗП 0 9 ЗП 3 E ЗП F 0 ЗП "
                                  "C D ЗП 0 0 ЗП 0 9 ЗП C 3 ЗП 0 4 ЗП 0 8 ЗП "
                                  "0 9 0 0 УСТ.АД D 3 ЗП F 9 ЗП C 9 ЗП ";

// The header cells a table cell names. Qt makes them anew for each question
// and leaves them to the asker, who hands them to its cache to be deleted.
class HeaderCells {
public:
    explicit HeaderCells(const QList<QAccessibleInterface*>& cells) {
        for (QAccessibleInterface* cell : cells)
            ids_.push_back(QAccessible::registerAccessibleInterface(cell));
    }
    ~HeaderCells() {
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    HeaderCells(const HeaderCells&) = delete;
    HeaderCells& operator=(const HeaderCells&) = delete;

    QStringList Names() const {
        QStringList names;
        for (QAccessible::Id id : ids_)
            names << QAccessible::accessibleInterface(id)->text(QAccessible::Name);
        return names;
    }

private:
    std::vector<QAccessible::Id> ids_;
};

} // namespace

class MemoryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }
    void init();
    void cleanup() {
        program_ = {};
        panel_ = nullptr;
    }

    void besideTheBoardInTheBoardsWindow();
    void bothShowOnTheScreen();
    void cellsAndInstructionsShowWhatWasKeyed_data();
    void cellsAndInstructionsShowWhatWasKeyed();
    void writtenCellsStandApart();
    void cellsAreDrawnAsTheModelDescribesThem_data();
    void cellsAreDrawnAsTheModelDescribesThem();
    void nextInstructionFollowsTheAddressField_data();
    void nextInstructionFollowsTheAddressField();
    void theViewCanStayWhereTheStudentPutIt();
    void aBreakpointRedrawsItsCell();
    void aClosedWindowCatchesUpWhenShown();
    void registerCellsAreNamedByTheirRegisters_data();
    void registerCellsAreNamedByTheirRegisters();
    void goToAddress_data();
    void goToAddress();
    void aRunOfPressesShowsEveryCellItWrote_data();
    void aRunOfPressesShowsEveryCellItWrote();
    void onlyTheBoardWritesMemory();
    void screenReadersFindATableWithHeaders();
    void tabLeavesTheTableAndComesBack();
    void theFieldIsNamedBeforeItsTextIsSelected();
    void goToAddressFocusesTheCellAndSaysItOnce();
    void aMoveBetweenCellsIsSaidOnce_data();
    void aMoveBetweenCellsIsSaidOnce();
    void keysTypedThereAreNotTheBoards();
    void escapeAndCtrlWClose_data();
    void escapeAndCtrlWClose();

private:
    QVariant Data(int address, int role = Qt::DisplayRole) const {
        return model_->data(model_->IndexOf(address), role);
    }
    QString Text(int address) const { return Data(address).toString(); }
    QString Words(int address) const { return Data(address, Qt::AccessibleTextRole).toString(); }
    QVariant Command(int row, int role = Qt::DisplayRole) const {
        return model_->data(
            model_->index(row / MemoryModel::kCellsPerRow, MemoryModel::kCommandColumn), role);
    }
    // The cells marked as the next instruction, anywhere in memory: "0800 0801".
    QString NextCells() const;
    // "Перейти к адресу" as the student uses it: the field, the address typed
    // and Enter.
    void GoTo(const QString& typed) const {
        QLineEdit* field = memory_->GoToField();
        field->setFocus(Qt::TabFocusReason);
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    bool RowInView(int address) const {
        const QRect cell = memory_->Table()->visualRect(model_->IndexOf(address));
        return memory_->Table()->viewport()->rect().contains(cell);
    }

    Program program_;
    FrontPanelWindow* panel_ = nullptr; // the program's window
    MemoryWindow* memory_ = nullptr;    // owned by the window
    MemoryModel* model_ = nullptr;
};

// The program as the student starts it, and Вид → Память.
void MemoryWindowTest::init() {
    program_ = OpenProgram();
    panel_ = program_.window.get();
    QVERIFY(panel_);
    QVERIFY(QTest::qWaitForWindowActive(panel_));
    program_.shell->ShowMemory();
    memory_ = program_.shell->Memory();
    QVERIFY(memory_);
    model_ = memory_->Model();
    QVERIFY(memory_->isVisible());
    QCoreApplication::processEvents();
}

QString MemoryWindowTest::NextCells() const {
    QStringList cells;
    for (int address = board::MemoryCells::kFirst; address <= board::MemoryCells::kLast; ++address)
        if (Data(address, MemoryModel::kNextRole).toBool())
            cells << board::ui::AddressText(address);
    return cells.join(u' ');
}

void MemoryWindowTest::besideTheBoardInTheBoardsWindow() {
    QVERIFY(!memory_->isWindow());
    QCOMPARE(memory_->window(), panel_);
    QVERIFY(program_.shell->Side()->isAncestorOf(memory_));
    QVERIFY(memory_->Table()->hasFocus());
    QCOMPARE(model_->rowCount(), 0xFA0 + 1);
    QCOMPARE(model_->columnCount(), 17);

    // It closes with the board.
    const QPointer<MemoryWindow> memory = memory_;
    program_ = {};
    QVERIFY(memory.isNull());
}

// The window opens right of the board, inside the board's window, and both
// show whole on the screen: where the screen has room the window widens and
// the board keeps its size; where it has not, the window takes the screen's
// width and the board scales down into the rest, never below its smallest
// scale. Every column of cells shows without scrolling sideways. Closed, the
// window gives the width back. Run on a laptop's screen, a small laptop's and
// a projector's (see CMakeLists.txt).
void MemoryWindowTest::bothShowOnTheScreen() {
    memory_->close();
    QCoreApplication::processEvents();
    QVERIFY(!program_.shell->Side()->isVisible());
    const QRect screen = panel_->screen()->availableGeometry();
    const QSize before = panel_->size();
    const double scaleBefore = panel_->Board()->Scale();

    program_.shell->ShowMemory();
    QCoreApplication::processEvents();
    const QWidget* side = program_.shell->Side();
    QVERIFY(side->isVisible());
    QVERIFY2(screen.contains(panel_->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(panel_->width()).arg(panel_->height())));
    const QRect board =
        QRect(panel_->Scroller()->mapTo(panel_, QPoint(0, 0)), panel_->Scroller()->size());
    const QRect beside = QRect(side->mapTo(panel_, QPoint(0, 0)), side->size());
    QVERIFY(board.right() < beside.left());
    QVERIFY(panel_->rect().contains(beside));
    QVERIFY(memory_->width() >= memory_->minimumSizeHint().width());
    QVERIFY(!panel_->Scroller()->horizontalScrollBar()->isVisible());
    QCOMPARE(memory_->Table()->horizontalScrollBar()->maximum(), 0);

    const int frame = panel_->frameGeometry().width() - panel_->width();
    const int wanted = before.width() + side->sizeHint().width();
    if (wanted + frame <= screen.width()) {
        QCOMPARE(panel_->width(), wanted);
        QCOMPARE(panel_->Board()->Scale(), scaleBefore);
    } else {
        QCOMPARE(panel_->frameGeometry().width(), screen.width());
        QVERIFY(panel_->Board()->Scale() >= board::ui::kSmallestScale);
        QVERIFY(panel_->Board()->Scale() <= scaleBefore);
    }

    memory_->close();
    QCoreApplication::processEvents();
    QCOMPARE(panel_->size(), before);
    QCOMPARE(panel_->Board()->Scale(), scaleBefore);
}

void MemoryWindowTest::cellsAndInstructionsShowWhatWasKeyed_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row");       // address of the row's first cell
    QTest::addColumn<QString>("cells"); // its sixteen cells as shown
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("commandWords"); // what a screen reader hears

    const QString one = QString::fromUtf8(kSwitchesToLedsKeyedIn);
    const QString three = QString::fromUtf8(kExampleThree);
    QTest::newRow("example 1 at 0800")
        << one << 0x800 << "3E 89 D3 FB DB FA D3 F9 C3 04 08 00 00 00 00 00"
        << "MVI A,89h"
        << "адрес 0800, команда MVI A,89h";
    QTest::newRow("empty memory before it")
        << one << 0x7F0 << "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << ""
        << "адрес 07F0, код 00h — плата его не выполняет";
    QTest::newRow("example 3, the program")
        << three << 0x800 << "3E 89 D3 FB 3E 0F CD 00 09 3E F0 CD 00 09 C3 04"
        << "MVI A,89h"
        << "адрес 0800, команда MVI A,89h";
    QTest::newRow("example 3, JMP's last byte begins the next row")
        << three << 0x810 << "08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "—"
        << "адрес 0810, код 08h — плата его не выполняет";
    QTest::newRow("example 3, the subroutine")
        << three << 0x900 << "D3 F9 C9 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "OUT 0F9h"
        << "адрес 0900, команда OUT 0F9h";
    QTest::newRow("ADD M is named, and the board does not execute it")
        << "1 0 0 0 УСТ.АД 8 6 ЗП" << 0x1000 << "86 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "ADD M — плата его не выполняет"
        << "адрес 1000, команда ADD M — плата его не выполняет";
    QTest::newRow("a CALL at a row's start names its target")
        << "1 0 0 0 УСТ.АД C D ЗП 0 0 ЗП 0 9 ЗП" << 0x1000
        << "CD 00 09 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "CALL 0900h"
        << "адрес 1000, команда CALL 0900h";
    QTest::newRow("0000h has no cell")
        << one << 0x000 << " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << ""
        << "адрес 0000, нет ячейки";
    QTest::newRow("FA00h is the last cell")
        << "F A 0 0 УСТ.АД 3 E ЗП" << 0xFA00 << QStringLiteral("3E") + QString(15, u' ')
        << "MVI A — операнды за концом памяти"
        << "адрес FA00, команда MVI A — операнды за концом "
           "памяти";
}

void MemoryWindowTest::cellsAndInstructionsShowWhatWasKeyed() {
    QFETCH(QString, keys);
    QFETCH(int, row);
    QFETCH(QString, cells);
    QFETCH(QString, command);
    QFETCH(QString, commandWords);

    Press(*panel_, keys);
    if (QTest::currentTestFailed()) return;
    QStringList shown;
    for (int column = 0; column < MemoryModel::kCellsPerRow; ++column)
        shown << Text(row + column);
    QCOMPARE(shown.join(u' '), cells);
    QCOMPARE(Command(row).toString(), command);
    QCOMPARE(Command(row, Qt::AccessibleTextRole).toString(), commandWords);
}

void MemoryWindowTest::writtenCellsStandApart() {
    Press(*panel_, QString::fromUtf8(kSwitchesToLedsKeyedIn) + "1 0 0 0 УСТ.АД");
    const QPalette palette = memory_->Table()->palette();
    auto ink = [&](int address) {
        const QVariant colour = Data(address, Qt::ForegroundRole);
        return colour.isValid() ? colour.value<QColor>() : palette.color(QPalette::Text);
    };
    // Written by "ЗП": 0800..080A; never written: 080B on, and 0001 to 07FF.
    const QColor written = ink(0x800);
    for (int address : {0x801, 0x805, 0x80A})
        QCOMPARE(ink(address), written);
    for (int address : {0x001, 0x7FF, 0x80B, 0x80F, 0x900})
        QVERIFY2(ink(address) != written, qPrintable(board::ui::AddressText(address)));
    QCOMPARE(Words(0x800), QStringLiteral("адрес 0800, 3E"));
    QCOMPARE(Words(0x80A), QStringLiteral("адрес 080A, 08"));
    QCOMPARE(Words(0x80B), QStringLiteral("адрес 080B, 00, не записана"));
    QVERIFY(Data(0x800, Qt::ToolTipRole).toString().contains(QStringLiteral("«ЗП»")));
    QVERIFY(Data(0x80B, Qt::ToolTipRole).toString().contains(QStringLiteral("Не записана")));
    // The instruction column is dimmed with its row's first cell.
    QVERIFY(!Command(0x800, Qt::ForegroundRole).isValid());
    QVERIFY(Command(0x810, Qt::ForegroundRole).isValid());

    // "СБРОС" keeps memory, and what was written stays written.
    Press(*panel_, QStringLiteral("СБРОС"));
    QCOMPARE(Words(0x800), QStringLiteral("адрес 0800, 3E"));
    QCOMPARE(Words(0x80B), QStringLiteral("адрес 080B, 00, не записана"));
}

void MemoryWindowTest::cellsAreDrawnAsTheModelDescribesThem_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("goTo"); // a cell selected by "Перейти к адресу", or none

    const QString three = QString::fromUtf8(kExampleThree);
    QTest::newRow("example 3: written, never written, the next instruction")
        << three + "0 8 0 0 УСТ.АД"
        << "";
    QTest::newRow("a cell drawn, then rewritten")
        << "0 8 0 0 УСТ.АД 3 E ЗП 0 8 0 0 УСТ.АД 8 9 ЗП 3 E ЗП 0 8 0 0 УСТ.АД"
        << "";
    QTest::newRow("the next instruction moved on by a step") << three + "0 8 0 0 УСТ.АД ПУСК"
                                                             << "";
    QTest::newRow("register cells, one of them the next instruction")
        << QString::fromUtf8(kSwitchesToLeds) + "ПУСК 8 3 E 6 УСТ.АД"
        << "";
    QTest::newRow("a selected cell") << three + "0 8 0 0 УСТ.АД"
                                     << "0805";
    QTest::newRow("the last cell and the addresses with none") << "F A 0 0 УСТ.АД"
                                                               << "";
}

// What a cell shows is drawn from what the model says of it: its background,
// its digits, their ink and weight, the register's letter and the selection.
// Every two cells the model describes alike are drawn in identical pixels,
// and every two it describes differently are drawn differently; the corner
// of each shows its background.
void MemoryWindowTest::cellsAreDrawnAsTheModelDescribesThem() {
    QFETCH(QString, keys);
    QFETCH(QString, goTo);

    Press(*panel_, keys);
    if (QTest::currentTestFailed()) return;
    if (!goTo.isEmpty()) {
        QLineEdit* field = memory_->GoToField();
        field->setText(goTo);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QTableView* table = memory_->Table();
    QCoreApplication::processEvents();
    const QImage drawn = table->viewport()->grab().toImage();
    const QPalette palette = table->palette();
    const QItemSelectionModel* selection = table->selectionModel();

    QHash<QString, QImage> looks; // a description of a cell, and its picture
    QHash<QString, QString> firstOfLook;
    int cells = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (int column = 0; column < MemoryModel::kCellsPerRow; ++column) {
            const QModelIndex index = model_->index(row, column);
            const QRect rect = table->visualRect(index);
            if (!drawn.rect().contains(rect)) continue;
            const bool selected = selection->isSelected(index);
            const QVariant background = index.data(Qt::BackgroundRole);
            const QColor paper = selected               ? palette.color(QPalette::Highlight)
                                 : background.isValid() ? background.value<QColor>()
                                                        : palette.color(QPalette::Base);
            const QVariant ink = index.data(Qt::ForegroundRole);
            const QString look =
                QStringList{index.data().toString(),
                            ink.isValid() ? ink.value<QColor>().name() : QString(),
                            paper.name(),
                            index.data(MemoryModel::kNextRole).toBool() ? "bold" : "",
                            index.data(MemoryModel::kRegisterRole).toString(),
                            selected ? "selected" : ""}
                    .join(u'|');
            const QString where = board::ui::AddressText(row * MemoryModel::kCellsPerRow + column);
            QVERIFY2(drawn.pixelColor(rect.bottomLeft()) == paper,
                     qPrintable(where + ": " + drawn.pixelColor(rect.bottomLeft()).name() +
                                " instead of " + paper.name()));
            const QImage picture = drawn.copy(rect);
            ++cells;
            const auto known = looks.constFind(look);
            if (known != looks.cend()) {
                QVERIFY2(*known == picture,
                         qPrintable(where + " is drawn unlike " + firstOfLook[look] + ": " + look));
                continue;
            }
            for (auto other = looks.cbegin(); other != looks.cend(); ++other)
                QVERIFY2(*other != picture,
                         qPrintable(where + " (" + look + ") is drawn like " +
                                    firstOfLook[other.key()] + " (" + other.key() + ")"));
            looks.insert(look, picture);
            firstOfLook.insert(look, where);
        }
    }
    QVERIFY2(cells > 100, qPrintable(QString::number(cells)));
    QVERIFY2(looks.size() > 2, qPrintable(QStringList(looks.keys()).join(u' ')));
}

void MemoryWindowTest::nextInstructionFollowsTheAddressField_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("next"); // the cells marked
    QTest::addColumn<QString>("display");

    const QString one = QString::fromUtf8(kSwitchesToLedsKeyedIn);
    const QString three = QString::fromUtf8(kExampleThree);
    const QString run = one + "0 8 0 0 УСТ.АД ";
    QTest::newRow("after start-up: 0000h has no cell") << ""
                                                       << ""
                                                       << "0000 0000";
    QTest::newRow("ЗП moves it with the address field") << "0 8 0 0 УСТ.АД 3 E ЗП"
                                                        << "0801"
                                                        << "0801 3E3E";
    QTest::newRow("MVI A,89h: two cells") << run << "0800 0801"
                                          << "0800 0800";
    QTest::newRow("OUT 0FBh after one step") << run + "ПУСК"
                                             << "0802 0803"
                                             << "0802 0800";
    QTest::newRow("JMP 0804h: three cells") << run + "ПУСК ПУСК ПУСК ПУСК"
                                            << "0808 0809 080A"
                                            << "0808 0800";
    QTest::newRow("after the jump: at the target, not at the latch")
        << run + "ПУСК ПУСК ПУСК ПУСК ПУСК"
        << "0804 0805"
        << "0804 0800";
    QTest::newRow("ЗП after the jump: from the latch, on the address field")
        << run + "ПУСК ПУСК ПУСК ПУСК ПУСК ЗП"
        << "080C"
        << "080C 0000";
    QTest::newRow("CALL 0900h: three cells") << three + "0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК"
                                             << "0806 0807 0808"
                                             << "0806 0800";
    QTest::newRow("the subroutine, after the call") << three + "0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК"
                                                    << "0900 0901"
                                                    << "0900 0800";
    QTest::newRow("the return, back in the program")
        << three + "0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК"
        << "0809 080A"
        << "0809 0800";
    QTest::newRow("JMP 0804h at 080Eh, across two rows")
        << three + "0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК ПУСК"
        << "080E 080F 0810"
        << "080E 0800";
    QTest::newRow("an empty cell: the opcode alone") << "8 0 0 0 УСТ.АД"
                                                     << "8000"
                                                     << "8000 8000";
    QTest::newRow("the last cell") << "F A 0 0 УСТ.АД"
                                   << "FA00"
                                   << "FA00 FA00";
    QTest::newRow("JMP at F9FFh: its operand in the last cell")
        << "F 9 F F УСТ.АД C 3 ЗП F 9 F F УСТ.АД"
        << "F9FF FA00"
        << "F9FF F9FF";
    QTest::newRow("JMP at FA00h: no cells for its operands")
        << "F A 0 0 УСТ.АД C 3 ЗП F A 0 0 УСТ.АД"
        << "FA00"
        << "FA00 FA00";
    QTest::newRow("past the last cell: nothing") << "F A 0 1 УСТ.АД"
                                                 << ""
                                                 << "FA01 FA01";
}

void MemoryWindowTest::nextInstructionFollowsTheAddressField() {
    QFETCH(QString, keys);
    QFETCH(QString, next);
    QFETCH(QString, display);

    Press(*panel_, keys);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(DisplayDigits(*panel_), display);
    QCOMPARE(NextCells(), next);
    if (next.isEmpty()) return;

    // In view, painted apart from the cells around it, and said so.
    const int first = next.left(4).toInt(nullptr, 16);
    const int last = next.right(4).toInt(nullptr, 16);
    QCoreApplication::processEvents();
    QVERIFY(RowInView(first));
    QVERIFY(RowInView(last));
    const QVariant marked = Data(first, Qt::BackgroundRole);
    QVERIFY(marked.isValid());
    QVERIFY(Data(first - 1, Qt::BackgroundRole) != marked);
    QVERIFY(Data(last + 1, Qt::BackgroundRole) != marked);
    for (int address = first; address <= last; ++address) {
        QCOMPARE(Data(address, Qt::BackgroundRole), marked);
        QVERIFY2(Words(address).endsWith(QStringLiteral(", следующая команда")),
                 qPrintable(Words(address)));
    }
    QVERIFY(!Words(first - 1).contains(QStringLiteral("следующая")));
    QVERIFY(!Words(last + 1).contains(QStringLiteral("следующая")));
}

// A breakpoint set on a cell, cleared, and all cleared, each redraws that
// cell, far from the next instruction, whose value stays the same: the dot
// follows the breakpoint, not only the value.
void MemoryWindowTest::aBreakpointRedrawsItsCell() {
    constexpr int kCell = 0x0900;
    const QModelIndex cell = model_->IndexOf(kCell);
    const auto redrawn = [&cell](const QSignalSpy& spy) {
        for (const QList<QVariant>& changed : spy) {
            const QModelIndex first = changed.at(0).toModelIndex();
            const QModelIndex last = changed.at(1).toModelIndex();
            if (first.row() <= cell.row() && cell.row() <= last.row() &&
                first.column() <= cell.column() && cell.column() <= last.column())
                return true;
        }
        return false;
    };
    const QVariant value = cell.data(Qt::DisplayRole);
    for (const char* what : {"set", "cleared", "set again", "all cleared"}) {
        QSignalSpy spy(model_, &QAbstractItemModel::dataChanged);
        const std::string step = what;
        if (step == "all cleared")
            panel_->ClearBreakpoints();
        else
            panel_->SetBreakpoint(kCell, step != "cleared");
        QVERIFY2(redrawn(spy), what);
        QCOMPARE(cell.data(MemoryModel::kBreakpointRole).toBool(), step.starts_with("set"));
        QCOMPARE(cell.data(Qt::DisplayRole), value);
    }
}

void MemoryWindowTest::theViewCanStayWhereTheStudentPutIt() {
    Press(*panel_, QString::fromUtf8(kSwitchesToLeds));
    QCoreApplication::processEvents();
    QVERIFY(RowInView(0x800));

    memory_->FollowBox()->setChecked(false);
    Press(*panel_, QStringLiteral("8 0 0 0 УСТ.АД"));
    QCoreApplication::processEvents();
    QVERIFY(RowInView(0x800));
    QVERIFY(!RowInView(0x8000));
    QCOMPARE(NextCells(), QStringLiteral("8000")); // marked all the same

    // Following again brings the address field's row into view at once.
    memory_->FollowBox()->setChecked(true);
    QCoreApplication::processEvents();
    QVERIFY(RowInView(0x8000));
}

void MemoryWindowTest::aClosedWindowCatchesUpWhenShown() {
    memory_->close();
    Press(*panel_, QString::fromUtf8(kSwitchesToLedsKeyedIn) + "8 0 0 0 УСТ.АД");
    memory_->show();
    QVERIFY(QTest::qWaitForWindowExposed(memory_));
    QCOMPARE(Text(0x800), QStringLiteral("3E"));
    QCOMPARE(NextCells(), QStringLiteral("8000"));
    QVERIFY(RowInView(0x8000));
}

void MemoryWindowTest::registerCellsAreNamedByTheirRegisters_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("cells"); // 83E4h .. 83EBh as shown

    const QStringList zeros = {"00", "00", "00", "00", "00", "00", "00", "00"};
    QTest::newRow("after start-up") << "" << zeros;
    QTest::newRow("MVI A,89h of example 1")
        << QString::fromUtf8(kSwitchesToLeds) + "ПУСК"
        << QStringList{"00", "00", "00", "00", "00", "00", "00", "89"};
    QTest::newRow("LXI H and MVI B")
        << "1 0 0 0 УСТ.АД 2 1 ЗП 3 4 ЗП 1 2 ЗП 0 6 ЗП 5 6 ЗП 1 0 0 0 УСТ.АД ПУСК ПУСК"
        << QStringList{"34", "12", "00", "00", "00", "56", "00", "00"};
    QTest::newRow("A past FF: four digits")
        << "1 0 0 0 УСТ.АД 3 E ЗП F F ЗП 3 C ЗП 1 0 0 0 УСТ.АД ПУСК ПУСК"
        << QStringList{"00", "00", "00", "00", "00", "00", "00", "0100"};
    QTest::newRow("A below 0: two's complement")
        << "1 0 0 0 УСТ.АД 3 E ЗП 0 0 ЗП D 6 ЗП 0 1 ЗП 1 0 0 0 УСТ.АД ПУСК ПУСК"
        << QStringList{"00", "00", "00", "00", "00", "00", "00", "FFFF"};
    QTest::newRow("a byte keyed into 83EAh stays; a step overwrites the others")
        << "8 3 E 4 УСТ.АД 1 1 ЗП ЗП ЗП ЗП ЗП ЗП ЗП ЗП 1 0 0 0 УСТ.АД ПУСК"
        << QStringList{"00", "00", "00", "00", "00", "00", "11", "00"};
}

void MemoryWindowTest::registerCellsAreNamedByTheirRegisters() {
    QFETCH(QString, keys);
    QFETCH(QStringList, cells);

    Press(*panel_, keys);
    if (QTest::currentTestFailed()) return;
    const char* const letters = "LHEDCB A"; // 83E4h .. 83EBh
    QStringList shown;
    for (int i = 0; i < 8; ++i) {
        const int address = 0x83E4 + i;
        shown << Text(address);
        const QString letter =
            letters[i] == ' ' ? QString() : QString(QChar::fromLatin1(letters[i]));
        QCOMPARE(Data(address, MemoryModel::kRegisterRole).toString(), letter);
        if (letter.isEmpty()) {
            QVERIFY(!Words(address).contains(QStringLiteral("регистр")));
            QVERIFY(!Data(address, Qt::BackgroundRole).isValid());
            continue;
        }
        QCOMPARE(Words(address), QStringLiteral("адрес %1, %2, регистр %3")
                                     .arg(board::ui::AddressText(address), shown.back(), letter));
        QVERIFY(Data(address, Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("регистра %1").arg(letter)));
        QCOMPARE(Data(address, Qt::BackgroundRole), Data(0x83EB, Qt::BackgroundRole));
    }
    QCOMPARE(shown, cells);
    // The neighbours belong to no register.
    QVERIFY(!Data(0x83E3, MemoryModel::kRegisterRole).isValid());
    QVERIFY(!Data(0x83EC, MemoryModel::kRegisterRole).isValid());
}

void MemoryWindowTest::goToAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("address"); // -1: refused

    QTest::newRow("four digits") << "83E4" << 0x83E4;
    QTest::newRow("lower case, spaces around") << " 83e4 " << 0x83E4;
    QTest::newRow("one digit") << "1" << 0x0001;
    QTest::newRow("three digits") << "900" << 0x0900;
    QTest::newRow("the last cell") << "FA00" << 0xFA00;
    QTest::newRow("0000h has no cell") << "0" << -1;
    QTest::newRow("past the last cell") << "FA01" << -1;
    QTest::newRow("five digits") << "12345" << -1;
    QTest::newRow("not hexadecimal") << "08G0" << -1;
    QTest::newRow("with a suffix") << "0800h" << -1;
    QTest::newRow("empty") << "" << -1;
}

void MemoryWindowTest::goToAddress() {
    QFETCH(QString, typed);
    QFETCH(int, address);

    QLineEdit* field = memory_->GoToField();
    QTableView* table = memory_->Table();
    // From a known place: the cell 0800h chosen with the field.
    QTest::keyClicks(field, QStringLiteral("800"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(MemoryModel::AddressAt(table->currentIndex()), std::optional<int>(0x800));
    const int scrolled = table->verticalScrollBar()->value();

    field->clear();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    const QString message = memory_->GoToMessage()->text();
    if (address < 0) {
        QVERIFY(!message.isEmpty());
        QCOMPARE(MemoryModel::AddressAt(table->currentIndex()), std::optional<int>(0x800));
        QCOMPARE(table->verticalScrollBar()->value(), scrolled);
        QCOMPARE(field->accessibleDescription(), message);
        return;
    }
    QCOMPARE(message, QString());
    QCOMPARE(MemoryModel::AddressAt(table->currentIndex()), std::optional<int>(address));
    QVERIFY(table->selectionModel()->isSelected(table->currentIndex()));
    QVERIFY(RowInView(address));
}

void MemoryWindowTest::aRunOfPressesShowsEveryCellItWrote_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<std::vector<int>>("written");

    QTest::newRow("two rows apart") << "0 8 0 F УСТ.АД 1 1 ЗП ЗП 9 0 0 0 УСТ.АД 2 2 ЗП"
                                    << std::vector<int>{0x80F, 0x810, 0x9000};
    QString many;
    std::vector<int> cells;
    for (int row = 0; row < 12; ++row) {
        many += QStringLiteral("0 %1 0 0 УСТ.АД 3 3 ЗП ").arg(QChar(u"123456789ABC"[row]));
        cells.push_back((row + 1) * 0x100);
    }
    QTest::newRow("twelve rows") << many << cells;
    QTest::newRow("a step's register cells") << "1 0 0 0 УСТ.АД 3 E ЗП 4 2 ЗП 1 0 0 0 УСТ.АД ПУСК"
                                             << std::vector<int>{0x1000, 0x1001, 0x83EB};
}

// Everything that reaches the machine may come as one run of presses (a
// pasted text, an opened program) with one change signalled at its end; the
// table then tells its views of every cell the run wrote.
void MemoryWindowTest::aRunOfPressesShowsEveryCellItWrote() {
    QFETCH(QString, keys);
    QFETCH(std::vector<int>, written);

    std::vector<board::Press> presses;
    for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts)) {
        const auto press = board::PressOfCaption(key.toStdString());
        QVERIFY(press);
        presses.push_back(*press);
    }
    QSignalSpy told(model_, &MemoryModel::dataChanged);
    const board::ui::RunResult result = panel_->Run(presses);
    QCOMPARE(result.done, result.total);

    auto toldOf = [&](int address) {
        const QModelIndex cell = model_->IndexOf(address);
        for (const QList<QVariant>& signal : told) {
            const auto first = signal[0].value<QModelIndex>();
            const auto last = signal[1].value<QModelIndex>();
            if (first.row() <= cell.row() && cell.row() <= last.row() &&
                first.column() <= cell.column() && cell.column() <= last.column())
                return true;
        }
        return false;
    };
    for (int address : written) {
        QVERIFY2(toldOf(address), qPrintable(board::ui::AddressText(address)));
        QVERIFY2(!Words(address).contains(QStringLiteral("не записана")),
                 qPrintable(Words(address)));
    }
    QVERIFY(!toldOf(0x4000));
}

void MemoryWindowTest::onlyTheBoardWritesMemory() {
    Press(*panel_, QString::fromUtf8(kSwitchesToLedsKeyedIn));
    const board::MachineState before = panel_->Machine();
    QTableView* table = memory_->Table();
    const QModelIndex cell = model_->IndexOf(0x800);

    QVERIFY(!model_->flags(cell).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model_->flags(cell).testFlag(Qt::ItemIsDragEnabled));
    QVERIFY(!model_->flags(cell).testFlag(Qt::ItemIsDropEnabled));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->dragDropMode(), QAbstractItemView::NoDragDrop);
    QVERIFY(!model_->setData(cell, QStringLiteral("55")));

    // Typing on a cell, as into a spreadsheet, changes nothing.
    table->setCurrentIndex(cell);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClicks(table, QStringLiteral("55"));
    QTest::keyClick(table, Qt::Key_Return);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                       table->visualRect(cell).center());
    QVERIFY(panel_->Machine() == before);
    QCOMPARE(Text(0x800), QStringLiteral("3E"));

    // A cell without memory cannot even be chosen.
    QCOMPARE(model_->flags(model_->IndexOf(0x0000)), Qt::ItemFlags());
    QCOMPARE(model_->flags(model_->IndexOf(0xFA01)), Qt::ItemFlags());
    QCOMPARE(model_->flags(model_->index(0, MemoryModel::kCommandColumn)), Qt::ItemFlags());
}

void MemoryWindowTest::screenReadersFindATableWithHeaders() {
    Press(*panel_, QString::fromUtf8(kSwitchesToLeds) + "ПУСК");
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(memory_->Table());
    QVERIFY(view);
    QCOMPARE(view->role(), QAccessible::Table);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Память"));
    QVERIFY(!view->text(QAccessible::Description).isEmpty());
    QAccessibleTableInterface* table = view->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), MemoryModel::kRows);
    QCOMPARE(table->columnCount(), MemoryModel::kColumns);

    struct Cell {
        int row, column;
        const char *name, *rowHeader, *columnHeader;
    };
    const Cell cells[] = {
        {0x80, 0, "адрес 0800, 3E", "0800", "+0"},
        {0x80, 2, "адрес 0802, D3, следующая команда", "0800", "+2"},
        {0x80, 0xB, "адрес 080B, 00, не записана", "0800", "+B"},
        {0x80, 16, "адрес 0800, команда MVI A,89h", "0800", "Команда"},
        {0x83E, 0xB, "адрес 83EB, 89, регистр A", "83E0", "+B"},
        {0x83E, 0x4, "адрес 83E4, 00, регистр L", "83E0", "+4"},
        {0x0, 0, "адрес 0000, нет ячейки", "0000", "+0"},
    };
    for (const Cell& c : cells) {
        QAccessibleInterface* cell = table->cellAt(c.row, c.column);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf8(c.name));
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), c.row);
        QCOMPARE(place->columnIndex(), c.column);
        const HeaderCells rowHeaders(place->rowHeaderCells());
        const HeaderCells columnHeaders(place->columnHeaderCells());
        QCOMPARE(rowHeaders.Names(), QStringList{QString::fromUtf8(c.rowHeader)});
        QCOMPARE(columnHeaders.Names(), QStringList{QString::fromUtf8(c.columnHeader)});
    }
    // A cell's description says what its colour says.
    QVERIFY(table->cellAt(0x83E, 0xB)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("регистра A")));

    // The field is named by its label, and the box by its caption.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(memory_->GoToField());
    QVERIFY(field);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Перейти к адресу:"));
    QAccessibleInterface* follow = QAccessible::queryAccessibleInterface(memory_->FollowBox());
    QVERIFY(follow);
    QCOMPARE(follow->text(QAccessible::Name), QStringLiteral("Следить за индикатором"));
}

// Tab and Shift+Tab move between the table and the controls above it, not
// from cell to cell; the cell the student was on stays the table's current
// one.
void MemoryWindowTest::tabLeavesTheTableAndComesBack() {
    QTableView* table = memory_->Table();
    GoTo(QStringLiteral("0805"));
    QVERIFY(table->hasFocus());

    const std::pair<Qt::Key, QWidget*> walk[] = {
        {Qt::Key_Tab, memory_->GoToField()},
        {Qt::Key_Tab, memory_->FollowBox()},
        {Qt::Key_Backtab, memory_->GoToField()},
        {Qt::Key_Backtab, table},
    };
    for (const auto& [key, reached] : walk) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), reached);
        QCOMPARE(MemoryModel::AddressAt(table->currentIndex()), std::optional<int>(0x805));
    }

    // Alt+А and Alt+И, the letters underlined in the captions, reach them too;
    // Alt+И also turns following the address field off.
    auto altWith = [](QWidget* where, char16_t letter) {
        QTest::sendKeyEvent(QTest::Click, where, static_cast<Qt::Key>(letter),
                            QString(QChar(letter)).toLower(), Qt::AltModifier);
    };
    altWith(table, u'А');
    QCOMPARE(QApplication::focusWidget(), memory_->GoToField());
    QVERIFY(memory_->FollowBox()->isChecked());
    altWith(QApplication::focusWidget(), u'И');
    QCOMPARE(QApplication::focusWidget(), memory_->FollowBox());
    QTRY_VERIFY(!memory_->FollowBox()->isChecked());
}

// Reached by Tab, "Перейти к адресу" is announced as focused before its text
// is selected: a screen reader that hears the selection first follows it to
// the field without a word and then takes the focus for no news. The text is
// selected all the same, so that a new address replaces it.
void MemoryWindowTest::theFieldIsNamedBeforeItsTextIsSelected() {
    GoTo(QStringLiteral("0801"));
    QVERIFY(memory_->Table()->hasFocus());
    ScreenReader reader;
    ScreenReader::Take();
    QTest::keyClick(memory_->Table(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QLineEdit* field = memory_->GoToField();
    QVERIFY(field->hasFocus());
    std::vector<QAccessible::Event> heard;
    for (const ScreenReader::Heard& said : ScreenReader::Take())
        if (said.object == field) heard.push_back(said.type);
    QVERIFY(!heard.empty());
    QCOMPARE(heard.front(), QAccessible::Focus);
    QCOMPARE(field->selectedText(), QStringLiteral("0801"));
}

// A screen reader hears each focus the window gives a cell.
std::vector<ScreenReader::Heard> CellsFocused(const std::vector<ScreenReader::Heard>& heard) {
    std::vector<ScreenReader::Heard> cells;
    for (const ScreenReader::Heard& said : heard)
        if (said.type == QAccessible::Focus && said.role == QAccessible::Cell)
            cells.push_back(said);
    return cells;
}

// After "Перейти к адресу" and Enter the table has the focus on the cell
// asked for, and a screen reader hears that cell, once: the first time, and
// again when asked for the cell it is already on. As the table takes the
// focus the view names its current cell and then the table itself; a screen
// reader speaks the focus it is given last, so the cell must come after the
// table.
void MemoryWindowTest::goToAddressFocusesTheCellAndSaysItOnce() {
    Press(*panel_, QString::fromUtf8(kSwitchesToLedsKeyedIn));
    ScreenReader reader;
    const struct {
        const char* typed;
        const char* name;
    } jumps[] = {
        {"0801", "адрес 0801, 89"},
        {"801", "адрес 0801, 89"},
        {"9000", "адрес 9000, 00, не записана"},
    };
    for (const auto& jump : jumps) {
        ScreenReader::Take();
        GoTo(QString::fromUtf8(jump.typed));
        QVERIFY2(memory_->Table()->hasFocus(), jump.typed);
        std::vector<ScreenReader::Heard> heard = ScreenReader::Take();
        const auto table = std::find_if(heard.rbegin(), heard.rend(), [](const auto& said) {
            return said.type == QAccessible::Focus && said.role == QAccessible::Table;
        });
        QVERIFY2(table != heard.rend(), jump.typed);
        heard.erase(heard.begin(), table.base());
        const auto cells = CellsFocused(heard);
        QCOMPARE(cells.size(), std::size_t{1});
        QCOMPARE(cells.front().name, QString::fromUtf8(jump.name));
    }
}

void MemoryWindowTest::aMoveBetweenCellsIsSaidOnce_data() {
    QTest::addColumn<QString>("from"); // typed into "Перейти к адресу"
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");     // of the cell reached
    QTest::addColumn<QStringList>("once"); // said once, in its name and description

    QTest::newRow("Right") << "0800" << int(Qt::Key_Right) << "адрес 0801, 89"
                           << QStringList{"0801", "89"};
    QTest::newRow("Left") << "0801" << int(Qt::Key_Left) << "адрес 0800, 3E"
                          << QStringList{"0800", "3E"};
    QTest::newRow("Down, to a cell never written")
        << "0801" << int(Qt::Key_Down) << "адрес 0811, 00, не записана"
        << QStringList{"0811", "00"};
    QTest::newRow("Up") << "0811" << int(Qt::Key_Up) << "адрес 0801, 89"
                        << QStringList{"0801", "89"};
    QTest::newRow("Home") << "0805" << int(Qt::Key_Home) << "адрес 0800, 3E"
                          << QStringList{"0800", "3E"};
    QTest::newRow("End, to the instruction")
        << "0800" << int(Qt::Key_End) << "адрес 0800, команда MVI A,89h"
        << QStringList{"0800", "MVI A,89h"};
    QTest::newRow("Right, to a register's cell")
        << "83EA" << int(Qt::Key_Right) << "адрес 83EB, 00, регистр A" << QStringList{"83EB", "00"};
}

// Each move between cells is one announcement of the cell reached, whose
// name and description together say its address and value once: the name
// says them, the description only what they mean.
void MemoryWindowTest::aMoveBetweenCellsIsSaidOnce() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, name);
    QFETCH(QStringList, once);

    Press(*panel_, QString::fromUtf8(kSwitchesToLedsKeyedIn));
    ScreenReader reader;
    GoTo(from);
    QVERIFY(memory_->Table()->hasFocus());
    ScreenReader::Take();
    QTest::keyClick(memory_->Table(), static_cast<Qt::Key>(key));
    const std::vector<ScreenReader::Heard> heard = ScreenReader::Take();
    QCOMPARE(heard.size(), std::size_t{1});
    const auto cells = CellsFocused(heard);
    QCOMPARE(cells.size(), std::size_t{1});
    QCOMPARE(cells.front().name, name);
    const QString said = cells.front().name + u'\n' + cells.front().description;
    for (const QString& word : once)
        QVERIFY2(said.count(word) == 1, qPrintable(word + QStringLiteral(" in: ") + said));
}

// The board's keys typed on the computer's keyboard press the board's keys
// wherever in the board's window the keyboard is, but not in the memory
// window: there a digit goes into "Перейти к адресу", and Enter and "G" act
// on the table.
void MemoryWindowTest::keysTypedThereAreNotTheBoards() {
    Press(*panel_, QString::fromUtf8(kSwitchesToLeds));
    const board::MachineState before = panel_->Machine();
    const QString display = DisplayDigits(*panel_);

    GoTo(QStringLiteral("0805"));
    QCOMPARE(memory_->GoToField()->text(), QStringLiteral("0805"));
    QTest::keyClicks(memory_->Table(), QStringLiteral("3g."));
    QTest::keyClick(memory_->Table(), Qt::Key_Return);
    QTest::keyClick(memory_->FollowBox(), Qt::Key_Return);
    QVERIFY(panel_->Machine() == before);
    QCOMPARE(DisplayDigits(*panel_), display);

    // Back on the board, the same keys press its keys.
    QWidget* x7 = Control(*panel_, QStringLiteral("Check2"));
    x7->setFocus();
    QTest::keyClicks(x7, QStringLiteral("3"));
    QCOMPARE(DisplayDigits(*panel_), QStringLiteral("0800 8003"));
}

void MemoryWindowTest::escapeAndCtrlWClose_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("tabs"); // from the table, to where the key is pressed

    for (const auto& [name, key, modifiers] :
         {std::tuple{"Escape", Qt::Key_Escape, Qt::NoModifier},
          std::tuple{"Ctrl+W", Qt::Key_W, Qt::ControlModifier}}) {
        QTest::newRow(QByteArray(name) + " in the table") << int(key) << int(modifiers) << 0;
        QTest::newRow(QByteArray(name) + " in the field") << int(key) << int(modifiers) << 1;
        QTest::newRow(QByteArray(name) + " on the box") << int(key) << int(modifiers) << 2;
    }
}

// Escape and Ctrl+W close the window wherever in it the keyboard is, and the
// keyboard goes back to the board's control it came from; the side area
// closes with its only panel. Typed on the board, they close nothing.
void MemoryWindowTest::escapeAndCtrlWClose() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, tabs);

    QWidget* x7 = Control(*panel_, QStringLiteral("Check2"));
    QVERIFY(x7);
    memory_->close();
    x7->setFocus();
    program_.shell->ShowMemory();
    QVERIFY(memory_->Table()->hasFocus());
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(memory_->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QVERIFY(!memory_->isVisible());
    QVERIFY(!program_.shell->Side()->isVisible());
    QCOMPARE(QApplication::focusWidget(), x7);

    // On the board the key is nobody's; shown again, the window is as it was.
    program_.shell->ShowMemory();
    x7->setFocus();
    QTest::keyClick(x7, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QVERIFY(memory_->isVisible());
}

QTEST_MAIN(MemoryWindowTest)
#include "memory_window_test.moc"
