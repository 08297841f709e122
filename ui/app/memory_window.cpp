#include "ui/app/memory_window.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "machine/registers.h"
#include "monitor/hex_keypad.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/instruction_words.h"
#include "ui/board/panel_look.h"
#include "ui/board/refusal_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStaticText>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace board::ui {

namespace {

// The colours of the table and of its legend.
const QColor kNextBackground(0xFF, 0xC8, 0x3D);     // amber: the next instruction
const QColor kRegisterBackground(0xCF, 0xE3, 0xFF); // pale blue: a register's mirror cell
const QColor kNeverWrittenText(0x9A, 0x9A, 0x9A);   // grey: never written since start-up
const QColor kNoCellBackground(0xE4, 0xE4, 0xE4);   // no cell at this address
const QColor kRegisterLetter(0x1F, 0x4E, 0x9A);     // the register's letter in its cell

// The register whose mirror cell this is: 'A', 'B', ... or 0 for none.
char RegisterAt(int address) {
    for (const RegisterFacts& facts : kRegisters)
        if (facts.mirrorCell == address) return facts.name;
    return 0;
}

// A cell as the board holds it: two digits for 0 to 255, the four-digit
// two's complement for any other value a register left in its mirror cell.
// The 256 usual texts are made once and shared, so painting a cell copies
// no characters.
QString CellText(int16_t value) {
    static const std::array<QString, 256> kBytes = [] {
        std::array<QString, 256> texts;
        for (int byte = 0; byte < 256; ++byte)
            texts[static_cast<std::size_t>(byte)] =
                QStringLiteral("%1").arg(byte, 2, 16, QChar(u'0')).toUpper();
        return texts;
    }();
    if (value >= 0 && value <= 0xFF) return kBytes[static_cast<std::size_t>(value)];
    return QStringLiteral("%1").arg(static_cast<uint16_t>(value), 4, 16, QChar(u'0')).toUpper();
}

QString HexDigitOf(int digit) {
    return QString(QChar(u"0123456789ABCDEF"[digit]));
}

QString LetterOf(char reg) {
    return QString(QChar::fromLatin1(reg));
}

} // namespace

MemoryModel::MemoryModel(const MachineState& machine, QObject* parent)
    : QAbstractTableModel(parent), machine_(machine), prints_(kRows) {
    for (int row = 0; row < kRows; ++row)
        prints_[static_cast<std::size_t>(row)] = PrintOf(row);
}

int MemoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

int MemoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QModelIndex MemoryModel::IndexOf(int address) const {
    return index(address / kCellsPerRow, address % kCellsPerRow);
}

std::optional<int> MemoryModel::AddressAt(const QModelIndex& index) {
    if (!index.isValid() || index.column() >= kCellsPerRow) return std::nullopt;
    return index.row() * kCellsPerRow + index.column();
}

Qt::ItemFlags MemoryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int first = index.row() * kCellsPerRow;
    const int address = index.column() < kCellsPerRow ? first + index.column() : first;
    if (!MemoryCells::HasCell(address)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant MemoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.column() == kCommandColumn) return CommandData(index.row(), role);
    return CellData(index.row() * kCellsPerRow + index.column(), role);
}

