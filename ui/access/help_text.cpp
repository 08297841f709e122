#include "ui/access/help_text.h"

#include "files/disk_file.h"
#include "files/file_error.h"
#include "words/help_words.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <variant>

namespace board::ui {

namespace {

// The characters that stand where a table (a frame) starts and ends.
constexpr char16_t kFrameStart = 0xfdd0;
constexpr char16_t kFrameEnd = 0xfdd1;

// The table that holds `position`, if any.
QTextTable* TableAt(QTextDocument* document, int position) {
    QTextCursor at(document);
    at.setPosition(position);
    return at.currentTable();
}

// The letter key that moves between headings: H, or Р where the Russian
// layout has it.
bool IsHeadingKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    return event.key() == Qt::Key_H || event.key() == QChar(u'Р').unicode();
}

// A path's canonical form, every symbolic link followed; empty when it names
// nothing.
std::filesystem::path Canonical(const std::filesystem::path& path) {
    std::error_code failed;
    std::filesystem::path canonical = std::filesystem::canonical(path, failed);
    if (failed) return {};
    return canonical;
}

// The words that stand for a picture that is not shown: its alt text, or the
// name of its file when it has none.
QString WordsOf(const QTextImageFormat& picture) {
    const QString alt = picture.property(QTextFormat::ImageAltText).toString().trimmed();
    if (!alt.isEmpty()) return alt;
    const QUrl source(picture.name());
    const QString name = source.fileName();
    return name.isEmpty() ? picture.name() : name;
}

} // namespace

std::optional<std::string> PictureFile(const QString& folder, const QUrl& source) {
    if (folder.isEmpty() || !source.isValid()) return std::nullopt;
    // A file: URL names a file only without a host; any other scheme is the
    // network's or a resource's.
    if (!source.scheme().isEmpty() && source.scheme() != QStringLiteral("file"))
        return std::nullopt;
    if (!source.host().isEmpty()) return std::nullopt;
    const QString named = source.path(QUrl::FullyDecoded);
    if (named.isEmpty()) return std::nullopt;
    const std::filesystem::path base = Canonical(QFile::encodeName(folder).toStdString());
    if (base.empty()) return std::nullopt;
    const std::filesystem::path path(QFile::encodeName(named).toStdString());
    const std::filesystem::path file = Canonical(path.is_absolute() ? path : base / path);
    if (file.empty()) return std::nullopt;
    // In the folder or below it: the folder's parts lead the file's.
    const auto [inBase, inFile] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (inBase != base.end() || inFile == file.end()) return std::nullopt;
    return file.string();
}

namespace {

// The picture's image, read by the rule of PictureFile and ReadWholeFile: a
// regular file within the readers' limit, opened without waiting for a
// writer; nothing when any of it fails.
QImage ReadPicture(const QString& folder, const QUrl& source) {
    const std::optional<std::string> file = PictureFile(folder, source);
    if (!file) return {};
    auto read = files::ReadWholeFile(*file, files::kMaxFileBytes);
    const auto* bytes = std::get_if<std::string>(&read);
    if (bytes == nullptr) return {};
    QImage image;
    if (!image.loadFromData(QByteArray::fromStdString(*bytes))) return {};
    return image;
}

} // namespace

HelpText::HelpText(QWidget* parent) : QTextBrowser(parent) {
    // A caret the arrow keys move, besides the mouse's selection; Tab leaves
    // the text rather than walking its links.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { readableValid_ = false; });
}

void HelpText::SetPictureFolder(const QString& folder) {
    pictureFolder_ = folder;
}

// The document is made apart from the widget and put in at once: filled in
// place, every block would reach screen readers as inserted text, thousands
// of events for the guide, which flood a screen reader for seconds.
void HelpText::ShowMarkdown(const QString& markdown) {
    auto* made = new QTextDocument(this);
    const QTextDocument* before = document();
    made->setDocumentMargin(before->documentMargin());
    made->setDefaultFont(before->defaultFont());
    made->setDefaultStyleSheet(before->defaultStyleSheet());
    made->setMarkdown(markdown);
    ShowPicturesOrTheirWords(*made);
    // The editor deletes the document it made itself; one made here before
    // goes here.
    const QPointer<QTextDocument> old = document();
    setDocument(made);
    if (old != nullptr && old->parent() == this) old->deleteLater();
    connect(made, &QTextDocument::contentsChanged, this, [this] { readableValid_ = false; });
    readableValid_ = false;
}

