// The program's start before any Qt object exists: how it reads its command
// line, what --help and --version say, and the one line it says when no
// display opens, for each way the environment can leave it without one.
// Plain functions, so no application object is made.
#include "ui/app/command_line.h"
#include "ui/app/display_problem.h"

#include <QStringList>
#include <QTest>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using board::ui::CommandLine;
using board::ui::DisplayEnvironment;

// Registers the enum with Qt's meta-type system, which carries a table cell of this type from a
// _data slot to QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// An empty table cell becomes nullopt, so "" in a row means the variable is not set. A variable
// that is set but empty can't be written in the table.
std::optional<std::string> Value(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

// The command line as the program reads it from these arguments.
CommandLine Read(const QStringList& arguments) {
    // Owns the bytes that the views below point into. It is gone once Read returns, so the result
    // has to keep strings of its own for the tests to look at.
    std::vector<std::string> texts;
    // toStdString gives UTF-8, so a Cyrillic file name reaches the reader as UTF-8 bytes and comes
    // back unchanged through fromStdString.
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    // Built only after the loop has ended: a push_back may move the strings to new storage, and
    // views taken earlier would then dangle.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return board::ui::ReadCommandLine(views);
}

// One line, in the program's own voice.
void VerifyOneLine(const std::string& line) {
    // QVERIFY2 returns from this helper alone. A failure is recorded against the running row, but
    // the caller carries on with its next check. A newline at the very end fails too.
    QVERIFY2(line.find('\n') == std::string::npos, line.c_str());
    // rfind with position 0 tries no other place, so this asks whether the line starts with the
    // prefix.
    QVERIFY2(line.rfind("pramiton580: ", 0) == 0, line.c_str());
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a twin named _data runs once per row of
// the table the twin fills. QFETCH finds a column by its name and type, so a column renamed or
// retyped in the twin must change in the test as well.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void readsCommandLine_data();
    void readsCommandLine();
    void readsTaskCommands_data();
    void readsTaskCommands();
    void helpAndVersionTellWhatTheyShould();
    void noDisplayLineSaysWhatIsMissing_data();
    void noDisplayLineSaysWhatIsMissing();
};

// The rows hold the arguments alone, without the program's name. A plain literal streamed into a
// row becomes a QString, so it fits the file column, while a list column needs an explicit
// QStringList.
void StartUpTest::readsCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("file");     // Run: the file to open
    QTest::addColumn<QStringList>("says"); // Refuse: what the line names

    using enum CommandLine::Action;
    const QStringList none;
    // An empty command line is a valid Run with no file, not a refusal.
    QTest::newRow("nothing") << none << Run << "" << none;
    QTest::newRow("a file") << QStringList{"программа.hex"} << Run << "программа.hex" << none;
    QTest::newRow("--help") << QStringList{"--help"} << Help << "" << none;
    QTest::newRow("-h") << QStringList{"-h"} << Help << "" << none;
    QTest::newRow("--version") << QStringList{"--version"} << Version << "" << none;
    QTest::newRow("-V") << QStringList{"-V"} << Version << "" << none;
    // The file column is empty here: a.hex has been read by the time --help is met, yet it must
    // not stay in the result.
    QTest::newRow("help after a file") << QStringList{"a.hex", "--help"} << Help << "" << none;
    // This row and the next hold the same two arguments in opposite order. The first one that
    // decides wins: --help before -x gives Help, -x before --help gives Refuse.
    QTest::newRow("help before a bad option") << QStringList{"--help", "-x"} << Help << "" << none;
    QTest::newRow("a bad option before help")
        << QStringList{"-x", "--help"} << Refuse << "" << QStringList{"«-x»"};
    QTest::newRow("an unknown long option")
        << QStringList{"--verbose"} << Refuse << "" << QStringList{"«--verbose»"};
    // The refusal has to quote the whole argument, «--help=all», not just the part before the
    // equals sign.
    QTest::newRow("no values or short forms run together")
        << QStringList{"--help=all"} << Refuse << "" << QStringList{"«--help=all»"};
    QTest::newRow("no options run together")
        << QStringList{"-hV"} << Refuse << "" << QStringList{"«-hV»"};
    // Options that Qt itself would take from the command line are refused like unknown ones.
    QTest::newRow("Qt's -platform")
        << QStringList{"-platform", "xcb"} << Refuse << "" << QStringList{"«-platform»"};
    QTest::newRow("Qt's -reverse after a file")
        << QStringList{"a.hex", "-reverse"} << Refuse << "" << QStringList{"«-reverse»"};
    QTest::newRow("Qt's -style=") << QStringList{"-style=windows"} << Refuse << ""
                                  << QStringList{"«-style=windows»"};
    QTest::newRow("two files") << QStringList{"a.hex", "b.p580"} << Refuse << ""
                               << QStringList{"«b.p580»", "«a.hex»"};
    // The -- turns -b.hex into a name but doesn't lift the limit of one file, so the second name
    // is still refused.
    QTest::newRow("two files after --") << QStringList{"--", "a.hex", "-b.hex"} << Refuse << ""
                                        << QStringList{"«-b.hex»", "«a.hex»"};
    // An empty argument counts as a bad name, unlike no argument at all, which is a Run.
    QTest::newRow("an empty name") << QStringList{""} << Refuse << "" << QStringList{"пустое"};
    QTest::newRow("--check twice") << QStringList{"--check", "t.p580task", "--check", "a.hex"}
                                   << Refuse << "" << QStringList{"«--check» указан дважды"};
    // The short and the long form count as one option: -o followed by --output is a repeat, and
    // the line names --output.
    QTest::newRow("a second -o") << QStringList{"--student-copy", "t", "-o", "a", "--output", "b"}
                                 << Refuse << "" << QStringList{"«--output» указан дважды"};
    QTest::newRow("an empty name for -o")
        << QStringList{"--student-copy", "t", "-o", ""} << Refuse << "" << QStringList{"пустое"};
    QTest::newRow("-- before a name with a dash")
        << QStringList{"--", "-x.hex"} << Run << "-x.hex" << none;
    // A -- with nothing after it is accepted and is not taken for a second file.
    QTest::newRow("-- after the name") << QStringList{"a.hex", "--"} << Run << "a.hex" << none;
    QTest::newRow("after --, --help is a name")
        << QStringList{"--", "--help"} << Run << "--help" << none;
    // Only the first -- ends the options; the second is an ordinary name.
    QTest::newRow("after --, -- is a name") << QStringList{"--", "--"} << Run << "--" << none;
    QTest::newRow("a lone dash is a name") << QStringList{"-"} << Run << "-" << none;
}