QVariant MemoryModel::CellData(int address, int role) const {
    if (!MemoryCells::HasCell(address)) {
        switch (role) {
        case Qt::BackgroundRole: return kNoCellBackground;
        case Qt::AccessibleTextRole:
            return QStringLiteral("адрес %1, нет ячейки").arg(AddressText(address));
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return QStringLiteral("По адресу %1 ячейки нет: память платы — 0001h…0FA00h")
                .arg(HexAddress(address));
        default: return {};
        }
    }
    const int16_t value = machine_.Memory.Read(address);
    const char reg = RegisterAt(address);
    // The mirror cells are written by start-up and by every step.
    const bool written = reg != 0 || machine_.Memory.Keyed(address);
    const bool next = next_.Holds(address);
    switch (role) {
    case Qt::DisplayRole: return CellText(value);
    case kRegisterRole: return reg != 0 ? QVariant(LetterOf(reg)) : QVariant();
    case kNextRole: return next;
    case Qt::TextAlignmentRole: return Qt::AlignCenter;
    case Qt::BackgroundRole:
        if (next) return kNextBackground;
        if (reg != 0) return kRegisterBackground;
        return {};
    case Qt::ForegroundRole: return written || next ? QVariant() : QVariant(kNeverWrittenText);
    case Qt::AccessibleTextRole: {
        QString words = QStringLiteral("адрес %1, %2").arg(AddressText(address), CellText(value));
        if (reg != 0) words += QStringLiteral(", регистр ") + LetterOf(reg);
        if (!written) words += QStringLiteral(", не записана");
        if (next) words += QStringLiteral(", следующая команда");
        return words;
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        QStringList lines{
            QStringLiteral("Адрес %1: %2").arg(AddressText(address), CellText(value))};
        if (reg != 0)
            lines << QStringLiteral("Ячейка регистра %1: каждый «ПУСК» копирует сюда %1.")
                         .arg(LetterOf(reg));
        else if (written)
            lines << QStringLiteral("Записана клавишей «ЗП».");
        else
            lines << QStringLiteral("Не записана с запуска.");
        if (next)
            lines << QStringLiteral(
                "Команда по адресу на индикаторе: её выполнит следующий «ПУСК».");
        return lines.join(u'\n');
    }
    default: return {};
    }
}

QString MemoryModel::CommandWords(int first) const {
    const int16_t opcode = machine_.Memory.Read(first);
    // The row of 0FA00h, the last cell, holds no operands.
    if (first + Module9::OpcodeLength(opcode) - 1 > MemoryCells::kLast)
        return QString::fromUtf8(InstructionOf(opcode).mnemonic) +
               QStringLiteral(" — операнды за концом памяти");
    auto cellAt = [this](int address) -> int16_t {
        return MemoryCells::HasCell(address) ? machine_.Memory.Read(address) : 0;
    };
    return InstructionWords(opcode, cellAt(first + 1), cellAt(first + 2));
}

QVariant MemoryModel::CommandData(int row, int role) const {
    const int first = row * kCellsPerRow;
    if (!MemoryCells::HasCell(first)) {
        switch (role) {
        case Qt::BackgroundRole: return kNoCellBackground;
        case Qt::AccessibleTextRole:
            return QStringLiteral("адрес %1, нет ячейки").arg(AddressText(first));
        default: return {};
        }
    }
    const bool named = !InstructionOf(machine_.Memory.Read(first)).mnemonic.empty();
    switch (role) {
    // A byte that is no instruction: a dash where it was keyed in, nothing in
    // the empty memory around a program.
    case Qt::DisplayRole:
        if (named) return CommandWords(first);
        return machine_.Memory.Keyed(first) ? QStringLiteral("—") : QString();
    case Qt::ForegroundRole:
        return machine_.Memory.Keyed(first) ? QVariant() : QVariant(kNeverWrittenText);
    case Qt::AccessibleTextRole:
        return QStringLiteral("адрес %1, ").arg(AddressText(first)) +
               (named ? QStringLiteral("команда ") : QString()) + CommandWords(first);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return CommandWords(first) +
               QStringLiteral("\nКоманда, которая начинается с ячейки %1.").arg(AddressText(first));
    default: return {};
    }
}

QVariant MemoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= kRows) return {};
        const int first = section * kCellsPerRow;
        switch (role) {
        case Qt::DisplayRole: return AddressText(first);
        case Qt::ToolTipRole:
            return QStringLiteral("Ячейки %1…%2")
                .arg(AddressText(std::max(first, MemoryCells::kFirst)),
                     AddressText(std::min(first + kCellsPerRow - 1, MemoryCells::kLast)));
        default: return {};
        }
    }
    if (section < 0 || section >= kColumns) return {};
    if (section == kCommandColumn) {
        switch (role) {
        case Qt::DisplayRole: return QStringLiteral("Команда");
        case Qt::ToolTipRole:
            return QStringLiteral("Команда, которая начинается с первой ячейки строки");
        default: return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole: return QStringLiteral("+") + HexDigitOf(section);
    case Qt::ToolTipRole:
        return QStringLiteral("Ячейка по адресу строки плюс %1").arg(HexDigitOf(section));
    default: return {};
    }
}

