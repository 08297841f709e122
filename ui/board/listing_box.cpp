/*
 * Shows the program listing as a Qt list view with its own model and delegate. New rows go from
 * ListingBox::Draw into ListingRows, which changes its rows and their addresses together and tells
 * the view in ranges; Remark then looks for the marked row again, since an address may have moved.
 * While painting, ListingDelegate asks the box which row is marked and which hold breakpoints. The
 * words for tooltips and screen readers are built on the first request after a change.
 */
#include "ui/board/listing_box.h"

#include "monitor/memory_write.h"
#include "ui/board/panel_look.h"
#include "words/instruction_words.h"
#include "words/panel_words.h"
#include "words/run_words.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace board::ui {

namespace {

constexpr int kAddressDigits = 4;
constexpr int kByteDigits = 2;
constexpr int kLineLength = 10; // "0800    3E"
// The same half cell separates the byte from the breakpoint's dot.
constexpr qreal kGap = 0.5;     // cells between the address and the byte

// The mark of the next instruction's row: a pale yellow band, a dark bar.
const QColor kMarkBand(255, 232, 128);
const QColor kMarkBar(96, 64, 0);
// A breakpoint's dot at the row's right end: deep red, as the board's LEDs.
const QColor kBreakpointDot(200, 0, 0);

// The address of a listing line "0800    3E", or -1.
int AddressOfLine(const std::string& text) {
    // The -1 keeps rows without an address out of both the mark and the breakpoints, which accept
    // addresses from 0 up.
    const std::optional<ListingEntry> line = ReadListingLine(text);
    return line ? line->address : -1;
}

// Draws "0800    3E" as two columns of equal cells; any other text as it is.
class ListingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        // The columns are cut by position, so a text of another length goes to the standard
        // drawing, with neither band nor dot.
        if (text.size() != kLineLength) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // With the text emptied, the style draws the background, selection and focus but no
        // characters; the digits are added below.
        item.text.clear();
        // Null when the option carries no widget or one of another class; the row is then drawn
        // without mark or dot.
        const auto* box = dynamic_cast<const ListingBox*>(option.widget);
        const bool marked = box != nullptr && box->MarkedRow() == index.row();
        // Set after initStyleOption, which fills this brush from the model and would overwrite it.
        if (marked) item.backgroundBrush = kMarkBand;
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        // Cells as wide as the widest hex digit, half a cell between the
        // address and the byte. A face too wide for the row is drawn smaller
        // rather than cut.
        QFont font = item.font;
        const QRectF row = QRectF(item.rect).adjusted(2, 0, -2, 0);
        qreal cell = WidestDigit(font);
        // Six and a half cells in all. With cells of 8 pixels that is 52; a row 39 wide scales the
        // font by 0.75, so 12 points become 9.
        const qreal needed = cell * (kAddressDigits + kGap + kByteDigits);
        if (needed > row.width() && needed > 0) {
            font.setPointSizeF(font.pointSizeF() * row.width() / needed);
            // Measured again, because glyph widths need not shrink in exact proportion to the
            // size.
            cell = WidestDigit(font);
        }
        const qreal byteLeft = row.left() + (kAddressDigits + kGap) * cell;

        painter->save();
        // Painted over the finished background, so the bar stays visible when selection colours
        // cover the band.
        if (marked) {
            const int bar = std::max(2, item.rect.height() / 8);
            painter->fillRect(QRect(item.rect.left(), item.rect.top(), bar, item.rect.height()),
                              kMarkBar);
        }
        if (box != nullptr && box->HasBreakpoint(index.row())) {
            const qreal size = item.rect.height() * 0.45;
            // Half a cell after the byte, or further left when the row is narrow. The digits are
            // drawn later and so stay on top where the two meet.
            const qreal left = std::min(row.right() - size, byteLeft + (kByteDigits + kGap) * cell);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(kBreakpointDot);
            painter->drawEllipse(QRectF(left, row.center().y() - size / 2, size, size));
        }
        painter->setFont(font);
        const bool selected = item.state & QStyle::State_Selected;
        // Drawing the dot leaves the painter with no pen, so the text colour has to be set after
        // it.
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        for (int i = 0; i < kAddressDigits; ++i)
            DrawCell(painter, QRectF(row.left() + i * cell, row.top(), cell, row.height()),
                     text[i]);
        for (int i = 0; i < kByteDigits; ++i)
            DrawCell(painter, QRectF(byteLeft + i * cell, row.top(), cell, row.height()),
                     text[kLineLength - kByteDigits + i]);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option,
                   const QModelIndex& /*index*/) const override {
        const QFontMetrics metrics(option.font);
        // The width is nominal: rows of a plain vertical list are stretched to the viewport. The
        // height follows the font, plus two pixels.
        return {1, metrics.height() + 2};
    }

