#include "ui/tasks/task_panel.h"

#include "ui/access/help_text.h"
#include "ui/board/board_view.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"
#include "ui/board/refusal_text.h"
#include "ui/tasks/result_rows.h"
#include "words/check_words.h"
#include "words/phrase.h"
#include "words/spoken_words.h"
#include "words/task_panel_words.h"
#include "words/task_words.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>

namespace board::ui {

namespace {

using words::Fill;
namespace says = words::task_panel;

// How much larger than the program's face each part is drawn, so that a
// projector shows the results to the back of a room.
constexpr double kTitleScale = 1.5;
constexpr double kTextScale = 1.15;
constexpr double kResultScale = 1.2;
constexpr double kSignScale = 2.4;
// The height of a window on a laptop's screen, where the zoom is 1, and the
// largest zoom, for a window maximised on a large screen.
constexpr double kLaptopHeight = 760;
constexpr double kLargestZoom = 1.6;
// A check that ends within this shows at once; a longer one shows how far it
// went at this pace.
constexpr int kQuickCheckMs = 40;
constexpr int kCheckProgressMs = 150;

// The colours of the results: dark text on a pale ground, each pair well
// above the contrast the accessibility guidelines ask of small text.
const QColor kFailedText(0x8B, 0x00, 0x00);
const QColor kFailedGround(0xFF, 0xE0, 0xE0);
const QColor kPassedText(0x1B, 0x5E, 0x20);
const QColor kPassedGround(0xE3, 0xF4, 0xE3);
const QColor kSignText(0xFF, 0xFF, 0xFF);
const QColor kSignGround(0x1B, 0x5E, 0x20);
const QColor kCurrentGround(0xCF, 0xE2, 0xF8);

// The columns of the results table, in order.
constexpr std::array kColumns = {says::kCaseColumn, says::kSetColumn, says::kExpectedColumn,
                                 says::kGotColumn, says::kPassedColumn};
static_assert(kColumns.size() == 5, "the panel keeps a width for each column");
constexpr int kSetColumn = 1;
constexpr int kPassedColumn = 4;

QFont Scaled(const QFont& base, double scale, bool bold = false) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * scale);
    font.setBold(bold);
    return font;
}

void SetTextColours(QWidget* widget, const QColor& text, const QColor& ground) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, ground);
    widget->setPalette(palette);
}

// The widest word of a text in a face: no column is narrower, so that no
// word is cut.
int WidestWord(const QFontMetrics& metrics, const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    int widest = 0;
    for (const QString& word : text.split(spaces, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The widest line of a text in a face.
int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The words each column holds at its longest, whatever the task: a rule's
// name, the switches set, the LEDs expected and got.
QString TypicalWords(int column) {
    switch (column) {
    case 0: return Utf8(says::kRequireRow) + u' ' + Utf8(says::kForbidRow);
    case 1: return Utf8(words::task::kSwitchesSet);
    case 2:
    case 3: return Utf8(words::task::kLedsWatch) + u':';
    default: return {};
    }
}

// The current row is drawn on a pale ground, and a cell keeps its own
// colour of text there: "нет" stays dark red on the row the student is on.
class ResultPainter final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant own = index.data(Qt::ForegroundRole);
        if (own.isValid()) {
            const QColor colour = own.value<QBrush>().color();
            option->palette.setColor(QPalette::Active, QPalette::HighlightedText, colour);
            option->palette.setColor(QPalette::Inactive, QPalette::HighlightedText, colour);
        }
    }
};

// The failure's sentence is every cell's tooltip, shows under the table for
// the current row, and is the description of the row's first cell alone: a
// screen reader reading the row would read it again with every cell.
QTableWidgetItem* Cell(const QString& text, const ResultRow& row, bool first) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setToolTip(row.failure);
    if (first) cell->setData(Qt::AccessibleDescriptionRole, row.failure);
    cell->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    return cell;
}

} // namespace

