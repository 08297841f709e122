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
//
// Pictures in the text come only from a regular file in the picture folder or
// below it (the task file's own folder), no longer than the readers' limit,
// found through every symbolic link; never from a device, a named pipe, another
// folder or the network, which would freeze the window or show files the
// text's author has no business showing. A picture that may not be shown is
// replaced by its words (the alt text of "![words](file)"). The help windows
// have no picture folder: no picture loads there.
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace board::ui {

class HelpText final : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpText(QWidget* parent);

    // Where the text's pictures may come from; none when empty (as made).
    void SetPictureFolder(const QString& folder);
    // Shows the Markdown, each picture that may not load as its words, in a
    // document of its own that takes the place of the one before.
    void ShowMarkdown(const QString& markdown);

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
    // Tab leaves the text for the next control, the caret where it was; the
    // browser's own Tab walks the links and moves the caret to them.
    bool focusNextPrevChild(bool next) override;
    // Pictures by the rule above; nothing else loads from anywhere.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void ShowPicturesOrTheirWords(QTextDocument& text);

    mutable QString readable_; // made when first asked, again after a change
    mutable bool readableValid_ = false;
    QString pictureFolder_;
};

// The file a picture of a text may be read from: the path, through every
// symbolic link, of a file in `folder` or below it that `source` names (a
// path relative to the folder, an absolute path or a file: URL); nothing for
// any other place, a name of nothing or an empty folder. Whether it is a
// regular file within the limit is for the read to check.
std::optional<std::string> PictureFile(const QString& folder, const QUrl& source);

// "Передняя панель, заголовок 2": a heading as a screen reader says it.
QString SpokenHeading(const QTextBlock& heading);

// Installs the text's accessibility; call once after the QApplication.
void InstallHelpTextAccessibility();

} // namespace board::ui
