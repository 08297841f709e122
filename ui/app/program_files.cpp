/*
 * Turns paths, disk results and file kinds into what the shell shows and the dialogs take, and
 * moves whole files between disk and memory. Reading goes from bytes to a kind, then to that
 * kind's reader, and ends in either an opened file or a ready sentence for the user. Saving ends
 * in a flag and a sentence. The kind table drives the reader choice and the dialog filters, so
 * both follow its entries and order. No state is kept between calls.
 */
#include "ui/app/program_files.h"

#include "files/keypad_text.h"
#include "files/text_lines.h"
#include "tasks/task_file.h"
#include "ui/board/panel_look.h"
#include "words/disk_words.h"
#include "words/file_words.h"
#include "words/shell_words.h"

#include <QFile>
#include <QStringList>

namespace board::ui {

namespace {

// A shown name longer than this keeps its start and end around "…".
constexpr qsizetype kLongestName = 60;
constexpr qsizetype kNameEndKept = 20;

} // namespace

QString SystemReason(int error) {
    return Utf8(words::disk::SystemReason(error));
}

// Only the file name is shown, without its folders. A 75-character name keeps its first 39
// characters (60 - 20 - 1, the 1 being the "…") and its last 20, so the result is exactly 60 long
// and a short extension stays visible.
QString ShownName(const std::string& path) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(files::FileNameOf(path)));
    if (name.size() <= kLongestName) return name;
    return name.left(kLongestName - kNameEndKept - 1) + QStringLiteral("…") +
           name.right(kNameEndKept);
}

QString Named(const std::string& path) {
    return QStringLiteral("«%1»").arg(ShownName(path));
}

// Paths travel as bytes in the file system's encoding and become QString only for Qt and for
// display; NameOf is the way back.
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
    // A view into `read`, which must therefore stay alive and unchanged until the readers below
    // are done.
    const std::string_view text(bytes);
    auto refused = [&](const files::FileError& error) {
        return Utf8(words::shell::FileRefused(Named(path).toStdString(), words::file::Say(error)));
    };

    // The kind's reader, from the table; a task goes to the task room's.
    const files::FileKindFacts& kind = files::FactsOf(files::KindOf(files::FileNameOf(path), text));
    // Tasks branch off before `kind.read` is called, because their reader returns its own type,
    // not files::Opened.
    if (kind.kind == FileKind::Task) {
        auto task = tasks::ReadTaskFile(text);
        if (auto* error = std::get_if<files::FileError>(&task)) return refused(*error);
        return std::variant<OpenedFile, QString>(std::in_place_type<OpenedFile>,
                                                 std::move(std::get<tasks::Task>(task)));
    }
    auto opened = kind.read(text);
    if (auto* error = std::get_if<files::FileError>(&opened)) return refused(*error);
    // Whichever alternative was read is moved out of the local `opened` into the same alternative
    // of OpenedFile.
    return std::visit(
        [](auto& held) -> std::variant<OpenedFile, QString> {
            return std::variant<OpenedFile, QString>(std::in_place_type<OpenedFile>,
                                                     std::move(held));
        },
        std::get<files::Opened>(opened));
}

SaveResult WriteFile(const std::string& path, const std::string& text,
                     const files::InjectedFault* fault) {
    const std::optional<files::DiskFailure> failure = files::ReplaceFile(path, text, fault);
    if (!failure) return {true, {}};
    // A failure can come after the file was already replaced, so the flag may be true while the
    // text is not empty; callers need to look at both.
    return {failure->Replaced(), SaveFailureText(path, *failure)};
}

FileKind SavedKindOf(const std::string& path) {
    const std::optional<FileKind> named = files::KindOfName(files::FileNameOf(path));
    // A name of any other kind, a task's included, or of no known kind gives Program. An empty
    // optional equals neither constant, so it is never dereferenced.
    return named == FileKind::Board || named == FileKind::Source ? *named : FileKind::Program;
}

bool IsKeysFile(const std::string& path) {
    return files::KindOfName(files::FileNameOf(path)) == FileKind::Keys;
}

namespace {

// A kind's filter in the dialogs: its name and its globs, from the table.
QString FilterOf(FileKind kind) {
    return Utf8(words::shell::Filter(words::shell::KindName(static_cast<int>(kind)),
                                     files::FactsOf(kind).Globs()));
}

} // namespace

// The dialogs' filters, separated by ";;" as the dialogs take them: every
// kind the program opens, then each kind, then all files.
QString OpenFilters() {
    std::string globs;
    QStringList filters;
    for (const files::FileKindFacts& kind : files::kFileKinds) {
        if (!globs.empty()) globs += ' ';
        globs.append(kind.Globs());
        filters << FilterOf(kind.kind);
    }
    // Goes in front only after the loop, since it needs the globs of every kind.
    filters.prepend(Utf8(words::shell::Filter(words::shell::AnyKnownKindsName(), globs)));
    filters << Utf8(words::shell::AllFilesFilter());
    return filters.join(QStringLiteral(";;"));
}

QString TaskFilters() {
    return FilterOf(FileKind::Task) + QStringLiteral(";;") + Utf8(words::shell::AllFilesFilter());
}

// The kinds the program saves a board as, the table's own order.
QString SaveFilters() {
    QStringList filters;
    for (const files::FileKindFacts& kind : files::kFileKinds)
        if (kind.write != nullptr) filters << FilterOf(kind.kind);
    return filters.join(QStringLiteral(";;"));
}

// Matches the whole filter text, so `filter` must be a string exactly as SaveFilters built it;
// anything else falls back to the program's first extension.
QString ExtensionOfFilter(const QString& filter) {
    for (const files::FileKindFacts& kind : files::kFileKinds)
        if (kind.write != nullptr && filter == FilterOf(kind.kind))
            return QString::fromUtf8(kind.extensions[0]);
    return QString::fromUtf8(files::FactsOf(FileKind::Program).extensions[0]);
}

} // namespace board::ui
