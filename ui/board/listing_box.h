// The program listing "Программа": one row per "ЗП", "0800    3E". The list
// shows the listing rows of the board's value; Draw brings it to a new value
// by the fewest changes, told to the view (and to screen readers) as whole
// ranges: the rows appended by a run of presses are one insertion, however
// many there are.
//
// Every row has the same height, so adding, replacing and scrolling cost the
// same at 32767 rows as at ten. The address and the byte are drawn in two
// fixed columns, each character centred in a cell as wide as the widest hex
// digit of the list's own face, so "080A" lines up under "0809"; the row's
// text itself stays as the board wrote it. The list never scrolls sideways.
//
// A row's tooltip and accessible description say which instruction its byte
// begins or whose operand it is (words/instruction_words.h); they are worked out
// for the whole listing when first asked for after a change.
//
// The row of the instruction the next "ПУСК" executes is marked: a band of
// colour with a bar at its left, and "Следующая команда" in its accessible
// description. It is only paint: the row's text stays as the board wrote it.
// When the address stands in several rows, the latest written is marked:
// rows 0 up to the last one "ЗП" wrote since "СБРОС", the latest last, and
// before them the rows a "СБРОС" left further down, which are older.
#pragma once

#include "machine/panel_state.h"

#include <QListView>
#include <QModelIndex>
#include <QString>

#include <climits>
#include <string>
#include <vector>

namespace board::ui {

class ListingRows;

class ListingBox final : public QListView {
public:
    explicit ListingBox(QWidget* parent);

    // Shows these rows: the rows that differ from those shown are replaced,
    // appended or dropped. Of the rows shown already, only first .. last are
    // compared: the caller knows the others are the same.
    void Draw(const std::vector<std::string>& rows, int first = 0, int last = INT_MAX);

    // The rows shown: how many, the text of one (empty when there is no such
    // row), and its index in the view's model.
    int count() const;
    QString RowText(int row) const;
    QModelIndex Row(int row) const;
    const std::vector<std::string>& Rows() const;

    // Scrolls just enough to bring the row into view.
    void ShowRow(int row);

    // Marks the rows whose address holds a breakpoint: a dot at the row's
    // left and "Точка останова." in its accessible description.
    void ShowBreakpoints(const Breakpoints& breakpoints);
    bool HasBreakpoint(int row) const;

    // Marks the latest row of `address`, the instruction "ПУСК" executes
    // next; `lastWritten` is the row the last "ЗП" wrote (-1 after "СБРОС").
    // An address that no row holds (or -1) marks none.
    void MarkNext(int address, int lastWritten);
    // The marked row, or -1.
    int MarkedRow() const { return marked_; }

    // What the row's byte is in its program: "MVI A,89h", "второй байт ...".
    QString RowWords(int row) const;

    // The selected rows, or every row when none is selected, one a line as
    // the listing shows them; empty rows left by "СБРОС" are left out.
    QString CopyText() const;

    // Letters typed here press the board's keys; they never search the rows.
    void keyboardSearch(const QString& search) override;

protected:
    // A character typed here, which would only search the rows, goes on to
    // the board, which says that no key of it is there.
    void keyPressEvent(QKeyEvent* event) override;
    // Taking the keyboard, the list stands on a row (the first, until the
    // student moves), and tells screen readers of that row after the toolkit
    // has told them of the list: a reader ends on the row, not on the list.
    void focusInEvent(QFocusEvent* event) override;

private:
    void Remark();
    void TellCurrentRow();

    ListingRows* rows_;
    Breakpoints breakpoints_;
    int marked_ = -1;
    int markAddress_ = -1;
    int lastWritten_ = -1;
};

} // namespace board::ui
