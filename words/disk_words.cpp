/*
 * Turns a DiskFailure into Russian text in two layers. SystemReason and NodeWords give the
 * smallest phrases, for an errno and for a kind of node; ReadReason and SaveReason build clauses
 * from them, and NotOpened and NotSaved build whole sentences for the window. The failure's
 * problem is looked at before its errno, because a folder or an oversized file is described by its
 * kind or size instead. The functions only read the failure and share one constant table.
 */
#include "words/disk_words.h"

#include "files/file_error.h"
#include "words/phrase.h"

#include <cerrno>

namespace board::words::disk {

namespace {

// The system's reasons, by errno.
struct Reason {
    int error;
    std::string_view words;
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

std::string Number(std::uint64_t value) {
    return std::to_string(value);
}

// The limit of every reader, in bytes and in MiB.
std::string Limit() {
    return Number(files::kMaxFileBytes);
}

// Integer division drops a remainder, so the MiB figure is exact only while kMaxFileBytes is a
// whole number of MiB; 1.5 MiB would be shown as 1.
std::string LimitMiB() {
    return Number(files::kMaxFileBytes / (1024 * 1024));
}

// How large a file too large to read is: its size when stat() told it,
// "больше ..." when it grew while being read.
std::string SizeOf(const files::DiskFailure& failure) {
    // At the Read stage the full size is unknown, since reading stopped past the limit; the limit
    // itself is then the one honest figure, and failure.size is not used.
    if (failure.stage == files::DiskStage::Read) return Fill("больше {1} байт", {Limit()});
    return Fill("{1} байт", {Number(failure.size)});
}

} // namespace

// The table is searched from the top and the first match wins, so a second row for the same errno
// would have no effect.
std::string SystemReason(int error) {
    for (const Reason& reason : kReasons)
        if (reason.error == error) return std::string(reason.words);
    // The signed number goes to std::to_string directly; through Number, which takes an unsigned
    // value, -1 would become a huge figure.
    return Fill("системная ошибка номер {1}", {std::to_string(error)});
}

// The phrases are in the nominative, to fit after both "это" and "на этом месте".
std::string NodeWords(files::NodeKind node) {
    switch (node) {
    case files::NodeKind::Folder: return "папка";
    case files::NodeKind::Pipe: return "именованный канал (FIFO)";
    case files::NodeKind::CharDevice: return "символьное устройство";
    case files::NodeKind::BlockDevice: return "блочное устройство";
    case files::NodeKind::Socket: return "сокет";
    // Regular and Other share the general phrase after the switch. With no default label, a
    // compiler can warn when a new NodeKind is left out.
    case files::NodeKind::Regular:
    case files::NodeKind::Other: break;
    }
    return "не обычный файл";
}

// The result starts in lower case and has no full stop, since it continues a caller's sentence. A
// folder gives "это папка, а открываются только обычные файлы".
std::string ReadReason(const files::DiskFailure& failure) {
    switch (failure.problem) {
    case files::DiskProblem::NotRegular:
        return Fill("это {1}, а открываются только обычные файлы", {NodeWords(failure.node)});
    case files::DiskProblem::TooLarge:
        return Fill("файл слишком велик ({1}), а задача, программа или плата занимает не больше "
                    "{2} байт ({3} МиБ)",
                    {SizeOf(failure), Limit(), LimitMiB()});
    case files::DiskProblem::System: break;
    }
    return SystemReason(failure.error);
}

std::string SaveReason(const files::DiskFailure& failure) {
    const std::string reason = SystemReason(failure.error);
    // Tested ahead of the stage, because what stands at the path explains the refusal better than
    // the step that noticed it.
    if (failure.problem == files::DiskProblem::NotRegular)
        return Fill("на этом месте {1}, а сохраняется только в обычный файл",
                    {NodeWords(failure.node)});
    switch (failure.stage) {
    // These stages add no phrase of their own, so the system's reason is returned bare.
    case files::DiskStage::Examine:
    case files::DiskStage::Open:
    case files::DiskStage::Read: break;
    case files::DiskStage::CreateTemp: return Fill("в папке не создать новый файл: {1}", {reason});
    case files::DiskStage::Write: return Fill("запись прервалась: {1}", {reason});
    // Both steps come after the writing, so they share words about data that did not reach the
    // disk, unlike an interrupted Write.
    case files::DiskStage::Sync:
    case files::DiskStage::Close:
        return Fill("записанное не удалось сохранить на диске: {1}", {reason});
    case files::DiskStage::Rename:
    case files::DiskStage::SyncFolder:
        return Fill("новый файл не удалось поставить на место: {1}", {reason});
    }
    return reason;
}

std::string NotOpened(std::string_view named, const files::DiskFailure& failure) {
    switch (failure.problem) {
    case files::DiskProblem::NotRegular:
        // The sentence opens with the name alone, without "Файл", because the thing named may be a
        // folder or a device.
        return Fill("{1} не открыт: это {2}, а открываются только обычные файлы.",
                    {named, NodeWords(failure.node)});
    case files::DiskProblem::TooLarge:
        return Fill("Файл {1} не открыт: он слишком велик ({2}), а программа или плата занимает не "
                    "больше {3} байт ({4} МиБ).",
                    {named, SizeOf(failure), Limit(), LimitMiB()});
    case files::DiskProblem::System: break;
    }
    if (failure.stage == files::DiskStage::Read)
        return Fill("Файл {1} не читается: {2}.", {named, SystemReason(failure.error)});
    return Fill("Файл {1} не открывается: {2}.", {named, SystemReason(failure.error)});
}

std::string NotSaved(std::string_view named, const files::DiskFailure& failure) {
    // Has to come first: once the new file is in place, "не сохранён" and "Прежний файл не
    // изменён" would both be false.
    if (failure.Replaced())
        return Fill("Файл {1} сохранён, но система не подтвердила, что папка с ним записана на "
                    "диск: {2}. Если диск сейчас отключить, файл может остаться прежним.",
                    {named, SystemReason(failure.error)});
    // Only here is there an old file to reassure the user about. A Write failure with ENOSPC gives
    // "не сохранён: запись прервалась: на диске нет места. Прежний файл не изменён."
    if (failure.hadOldFile)
        return Fill("Файл {1} не сохранён: {2}. Прежний файл не изменён. Набранное осталось на "
                    "плате: его можно сохранить в другое место (Файл → Сохранить как).",
                    {named, SaveReason(failure)});
    return Fill("Файл {1} не сохранён: {2}. Набранное осталось на плате: его можно сохранить в "
                "другое место (Файл → Сохранить как).",
                {named, SaveReason(failure)});
}

} // namespace board::words::disk
