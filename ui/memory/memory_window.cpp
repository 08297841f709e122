#include "ui/memory/memory_window.h"

#include "cpu/instruction_set.h"
#include "monitor/hex_keypad.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"
#include "ui/board/refusal_text.h"
#include "ui/memory/cell_painter.h"
#include "ui/memory/memory_model.h"
#include "words/memory_words.h"
#include "words/numbers.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace board::ui {

namespace {

namespace says = words::memory;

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

MemoryWindow::MemoryWindow(FrontPanelWindow* panel, QWidget* parent)
    : QWidget(parent), panel_(panel) {
    setObjectName(QStringLiteral("memoryWindow"));

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(std::max(fixed.pointSizeF(), 10.0));

    // The letters of Alt+А and Alt+И are free: the menus take Ф, П, В and С.
    auto* goToLabel = new QLabel(Utf8(says::GoToCaption()), this);
    goTo_ = new QLineEdit(this);
    goTo_->setFont(fixed);
    goTo_->setPlaceholderText(Utf8(words::AddressDigits(0x0800)));
    goTo_->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QStringLiteral("00000000")));
    goTo_->setToolTip(Utf8(says::GoToTip()));
    goToLabel->setBuddy(goTo_);
    follow_ = new QCheckBox(Utf8(says::FollowCaption()), this);
    follow_->setChecked(true);
    follow_->setToolTip(Utf8(says::FollowTip()));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("goToMessage"));
    QPalette refusal = message_->palette();
    refusal.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    message_->setPalette(refusal);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    model_ = new MemoryModel(panel->Machine(), panel->Value().panel.State().breakpoints, this);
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
    table_->setAccessibleName(Utf8(says::TableName()));
    table_->setAccessibleDescription(Utf8(says::TableDescription(MemoryModel::kCellsPerRow)));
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
    table_->viewport()->installEventFilter(this);

    // A cell is as wide as two digits and a space, as in a printed dump; the
    // four digits a register can leave in its cell are drawn smaller.
    const QFontMetrics metrics(fixed);
    const int cellWidth = metrics.horizontalAdvance(QStringLiteral("FF ")) + 1;
    // The widest instruction the column shows: a 16-bit operand with a leading
    // 0, as LXI H at the last address a step starts from.
    const int lastStart = MemoryCells::kLast - 2;
    const int commandWidth =
        metrics.horizontalAdvance(Utf8(Disassemble(0x21, lastStart & 0xFF, lastStart >> 8))) + 24;
    QHeaderView* columns = table_->horizontalHeader();
    columns->setFont(fixed);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setDefaultSectionSize(cellWidth);
    columns->setMinimumSectionSize(cellWidth);
    columns->resizeSection(MemoryModel::kCommandColumn, commandWidth);
    columns->setHighlightSections(false);
    QHeaderView* rows = table_->verticalHeader();
    rows->setFont(fixed);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(metrics.height() + 6);
    rows->setHighlightSections(false);

    // The legend in two rows of two, so that it is never wider than the table.
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(12);
    legend->setVerticalSpacing(2);
    legend->addWidget(
        LegendEntry(this, QStringLiteral("3E"),
                    QStringLiteral("background: %1; font-weight: bold;").arg(Css(kNextBackground)),
                    Utf8(says::NextMark())),
        0, 0);
    legend->addWidget(LegendEntry(this, QStringLiteral("89"),
                                  QStringLiteral("background: %1;").arg(Css(kRegisterBackground)),
                                  Utf8(says::RegisterMark())),
                      0, 1);
    legend->addWidget(LegendEntry(this, QStringLiteral("3E"), QString(), Utf8(says::KeyedMark())),
                      1, 0);
    legend->addWidget(LegendEntry(this, QStringLiteral("00"),
                                  QStringLiteral("color: %1;").arg(Css(kNeverWrittenText)),
                                  Utf8(says::NeverWrittenMark())),
                      1, 1);
    legend->setColumnStretch(2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(goToLabel);
    top->addWidget(goTo_);
    top->addSpacing(8);
    top->addWidget(message_, 1);
    top->addSpacing(8);
    top->addWidget(follow_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->addLayout(top);
    column->addWidget(table_, 1);
    column->addLayout(legend);

    ChainFocus();

    const int tableWidth = rows->sizeHint().width() + cellWidth * MemoryModel::kCellsPerRow +
                           commandWidth + table_->verticalScrollBar()->sizeHint().width() +
                           2 * table_->frameWidth();
    wanted_ =
        QSize(tableWidth + column->contentsMargins().left() + column->contentsMargins().right(),
              rows->defaultSectionSize() * 24 + 120);

    // Escape and Ctrl+W close the window while it has the keyboard.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QAction(this);
        close->setShortcut(keys);
        close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(close, &QAction::triggered, this, &QWidget::close);
        addAction(close);
    }

    connect(goTo_, &QLineEdit::returnPressed, this, &MemoryWindow::GoTo);
    connect(panel_, &FrontPanelWindow::boardChanged, this, &MemoryWindow::FollowBoard);
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) FollowBoard();
    });
}

// Tab goes from the table to "Перейти к адресу" and on to "Следить за
// индикатором", and on from there to the controls around the window.
void MemoryWindow::ChainFocus() {
    setTabOrder(table_, goTo_);
    setTabOrder(goTo_, follow_);
}

// Put into another window, the window's controls join its focus chain at
// its end, in their own order; the order is set again there.
void MemoryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) ChainFocus();
}

// A closed window does nothing; it catches up when it shows again.
void MemoryWindow::FollowBoard() {
    if (!isVisible()) return;
    const std::optional<int> address = ShownAddress(panel_->Value().panel);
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
        refusal = Utf8(says::GoToNeedsDigits());
    } else {
        address = text.toInt(nullptr, 16);
        if (!MemoryCells::HasCell(address)) refusal = Utf8(says::GoToNoCell(address));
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
    if (watched == table_->viewport() && event->type() == QEvent::Resize) FitCommandColumn();
    if (watched == table_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &MemoryWindow::SayCurrentCell, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// The instruction column takes the table's width past the cells: all of it
// where the window is wide, and what is left where it is narrow, so that
// every cell shows without scrolling sideways and an instruction too long for
// its column ends in "…".
void MemoryWindow::FitCommandColumn() {
    QHeaderView* columns = table_->horizontalHeader();
    const int cells = columns->sectionPosition(MemoryModel::kCommandColumn);
    columns->resizeSection(
        MemoryModel::kCommandColumn,
        std::max(columns->minimumSectionSize(), table_->viewport()->width() - cells));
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
    FollowBoard();
}

// The keyboard to the table: while the window follows the address field, on
// the cell of the instruction the next "ПУСК" executes; otherwise on the cell
// the student left.
void MemoryWindow::TakeFocus() {
    const std::optional<int> address = ShownAddress(panel_->Value().panel);
    if (follow_->isChecked() && address && MemoryCells::HasCell(*address))
        table_->setCurrentIndex(model_->IndexOf(*address));
    else if (!table_->currentIndex().isValid())
        table_->setCurrentIndex(model_->IndexOf(MemoryCells::kFirst));
    table_->setFocus(Qt::OtherFocusReason);
}

} // namespace board::ui
