#include "ui/board/listing_box.h"

#include "ui/board/instruction_words.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>

namespace board::ui {

namespace {

constexpr int kAddressDigits = 4;
constexpr int kByteDigits = 2;
constexpr int kLineLength = 10; // "0800    3E"
constexpr qreal kGap = 0.5;     // cells between the address and the byte

// The mark of the next instruction's row: a pale yellow band, a dark bar.
const QColor kMarkBand(255, 232, 128);
const QColor kMarkBar(96, 64, 0);

// The address of a listing line "0800    3E", or -1.
int AddressOfLine(const QString& text) {
    const std::optional<ListingLine> line = ParseListingLine(text);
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
        if (text.size() != kLineLength) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        item.text.clear();
        const auto* box = dynamic_cast<const ListingBox*>(option.widget);
        const bool marked = box != nullptr && box->MarkedRow() == index.row();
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
        const qreal needed = cell * (kAddressDigits + kGap + kByteDigits);
        if (needed > row.width() && needed > 0) {
            font.setPointSizeF(font.pointSizeF() * row.width() / needed);
            cell = WidestDigit(font);
        }
        const qreal byteLeft = row.left() + (kAddressDigits + kGap) * cell;

        painter->save();
        if (marked) {
            const int bar = std::max(2, item.rect.height() / 8);
            painter->fillRect(QRect(item.rect.left(), item.rect.top(), bar, item.rect.height()),
                              kMarkBar);
        }
        painter->setFont(font);
        const bool selected = item.state & QStyle::State_Selected;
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

// A row whose tooltip and description come from the listing it stands in.
class ListingRow final : public QListWidgetItem {
public:
    explicit ListingRow(const QString& text) : QListWidgetItem(text) {}

    QVariant data(int role) const override {
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
            const auto* box = static_cast<const ListingBox*>(listWidget());
            if (box == nullptr) return QString();
            const int row = box->row(this);
            const QString words = box->RowWords(row);
            if (role == Qt::AccessibleDescriptionRole && row == box->MarkedRow())
                return QStringLiteral("Следующая команда. ") + words;
            return words;
        }
        return QListWidgetItem::data(role);
    }
};

} // namespace

ListingBox::ListingBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new ListingDelegate(this));
}

bool ListingBox::SetRow(int row, const QString& text) {
    if (row >= 0 && row < count()) {
        QListWidgetItem* line = item(row);
        if (line->text() == text) return true;
        line->setText(text);
        addresses_[static_cast<std::size_t>(row)] = AddressOfLine(text);
    } else if (row == count()) {
        addItem(new ListingRow(text)); // the list owns its rows
        addresses_.push_back(AddressOfLine(text));
    } else {
        return false;
    }
    wordsStale_ = true;
    return true;
}

void ListingBox::MarkNext(int address, int lastWritten) {
    markAddress_ = address;
    lastWritten_ = lastWritten;
    Remark();
}

// The latest row of the address: from the last row written back to row 0,
// then the older rows below, from the bottom up.
void ListingBox::Remark() {
    int found = -1;
    const int rows = static_cast<int>(addresses_.size());
    if (markAddress_ >= 0) {
        const int last = std::min(lastWritten_, rows - 1);
        for (int r = last; r >= 0 && found < 0; --r)
            if (addresses_[static_cast<std::size_t>(r)] == markAddress_) found = r;
        for (int r = rows - 1; r > last && found < 0; --r)
            if (addresses_[static_cast<std::size_t>(r)] == markAddress_) found = r;
    }
    if (found == marked_) return;
    const int was = marked_;
    marked_ = found;
    for (int r : {was, found})
        if (QListWidgetItem* line = item(r)) update(indexFromItem(line));
}

void ListingBox::Truncate(int count) {
    if (count < 0 || count >= this->count()) return;
    if (count == 0) {
        clear();
    } else {
        while (this->count() > count)
            const std::unique_ptr<QListWidgetItem> taken(takeItem(this->count() - 1));
    }
    addresses_.resize(static_cast<std::size_t>(count));
    wordsStale_ = true;
    Remark();
}

QString ListingBox::RowWords(int row) const {
    if (wordsStale_) {
        QStringList rows;
        rows.reserve(count());
        for (int i = 0; i < count(); ++i)
            rows << item(i)->text();
        words_ = ListingWords(rows);
        wordsStale_ = false;
    }
    return words_.value(row);
}

QString ListingBox::CopyText() const {
    QStringList lines;
    const bool selected = !selectedItems().isEmpty();
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem* line = item(i);
        if ((!selected || line->isSelected()) && !line->text().isEmpty()) lines << line->text();
    }
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

void ListingBox::keyboardSearch(const QString& /*search*/) {}

void ListingBox::ShowRow(int row) {
    if (QListWidgetItem* line = item(row)) scrollToItem(line, QAbstractItemView::EnsureVisible);
}

} // namespace board::ui