// A fingerprint of a row's cells and their written marks: the sum over the
// cells of the cell's value and mark times an odd number of its own. A change
// of any one cell always changes the sum; the terms do not wait on each
// other, so all 64000 cells are read in a small fraction of a millisecond.
uint64_t MemoryModel::PrintOf(int row) const {
    const int first = std::max(row * kCellsPerRow, MemoryCells::kFirst);
    const int last = std::min(row * kCellsPerRow + kCellsPerRow - 1, MemoryCells::kLast);
    uint64_t print = 0;
    uint64_t weight = 0x9E3779B97F4A7C15u * static_cast<uint64_t>(2 * (first % kCellsPerRow) + 1);
    for (int address = first; address <= last; ++address) {
        const uint64_t cell = static_cast<uint16_t>(machine_.Memory.Read(address)) |
                              (machine_.Memory.Keyed(address) ? 0x10000u : 0u);
        print += cell * weight;
        weight += 2 * 0x9E3779B97F4A7C15u; // the next odd multiple
    }
    return print;
}

MemoryModel::Span MemoryModel::SpanAt(std::optional<int> address) const {
    if (!address || !MemoryCells::HasCell(*address)) return {};
    const int length = std::max<int>(1, Module9::OpcodeLength(machine_.Memory.Read(*address)));
    return {*address, std::min(length, MemoryCells::kLast - *address + 1)};
}

void MemoryModel::CellsChanged(const Span& span) {
    for (int address = span.first; address < span.first + span.length; ++address) {
        const QModelIndex cell = IndexOf(address);
        emit dataChanged(cell, cell);
    }
}

void MemoryModel::RowChanged(int row) {
    for (int column = 0; column < kColumns; ++column) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell);
    }
}

void MemoryModel::Refresh(std::optional<int> next) {
    // A press writes one cell, or the seven register cells; a run of presses
    // may write many. A view repaints a whole range it is told of, so a few
    // rows are told cell by cell and many rows as one range.
    constexpr std::size_t kFewRows = 8;
    std::array<int, kFewRows> few{};
    std::size_t changed = 0;
    int firstChanged = kRows;
    int lastChanged = -1;
    for (int row = 0; row < kRows; ++row) {
        const uint64_t print = PrintOf(row);
        uint64_t& shown = prints_[static_cast<std::size_t>(row)];
        if (print == shown) continue;
        shown = print;
        if (changed < kFewRows) few[changed] = row;
        ++changed;
        firstChanged = std::min(firstChanged, row);
        lastChanged = row;
    }
    if (changed > kFewRows)
        emit dataChanged(index(firstChanged, 0), index(lastChanged, kCommandColumn));
    else
        for (std::size_t i = 0; i < changed; ++i)
            RowChanged(few[i]);

    const Span span = SpanAt(next);
    if (span == next_) return;
    const Span old = next_;
    next_ = span;
    CellsChanged(old);
    CellsChanged(span);
}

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

// What a byte's cell looks like: the picture of one cell is kept for every
// cell that looks the same.
struct CellLook {
    QString text; // shared with the model's texts, so no characters are copied
    QRgb ink = 0;
    QRgb paper = 0;
    bool bold = false;
    bool selected = false;
    QChar reg; // the register's letter in the corner, or none
    QSize size;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

size_t qHash(const CellLook& look, size_t seed = 0) {
    return qHashMulti(seed, look.text, look.ink, look.paper, look.bold, look.selected, look.reg,
                      look.size.width(), look.size.height());
}

// Paints a cell as plainly as it looks: its background, its text, the
// register's letter small in the corner of a register cell, and the frames
// of selection and focus. A jump repaints a whole page of cells, and drawing
// their digits glyph by glyph would cost more than the rest of the press; so
// a byte's cell is drawn once into a picture, and every cell that looks the
// same is that picture copied. Only a few hundred looks occur: 256 values in
// two inks, and the highlighted and register cells.
class CellPainter final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QColor ink = ColourOf(option, index.data(Qt::ForegroundRole),
                                    QPalette::HighlightedText, QPalette::Text);
        const QColor paper =
            ColourOf(option, index.data(Qt::BackgroundRole), QPalette::Highlight, QPalette::Base);

