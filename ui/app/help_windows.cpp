#include "ui/app/help_windows.h"

#include "ui/app/program_commands.h"
#include "ui/board/panel_controls.h"
#include "ui/board/panel_look.h"
#include "ui/board/typed_keys.h"

#include <QFile>
#include <QKeySequence>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace board::ui {

namespace {

// A window of its own holding one text browser with Markdown.
QWidget* BrowserWindow(QWidget* parent, const QString& title, const QString& markdown,
                       const QString& name) {
    auto* window = new QWidget(parent, Qt::Window); // the board's window owns it
    window->setWindowTitle(title + QStringLiteral(" — Прамитон-580"));
    window->setObjectName(name);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(name + QStringLiteral("Text"));
    browser->setOpenExternalLinks(true);
    browser->setAccessibleName(title);
    browser->document()->setDocumentMargin(16);
    browser->setMarkdown(markdown);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(browser);
    window->resize(820, 640);
    return window;
}

} // namespace

QWidget* MakeGuideWindow(QWidget* parent) {
    QFile file(QStringLiteral(":/docs/guide.ru.md"));
    QString text;
    if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll());
    return BrowserWindow(parent, QStringLiteral("Руководство"), text, QStringLiteral("Guide"));
}

QString KeyTablesMarkdown() {
    QString text = QStringLiteral("| Клавиша платы | Клавиатура |\n|---|---|\n");
    for (const ControlRow& row : PanelControls()) {
        const QString keys = KeysInWords(row);
        if (keys.isEmpty()) continue;
        text += QStringLiteral("| «%1» | %2 |\n").arg(Utf8(row.caption), keys);
    }
    text += QStringLiteral("\n| Команда | Клавиатура |\n|---|---|\n");
    for (const Command& command : kCommands) {
        if (command.keys.empty()) continue;
        QStringList keys;
        for (const QKeySequence& key : ShortcutsOf(command))
            keys << key.toString(QKeySequence::NativeText);
        text += QStringLiteral("| %1 → %2 | %3 |\n")
                    .arg(PlainText(command.menu), PlainText(command.text),
                         keys.join(QStringLiteral(", ")));
    }
    return text;
}

QWidget* MakeKeysWindow(QWidget* parent) {
    const QString text =
        QStringLiteral("# Клавиши\n\nКлавиши платы нажимаются с клавиатуры компьютера в любой "
                       "раскладке, латинской или русской; буквы — с Shift и без. Tab переводит "
                       "фокус, пробел нажимает клавишу или переключатель в фокусе. Удержанная "
                       "клавиша нажимает клавишу платы один раз.\n\n") +
        KeyTablesMarkdown();
    return BrowserWindow(parent, QStringLiteral("Клавиши"), text, QStringLiteral("Keys"));
}

void ShowAboutBox(QWidget* parent) {
    QMessageBox::about(
        parent, QStringLiteral("О программе — Прамитон-580"),
        QStringLiteral("<h3>Прамитон-580</h3>"
                       "<p>Версия %1</p>"
                       "<p>Симулятор учебной одноплатной микро-ЭВМ: процессор с системой команд "
                       "8080, параллельный интерфейс ввода-вывода, шестнадцатеричная "
                       "клавиатура, индикатор, светодиоды и переключатели.</p>"
                       "<p>Лицензия MIT (Expat). Шрифты DejaVu Sans — лицензия Bitstream Vera; "
                       "тексты обеих лицензий лежат в %2.</p>"
                       "<p>Руководство: Справка → Руководство (F1); установлено в %2/guide.ru.md."
                       "</p>")
            .arg(QStringLiteral(BOARD_VERSION), QStringLiteral(BOARD_DOC_DIR)));
}

} // namespace board::ui
