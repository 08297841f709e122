// What the disk said, in words: why a file could not be read or replaced,
// from the stage that failed and the system's errno (files/disk_file.h). The
// window's Open and Save and the teacher's command line say the same reasons
// in their own sentences:
//
//   reason           "на диске нет места", "нет прав доступа", ...; an errno
//                    without words of its own as "системная ошибка номер 1234"
//   node             what stands at a path that is not a regular file:
//                    "папка", "именованный канал (FIFO)", ...
//   read reason      why a file was not read, after "файл не прочитан: "
//   save reason      why a file was not replaced, after "не сохранён: "
//   the window's     "Файл «prog.hex» не открыт: ...", "Файл «prog.hex» не
//   sentences        сохранён: ... Прежний файл не изменён. ..."
//
// A file's name comes in as the window or the command line shows it, quoted
// already where the sentence quotes it.
#pragma once

#include "files/disk_file.h"

#include <string>
#include <string_view>

namespace board::words::disk {

std::string SystemReason(int error);
std::string NodeWords(files::NodeKind node);

// Why reading failed, as a clause: the system's reason, what stands there
// instead of a regular file, or a file larger than any reader takes.
std::string ReadReason(const files::DiskFailure& failure);
// Why replacing failed, as a clause, by the stage that failed.
std::string SaveReason(const files::DiskFailure& failure);

// The window's sentences about `named` («prog.hex»): a file not opened; a
// file not saved, and what is left (the old file, the work on the board); a
// file saved whose folder the system did not confirm on disk.
std::string NotOpened(std::string_view named, const files::DiskFailure& failure);
std::string NotSaved(std::string_view named, const files::DiskFailure& failure);

} // namespace board::words::disk