void StartUpTest::readsCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, file);
    QFETCH(QStringList, says);

    const CommandLine line = Read(arguments);

    QCOMPARE(line.action, action);
    // Compared before the branch below, so it holds for refusals too: after a.hex and -reverse the
    // file has to be empty.
    QCOMPARE(QString::fromStdString(line.file), file);
    // Run, Help and Version must leave no refusal text, and the remaining checks concern that text
    // alone.
    if (action != CommandLine::Action::Refuse) {
        QVERIFY(line.refusal.empty());
        return;
    }
    VerifyOneLine(line.refusal);
    const QString refusal = QString::fromStdString(line.refusal);
    // Each word may stand anywhere in the line; their order in the table isn't checked.
    for (const QString& word : says)
        QVERIFY2(refusal.contains(word), qPrintable(refusal));
    // The hint has to be the very end of the line, with no full stop after it.
    QVERIFY2(refusal.endsWith(QStringLiteral("pramiton580 --help")), qPrintable(refusal));
}

// The teacher's commands: the task, the students' files, --json, --csv, --junit and -o, in
// any order after the command.
void StartUpTest::readsTaskCommands_data() {
    // Every row here is expected to be accepted; refused forms of these commands are in the table
    // above.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("output");

    using enum CommandLine::Action;
    const QStringList none;
    QTest::newRow("--check") << QStringList{"--check", "t.p580task", "a.hex", "b.p580"} << Check
                             << "t.p580task" << QStringList{"a.hex", "b.p580"} << "lines"
                             << "";
    // A format option is also taken ahead of the command, and the argument after --check is still
    // the task.
    QTest::newRow("--json first") << QStringList{"--json", "--check", "t.p580task", "a.hex"}
                                  << Check << "t.p580task" << QStringList{"a.hex"} << "json"
                                  << "";
    // An option between the files doesn't end their list: a.hex and b.hex both arrive, in the
    // order given.
    QTest::newRow("--json among the files")
        << QStringList{"--check", "t.p580task", "a.hex", "--json", "b.hex"} << Check << "t.p580task"
        << QStringList{"a.hex", "b.hex"} << "json"
        << "";
    // After -- the same text is a file, so the format stays at its default, "lines".
    QTest::newRow("after --, a file named --json")
        << QStringList{"--check", "t.p580task", "--", "--json"} << Check << "t.p580task"
        << QStringList{"--json"} << "lines"
        << "";
    QTest::newRow("--student-copy") << QStringList{"--student-copy", "t.p580task"} << StudentCopy
                                    << "t.p580task" << none << "lines"
                                    << "";
    QTest::newRow("-o before the task")
        << QStringList{"-o", "copy.p580task", "--student-copy", "t.p580task"} << StudentCopy
        << "t.p580task" << none << "lines"
        << "copy.p580task";
    // The argument after --output is its value whatever it begins with, so -copy is not refused as
    // an unknown option.
    QTest::newRow("-o takes a name with a dash")
        << QStringList{"--student-copy", "t.p580task", "--output", "-copy"} << StudentCopy
        << "t.p580task" << none << "lines"
        << "-copy";
    QTest::newRow("--csv") << QStringList{"--check", "t.p580task", "a.hex", "--csv"} << Check
                           << "t.p580task" << QStringList{"a.hex"} << "csv"
                           << "";
    QTest::newRow("--junit first") << QStringList{"--junit", "--check", "t.p580task", "a.hex"}
                                   << Check << "t.p580task" << QStringList{"a.hex"} << "junit"
                                   << "";
    QTest::newRow("--fill") << QStringList{"--fill", "t.p580task", "s.hex"} << Fill << "t.p580task"
                            << QStringList{"s.hex"} << "lines"
                            << "";
    // Reading the command line accepts an output equal to the task.
    QTest::newRow("--fill over the task")
        << QStringList{"--fill", "t.p580task", "s.p580", "-o", "t.p580task"} << Fill << "t.p580task"
        << QStringList{"s.p580"} << "lines"
        << "t.p580task";
    // The task is empty although t.p580task came before --help: Help drops what was read so far.
    QTest::newRow("--help still decides")
        << QStringList{"--check", "t.p580task", "--help"} << Help << "" << none << "lines"
        << "";
}

