#include "ui/app/help_windows.h"

#include "ui/access/help_text.h"
#include "ui/app/program_commands.h"
#include "ui/board/panel_controls.h"
#include "ui/board/panel_look.h"
#include "ui/board/typed_keys.h"
#include "words/help_words.h"
#include "words/shell_words.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>
#include <vector>

namespace board::ui {

namespace {

namespace says = words::help;
namespace shell_says = words::shell;

// The line under a help window's text: which keys move in it. Its object is
// a status bar named by that line, with one child, a notification that says
// where a heading key went; a screen reader says it whatever has the focus.
class KeysLine final : public QLabel {
public:
    using QLabel::QLabel;
    QString said; // what the notification says
};

// An accessible object with no QObject of its own, so Qt cannot find or free it through a widget:
// KeysLineAccessible registers it and deletes it. Place, window and parent are borrowed from the
// label.
class SaidAccessible final : public QAccessibleInterface {
public:
    explicit SaidAccessible(KeysLine* line) : line_(line) {}

    bool isValid() const override { return line_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return line_ != nullptr ? line_->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation /*match*/) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(line_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // The sentence is read at the moment of asking, so it must be stored before an event about
        // it is sent.
        return t == QAccessible::Name && line_ != nullptr ? line_->said : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override {
        if (line_ == nullptr) return {};
        return {line_->mapToGlobal(QPoint(0, 0)), line_->size()};
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    // Becomes null when the label is destroyed, which is what the null checks above and isValid
    // look at.
    QPointer<KeysLine> line_;
};

class KeysLineAccessible final : public QAccessibleWidget {
public:
    explicit KeysLineAccessible(KeysLine* line)
        : QAccessibleWidget(line, QAccessible::StatusBar),
          said_(QAccessible::registerAccessibleInterface(new SaidAccessible(line))) {}
    ~KeysLineAccessible() override { QAccessible::deleteAccessibleInterface(said_); }

    QAccessibleInterface* Said() const { return QAccessible::accessibleInterface(said_); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    // The count, this lookup and indexOfChild must agree on one child at index 0, since a screen
    // reader walks the tree through them.
    QAccessibleInterface* child(int index) const override { return index == 0 ? Said() : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == Said() ? 0 : -1;
    }

private:
    QAccessible::Id said_;
};

// Declared ahead because the window's constructor installs it, while its body needs the finished
// class.
QAccessibleInterface* HelpInterfaces(const QString& /*className*/, QObject* object);

// A help window: the contents (the headings) beside the text, the keys
// that move in it under both. The window owns them; Escape or Ctrl+W closes
// it and gives the board's window the keyboard again.
class HelpWindow final : public QWidget {
public:
    HelpWindow(QWidget* parent, const QString& title, const QString& markdown, const QString& name)
        : QWidget(parent, Qt::Window), // the board's window owns it
          contents_(new QTreeWidget(this)), text_(new HelpText(this)), keys_(new KeysLine(this)) {
        static const bool installed = [] {
            InstallHelpTextAccessibility();
            QAccessible::installFactory(HelpInterfaces);
            return true;
        }();
        static_cast<void>(installed);

        setWindowTitle(Utf8(says::WindowTitle(title.toStdString())));
        setObjectName(name);
        text_->setObjectName(name + QStringLiteral("Text"));
        text_->setOpenExternalLinks(true);
        text_->setAccessibleName(title);
        text_->document()->setDocumentMargin(16);
        text_->ShowMarkdown(markdown);

        contents_->setObjectName(name + QStringLiteral("Contents"));
        contents_->setAccessibleName(Utf8(says::ContentsName()));
        contents_->setHeaderHidden(true);
        contents_->setRootIsDecorated(false);
        contents_->setItemsExpandable(false);
        FillContents();
        // Walking the contents shows each section; Enter goes into the text
        // there.
        connect(contents_, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* item) { ShowSection(item); });
        connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
            ShowSection(item);
            text_->setFocus(Qt::OtherFocusReason);
        });
        connect(text_, &HelpText::headingKey, this, &HelpWindow::SayHeading);
        contents_->installEventFilter(this);

        keys_->setObjectName(name + QStringLiteral("Keys"));
        keys_->setText(Utf8(says::KeysLine()));
        keys_->setWordWrap(true);
        keys_->setContentsMargins(8, 4, 8, 4);

        auto* close = new QAction(Utf8(says::CloseCommand()), this);
        close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Ctrl+W"))});
        connect(close, &QAction::triggered, this, &QWidget::close);
        addAction(close);

        auto* splitter = new QSplitter(this);
        splitter->addWidget(contents_);
        splitter->addWidget(text_);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({280, 740});
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(splitter, 1);
        column->addWidget(keys_);
        setTabOrder(text_, contents_);
        text_->setFocus(Qt::OtherFocusReason);
        resize(1020, 640);
    }

    const QString& Heard() const { return keys_->said; }

protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        // The board's window is activated after the base class has handled the event. A window
        // made without a parent has nothing to go back to.
        if (parentWidget() != nullptr) parentWidget()->activateWindow();
    }

private:
    // One item per heading, under the nearest heading of a higher level.
    void FillContents() {
        std::vector<std::pair<int, QTreeWidgetItem*>> open; // level, item
        for (const QTextBlock& heading : text_->Headings()) {
            const int level = heading.blockFormat().headingLevel();
            while (!open.empty() && open.back().first >= level)
                open.pop_back();
            const QStringList column{heading.text().trimmed()};
            auto* item = open.empty() ? new QTreeWidgetItem(contents_, column)
                                      : new QTreeWidgetItem(open.back().second, column);
            item->setData(0, Qt::UserRole, heading.position());
            open.emplace_back(level, item);
        }
        // Only the items with sub-items are expanded: a leaf marked expanded
        // is read as "расширено".
        for (QTreeWidgetItemIterator it(contents_); *it != nullptr; ++it)
            if ((*it)->childCount() > 0) (*it)->setExpanded(true);
    }

