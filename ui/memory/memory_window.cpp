#include "ui/memory/memory_window.h"

#include "monitor/hex_keypad.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/refusal_text.h"
#include "ui/memory/cell_painter.h"
#include "ui/memory/memory_model.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace board::ui {

namespace {

// One entry of the legend: a sample cell drawn as the table draws it, and
// what it means.
QLabel* LegendEntry(QWidget* parent, const QString& sample, const QString& style,
                    const QString& meaning) {
    auto* entry = new QLabel(parent);
    entry->setTextFormat(Qt::RichText);
    entry->setText(QStringLiteral("<span style=\"font-family: monospace; %1\">&nbsp;%2&nbsp;</span>"
                                  "&nbsp;%3")
                       .arg(style, sample, meaning.toHtmlEscaped()));
    entry->setAccessibleName(meaning);
    return entry;
}

QString Css(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

} // namespace

MemoryWindow::MemoryWindow(FrontPanelWindow* panel) : QWidget(panel, Qt::Window), panel_(panel) {
    setWindowTitle(QStringLiteral("Память — Прамитон-580"));
    setObjectName(QStringLiteral("memoryWindow"));

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(std::max(fixed.pointSizeF(), 10.0));

    auto* goToLabel = new QLabel(QStringLiteral("&Перейти к адресу:"), this);
    goTo_ = new QLineEdit(this);
    goTo_->setFont(fixed);
    goTo_->setPlaceholderText(QStringLiteral("0800"));
    goTo_->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QStringLiteral("00000000")));
    goTo_->setToolTip(QStringLiteral("Адрес из 1–4 шестнадцатеричных цифр, 0001h…0FA00h; Enter — "
                                     "показать его ячейку"));
    goToLabel->setBuddy(goTo_);
    follow_ = new QCheckBox(QStringLiteral("&Следить за индикатором"), this);
    follow_->setChecked(true);
    follow_->setToolTip(QStringLiteral("После каждого нажатия на плате показывать строку с "
                                       "адресом, который стоит на индикаторе"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("goToMessage"));
    QPalette refusal = message_->palette();
    refusal.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    message_->setPalette(refusal);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    model_ = new MemoryModel(panel->Machine(), this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setItemDelegate(new CellPainter(table_));
    auto* tableStyle = new TableStyle;
    tableStyle->setParent(this); // made after the table, so deleted after it
    for (QWidget* part : std::initializer_list<QWidget*>{
             table_, table_->horizontalHeader(), table_->verticalHeader(),
             table_->horizontalScrollBar(), table_->verticalScrollBar()})
        part->setStyle(tableStyle);
    table_->setFont(fixed);
    table_->setAccessibleName(QStringLiteral("Память"));
    table_->setAccessibleDescription(
        QStringLiteral("Ячейки 0001…FA00 по 16 в строке; в последнем столбце — команда, которая "
                       "начинается с первой ячейки строки"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setDragEnabled(false);
    table_->setDragDropMode(QAbstractItemView::NoDragDrop);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    table_->setShowGrid(false);
    table_->setCornerButtonEnabled(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab leaves the table for the controls around it; the arrows move
    // between the cells.
    table_->setTabKeyNavigation(false);
    table_->installEventFilter(this);

    const QFontMetrics metrics(fixed);
    const int cellWidth = metrics.horizontalAdvance(QStringLiteral("FFFF")) + 8;
    const int commandWidth = metrics.horizontalAdvance(QStringLiteral("LXI H,0F9FEh")) + 24;
    QHeaderView* columns = table_->horizontalHeader();
    columns->setFont(fixed);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setDefaultSectionSize(cellWidth);
    columns->setMinimumSectionSize(cellWidth);
    columns->setStretchLastSection(true);
    columns->resizeSection(MemoryModel::kCommandColumn, commandWidth);
    columns->setHighlightSections(false);
    QHeaderView* rows = table_->verticalHeader();
    rows->setFont(fixed);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(metrics.height() + 6);
    rows->setHighlightSections(false);

    auto* legend = new QHBoxLayout;
    legend->addWidget(
        LegendEntry(this, QStringLiteral("3E"),
                    QStringLiteral("background: %1; font-weight: bold;").arg(Css(kNextBackground)),
                    QStringLiteral("следующая команда")));
    legend->addSpacing(12);
    legend->addWidget(LegendEntry(this, QStringLiteral("89"),
                                  QStringLiteral("background: %1;").arg(Css(kRegisterBackground)),
                                  QStringLiteral("ячейка регистра")));
    legend->addSpacing(12);
    legend->addWidget(
        LegendEntry(this, QStringLiteral("3E"), QString(), QStringLiteral("записана «ЗП»")));
    legend->addSpacing(12);
    legend->addWidget(LegendEntry(this, QStringLiteral("00"),
                                  QStringLiteral("color: %1;").arg(Css(kNeverWrittenText)),
                                  QStringLiteral("не записана")));
    legend->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(goToLabel);
    top->addWidget(goTo_);
    top->addSpacing(8);
    top->addWidget(message_, 1);
    top->addSpacing(8);
    top->addWidget(follow_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(table_, 1);
    column->addLayout(legend);

    setTabOrder(table_, goTo_);
    setTabOrder(goTo_, follow_);

    const int tableWidth = rows->sizeHint().width() + cellWidth * MemoryModel::kCellsPerRow +
                           commandWidth + table_->verticalScrollBar()->sizeHint().width() +
                           2 * table_->frameWidth();
    resize(tableWidth + column->contentsMargins().left() + column->contentsMargins().right(),
           rows->defaultSectionSize() * 24 + 120);

    connect(goTo_, &QLineEdit::returnPressed, this, &MemoryWindow::GoTo);
    connect(panel_, &FrontPanelWindow::boardChanged, this, &MemoryWindow::FollowBoard);
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) FollowBoard();
    });
}

// A closed window does nothing; it catches up when it shows again.
void MemoryWindow::FollowBoard() {
    if (!isVisible()) return;
    const std::optional<int> address = ShownAddress(*panel_);
    model_->Refresh(address);
    if (address && follow_->isChecked()) ShowAddress(*address);
}

// Brings the cells of the instruction at `address` into view. While they
// show, the view stays put; otherwise their row moves to the middle, with
// the rows of the program that follows below it.
void MemoryWindow::ShowAddress(int address) {
    if (address / MemoryModel::kCellsPerRow >= MemoryModel::kRows) return;
    const MemoryModel::Span next = model_->Next();
    const int last = next.first == address && next.length > 1 ? address + next.length - 1 : address;
    const QRect shown = table_->viewport()->rect();
    auto inView = [&](int cell) {
        return shown.contains(table_->visualRect(model_->IndexOf(cell)));
    };
    if (inView(address) && inView(last)) return;
    table_->scrollTo(model_->IndexOf(address), QAbstractItemView::PositionAtCenter);
}

void MemoryWindow::GoTo() {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,4}$"));
    const QString text = goTo_->text().trimmed();
    QString refusal;
    int address = 0;
    if (!hex.match(text).hasMatch()) {
        refusal = QStringLiteral("Нужны 1–4 шестнадцатеричные цифры, например 0800");
    } else {
        address = text.toInt(nullptr, 16);
        if (!MemoryCells::HasCell(address))
            refusal =
                QStringLiteral("Ячейки %1 нет: память — 0001h…0FA00h").arg(HexAddress(address));
    }
    message_->setText(refusal);
    message_->setToolTip(refusal);
    goTo_->setAccessibleDescription(refusal);
    if (!refusal.isEmpty()) {
        goTo_->selectAll();
        return;
    }
    const QModelIndex cell = model_->IndexOf(address);
    table_->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    table_->setCurrentIndex(cell);
    table_->setFocus(Qt::OtherFocusReason); // the cell is said as the table takes the focus
}

// The table taking the keyboard says so, and then which cell it is on, as a
// move between cells does: the view itself names only the table.
bool MemoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &MemoryWindow::SayCurrentCell, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// Tells a screen reader that the focus is on the table's current cell, as
// the view does when the student moves to a cell.
void MemoryWindow::SayCurrentCell() {
    const QModelIndex current = table_->currentIndex();
    if (!QAccessible::isActive() || !table_->hasFocus() || !current.isValid()) return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table_);
    QAccessibleTableInterface* cells = view != nullptr ? view->tableInterface() : nullptr;
    QAccessibleInterface* cell =
        cells != nullptr ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (cell == nullptr) return;
    QAccessibleEvent focus(table_, QAccessible::Focus);
    focus.setChild(view->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

void MemoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        PlaceBesidePanel();
    }
    FollowBoard();
}

// Beside the board's window where the screen has room for it: to its right,
// or else to its left; otherwise where the desktop puts it.
void MemoryWindow::PlaceBesidePanel() {
    const QScreen* where = panel_->screen();
    if (where == nullptr || !panel_->isVisible()) return;
    const QRect room = where->availableGeometry();
    const QRect board = panel_->frameGeometry();
    const QSize frame = frameGeometry().size().expandedTo(size());
    if (board.right() + 1 + frame.width() <= room.right() + 1)
        move(board.right() + 1, std::max(room.top(), board.top()));
    else if (board.left() - frame.width() >= room.left())
        move(board.left() - frame.width(), std::max(room.top(), board.top()));
}

} // namespace board::ui