void StartUpTest::readsTaskCommands() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, task);
    QFETCH(QStringList, files);
    QFETCH(QString, format);
    QFETCH(QString, output);

    const CommandLine line = Read(arguments);

    QCOMPARE(line.action, action);
    QCOMPARE(QString::fromStdString(line.task), task);
    QStringList read;
    for (const std::string& file : line.files)
        read << QString::fromStdString(file);
    // The lists are compared whole, so order and number of files count, not only their names.
    QCOMPARE(read, files);
    // Indexed by the enum's numeric value, so the names must follow the order of the enumerators.
    // The "csv" row passes only if that format has the value 2. A new format needs its name here
    // at the matching place, or at() runs past the end.
    static const QStringList kFormats{"lines", "json", "csv", "junit"};
    QCOMPARE(kFormats.at(static_cast<int>(line.format)), format);
    QCOMPARE(QString::fromStdString(line.output), output);
    // The single file belongs to a plain Run; these commands must leave it empty and use the task
    // and the list instead.
    QVERIFY(line.file.empty());
    QVERIFY(line.refusal.empty());
}

// The help names the synopsis, every option, every kind of file, every exit
// status, the environment and the guide; the version names the program and
// its version. Both end with a newline.
void StartUpTest::helpAndVersionTellWhatTheyShould() {
    const QString help = QString::fromStdString(board::ui::UsageText());
    // Spaces count in these pieces. "  --  " finds the entry for the bare --, which the dashes of
    // --help wouldn't match, and the gap in "*.p580task    задание" pins the column layout.
    for (const char* word : {"pramiton580 [ФАЙЛ]",
                             "-h, --help",
                             "-V, --version",
                             "  --  ",
                             "*.hex",
                             "*.ihx",
                             "*.p580",
                             "*.txt",
                             "*.p580task    задание",
                             "0 —",
                             "1 —",
                             "2 —",
                             "DISPLAY",
                             "WAYLAND_DISPLAY",
                             "QT_QPA_PLATFORM",
                             "/guide.ru.md",
                             "man pramiton580",
                             "«Справка»",
                             "pramiton580 --check ЗАДАЧА ФАЙЛ…",
                             "pramiton580 --student-copy ЗАДАЧА [-o ФАЙЛ]",
                             "*.p580task",
                             "--json",
                             "--csv",
                             "--junit",
                             "pramiton580 --fill ЗАДАЧА РЕШЕНИЕ [-o ФАЙЛ]",
                             "-o, --output",
                             "Код возврата --check",
                             "/tasks/"})
        QVERIFY2(help.contains(QString::fromUtf8(word)), word);
    QVERIFY(help.endsWith(u'\n'));

    const std::string version = board::ui::VersionText();
    // The literals around BOARD_VERSION join into one at compile time, so the macro has to be a
    // string literal. The newline right after it makes sure nothing follows the version on the
    // first line.
    QVERIFY(version.rfind("pramiton580 " BOARD_VERSION "\n", 0) == 0);
    // back() needs a text that isn't empty; the check above has already returned if it was.
    QVERIFY(version.back() == '\n');
}

