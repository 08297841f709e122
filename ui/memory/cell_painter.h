// How the memory window draws its table: the delegate that paints each cell
// as plainly as it looks, and the style of the table, its headers and its
// scroll bars.
//
// A cell shows its background, its text, the register's letter small in the
// corner of a register cell, and the frames of selection and focus; all of it
// comes from what the model says of the cell (memory_model.h). A jump
// repaints a whole page of cells, and drawing their digits glyph by glyph
// would cost more than the rest of the press; so a byte's cell is drawn once
// into a picture, and every cell that looks the same is that picture copied.
// Only a few hundred looks occur: 256 values in two inks, and the highlighted
// and register cells. The instruction column's texts are laid out once each
// and kept for every row that shows the same instruction.
#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

namespace board::ui {

class CellPainter final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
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
        friend size_t qHash(const CellLook& look, size_t seed = 0) {
            return qHashMulti(seed, look.text, look.ink, look.paper, look.bold, look.selected,
                              look.reg, look.size.width(), look.size.height());
        }
    };

    const QPixmap& PictureOf(const CellLook& look, const QStyleOptionViewItem& option,
                             qreal ratio) const;
    const QStaticText& LaidOut(const QFont& font, const QString& text) const;
    void DrawCommand(QPainter* painter, const QStyleOptionViewItem& option,
                     const QString& text) const;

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
    TableStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

} // namespace board::ui
