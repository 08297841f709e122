#include "ui/app/program_files.h"

#include "files/keypad_text.h"
#include "files/text_lines.h"
#include "tasks/task_file.h"
#include "words/disk_words.h"
#include "words/shell_words.h"

#include <QFile>
#include <QStringList>

namespace board::ui {

namespace {

// A shown name longer than this keeps its start and end around "…".
constexpr qsizetype kLongestName = 60;
constexpr qsizetype kNameEndKept = 20;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The extension of the name a path ends in, in lower case, without its dot.
QString SuffixOf(const std::string& path) {
    const std::string name = files::FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return QString::fromLocal8Bit(name.substr(dot + 1)).toLower();
}

FileKind KindOf(const std::string& path, std::string_view text) {
    const QString suffix = SuffixOf(path);
    if (suffix == QStringLiteral("hex") || suffix == QStringLiteral("ihx"))
        return FileKind::Program;
    if (suffix == QStringLiteral("p580")) return FileKind::Board;
    if (suffix == QStringLiteral("p580task")) return FileKind::Task;
    if (suffix == QStringLiteral("txt")) return FileKind::Keys;
    const std::string_view start = files::WithoutByteOrderMark(text.substr(0, 64));
    if (start.starts_with(files::kBoardFileMagic)) return FileKind::Board;
    if (start.starts_with(tasks::kTaskMagic)) return FileKind::Task;
    const std::size_t first = start.find_first_not_of(" \t\n\v\f\r");
    if (first != std::string_view::npos && start[first] == ':') return FileKind::Program;
    return FileKind::Keys;
}

} // namespace

QString SystemReason(int error) {
    return Utf8(words::disk::SystemReason(error));
}

QString ShownName(const std::string& path) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(files::FileNameOf(path)));
    if (name.size() <= kLongestName) return name;
    return name.left(kLongestName - kNameEndKept - 1) + QStringLiteral("…") +
           name.right(kNameEndKept);
}

QString Named(const std::string& path) {
    return QStringLiteral("«%1»").arg(ShownName(path));
}

std::string PathOf(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QString NameOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString ReadFailureText(const std::string& path, const files::DiskFailure& failure) {
    return Utf8(words::disk::NotOpened(Named(path).toStdString(), failure));
}

QString SaveFailureText(const std::string& path, const files::DiskFailure& failure) {
    return Utf8(words::disk::NotSaved(Named(path).toStdString(), failure));
}

std::variant<OpenedFile, QString> ReadFile(const std::string& path,
                                           const files::InjectedFault* fault) {
    auto read = files::ReadWholeFile(path, files::kMaxFileBytes, fault);
    if (const auto* failure = std::get_if<files::DiskFailure>(&read))
        return ReadFailureText(path, *failure);
    const std::string& bytes = std::get<std::string>(read);
    const std::string_view text(bytes);
    auto refused = [&](const files::FileError& error) {
        return Utf8(words::shell::FileRefused(Named(path).toStdString(), error.message));
    };

    // A reader's program, presses or board, or its refusal.
    auto checked = [&](auto result) -> std::variant<OpenedFile, QString> {
        if (auto* error = std::get_if<files::FileError>(&result)) return refused(*error);
        return std::variant<OpenedFile, QString>(std::in_place_type<OpenedFile>,
                                                 std::move(std::get<0>(result)));
    };
    switch (KindOf(path, text)) {
    case FileKind::Program: return checked(files::ReadIntelHex(text));
    case FileKind::Keys: return checked(files::ReadKeypadText(text));
    case FileKind::Board: return checked(files::ReadBoardFile(text));
    case FileKind::Task: return checked(tasks::ReadTaskFile(text));
    }
    return checked(files::ReadKeypadText(text));
}

SaveResult WriteFile(const std::string& path, const std::string& text,
                     const files::InjectedFault* fault) {
    const std::optional<files::DiskFailure> failure = files::ReplaceFile(path, text, fault);
    if (!failure) return {true, {}};
    return {failure->Replaced(), SaveFailureText(path, *failure)};
}

FileKind SavedKindOf(const std::string& path) {
    return SuffixOf(path) == QStringLiteral("p580") ? FileKind::Board : FileKind::Program;
}

bool IsKeysFile(const std::string& path) {
    return SuffixOf(path) == QStringLiteral("txt");
}

// The dialogs' filters, separated by ";;" as the dialogs take them.
QString OpenFilters() {
    namespace says = words::shell;
    return QStringList{Utf8(says::AnyKnownFilter()), Utf8(says::ProgramFilter()),
                       Utf8(says::KeysFilter()),     Utf8(says::BoardFilter()),
                       Utf8(says::TaskFilter()),     Utf8(says::AllFilesFilter())}
        .join(QStringLiteral(";;"));
}

QString TaskFilters() {
    namespace says = words::shell;
    return Utf8(says::TaskFilter()) + QStringLiteral(";;") + Utf8(says::AllFilesFilter());
}

QString SaveFilters() {
    namespace says = words::shell;
    return QStringList{Utf8(says::ProgramFilter()), Utf8(says::BoardFilter())}.join(
        QStringLiteral(";;"));
}

QString ExtensionOfFilter(const QString& filter) {
    return filter == Utf8(words::shell::BoardFilter()) ? QStringLiteral("p580")
                                                       : QStringLiteral("hex");
}

} // namespace board::ui