// A check on its thread: the thread writes `run` after each case and
// `result` before it ends; the window reads `result` only after the end.
struct TaskPanel::CheckRun {
    std::atomic<bool> stop{false};
    std::atomic<int> run{0};
    int total = 0;
    int number = 0;
    std::optional<tasks::TaskCheck> result;
    std::unique_ptr<QThread> thread;
};

TaskPanel::TaskPanel(FrontPanelWindow* window, const QString& checkKeys, QWidget* parent)
    : QWidget(parent), window_(window) {
    InstallHelpTextAccessibility();
    setObjectName(QStringLiteral("taskPanel"));
    setAccessibleName(Utf8(says::kPanelName));
    base_ = QApplication::font();

    // The title in at most two lines, the rest elided, whole in its tooltip
    // and its accessible name: a long title never widens the panel or
    // squeezes the board (FitTitle).
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("taskTitle"));
    title_->setWordWrap(false);
    title_->setTextFormat(Qt::PlainText);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title_->setMinimumWidth(1);

    close_ = new QPushButton(Utf8(says::kCloseButton), this);
    close_->setToolTip(Utf8(says::kCloseHelp));
    close_->setAccessibleDescription(Utf8(says::kCloseHelp));
    connect(close_, &QPushButton::clicked, this, &TaskPanel::CloseTask);

    text_ = new HelpText(this);
    text_->setObjectName(QStringLiteral("taskText"));
    text_->document()->setDocumentMargin(8);
    text_->setOpenLinks(false); // a link in the text never replaces the task
    text_->setAccessibleDescription(Utf8(Fill(says::kTextHelp, {checkKeys.toStdString()})));

    hidden_ = new QLabel(this);
    hidden_->setObjectName(QStringLiteral("taskHiddenCases"));
    hidden_->setWordWrap(true);
    hidden_->setTextFormat(Qt::PlainText);
    // The hidden cases, the hints and the result are reached by Tab too, each
    // read whole by a screen reader, its text selectable by keyboard.
    hidden_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    hidden_->setFocusPolicy(Qt::TabFocus);

    // The require and forbid rules, in the students' words, before any check.
    rules_ = new QLabel(this);
    rules_->setObjectName(QStringLiteral("taskRules"));
    rules_->setWordWrap(true);
    rules_->setTextFormat(Qt::PlainText);

    hints_ = new QLabel(this);
    hints_->setObjectName(QStringLiteral("taskHints"));
    hints_->setWordWrap(true);
    hints_->setTextFormat(Qt::PlainText);
    hints_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    hints_->setFocusPolicy(Qt::TabFocus);

    hint_ = new QPushButton(Utf8(says::kHintButton), this);
    connect(hint_, &QPushButton::clicked, this, &TaskPanel::NextHint);
    checkButton_ = new QPushButton(Utf8(says::kCheckButton), this);
    const QString checkHelp = Utf8(Fill(says::kCheckHelp, {checkKeys.toStdString()}));
    checkButton_->setToolTip(checkHelp);
    checkButton_->setAccessibleDescription(checkHelp);
    connect(checkButton_, &QPushButton::clicked, this, &TaskPanel::Check);

    solved_ = new QLabel(Utf8(says::kSolvedSign), this);
    solved_->setObjectName(QStringLiteral("taskSolved"));
    solved_->setAlignment(Qt::AlignCenter);
    solved_->setAutoFillBackground(true);
    solved_->setContentsMargins(12, 8, 12, 8);
    SetTextColours(solved_, kSignText, kSignGround);
    solved_->hide();

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("taskSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setFocusPolicy(Qt::TabFocus);
    checkProgress_ = new QTimer(this);
    checkProgress_->setInterval(kCheckProgressMs);
    connect(checkProgress_, &QTimer::timeout, this, &TaskPanel::ShowCheckProgress);

    results_ = new QTableWidget(0, static_cast<int>(kColumns.size()), this);
    results_->setObjectName(QStringLiteral("taskResults"));
    results_->setAccessibleName(Utf8(says::kResultsName));
    results_->setAccessibleDescription(Utf8(says::kResultsHelp));
    results_->setItemDelegate(new ResultPainter(results_));
    QPalette current = results_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        current.setColor(group, QPalette::Highlight, kCurrentGround);
        current.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    results_->setPalette(current);
    QStringList headers;
    for (const std::string_view column : kColumns)
        headers << Utf8(column);
    results_->setHorizontalHeaderLabels(headers);
    results_->horizontalHeader()->setHighlightSections(false);
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    results_->horizontalHeader()->setMinimumSectionSize(1);
    results_->viewport()->installEventFilter(this);
    results_->installEventFilter(this);
    results_->verticalHeader()->hide();
    // Rows are fitted to their text once a table is filled or its columns
    // change (FitColumns), not at every change of a cell: a table of
    // hundreds of cases would be measured again and again.
    results_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    results_->setWordWrap(true);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setTabKeyNavigation(false);
    results_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(results_, &QTableWidget::currentCellChanged, this, &TaskPanel::FollowCurrentRow);

    detail_ = new QLabel(this);
    detail_->setObjectName(QStringLiteral("taskRowDetail"));
    detail_->setWordWrap(true);
    detail_->setTextFormat(Qt::PlainText);
    detail_->hide();

    show_ = new QPushButton(Utf8(says::kShowButton), this);
    show_->setToolTip(Utf8(says::kShowHelp));
    show_->setAccessibleDescription(Utf8(says::kShowHelp));
    connect(show_, &QPushButton::clicked, this, &TaskPanel::ShowCase);

    auto* top = new QHBoxLayout;
    top->addWidget(title_, 1);
    top->addWidget(close_, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint_);
    buttons->addWidget(checkButton_);
    buttons->addStretch(1);
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(show_);
    showRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->addLayout(top);
    column->addWidget(text_, 1);
    column->addWidget(hidden_);
    column->addWidget(rules_);
    column->addWidget(hints_);
    column->addLayout(buttons);
    column->addWidget(solved_);
    column->addWidget(summary_);
    column->addWidget(results_, 1);
    column->addWidget(detail_);
    column->addLayout(showRow);
    // Before the first check the room the table will take stays empty below.
    column->addStretch(1);
    column_ = column;
    connect(text_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, &TaskPanel::FitText);

    // Escape gives the keyboard back to the board; Ctrl+W closes the panel.
    auto* back = new QAction(this);
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    back->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QAction::triggered, this, &TaskPanel::GiveBack);
    addAction(back);
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QAction::triggered, this, &TaskPanel::CloseTask);
    addAction(close);
    // Ctrl+W on the board closes the task too, while it shows; the memory
    // window keeps its own Ctrl+W.
    closeFromBoard_ = new QAction(this);
    closeFromBoard_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closeFromBoard_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    closeFromBoard_->setEnabled(false);
    connect(closeFromBoard_, &QAction::triggered, this, &TaskPanel::CloseTask);
    window_->Board()->addAction(closeFromBoard_);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now != nullptr && isAncestorOf(now) && old != nullptr && !isAncestorOf(old) &&
            old->window() == this->window())
            cameFrom_ = old;
    });

    ChainFocus();
    results_->hide();
    show_->hide();
    ApplyFaces();
    window_->installEventFilter(this);
}