void HelpText::ShowPicturesOrTheirWords(QTextDocument& text) {
    // Each picture that does not load gives its place to its words, from the
    // end back, so that the positions before stay where they are.
    struct Unshown {
        int position;
        QTextCharFormat format;
        QString words;
    };
    std::vector<Unshown> unshown;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat()) continue;
            const QTextImageFormat picture = format.toImageFormat();
            if (!text.resource(QTextDocument::ImageResource, QUrl(picture.name()))
                     .value<QImage>()
                     .isNull())
                continue;
            QTextCharFormat plain = format;
            plain.setObjectType(QTextFormat::NoObject);
            for (const int property : {int{QTextFormat::ImageName}, int{QTextFormat::ImageAltText},
                                       int{QTextFormat::ImageTitle}, int{QTextFormat::ImageWidth},
                                       int{QTextFormat::ImageHeight}})
                plain.clearProperty(property);
            for (int i = fragment.length() - 1; i >= 0; --i)
                unshown.push_back({fragment.position() + i, plain, WordsOf(picture)});
        }
    }
    for (auto it = unshown.rbegin(); it != unshown.rend(); ++it) {
        QTextCursor cursor(&text);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(it->words, it->format);
    }
}

// A picture refused is an empty image, not nothing: given nothing, the
// document would read the file itself, by no rule. Anything but a picture is
// an empty text.
QVariant HelpText::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return QString();
    return ReadPicture(pictureFolder_, name);
}

bool HelpText::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

std::vector<QTextBlock> HelpText::Headings() const {
    std::vector<QTextBlock> headings;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0) headings.push_back(block);
    return headings;
}

void HelpText::GoTo(const QTextBlock& heading) {
    QTextCursor cursor(heading);
    setTextCursor(cursor);
    // The heading at the top of the view, with what follows it below.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + cursorRect().top() - fontMetrics().height());
    ensureCursorVisible();
}

void HelpText::keyPressEvent(QKeyEvent* event) {
    if (!IsHeadingKey(*event)) {
        QTextBrowser::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool forward = !event->modifiers().testFlag(Qt::ShiftModifier);
    const int here = textCursor().block().position();
    QTextBlock target;
    for (const QTextBlock& heading : Headings()) {
        if (forward && heading.position() > here) {
            target = heading;
            break;
        }
        if (!forward && heading.position() < here) target = heading;
    }
    if (target.isValid()) GoTo(target);
    emit headingKey(target, forward);
}

QString HelpText::ReadableText() const {
    if (readableValid_) return readable_;
    QTextDocument* doc = document();
    const int count = doc->characterCount() - 1; // the last paragraph's end is no position
    readable_.clear();
    readable_.reserve(count);
    for (int position = 0; position < count; ++position) {
        QChar c = doc->characterAt(position);
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case kFrameStart:
        case kFrameEnd: {
            // The end of a cell: a tab before the next cell of its row.
            bool beforeNextCell = false;
            if (QTextTable* table = TableAt(doc, position)) {
                const QTextTableCell cell = table->cellAt(position);
                beforeNextCell = cell.isValid() && position == cell.lastPosition() &&
                                 cell.column() + cell.columnSpan() < table->columns();
            }
            c = beforeNextCell ? QChar(u'\t') : QChar(u'\n');
            break;
        }
        default: break;
        }
        readable_ += c;
    }
    readableValid_ = true;
    return readable_;
}

