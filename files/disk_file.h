// Reading a file whole and replacing a file whole, for the window's Open and
// Save. Plain C++ over POSIX calls, no Qt. What failed comes back as data (the
// stage and the system's errno); the window says it in words.
//
// Paths are the system's bytes, as the command line gives them and open()
// takes them: a name that is not valid UTF-8 reaches the disk unchanged.
//
// Reading (ReadWholeFile) takes only a regular file. A named pipe, a device,
// a folder or a socket is refused before anything opens it for reading (a
// pipe would block the window until someone writes into it):
//
//   stage     call                                       refused when
//   Examine   stat(), through symbolic links             it fails; not a regular
//                                                        file; over the limit
//   Open      open(O_RDONLY | O_NONBLOCK), fstat() again it fails; the path now
//                                                        names no regular file
//   Read      read() until the end, at most limit + 1    it fails; the file grew
//                                                        over the limit
//
// Replacing (ReplaceFile) writes the new text beside the old file and puts it
// in the old file's place with one rename(), so the path holds either the
// old file, byte for byte, or the whole new one, whatever fails and when:
//
//   stage       call                                         the old file
//   Examine     lstat() the path, readlink() through symbolic untouched
//               links to the file they name; refuse anything
//               but a regular file or none, or a file without
//               write permission
//   CreateTemp  open(O_CREAT | O_EXCL) ".NAME.XXXXXX.tmp" in    untouched
//               the same folder; fchmod() to the old file's
//               permissions (a new file: 0666 less the umask)
//   Write       write() every byte, each return checked        untouched
//   Sync        fsync() the new file                          untouched
//   Close       close(), its return checked                   untouched
//   Rename      rename() the new file over the path           replaced at once
//   SyncFolder  fsync() the folder, so that the rename lasts  replaced
//
// A failure before Rename removes the temporary file. After Rename the path
// holds the new file: a failed SyncFolder is reported, but the text is saved
// (a folder that cannot be opened, or a file system that does not sync
// folders, is not a failure). A symbolic link stays a link: the file it names
// is the one replaced.
//
// There is no user-space buffer: the write() loop is the flush.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace board::files {

enum class DiskStage : std::uint8_t {
    Examine,
    Open,
    Read,
    CreateTemp,
    Write,
    Sync,
    Close,
    Rename,
    SyncFolder,
};

// What a path names, when it is not a regular file.
enum class NodeKind : std::uint8_t {
    Regular,
    Folder,
    Pipe,
    CharDevice,
    BlockDevice,
    Socket,
    Other
};

enum class DiskProblem : std::uint8_t {
    System,     // a call failed: `error` holds its errno
    NotRegular, // the path names a folder, a pipe, a device or a socket: `node`
    TooLarge,   // the file is longer than the limit: `size`
};

struct DiskFailure {
    DiskStage stage = DiskStage::Examine;
    DiskProblem problem = DiskProblem::System;
    int error = 0; // errno, for DiskProblem::System
    NodeKind node = NodeKind::Regular;
    std::uint64_t size = 0;
    bool hadOldFile = false; // replacing: a file stood at the path before

    // Replacing: the new file is in place, only the folder's sync failed.
    bool Replaced() const { return stage == DiskStage::SyncFolder; }

    bool operator==(const DiskFailure&) const = default;
};

// A failure made on purpose, for tests: the call of `stage` is not made, and
// its result is a failure with `error`, checked as a real one would be
// (Examine: the stat() of the file; Write: after half of the bytes went out;
// Close: the file is closed, and the close reported as failed; SyncFolder:
// after the rename).
struct InjectedFault {
    DiskStage stage = DiskStage::Examine;
    int error = 0;
};

// The bytes of a regular file no longer than `limit`.
std::variant<std::string, DiskFailure> ReadWholeFile(const std::string& path, std::size_t limit,
                                                     const InjectedFault* fault = nullptr);

// Puts `bytes` in place of the file at `path` (or makes it); nothing when
// done.
std::optional<DiskFailure> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const InjectedFault* fault = nullptr);

// The name a path ends in, and the folder it stands in ("." for a bare name).
std::string FileNameOf(const std::string& path);
std::string FolderOf(const std::string& path);

} // namespace board::files