// The focus and the window stop reporting to the panel before its members go.
TaskPanel::~TaskPanel() {
    if (checking_) {
        checking_->stop.store(true);
        checking_->thread->wait();
    }
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    window_->removeEventFilter(this);
}

QFont TaskPanel::Face(double scale, bool bold) const {
    return Scaled(base_, scale * zoom_, bold);
}

// Every part in its face at the present zoom; the cells drawn bold stay bold.
void TaskPanel::ApplyFaces() {
    setFont(Face(1));
    title_->setFont(Face(kTitleScale, true));
    text_->setFont(Face(kTextScale));
    hints_->setFont(Face(kTextScale));
    checkButton_->setFont(Face(kTextScale, true));
    solved_->setFont(Face(kSignScale, true));
    summary_->setFont(check_ ? Face(kResultScale, true) : Face(kTextScale));
    results_->setFont(Face(kResultScale));
    results_->horizontalHeader()->setFont(Face(kResultScale, true));
    for (int r = 0; r < results_->rowCount(); ++r)
        for (int c = 0; c < results_->columnCount(); ++c)
            if (QTableWidgetItem* cell = results_->item(r, c))
                cell->setFont(Face(kResultScale, cell->font().bold()));
    FitText();
    FitColumns();
    updateGeometry();
}

