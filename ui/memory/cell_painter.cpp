#include "ui/memory/cell_painter.h"

#include "ui/memory/memory_model.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>

namespace board::ui {

namespace {

// A breakpoint's dot, the listing's deep red.
const QColor kBreakpointDot(200, 0, 0);

const QColor kRegisterLetter(0x1F, 0x4E, 0x9A); // the register's letter in its cell

constexpr int kTextMargin = 4;
constexpr qsizetype kKeptLooks = 4096;
constexpr qsizetype kKeptTexts = 2048;

// A colour of a cell: the selection's while selected, else the model's own
// for the cell, else the view's.
QColor ColourOf(const QStyleOptionViewItem& option, const QVariant& own,
                QPalette::ColorRole whenSelected, QPalette::ColorRole otherwise) {
    if (option.state.testFlag(QStyle::State_Selected)) return option.palette.color(whenSelected);
    return own.isValid() ? own.value<QColor>() : option.palette.color(otherwise);
}

// How many pixels of what the painter paints into make one of the cell's:
// read from the image it really paints into (the window's backing store, or
// a grab), since asking a widget looks for its screen up all its parents,
// cell after cell, the further the deeper the table sits in the window.
qreal PixelRatio(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* target = engine != nullptr ? engine->paintDevice() : nullptr;
    return (target != nullptr ? target : painter.device())->devicePixelRatio();
}

} // namespace

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor ink =
        ColourOf(option, index.data(Qt::ForegroundRole), QPalette::HighlightedText, QPalette::Text);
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
        painter->drawPixmap(option.rect.topLeft(), PictureOf(look, option, PixelRatio(*painter)));
        // A breakpoint: a red dot in the cell's top right corner, as the
        // listing marks its row.
        if (index.data(MemoryModel::kBreakpointRole).toBool()) {
            const qreal size = std::max(4.0, option.rect.height() * 0.3);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(kBreakpointDot);
            painter->drawEllipse(
                QRectF(option.rect.right() - size - 1, option.rect.top() + 1, size, size));
            painter->restore();
        }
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

// The picture of a byte's cell, drawn the first time its look occurs.
const QPixmap& CellPainter::PictureOf(const CellLook& look, const QStyleOptionViewItem& option,
                                      qreal ratio) const {
    if (option.font != pictureFont_ || ratio != pictureRatio_ || pictures_.size() > kKeptLooks) {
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
    // A register's cell: its letter small in the top left corner, the digits
    // to the right of it. Four digits, which a register can leave in its
    // cell, are drawn smaller, under the letter's height, to fit the cell of
    // two.
    QRect digits = cell;
    Qt::Alignment align = Qt::AlignCenter;
    if (!look.reg.isNull()) {
        QFont small = option.font;
        small.setPointSizeF(option.font.pointSizeF() * 0.65);
        draw.setFont(small);
        draw.setPen(look.selected ? QColor::fromRgba(look.ink) : kRegisterLetter);
        const QRect corner = cell.adjusted(1, 0, 0, 0);
        draw.drawText(corner, Qt::AlignLeft | Qt::AlignTop, look.reg);
        digits.setLeft(corner.left() + QFontMetrics(small).horizontalAdvance(look.reg) + 1);
        align = Qt::AlignRight | Qt::AlignVCenter;
    }
    QFont font = option.font;
    font.setBold(look.bold);
    const int wide = QFontMetrics(font).horizontalAdvance(look.text);
    if (wide > digits.width() - 1) {
        digits = cell.adjusted(1, 0, -1, 0);
        font.setPointSizeF(font.pointSizeF() * digits.width() / wide);
        align = Qt::AlignRight | Qt::AlignBottom;
    }
    draw.setFont(font);
    draw.setPen(QColor::fromRgba(look.ink));
    draw.drawText(digits, static_cast<int>(align.toInt()), look.text);
    draw.end();
    return *pictures_.insert(look, picture);
}

// A text laid out once in the table's font, and kept for every row that
// shows the same instruction.
const QStaticText& CellPainter::LaidOut(const QFont& font, const QString& text) const {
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
void CellPainter::DrawCommand(QPainter* painter, const QStyleOptionViewItem& option,
                              const QString& text) const {
    const QRect room = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter->setFont(option.font);
    const QStaticText& laid = LaidOut(option.font, text);
    const QSizeF size = laid.size();
    if (size.width() <= room.width()) {
        painter->drawStaticText(QPointF(room.x(), room.y() + (room.height() - size.height()) / 2),
                                laid);
        return;
    }
    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
}

TableStyle::TableStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelItemViewRow) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace board::ui
