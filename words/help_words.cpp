/*
 * Builds the text of the help windows and the About box: short labels, spoken headings, Markdown
 * for the key list and HTML for the About box. The key list is put together in order: a table's
 * head, its rows appended straight after it, then both finished tables handed to KeysPage, which
 * sets them in the page. No state is kept between calls. Arguments go to Fill as they come, so a
 * caller passes text that already suits a Markdown cell or HTML.
 */
#include "words/help_words.h"

#include "words/phrase.h"
#include "words/shell_words.h"

namespace board::words::help {

std::string WindowTitle(std::string_view name) {
    return shell::TitleWith(name);
}

std::string GuideName() {
    return "Руководство";
}

std::string KeysName() {
    return "Клавиши";
}

std::string ContentsName() {
    return "Содержание";
}

std::string KeysLine() {
    return "H — следующий заголовок, Shift+H — предыдущий; Tab — содержание; Esc — закрыть";
}

std::string CloseCommand() {
    return "Закрыть";
}

std::string HeadingSaid(std::string_view heading, int level) {
    // The string from std::to_string is a temporary that lives to the end of the full expression,
    // so the view of it in the list holds while Fill runs.
    return Fill("{1}, заголовок {2}", {heading, std::to_string(level)});
}

std::string NoHeadingFurther(bool forward) {
    return forward ? "Дальше заголовков нет" : "Выше заголовков нет";
}

std::string BoardKeysHead() {
    // The newline at the end lets rows follow directly; a blank line in between would end the
    // Markdown table.
    return "| Клавиша платы | Клавиатура | Цифровой блок |\n|---|---|---|\n";
}

std::string BoardKeysRow(std::string_view caption, std::string_view keys,
                         std::string_view keypadKeys) {
    // Three cells, to match the three columns of BoardKeysHead; a change to one needs the same
    // change in the other.
    return Fill("| «{1}» | {2} | {3} |\n",
                {caption, keys, keypadKeys.empty() ? std::string_view("—") : keypadKeys});
}

std::string CommandKeysHead() {
    return "| Команда | Клавиатура |\n|---|---|\n";
}

std::string CommandKeysRow(std::string_view menu, std::string_view command, std::string_view keys) {
    return Fill("| {1} → {2} | {3} |\n", {menu, command, keys});
}

std::string KeysPage(std::string_view boardKeys, std::string_view commandKeys) {
    // A table's last row brings its own newline, so the one after {1} makes a blank line. Without
    // it Markdown would take the paragraph that follows for one more row.
    return Fill("# Клавиши\n\nКлавиши платы нажимаются с клавиатуры компьютера в любой раскладке, "
                "латинской или русской; буквы — с Shift и без. Tab переводит фокус, пробел "
                "нажимает клавишу или переключатель в фокусе. Удержанная клавиша нажимает клавишу "
                "платы один раз. F10 открывает меню.\n\n"
                "## Клавиши платы\n\n{1}\n"
                "Клавиши цифрового блока нажимают клавиши платы, только пока их не занимает "
                "программа экранного доступа: Orca в раскладке «Настольный компьютер» берёт "
                "цифровой блок себе для обзора экрана, даже при включённом Num Lock. Клавиши "
                "основной клавиатуры работают всегда, и только их программа экранного доступа "
                "называет у клавиш платы.\n\n"
                "## Команды\n\n{2}\n"
                "## В окнах справки\n\nСтрелки читают текст по строкам, с Ctrl — по словам; строка "
                "таблицы читается целиком. H — следующий заголовок, Shift+H — предыдущий. Tab "
                "переходит к содержанию и обратно, Enter в содержании — к разделу. Esc или Ctrl+W "
                "закрывает окно.\n",
                {boardKeys, commandKeys});
}

std::string AboutTitle() {
    return WindowTitle("О программе");
}

std::string AboutText(std::string_view version, std::string_view docFolder) {
    // The folder fills {3} in two places, and in the second "/guide.ru.md" is joined on, so it
    // comes without a closing slash.
    return Fill("<h3>{1}</h3>"
                "<p>Версия {2}</p>"
                "<p>Симулятор учебной одноплатной микро-ЭВМ: процессор с системой команд 8080, "
                "параллельный интерфейс ввода-вывода, шестнадцатеричная клавиатура, индикатор, "
                "светодиоды и переключатели.</p>"
                "<p>Лицензия MIT (Expat). Шрифты DejaVu Sans — лицензия Bitstream Vera; тексты "
                "обеих лицензий лежат в {3}.</p>"
                "<p>Руководство: Справка → Руководство (F1); установлено в {3}/guide.ru.md.</p>",
                {shell::ProgramName(), version, docFolder});
}

} // namespace board::words::help