// The window's height decides the zoom: on a laptop's screen the panel's
// faces are as set; in a window maximised on a projector's screen they grow
// with it, up to 1.6 times, so that the results read from the back of the
// room. The side area fits the panel's new width in the same resize, after
// this (its filter was installed on the window before the panel's).
void TaskPanel::FollowWindowHeight() {
    const double zoom = std::clamp(window_->height() / kLaptopHeight, 1.0, kLargestZoom);
    if (std::abs(zoom - zoom_) < 0.02) return;
    zoom_ = zoom;
    ApplyFaces();
}

// Tab goes from the text through the buttons to the table and on, as the
// panel reads from top to bottom; "Закрыть" last.
void TaskPanel::ChainFocus() {
    setTabOrder(text_, hidden_);
    setTabOrder(hidden_, hints_);
    setTabOrder(hints_, hint_);
    setTabOrder(hint_, checkButton_);
    setTabOrder(checkButton_, summary_);
    setTabOrder(summary_, results_);
    setTabOrder(results_, show_);
    setTabOrder(show_, close_);
}

// Put into the side area, the panel's controls join the window's focus
// chain at its end, in their own order; the order is set again there.
void TaskPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) ChainFocus();
}

// What each column needs at least: its header and the widest word it holds
// or typically holds, with the cell's padding.
std::array<int, 5> TaskPanel::ColumnNeeds() const {
    // Measured once for each table and face: the layout asks for the panel's
    // size again and again, and a table of hundreds of cases is slow to measure.
    if (needs_ && needsFont_ == results_->font()) return *needs_;
    const QFontMetrics text(results_->font());
    const QFontMetrics header(results_->horizontalHeader()->font());
    const int padding = 2 * results_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 10;
    std::array<int, kColumns.size()> needs{};
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
        int widest = std::max(header.horizontalAdvance(Utf8(kColumns[static_cast<std::size_t>(c)])),
                              WidestWord(text, TypicalWords(c)));
        for (int r = 0; r < results_->rowCount(); ++r)
            if (const QTableWidgetItem* cell = results_->item(r, c))
                widest = std::max(widest, WidestWord(text, cell->text()));
        needs[static_cast<std::size_t>(c)] = widest + padding;
    }
    needs_ = needs;
    needsFont_ = results_->font();
    return needs;
}

// Each column as wide as its widest word; what room is left goes to the
// columns whose lines are longer than that, in proportion, so that the rows
// stay as few lines tall as they can.
void TaskPanel::FitColumns() {
    const std::array<int, kColumns.size()> needs = ColumnNeeds();
    const QFontMetrics text(results_->font());
    std::array<int, kColumns.size()> wants{};
    int needed = 0;
    int wanted = 0;
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
        const auto i = static_cast<std::size_t>(c);
        int widest = needs[i];
        for (int r = 0; r < results_->rowCount(); ++r)
            if (const QTableWidgetItem* cell = results_->item(r, c))
                widest = std::max(widest, WidestLine(text, cell->text()) + needs[i] -
                                              WidestWord(text, cell->text()));
        wants[i] = widest - needs[i];
        needed += needs[i];
        wanted += wants[i];
    }
    const int room = results_->viewport()->width() - needed;
    QHeaderView* columns = results_->horizontalHeader();
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
        const auto i = static_cast<std::size_t>(c);
        int width = needs[i];
        if (room > 0 && wanted > 0) width += std::min(wants[i], room * wants[i] / wanted);
        columns->resizeSection(c, width);
    }
    results_->resizeRowsToContents();
}