void StartUpTest::noDisplayLineSaysWhatIsMissing_data() {
    QTest::addColumn<QString>("platform"); // the environment; empty: not set
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QStringList>("qtSaid");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("neverSays");

    // Stand for what Qt prints while it tries platforms. "Could not find" means the plugin is
    // missing, "Could not load" that it was found but didn't start, and the expected lines differ
    // accordingly.
    const QString xcbGone = QStringLiteral("could not connect to display :97");
    const QString xcbFailed = QStringLiteral(
        "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
    const QString waylandMissing =
        QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\"");
    const QString waylandFailed = QStringLiteral(
        "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.");
    const QString noCompositor =
        QStringLiteral("Failed to create wl_display (No such file or directory)");
    const QStringList unset = {"не задан"};
    const QStringList none;

    // With nothing set and nothing said by Qt, the line has only the two display variables to
    // name, and must not bring up QT_QPA_PLATFORM.
    QTest::newRow("nothing names a display")
        << ""
        << ""
        << "" << none << QStringList{"не заданы ни DISPLAY", "ни WAYLAND_DISPLAY"}
        << QStringList{"QT_QPA_PLATFORM"};
    QTest::newRow("an X server that is not there")
        << ""
        << ":97"
        << "" << QStringList{xcbGone, xcbFailed} << QStringList{"X-сервер DISPLAY=:97 недоступен"}
        << QStringList{"QT_QPA_PLATFORM", "Wayland"};
    QTest::newRow("Wayland asked for, its module missing, DISPLAY set")
        << "wayland"
        << ":5"
        << "" << QStringList{waylandMissing}
        << QStringList{"QT_QPA_PLATFORM=wayland", "модуль платформы Qt «wayland» не установлен",
                       "qt6-wayland", "DISPLAY=:5 задан, но QT_QPA_PLATFORM не выбирает X11"}
        << QStringList{"не заданы", "X-сервер не указан"};
    // The environment is the same as in the row above; only Qt's messages differ. So the cause, no
    // compositor rather than no module, has to come from the messages.
    QTest::newRow("Wayland asked for, no compositor, DISPLAY set")
        << "wayland"
        << ":5"
        << "" << QStringList{noCompositor, waylandFailed}
        << QStringList{"QT_QPA_PLATFORM=wayland",
                       "композитор Wayland не найден: WAYLAND_DISPLAY не задан",
                       "DISPLAY=:5 задан, но QT_QPA_PLATFORM не выбирает X11"}
        << QStringList{"не заданы", "X-сервер не указан", "не установлен"};
    // Forbidding "не задан" also forbids "не заданы", since it is a part of it. WAYLAND_DISPLAY is
    // set here, so neither would be true.
    QTest::newRow("a Wayland compositor named but gone")
        << "wayland"
        << ""
        << "wayland-7" << QStringList{noCompositor, waylandFailed}
        << QStringList{"композитор Wayland WAYLAND_DISPLAY=wayland-7 недоступен"}
        << QStringList{"не задан", "X11"};
    QTest::newRow("X11 asked for without DISPLAY")
        << "xcb"
        << ""
        << "" << QStringList{xcbFailed}
        << QStringList{"QT_QPA_PLATFORM=xcb", "X-сервер не указан: DISPLAY не задан"}
        << QStringList{"Wayland"};
    // Both platforms in the list were tried, and each gets its own cause. As xcb is among them,
    // the line must not say that QT_QPA_PLATFORM doesn't choose X11.
    QTest::newRow("Wayland, then X11, both tried")
        << "wayland;xcb"
        << ":97"
        << "" << QStringList{waylandMissing, xcbGone, xcbFailed}
        << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "«wayland» не установлен",
                       "X-сервер DISPLAY=:97 недоступен"}
        << QStringList{"не выбирает"};
    // Without messages the platform is taken from QT_QPA_PLATFORM, cut at the colon: xcb:nograb
    // counts as xcb. The forbidden piece has no closing quote, so it catches both «xcb» and
    // «xcb:nograb».
    QTest::newRow("Qt named no platform: the asked one, options left out")
        << "xcb:nograb"
        << ":1"
        << "" << none << QStringList{"X-сервер DISPLAY=:1 недоступен"} << QStringList{"«xcb"};
    QTest::newRow("only WAYLAND_DISPLAY set, Qt's default X11 tried")
        << ""
        << ""
        << "wayland-0" << QStringList{xcbFailed}
        << QStringList{"DISPLAY не задан", "для Wayland задайте QT_QPA_PLATFORM=wayland"}
        << QStringList{"не заданы ни"};
    // The package hint belongs to a missing wayland module only; another missing name gets none.
    QTest::newRow("a platform Qt does not have")
        << "vnc2"
        << ":0"
        << "" << QStringList{"Could not find the Qt platform plugin \"vnc2\" in \"\""}
        << QStringList{"модуль платформы Qt «vnc2» не установлен", "DISPLAY=:0 задан"}
        << QStringList{"qt6-wayland"};
    // This platform was found but failed, so the unset display variables are not the cause and
    // must not be mentioned.
    QTest::newRow("a platform that would not start")
        << "eglfs"
        << ""
        << ""
        << QStringList{QStringLiteral("Could not load the Qt platform plugin \"eglfs\" in "
                                      "\"\" even though it was found.")}
        << QStringList{"платформа Qt «eglfs» не запустилась"} << unset;
}