std::pair<int, int> HelpText::LineAround(int offset) const {
    QTextDocument* doc = document();
    const int count = doc->characterCount() - 1;
    offset = std::clamp(offset, 0, std::max(0, count - 1));
    const QTextBlock block = doc->findBlock(offset);
    if (!block.isValid()) return {offset, std::min(offset + 1, count)};
    const auto clamped = [count](int start, int end) {
        return std::pair{start, std::clamp(end, start, count)};
    };
    if (QTextTable* table = TableAt(doc, offset)) {
        if (const QTextTableCell cell = table->cellAt(offset); cell.isValid()) {
            const QTextTableCell first = table->cellAt(cell.row(), 0);
            const QTextTableCell last = table->cellAt(cell.row(), table->columns() - 1);
            return clamped(first.firstPosition(), last.lastPosition() + 1);
        }
    }
    const int blockEnd = block.position() + block.length(); // its line break included
    const QTextLayout* layout = block.layout();
    if (layout != nullptr && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(offset - block.position());
        if (line.isValid()) {
            const int start = block.position() + line.textStart();
            const bool lastLine = line.lineNumber() == layout->lineCount() - 1;
            return clamped(start, lastLine ? blockEnd : start + line.textLength());
        }
    }
    return clamped(block.position(), blockEnd);
}

QString SpokenHeading(const QTextBlock& heading) {
    return QString::fromStdString(words::help::HeadingSaid(heading.text().trimmed().toStdString(),
                                                           heading.blockFormat().headingLevel()));
}

namespace {

// The help text over the accessibility interface: a read-only text with a
// caret, read as ReadableText, a line at a time as LineAround finds it. The
// caret and selection events come from the text edit itself.
class HelpTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpTextAccessible(HelpText* text)
        : QAccessibleWidget(text, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // Selection: the one the caret makes.
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = Text()->textCursor();
        *start = index == 0 && cursor.hasSelection() ? cursor.selectionStart() : 0;
        *end = index == 0 && cursor.hasSelection() ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return Text()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor cursor = Text()->textCursor();
        cursor.clearSelection();
        Text()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        QTextCursor cursor = Text()->textCursor();
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        Text()->setTextCursor(cursor);
    }

    int cursorPosition() const override { return Text()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = Text()->textCursor();
        cursor.setPosition(Clamp(position));
        Text()->setTextCursor(cursor);
    }

    using QAccessibleWidget::text;
    QString text(int start, int end) const override {
        const QString all = Text()->ReadableText();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Text()->ReadableText().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        *start = *end = -1;
        if (offset < 0 || offset > characterCount() || characterCount() == 0) return {};
        return Line(Text()->LineAround(offset), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        *start = *end = -1;
        if (offset < 0 || offset > characterCount() || characterCount() == 0) return {};
        const int here = Text()->LineAround(offset).first;
        if (here == 0) return {};
        return Line(Text()->LineAround(here - 1), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        *start = *end = -1;
        if (offset < 0 || offset > characterCount() || characterCount() == 0) return {};
        const int next = Text()->LineAround(offset).second;
        if (next >= characterCount()) return {};
        return Line(Text()->LineAround(next), start, end);
    }

    QRect characterRect(int offset) const override {
        QTextCursor at(Text()->document());
        at.setPosition(Clamp(offset));
        QRect box = Text()->cursorRect(at);
        const QChar c = Text()->document()->characterAt(at.position());
        box.setWidth(std::max(1, QFontMetrics(at.charFormat().font()).horizontalAdvance(c)));
        return {Text()->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inView = Text()->viewport()->mapFromGlobal(point);
        if (!Text()->viewport()->rect().contains(inView)) return -1;
        return Text()->cursorForPosition(inView).position();
    }
    void scrollToSubstring(int start, int /*end*/) override {
        QTextCursor at(Text()->document());
        at.setPosition(Clamp(start));
        const QRect box = Text()->cursorRect(at);
        if (!Text()->viewport()->rect().contains(box)) {
            QScrollBar* bar = Text()->verticalScrollBar();
            bar->setValue(bar->value() + box.top());
        }
    }
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    HelpText* Text() const { return static_cast<HelpText*>(widget()); }
    int Clamp(int position) const { return std::clamp(position, 0, characterCount()); }
    QString Line(std::pair<int, int> line, int* start, int* end) const {
        *start = line.first;
        *end = line.second;
        return text(line.first, line.second);
    }
};

QAccessibleInterface* HelpTextInterface(const QString& /*className*/, QObject* object) {
    if (auto* text = qobject_cast<HelpText*>(object)) return new HelpTextAccessible(text);
    return nullptr;
}

} // namespace

void InstallHelpTextAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(HelpTextInterface);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace board::ui