bool TaskPanel::eventFilter(QObject* watched, QEvent* event) {
    // While a check goes on, Esc anywhere in the window stops it, at the
    // shortcut check that comes before the key's press; the press, which a
    // screen reader may hand on much later, is the stop's and does nothing.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == window() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            (checking_ || (stoppedByEscape_.isValid() && stoppedByEscape_.elapsed() < 1000))) {
            event->accept();
            if (checking_) {
                stoppedByEscape_.start();
                StopCheck();
                // The filter stays a moment for the press that follows.
                qApp->installEventFilter(this);
                QTimer::singleShot(1000, this, [this] {
                    if (!checking_) qApp->removeEventFilter(this);
                });
            }
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == results_->viewport() && event->type() == QEvent::Resize) FitColumns();
    // Entering the table, the keyboard stands on its current row, the first
    // (the first failing case) at first; the row is told to a screen reader
    // after the table itself has taken the focus, so that it is the row that
    // is read.
    if (watched == results_ && event->type() == QEvent::FocusIn && results_->rowCount() > 0) {
        if (results_->currentRow() < 0) results_->setCurrentCell(0, 0);
        QTimer::singleShot(0, results_, [this] {
            if (!results_->hasFocus() || results_->currentRow() < 0) return;
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(results_);
            if (table == nullptr || table->tableInterface() == nullptr) return;
            QAccessibleInterface* cell = table->tableInterface()->cellAt(
                results_->currentRow(), std::max(0, results_->currentColumn()));
            if (cell == nullptr) return;
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        });
    }
    if (watched == window_ && event->type() == QEvent::Resize) FollowWindowHeight();
    return QWidget::eventFilter(watched, event);
}

QSize TaskPanel::sizeHint() const {
    // The table with every column as wide as its widest word, and the
    // margins around it.
    int width = 0;
    for (const int need : ColumnNeeds())
        width += need;
    width += 2 * results_->frameWidth() + results_->verticalScrollBar()->sizeHint().width() + 16;
    return {width, 600};
}

// The text is as tall as it needs, up to half the panel, where it scrolls;
// the rest of the height goes to the results.
void TaskPanel::FitText() {
    const int frame = 2 * text_->frameWidth();
    const int needs = static_cast<int>(text_->document()->size().height()) + frame;
    const int lines = 3 * text_->fontMetrics().lineSpacing() + frame;
    text_->setMaximumHeight(std::max(lines, std::min(needs, height() / 2)));
}

void TaskPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitText();
    FitTitle();
}

void TaskPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    closeFromBoard_->setEnabled(true);
    FitTitle();
}

void TaskPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    closeFromBoard_->setEnabled(false);
}

void TaskPanel::CloseTask() {
    if (!isVisible()) return;
    close();
    window_->Say(Utf8(says::kClosed));
}