void StartUpTest::noDisplayLineSaysWhatIsMissing() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QStringList, qtSaid);
    QFETCH(QStringList, says);
    QFETCH(QStringList, neverSays);

    // Filled by position, and all three values have the same type: a swap of display and wayland
    // would compile without a word.
    const DisplayEnvironment environment{Value(platform), Value(display), Value(wayland)};
    std::vector<std::string> messages;
    for (const QString& message : qtSaid)
        messages.push_back(message.toStdString());
    const std::string text = board::ui::NoDisplayLine(environment, messages);

    VerifyOneLine(text);
    const QString line = QString::fromStdString(text);
    // Unlike a refusal, which ends with the bare --help hint, this line is a sentence and closes
    // with a full stop.
    QVERIFY2(line.contains(QStringLiteral("дисплей")) && line.endsWith(u'.'), qPrintable(line));
    for (const QString& word : says)
        QVERIFY2(line.contains(word), qPrintable(line + QStringLiteral("\n  lacks: ") + word));
    // Plain substring search, case-sensitive, so a short forbidden piece rules out every longer
    // phrase that holds it.
    for (const QString& word : neverSays)
        QVERIFY2(!line.contains(word), qPrintable(line + QStringLiteral("\n  says: ") + word));
}

// Runs the slots without creating an application object. The class is defined in a .cpp, so the
// code moc makes for it is included below, where the class is already known.
QTEST_APPLESS_MAIN(StartUpTest)
#include "start_up_test.moc"