        if (index.column() == MemoryModel::kCommandColumn) {
            painter->fillRect(option.rect, paper);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty()) {
                painter->setPen(ink);
                DrawCommand(painter, option, text);
            }
        } else {
            const QVariant reg = index.data(MemoryModel::kRegisterRole);
            const CellLook look{index.data(Qt::DisplayRole).toString(),
                                ink.rgba(),
                                paper.rgba(),
                                index.data(MemoryModel::kNextRole).toBool(),
                                selected,
                                reg.isValid() ? reg.toString().front() : QChar(),
                                option.rect.size()};
            painter->drawPixmap(option.rect.topLeft(),
                                PictureOf(look, option, painter->device()->devicePixelRatio()));
        }

        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = option.rect.adjusted(1, 1, -1, -1);
            focus.backgroundColor = option.palette.color(QPalette::Highlight);
            const QWidget* view = option.widget;
            QStyle* style = view != nullptr ? view->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
        }
    }

private:
    static constexpr int kTextMargin = 4;
    static constexpr qsizetype kKeptLooks = 4096;

    // A colour of a cell: the selection's while selected, else the model's
    // own for the cell, else the view's.
    static QColor ColourOf(const QStyleOptionViewItem& option, const QVariant& own,
                           QPalette::ColorRole whenSelected, QPalette::ColorRole otherwise) {
        if (option.state.testFlag(QStyle::State_Selected))
            return option.palette.color(whenSelected);
        return own.isValid() ? own.value<QColor>() : option.palette.color(otherwise);
    }

    // The picture of a byte's cell, drawn the first time its look occurs.
    const QPixmap& PictureOf(const CellLook& look, const QStyleOptionViewItem& option,
                             qreal ratio) const {
        if (option.font != pictureFont_ || ratio != pictureRatio_ ||
            pictures_.size() > kKeptLooks) {
            pictureFont_ = option.font;
            pictureRatio_ = ratio;
            pictures_.clear();
        }
        const auto at = pictures_.constFind(look);
        if (at != pictures_.cend()) return *at;

        QPixmap picture(look.size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(QColor::fromRgba(look.paper));
        QPainter draw(&picture);
        const QRect cell(QPoint(0, 0), look.size);
        QFont font = option.font;
        font.setBold(look.bold);
        draw.setFont(font);
        draw.setPen(QColor::fromRgba(look.ink));
        draw.drawText(cell, Qt::AlignCenter, look.text);
        if (!look.reg.isNull()) {
            QFont small = option.font;
            small.setPointSizeF(option.font.pointSizeF() * 0.8);
            draw.setFont(small);
            draw.setPen(look.selected ? QColor::fromRgba(look.ink) : kRegisterLetter);
            draw.drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, look.reg);
        }
        draw.end();
        return *pictures_.insert(look, picture);
    }

    // A text laid out once in the table's font, and kept for every row that
    // shows the same instruction.
    const QStaticText& LaidOut(const QFont& font, const QString& text) const {
        if (font != font_ || laidOut_.size() > kKeptTexts) {
            font_ = font;
            laidOut_.clear();
        }
        const auto at = laidOut_.constFind(text);
        if (at != laidOut_.cend()) return *at;
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font_);
        return *laidOut_.insert(text, laid);
    }

    // The instruction column: from the left, cut short with "…" when narrow.
    void DrawCommand(QPainter* painter, const QStyleOptionViewItem& option,
                     const QString& text) const {
        const QRect room = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        painter->setFont(option.font);
        const QStaticText& laid = LaidOut(option.font, text);
        const QSizeF size = laid.size();
        if (size.width() <= room.width()) {
            painter->drawStaticText(
                QPointF(room.x(), room.y() + (room.height() - size.height()) / 2), laid);
            return;
        }
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
    }

    static constexpr qsizetype kKeptTexts = 2048;
    mutable QFont font_;
    mutable QHash<QString, QStaticText> laidOut_;
    mutable QFont pictureFont_;
    mutable qreal pictureRatio_ = 0;
    mutable QHash<CellLook, QPixmap> pictures_;
};

// The style of the table, its headers and its scroll bars: Fusion, as
// everywhere in the program, but without the panel's scaling, which the
// memory window does not need and which looks for the scale up the widgets'
// parents at every measure, and without the panel Fusion draws behind each
// cell, which CellPainter paints over whole.
class TableStyle final : public QProxyStyle {
public:
    TableStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelItemViewRow) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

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

    setTabOrder(goTo_, follow_);
    setTabOrder(follow_, table_);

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
    table_->setFocus(Qt::ShortcutFocusReason);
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