private:
    static qreal WidestDigit(const QFont& font) {
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (QChar c : QStringLiteral("0123456789ABCDEF"))
            widest = std::max(widest, metrics.horizontalAdvance(c));
        return widest;
    }

    static void DrawCell(QPainter* painter, const QRectF& cell, QChar c) {
        painter->drawText(cell, Qt::AlignCenter, QString(c));
    }
};

} // namespace

// The rows the list shows, and the address each holds (-1 for a row that is
// not a listing line). A row's tooltip and description come from the words
// of the whole listing, worked out when first asked for after a change.
class ListingRows final : public QAbstractListModel {
public:
    // The box is both Qt parent, which deletes the model, and the source of mark and breakpoint
    // state for data().
    explicit ListingRows(ListingBox* box) : QAbstractListModel(box), box_(box) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const auto row = static_cast<std::size_t>(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return QString::fromStdString(rows_[row]);
        case Qt::ToolTipRole: return Words(index.row());
        // Mark and breakpoint are asked of the box at each request, so changing them does not make
        // the cached words stale. The breakpoint's words go in first, and the next-instruction
        // words are applied to the result.
        case Qt::AccessibleDescriptionRole: {
            std::string description = Words(index.row()).toStdString();
            if (box_->HasBreakpoint(index.row()))
                description = words::run::WithBreakpointMark(description);
            if (index.row() == box_->MarkedRow())
                description = words::panel::NextInstructionRow(description);
            return QString::fromStdString(description);
        }
        default: return {};
        }
    }

    // Compares the common part, then appends or drops at the end. Shown A B C D and given A X Y D
    // E, it reports one change for rows 1 to 2 and one insertion at row 4. A difference outside
    // the compared range stays unnoticed.
    void Draw(const std::vector<std::string>& rows, int firstCompared, int lastCompared) {
        // lastCompared may be the largest int ("every row"): counted unsigned.
        const std::size_t compared =
            lastCompared < 0 ? 0 : static_cast<std::size_t>(lastCompared) + 1;
        const std::size_t common = std::min({rows.size(), rows_.size(), compared});
        // Replaced rows, told as runs of neighbours.
        std::size_t row = static_cast<std::size_t>(std::max(firstCompared, 0));
        while (row < common) {
            if (rows[row] == rows_[row]) {
                ++row;
                continue;
            }
            const std::size_t first = row;
            // Row and address change together, and before the signal, so a view that reads back at
            // once sees the new values.
            for (; row < common && rows[row] != rows_[row]; ++row) {
                rows_[row] = rows[row];
                addresses_[row] = AddressOfLine(rows[row]);
            }
            emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(row - 1)));
            wordsStale_ = true;
        }
        if (rows.size() > rows_.size()) {
            // Qt requires the announcement before the data grows and endInsertRows after it.
            beginInsertRows(QModelIndex(), static_cast<int>(rows_.size()),
                            static_cast<int>(rows.size()) - 1);
            // Runs before rows_ grows, because its old size is where the new addresses start.
            for (std::size_t r = rows_.size(); r < rows.size(); ++r)
                addresses_.push_back(AddressOfLine(rows[r]));
            rows_.insert(rows_.end(), rows.begin() + static_cast<std::ptrdiff_t>(rows_.size()),
                         rows.end());
            endInsertRows();
            wordsStale_ = true;
        } else if (rows.size() < rows_.size()) {
            beginRemoveRows(QModelIndex(), static_cast<int>(rows.size()),
                            static_cast<int>(rows_.size()) - 1);
            rows_.resize(rows.size());
            addresses_.resize(rows.size());
            endRemoveRows();
            wordsStale_ = true;
        }
    }

    QString Words(int row) const {
        // The whole listing is worded at once, since an operand's words depend on the opcode rows
        // above it.
        if (wordsStale_) {
            words_ = words::ListingWords(rows_);
            wordsStale_ = false;
        }
        const auto at = static_cast<std::size_t>(row);
        return row >= 0 && at < words_.size() ? QString::fromStdString(words_[at]) : QString();
    }

    const std::vector<std::string>& Rows() const { return rows_; }
    const std::vector<int>& Addresses() const { return addresses_; }

private:
    ListingBox* box_;
    std::vector<std::string> rows_;
    // Parallel to rows_: the same length, and the same index means the same row.
    std::vector<int> addresses_;
    mutable std::vector<std::string> words_;
    mutable bool wordsStale_ = true;
};

// The model stores this pointer while the box is still being built and does not call through it
// yet.
ListingBox::ListingBox(QWidget* parent) : QListView(parent), rows_(new ListingRows(this)) {
    setModel(rows_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new ListingDelegate(this));
}

