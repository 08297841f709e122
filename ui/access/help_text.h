// The text of a help window (the guide, the key list) as a document a screen
// reader can browse: a caret that the arrow keys move, read-only, and a way
// from heading to heading.
//
// Over the platform's accessibility interface the text is one read-only text
// object with a caret ("текст", "только для чтения"), not a label:
//
//   - a line is a line as the window shows it, so the up and down arrows
//     read what the eye sees, not a whole wrapped paragraph each time;
//   - a line of a table is its whole row, the cells apart by tabs: down in a
//     table goes to the row below and reads all of it, where the widget's
//     own interface reads a single cell;
//   - words and characters are found in that same text, one character for
//     every position of the caret, so what is read is what the caret passes.
//
// Screen readers move by heading only in web pages and office documents;
// here H and Shift+H (Р on the Russian layout) move the caret to the next or
// previous heading, and the window says the heading (help_windows.h).
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextBrowser>

#include <utility>
#include <vector>

namespace board::ui {

class HelpText final : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpText(QWidget* parent);

    // The document's headings, in order.
    std::vector<QTextBlock> Headings() const;
    // Puts the caret at the start of a heading and scrolls it into view.
    void GoTo(const QTextBlock& heading);

    // The text as a screen reader reads it: one character for every caret
    // position, a tab between the cells of a table row, a line break at the
    // end of every other paragraph, row and table.
    QString ReadableText() const;
    // The line around `offset` in that text: [start, end), the line break
    // that ends it included. A line as shown on the screen; in a table, the
    // whole row.
    std::pair<int, int> LineAround(int offset) const;

signals:
    // H or Shift+H: the caret went to this heading, or there was none that
    // way (an invalid block).
    void headingKey(const QTextBlock& heading, bool forward);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    mutable QString readable_; // made when first asked, again after a change
    mutable bool readableValid_ = false;
};

// "Передняя панель, заголовок 2": a heading as a screen reader says it.
QString SpokenHeading(const QTextBlock& heading);

// Installs the text's accessibility; call once after the QApplication.
void InstallHelpTextAccessibility();

} // namespace board::ui