    void ShowSection(QTreeWidgetItem* item) {
        // The current item can be null, as when the tree loses its items.
        if (item == nullptr) return;
        text_->GoTo(text_->document()->findBlock(item->data(0, Qt::UserRole).toInt()));
    }

    // After H or Shift+H: the heading, or that there is none further.
    void SayHeading(const QTextBlock& heading, bool forward) {
        Say(heading.isValid() ? SpokenHeading(heading) : Utf8(says::NoHeadingFurther(forward)));
    }

    // The contents show the section of the caret when they get the focus,
    // not while the student reads: a screen reader would follow them away
    // from the text.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == contents_ && event->type() == QEvent::FocusIn) {
            const int here = text_->textCursor().block().position();
            QTreeWidgetItem* section = nullptr;
            for (QTreeWidgetItemIterator it(contents_); *it != nullptr; ++it)
                if ((*it)->data(0, Qt::UserRole).toInt() <= here) section = *it;
            if (section != nullptr && section != contents_->currentItem()) {
                const QSignalBlocker quiet(contents_);
                contents_->setCurrentItem(section);
            }
            // The item is told to a screen reader after the tree itself has
            // taken the focus, so that it is the item that is read: set
            // current again, which tells it as focused.
            QTimer::singleShot(0, contents_, [this] {
                QTreeWidgetItem* item = contents_->currentItem();
                if (item == nullptr || !contents_->hasFocus()) return;
                const QSignalBlocker quiet(contents_);
                contents_->setCurrentItem(nullptr);
                contents_->setCurrentItem(item);
            });
        }
        return QWidget::eventFilter(watched, event);
    }

    void Say(const QString& sentence) {
        // Stored even when no screen reader runs, so that HeardInHelp can return it.
        keys_->said = sentence;
        if (!QAccessible::isActive()) return;
        auto* line =
            dynamic_cast<KeysLineAccessible*>(QAccessible::queryAccessibleInterface(keys_));
        if (line == nullptr) return;
        // Both events name the notification, not the label. The new name is announced first, so a
        // reader that reacts to the showing finds the sentence in place.
        QAccessibleEvent renamed(line->Said(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent shown(line->Said(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    QTreeWidget* contents_;
    HelpText* text_;
    KeysLine* keys_;
};

QAccessibleInterface* HelpInterfaces(const QString& /*className*/, QObject* object) {
    // A help window is a frame of its own, as the board's window is.
    if (auto* window = dynamic_cast<HelpWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* line = dynamic_cast<KeysLine*>(object)) return new KeysLineAccessible(line);
    return nullptr;
}

} // namespace

QWidget* MakeGuideWindow(QWidget* parent) {
    QFile file(QStringLiteral(":/docs/guide.ru.md"));
    QString text;
    // If the resource cannot be opened the text stays empty, and the window still opens, with no
    // contents.
    if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll());
    // The name is the stem of the object names: GuideText, GuideContents and GuideKeys.
    return new HelpWindow(parent, Utf8(says::GuideName()), text, QStringLiteral("Guide"));
}

QString HeardInHelp(QWidget* window) {
    // Null or another kind of window fails the cast and gives an empty string.
    if (auto* help = dynamic_cast<HelpWindow*>(window)) return help->Heard();
    return {};
}

namespace {

// The board's keys and the keys that press them: on the main keyboard, and
// on the number pad.
QString BoardKeysTable() {
    std::string text = says::BoardKeysHead();
    for (const ControlRow& row : PanelControls()) {
        const QString keys = MainKeysInWords(row);
        // A control with no key on the main keyboard is left out, even if the number pad has one
        // for it.
        if (keys.isEmpty()) continue;
        text += says::BoardKeysRow(row.caption, keys.toStdString(),
                                   KeypadKeysInWords(row).toStdString());
    }
    return Utf8(text);
}

// The commands that have shortcuts, with their menus.
QString CommandKeysTable() {
    std::string text = says::CommandKeysHead();
    for (const Command& command : kCommands) {
        if (command.keys.empty()) continue;
        QStringList keys;
        // A command may have several shortcuts; they share one cell, written the way the platform
        // shows them.
        for (const QKeySequence& key : ShortcutsOf(command))
            keys << key.toString(QKeySequence::NativeText);
        text += says::CommandKeysRow(PlainText(command.menu).toStdString(),
                                     PlainText(command.text).toStdString(),
                                     keys.join(QStringLiteral(", ")).toStdString());
    }
    return Utf8(text);
}

} // namespace

QString KeyTablesMarkdown() {
    // Uses the two builders that also fill the keys window, so both places list the same keys.
    return BoardKeysTable() + u'\n' + CommandKeysTable();
}

QWidget* MakeKeysWindow(QWidget* parent) {
    const QString text =
        Utf8(says::KeysPage(BoardKeysTable().toStdString(), CommandKeysTable().toStdString()));
    return new HelpWindow(parent, Utf8(says::KeysName()), text, QStringLiteral("Keys"));
}

// As QMessageBox::about shows it, but with its button in Russian.
void ShowAboutBox(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, Utf8(says::AboutTitle()),
                    Utf8(says::AboutText(BOARD_VERSION, BOARD_DOC_DIR)), QMessageBox::NoButton,
                    parent);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.addButton(Utf8(shell_says::CloseAnswer()), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace board::ui
