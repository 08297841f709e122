#include "ui/app/program_files.h"

#include "files/keypad_text.h"
#include "files/text_lines.h"
#include "tasks/task_file.h"

#include <QFile>

#include <cerrno>

namespace board::ui {

namespace {

const QString kProgramFilter = QStringLiteral("Программа Intel HEX (*.hex *.ihx)");
const QString kKeysFilter = QStringLiteral("Нажатия клавиш (*.txt)");
const QString kBoardFilter = QStringLiteral("Плата целиком (*.p580)");
const QString kTaskFilter = QStringLiteral("Задание с самопроверкой (*.p580task)");

// A shown name longer than this keeps its start and end around "…".
constexpr qsizetype kLongestName = 60;
constexpr qsizetype kNameEndKept = 20;

// The system's reasons, by errno.
struct Reason {
    int error;
    const char* words;
};

// clang-format off
constexpr Reason kReasons[] = {
    {ENOSPC,       "на диске нет места"},
    {EDQUOT,       "исчерпана дисковая квота"},
    {EACCES,       "нет прав доступа"},
    {EPERM,        "действие не разрешено"},
    {EROFS,        "диск доступен только для чтения"},
    {ENOENT,       "такого файла или папки нет"},
    {EISDIR,       "это папка"},
    {ENOTDIR,      "часть пути — не папка"},
    {EIO,          "ошибка ввода-вывода: диск неисправен или отключён"},
    {EFBIG,        "файл больше, чем допускает файловая система"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {ELOOP,        "символические ссылки идут по кругу"},
    {EMFILE,       "программа открыла слишком много файлов"},
    {ENFILE,       "в системе открыто слишком много файлов"},
    {ENOMEM,       "не хватает памяти"},
    {EBUSY,        "файл занят"},
    {ETXTBSY,      "файл занят: он сейчас выполняется"},
    {EEXIST,       "не нашлось свободного имени для временного файла"},
    {EXDEV,        "файл на другом диске"},
    {ESTALE,       "файл на сетевом диске больше не доступен"},
    {ETIMEDOUT,    "сетевой диск не ответил вовремя"},
    {EAGAIN,       "файл временно недоступен"},
    {EINTR,        "действие прервано"},
    {ENXIO,        "устройство недоступно"},
    {ENODEV,       "устройство недоступно"},
    {EINVAL,       "файловая система не позволяет этого"},
    {ENOTSUP,      "файловая система не позволяет этого"},
};
// clang-format on

QString NodeWords(files::NodeKind node) {
    switch (node) {
    case files::NodeKind::Folder: return QStringLiteral("папка");
    case files::NodeKind::Pipe: return QStringLiteral("именованный канал (FIFO)");
    case files::NodeKind::CharDevice: return QStringLiteral("символьное устройство");
    case files::NodeKind::BlockDevice: return QStringLiteral("блочное устройство");
    case files::NodeKind::Socket: return QStringLiteral("сокет");
    case files::NodeKind::Regular:
    case files::NodeKind::Other: break;
    }
    return QStringLiteral("не обычный файл");
}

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

QString TooLargeText(const std::string& path, const files::DiskFailure& failure) {
    const QString size = failure.stage == files::DiskStage::Read
                             ? QStringLiteral("больше %1 байт").arg(files::kMaxFileBytes)
                             : QStringLiteral("%1 байт").arg(failure.size);
    return QStringLiteral("Файл %1 не открыт: он слишком велик (%2), а программа или плата "
                          "занимает не больше %3 байт (2 МиБ).")
        .arg(Named(path), size)
        .arg(files::kMaxFileBytes);
}

} // namespace

QString SystemReason(int error) {
    for (const Reason& reason : kReasons)
        if (reason.error == error) return QString::fromUtf8(reason.words);
    return QStringLiteral("системная ошибка номер %1").arg(error);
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
    switch (failure.problem) {
    case files::DiskProblem::NotRegular:
        return QStringLiteral("%1 не открыт: это %2, а открываются только обычные файлы.")
            .arg(Named(path), NodeWords(failure.node));
    case files::DiskProblem::TooLarge: return TooLargeText(path, failure);
    case files::DiskProblem::System: break;
    }
    const QString verb = failure.stage == files::DiskStage::Read ? QStringLiteral("не читается")
                                                                 : QStringLiteral("не открывается");
    return QStringLiteral("Файл %1 %2: %3.").arg(Named(path), verb, SystemReason(failure.error));
}

QString SaveFailureText(const std::string& path, const files::DiskFailure& failure) {
    const QString reason = SystemReason(failure.error);
    if (failure.Replaced()) {
        return QStringLiteral("Файл %1 сохранён, но система не подтвердила, что папка с ним "
                              "записана на диск: %2. Если диск сейчас отключить, файл может "
                              "остаться прежним.")
            .arg(Named(path), reason);
    }
    QString why;
    if (failure.problem == files::DiskProblem::NotRegular) {
        why = QStringLiteral("на этом месте %1, а сохраняется только в обычный файл")
                  .arg(NodeWords(failure.node));
    } else {
        switch (failure.stage) {
        case files::DiskStage::Examine:
        case files::DiskStage::Open:
        case files::DiskStage::Read: why = reason; break;
        case files::DiskStage::CreateTemp:
            why = QStringLiteral("в папке не создать новый файл: %1").arg(reason);
            break;
        case files::DiskStage::Write:
            why = QStringLiteral("запись прервалась: %1").arg(reason);
            break;
        case files::DiskStage::Sync:
        case files::DiskStage::Close:
            why = QStringLiteral("записанное не удалось сохранить на диске: %1").arg(reason);
            break;
        case files::DiskStage::Rename:
        case files::DiskStage::SyncFolder:
            why = QStringLiteral("новый файл не удалось поставить на место: %1").arg(reason);
            break;
        }
    }
    QString text = QStringLiteral("Файл %1 не сохранён: %2.").arg(Named(path), why);
    if (failure.hadOldFile) text += QStringLiteral(" Прежний файл не изменён.");
    text += QStringLiteral(" Набранное осталось на плате: его можно сохранить в другое место "
                           "(Файл → Сохранить как).");
    return text;
}

std::variant<OpenedFile, QString> ReadFile(const std::string& path,
                                           const files::InjectedFault* fault) {
    auto read = files::ReadWholeFile(path, files::kMaxFileBytes, fault);
    if (const auto* failure = std::get_if<files::DiskFailure>(&read))
        return ReadFailureText(path, *failure);
    const std::string& bytes = std::get<std::string>(read);
    const std::string_view text(bytes);
    auto refused = [&](const files::FileError& error) {
        return QStringLiteral("Файл %1 не открыт. %2").arg(Named(path), Utf8(error.message));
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

QString OpenFilters() {
    return QStringLiteral("Программы, платы и задания (*.hex *.ihx *.txt *.p580 *.p580task);;") +
           kProgramFilter + QStringLiteral(";;") + kKeysFilter + QStringLiteral(";;") +
           kBoardFilter + QStringLiteral(";;") + kTaskFilter + QStringLiteral(";;Все файлы (*)");
}

QString TaskFilters() {
    return kTaskFilter + QStringLiteral(";;Все файлы (*)");
}

QString SaveFilters() {
    return kProgramFilter + QStringLiteral(";;") + kBoardFilter;
}

QString ExtensionOfFilter(const QString& filter) {
    return filter == kBoardFilter ? QStringLiteral("p580") : QStringLiteral("hex");
}

} // namespace board::ui