void ListingBox::Draw(const std::vector<std::string>& rows, int first, int last) {
    rows_->Draw(rows, first, last);
    Remark();
}

int ListingBox::count() const {
    return rows_->rowCount();
}

QString ListingBox::RowText(int row) const {
    return row >= 0 && row < count()
               ? QString::fromStdString(rows_->Rows()[static_cast<std::size_t>(row)])
               : QString();
}

QModelIndex ListingBox::Row(int row) const {
    return rows_->index(row);
}

const std::vector<std::string>& ListingBox::Rows() const {
    return rows_->Rows();
}

void ListingBox::MarkNext(int address, int lastWritten) {
    // Both values are kept so that Draw can repeat the search when the rows change.
    markAddress_ = address;
    lastWritten_ = lastWritten;
    Remark();
}

// The latest row of the address: from the last row written back to row 0,
// then the older rows below, from the bottom up.
void ListingBox::Remark() {
    int found = -1;
    const std::vector<int>& addresses = rows_->Addresses();
    const int rows = static_cast<int>(addresses.size());
    if (markAddress_ >= 0) {
        // With addresses 0800 0801 0800 0801 0802 and lastWritten_ 1, a search for 0801 finds row
        // 1, not the older row 3; 0802 is found at row 4 by the second loop. At -1 the first loop
        // is skipped and the second covers all rows.
        const int last = std::min(lastWritten_, rows - 1);
        for (int r = last; r >= 0 && found < 0; --r)
            if (addresses[static_cast<std::size_t>(r)] == markAddress_) found = r;
        for (int r = rows - 1; r > last && found < 0; --r)
            if (addresses[static_cast<std::size_t>(r)] == markAddress_) found = r;
    }
    if (found == marked_) return;
    const int was = marked_;
    marked_ = found;
    // Both the old and the new row need repainting; the old one may have been dropped from the
    // list, hence the range test.
    for (int r : {was, found})
        if (r >= 0 && r < rows) update(rows_->index(r));
}

QString ListingBox::RowWords(int row) const {
    return rows_->Words(row);
}

QString ListingBox::CopyText() const {
    QStringList lines;
    const QModelIndexList chosen = selectionModel()->selectedRows();
    const std::vector<std::string>& rows = rows_->Rows();
    // Flags by row number put the copy in listing order, whatever order the rows were selected in.
    // With no selection every flag starts true.
    std::vector<bool> selected(rows.size(), chosen.isEmpty());
    for (const QModelIndex& index : chosen)
        selected[static_cast<std::size_t>(index.row())] = true;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (selected[i] && !rows[i].empty()) lines << QString::fromStdString(rows[i]);
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

// Left empty so that typed letters do not move the current row, as the inherited search would.
void ListingBox::keyboardSearch(const QString& /*search*/) {}

void ListingBox::ShowBreakpoints(const Breakpoints& breakpoints) {
    breakpoints_ = breakpoints;
    // Any visible row may have gained or lost its dot, so the whole viewport is repainted.
    viewport()->update();
}

bool ListingBox::HasBreakpoint(int row) const {
    if (row < 0 || row >= count()) return false;
    const int address = rows_->Addresses()[static_cast<std::size_t>(row)];
    // The sign is tested first, as -1 cast to an unsigned index would lie far out of range.
    return address >= 0 && breakpoints_.test(static_cast<std::size_t>(address));
}

void ListingBox::keyPressEvent(QKeyEvent* event) {
    // The list handles the key first, so arrows and selection work. Ignoring the event afterwards
    // passes it to the parent widget. Space stays here for selecting, and combinations with Ctrl,
    // Alt or Meta keep their own result.
    QListView::keyPressEvent(event);
    const bool searched =
        !event->text().isEmpty() && event->key() != Qt::Key_Space &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (searched) event->ignore();
}

void ListingBox::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event); // the first row becomes current when none is
    // NoUpdate makes the row current without selecting it; a selected row would make CopyText copy
    // that row alone.
    if (!currentIndex().isValid() && count() > 0)
        selectionModel()->setCurrentIndex(rows_->index(0), QItemSelectionModel::NoUpdate);
    // A zero timer runs once control is back in the event loop, and is dropped if the box is
    // destroyed first.
    QTimer::singleShot(0, this, &ListingBox::TellCurrentRow);
}

void ListingBox::TellCurrentRow() {
    // Focus or the current row may have gone by the time the timer fires.
    if (!hasFocus() || !currentIndex().isValid() || !QAccessible::isActive()) return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(currentIndex().row()); // one column: a row's child is its number
    QAccessible::updateAccessibility(&focused);
}

void ListingBox::ShowRow(int row) {
    if (row >= 0 && row < count()) scrollTo(rows_->index(row), QAbstractItemView::EnsureVisible);
}

} // namespace board::ui
