#include "ui/app/program_files.h"

#include "files/keypad_text.h"
#include "files/text_lines.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace board::ui {

namespace {

const QString kProgramFilter = QStringLiteral("Программа Intel HEX (*.hex *.ihx)");
const QString kKeysFilter = QStringLiteral("Нажатия клавиш (*.txt)");
const QString kBoardFilter = QStringLiteral("Плата целиком (*.p580)");

QString Named(const QString& path) {
    return QStringLiteral("«%1»").arg(QFileInfo(path).fileName());
}

FileKind KindOf(const QString& path, std::string_view text) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("hex") || suffix == QStringLiteral("ihx"))
        return FileKind::Program;
    if (suffix == QStringLiteral("p580")) return FileKind::Board;
    if (suffix == QStringLiteral("txt")) return FileKind::Keys;
    const std::string_view start = files::WithoutByteOrderMark(text.substr(0, 64));
    if (start.starts_with(files::kBoardFileMagic)) return FileKind::Board;
    const std::size_t first = start.find_first_not_of(" \t\n\v\f\r");
    if (first != std::string_view::npos && start[first] == ':') return FileKind::Program;
    return FileKind::Keys;
}

} // namespace

std::variant<OpenedFile, QString> ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Файл %1 не открывается: %2.").arg(Named(path), file.errorString());
    // Refused by its size before it is read whole.
    if (file.size() > static_cast<qint64>(files::kMaxFileBytes))
        return QStringLiteral("Файл %1 слишком велик: %2 байт, а программа или плата занимает "
                              "не больше %3.")
            .arg(Named(path))
            .arg(file.size())
            .arg(files::kMaxFileBytes);
    const QByteArray bytes = file.read(static_cast<qint64>(files::kMaxFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Файл %1 не читается: %2.").arg(Named(path), file.errorString());
    if (bytes.size() > static_cast<qsizetype>(files::kMaxFileBytes)) // not a plain file
        return QStringLiteral("Файл %1 слишком велик: программа или плата занимает не больше "
                              "%2 байт.")
            .arg(Named(path))
            .arg(files::kMaxFileBytes);
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    auto refused = [&](const files::FileError& error) {
        return QStringLiteral("Файл %1 не открыт. %2")
            .arg(Named(path), QString::fromStdString(error.message));
    };

    // A reader's program, presses or board, or its refusal.
    auto checked = [&](auto read) -> std::variant<OpenedFile, QString> {
        if (auto* error = std::get_if<files::FileError>(&read)) return refused(*error);
        return std::variant<OpenedFile, QString>(std::in_place_type<OpenedFile>,
                                                 std::move(std::get<0>(read)));
    };
    switch (KindOf(path, text)) {
    case FileKind::Program: return checked(files::ReadIntelHex(text));
    case FileKind::Keys: return checked(files::ReadKeypadText(text));
    case FileKind::Board: return checked(files::ReadBoardFile(text));
    }
    return checked(files::ReadKeypadText(text));
}

QString WriteFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Файл %1 не сохранён: %2. Прежний файл не изменён.")
            .arg(Named(path), file.errorString());
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.commit())
        return QStringLiteral("Файл %1 не сохранён: %2. Прежний файл не изменён.")
            .arg(Named(path), file.errorString());
    return {};
}

FileKind SavedKindOf(const QString& path) {
    return QFileInfo(path).suffix().toLower() == QStringLiteral("p580") ? FileKind::Board
                                                                        : FileKind::Program;
}

QString OpenFilters() {
    return QStringLiteral("Программы и платы (*.hex *.ihx *.txt *.p580);;") + kProgramFilter +
           QStringLiteral(";;") + kKeysFilter + QStringLiteral(";;") + kBoardFilter +
           QStringLiteral(";;Все файлы (*)");
}

QString SaveFilters() {
    return kProgramFilter + QStringLiteral(";;") + kBoardFilter;
}

QString ExtensionOfFilter(const QString& filter) {
    return filter == kBoardFilter ? QStringLiteral("p580") : QStringLiteral("hex");
}

} // namespace board::ui