// The title broken at words into at most two lines as wide as the label, a
// word longer than a line broken anywhere, and the second line elided.
void TaskPanel::FitTitle() {
    const int width = title_->contentsRect().width();
    if (fullTitle_.isEmpty() || width <= 1) {
        title_->setText(fullTitle_);
        return;
    }
    constexpr int kTitleLines = 2;
    QTextLayout layout(fullTitle_, title_->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int lastStart = 0;
    int shown = 0;
    layout.beginLayout();
    for (int i = 0; i < kTitleLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lines << fullTitle_.mid(line.textStart(), line.textLength()).trimmed();
        lastStart = line.textStart();
        shown = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (shown < fullTitle_.size() && !lines.isEmpty())
        lines.back() =
            QFontMetrics(title_->font())
                .elidedText(fullTitle_.mid(lastStart).simplified(), Qt::ElideRight, width);
    title_->setText(lines.join(u'\n'));
}

void TaskPanel::SetTask(tasks::Task task, const QString& folder, const QString& refusal) {
    if (checking_) {
        checking_->stop.store(true);
        checking_->thread->wait();
        checkProgress_->stop();
        qApp->removeEventFilter(this);
        checking_.reset();
    }
    task_ = std::move(task);
    refusal_ = refusal;
    fullTitle_ = Utf8(task_->title);
    title_->setToolTip(fullTitle_);
    title_->setAccessibleName(fullTitle_);
    FitTitle();
    QString markdown;
    for (const std::string& line : task_->text)
        markdown += Utf8(line) + u'\n';
    text_->SetPictureFolder(folder);
    text_->ShowMarkdown(markdown);
    connect(text_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, &TaskPanel::FitText);
    text_->setAccessibleName(Utf8(Fill(says::kTextName, {task_->title})));
    text_->setTextCursor(QTextCursor(text_->document()));
    const int hidden = task_->HiddenCount();
    hidden_->setText(hidden > 0 ? Utf8(Fill(says::kHiddenCases, {words::task::CaseCount(hidden)}))
                                : Utf8(says::kNoHiddenCases));
    QStringList required;
    QStringList forbidden;
    for (const tasks::InstructionRule& rule : task_->rules)
        (rule.kind == tasks::RuleKind::Require ? required : forbidden) << Utf8(rule.name);
    QStringList rules;
    const QString separator = Utf8(says::kRuleNamesSeparator);
    if (!required.isEmpty())
        rules << Utf8(Fill(says::kRulesRequired, {required.join(separator).toStdString()}));
    if (!forbidden.isEmpty())
        rules << Utf8(Fill(says::kRulesForbidden, {forbidden.join(separator).toStdString()}));
    rules_->setText(rules.join(u' '));
    rules_->setVisible(!rules.isEmpty());
    hintsShown_ = 0;
    ShowHints();
    check_.reset();
    rowCases_.clear();
    rowFailures_.clear();
    results_->setRowCount(0);
    needs_.reset();
    results_->hide();
    detail_->hide();
    show_->hide();
    column_->setStretch(column_->count() - 1, 1);
    ShowSolved(false);
    summary_->setFont(Face(kTextScale));
    summary_->setText(Utf8(says::kNotChecked));
    SetTextColours(summary_, palette().color(QPalette::WindowText),
                   palette().color(QPalette::Window));
}

void TaskPanel::ShowHints() {
    const int total = static_cast<int>(task_->hints.size());
    QStringList shown;
    for (int i = 0; i < hintsShown_; ++i)
        shown << Utf8(Fill(says::kHintShown, {std::to_string(i + 1), std::to_string(total),
                                              task_->hints[static_cast<std::size_t>(i)]}));
    hints_->setText(shown.join(u'\n'));
    hints_->setVisible(hintsShown_ > 0);
    QString help;
    if (total == 0)
        help = Utf8(says::kNoHints);
    else if (hintsShown_ < total)
        help = Utf8(Fill(says::kHintMore, {std::to_string(hintsShown_), std::to_string(total)}));
    else
        help = Utf8(Fill(says::kHintsAllShown, {std::to_string(total)}));
    hint_->setToolTip(help);
    hint_->setAccessibleDescription(help);
}

// The button stays enabled after the last hint, so that the keyboard never
// jumps away from under a screen reader's user; pressed again, it says so.
void TaskPanel::NextHint() {
    if (!task_) return;
    const int total = static_cast<int>(task_->hints.size());
    if (hintsShown_ >= total) {
        window_->Say(hint_->accessibleDescription());
        return;
    }
    ++hintsShown_;
    ShowHints();
    window_->Say(
        Utf8(Fill(says::kHintShown, {std::to_string(hintsShown_), std::to_string(total),
                                     task_->hints[static_cast<std::size_t>(hintsShown_ - 1)]})));
}

void TaskPanel::Check() {
    if (!task_) return;
    if (!refusal_.isEmpty()) {
        window_->ShowReport({Tone::Refusal, refusal_});
        window_->Say(refusal_);
        return;
    }
    if (checking_) {
        StopCheck();
        return;
    }
    auto run = std::make_unique<CheckRun>();
    for (const tasks::TaskCase& c : task_->cases)
        if (!c.hidden) ++run->total;
    run->number = ++checkNumber_;
    CheckRun* on = run.get();
    run->thread.reset(QThread::create(
        [on, task = *task_, student = std::make_shared<const board::Board>(window_->Value())] {
            on->result = tasks::CheckTask(task, *student, tasks::Cases::Visible,
                                          [on](int done, int /*total*/) {
                                              on->run.store(done);
                                              return !on->stop.load();
                                          });
            // Its words too, off the window's thread.
            if (on->result) words::task::SayCheck(*on->result, task);
        }));
    const int number = run->number;
    connect(run->thread.get(), &QThread::finished, this, [this, number] {
        if (checking_ && checking_->number == number) CheckEnded();
    });
    checking_ = std::move(run);
    checking_->thread->start();
    // A short check shows at once, as if it had never left the window.
    if (checking_->thread->wait(QDeadlineTimer(kQuickCheckMs))) {
        CheckEnded();
        return;
    }
    qApp->installEventFilter(this);
    ShowCheckProgress();
    checkProgress_->start();
    window_->Say(summary_->text());
}

void TaskPanel::ShowCheckProgress() {
    if (!checking_) return;
    summary_->setText(Utf8(Fill(says::kChecking, {std::to_string(checking_->run.load()),
                                                  std::to_string(checking_->total)})));
}

// Stops between two cases; the results stay those of the check before.
void TaskPanel::StopCheck() {
    if (!checking_) return;
    checking_->stop.store(true);
    checking_->thread->wait();
    CheckEnded();
}

void TaskPanel::CheckEnded() {
    checkProgress_->stop();
    qApp->removeEventFilter(this);
    const std::unique_ptr<CheckRun> run = std::move(checking_);
    run->thread->wait();
    if (!run->result) {
        summary_->setText(check_ ? Utf8(check_->summary) : Utf8(says::kNotChecked));
        window_->Say(Utf8(Fill(says::kCheckStopped,
                               {std::to_string(run->run.load()), std::to_string(run->total)})));
        return;
    }
    check_ = std::move(run->result);
    ShowResults();
    window_->Say(Utf8(check_->summary));
}

void TaskPanel::ShowResults() {
    const std::vector<ResultRow> rows = ResultRows(*task_, *check_);
    results_->setRowCount(0);
    results_->setRowCount(static_cast<int>(rows.size()));
    needs_.reset();
    rowCases_.clear();
    rowFailures_.clear();
    const QFont bold = Face(kResultScale, true);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ResultRow& row = rows[static_cast<std::size_t>(r)];
        rowCases_.push_back(row.caseIndex);
        rowFailures_.push_back(row.failure);
        const std::array<QString, kColumns.size()> texts = {row.name, row.set, row.expected,
                                                            row.got, row.passedWords};
        for (int c = 0; c < static_cast<int>(texts.size()); ++c)
            results_->setItem(r, c, Cell(texts[static_cast<std::size_t>(c)], row, c == 0));
        QTableWidgetItem* passed = results_->item(r, kPassedColumn);
        passed->setFont(bold);
        passed->setForeground(row.passed ? kPassedText : kFailedText);
        passed->setBackground(row.passed ? kPassedGround : kFailedGround);
        if (!row.passed) results_->item(r, 0)->setFont(bold);
    }
    results_->show();
    show_->show();
    column_->setStretch(column_->count() - 1, 0);
    summary_->setFont(Face(kResultScale, true));
    const bool solved = check_->Solved() && check_->Run() > 0;
    ShowSolved(solved);
    summary_->setText(Utf8(check_->summary));
    // Green when solved, dark red when something failed, plain when no case
    // ran at all.
    const QColor tone = solved               ? kPassedText
                        : check_->Run() == 0 ? palette().color(QPalette::WindowText)
                                             : kFailedText;
    SetTextColours(summary_, tone, palette().color(QPalette::Window));
    FitColumns();
    // The table's current cell is set only while the table has the
    // keyboard: a current cell is announced as focused, and a screen reader
    // would read the table while the keyboard is on the board. Otherwise
    // the first row becomes current when the table takes the keyboard.
    if (!rows.empty() && results_->hasFocus()) results_->setCurrentCell(0, 0);
    FollowCurrentRow();
}

void TaskPanel::ShowSolved(bool solved) {
    solved_->setVisible(solved);
}

// The row "Показать этот случай" acts on: the current one, or the first
// (the first failing case, if any) before the student chose one.
int TaskPanel::ChosenRow() const {
    return results_->currentRow() >= 0 ? results_->currentRow() : 0;
}

// "Показать этот случай" acts on a case's row, not on a rule's.
void TaskPanel::FollowCurrentRow() {
    const int row = ChosenRow();
    show_->setEnabled(row < static_cast<int>(rowCases_.size()) &&
                      rowCases_[static_cast<std::size_t>(row)] >= 0);
    const QString failure = row < static_cast<int>(rowFailures_.size())
                                ? rowFailures_[static_cast<std::size_t>(row)]
                                : QString();
    detail_->setText(failure);
    detail_->setVisible(!failure.isEmpty() && results_->isVisible());
}

bool TaskPanel::ShowCase() {
    const int row = ChosenRow();
    if (!task_ || row >= static_cast<int>(rowCases_.size())) return false;
    const int index = rowCases_[static_cast<std::size_t>(row)];
    if (index < 0) return false;
    const tasks::TaskCase& c = task_->cases[static_cast<std::size_t>(index)];
    const QString set = results_->item(row, kSetColumn)->text();
    // The start pressed on a copy, with the board's own keys; the copy then
    // takes the board's place as one step.
    auto copy = std::make_unique<board::Board>(window_->Value());
    const Outcome put = tasks::PutStart(*copy, tasks::StartOf(*task_, c));
    if (!put.Done()) {
        const QString refusal =
            Utf8(Fill(says::kNotShown, {c.name, ReportOf(put).text.toStdString()}));
        window_->ShowReport({Tone::Refusal, refusal});
        window_->Say(refusal);
        return false;
    }
    window_->RestoreBoard(*copy, c.name);
    window_->ShowReport({Tone::Hint, Utf8(Fill(says::kShownReport, {c.name, set.toStdString()}))});
    GiveBack();
    window_->Say(Utf8(
        Fill(says::kShown, {c.name, set.toStdString(), words::SpokenFields(window_->Look())})));
    return true;
}

void TaskPanel::TakeFocus() {
    text_->setFocus(Qt::OtherFocusReason);
}

// Back to the control of the board the keyboard came from, or else to the
// first control of the board in the window's focus chain.
void TaskPanel::GiveBack() {
    if (cameFrom_ != nullptr && cameFrom_->isVisible()) {
        cameFrom_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* board = window_->Board();
    for (QWidget* w = board->nextInFocusChain(); w != board; w = w->nextInFocusChain()) {
        if (board->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) != 0) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace board::ui
