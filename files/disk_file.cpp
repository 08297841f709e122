#include "files/disk_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace board::files {

namespace {

// Symbolic links followed before the path counts as a loop, as the kernel
// counts them.
constexpr int kMaxLinks = 40;
// Tries at a free temporary name before giving up.
constexpr int kTempTries = 100;
// The part of the file's name a temporary name keeps, so that it stays
// within a file system's 255 bytes.
constexpr std::size_t kTempNameKept = 200;

NodeKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return NodeKind::Regular;
    if (S_ISDIR(mode)) return NodeKind::Folder;
    if (S_ISFIFO(mode)) return NodeKind::Pipe;
    if (S_ISCHR(mode)) return NodeKind::CharDevice;
    if (S_ISBLK(mode)) return NodeKind::BlockDevice;
    if (S_ISSOCK(mode)) return NodeKind::Socket;
    return NodeKind::Other;
}

// Makes the call of a stage, or, when a test injected a failure there, not
// the call but its failure: -1 with errno set. Either way the caller checks
// the same result.
template <class Call>
auto CallAt(const InjectedFault* fault, DiskStage stage, Call call) -> decltype(call()) {
    if (fault != nullptr && fault->stage == stage) {
        errno = fault->error;
        return -1;
    }
    return call();
}

DiskFailure SystemFailure(DiskStage stage, int error, bool hadOldFile = false) {
    DiskFailure failure;
    failure.stage = stage;
    failure.error = error;
    failure.hadOldFile = hadOldFile;
    return failure;
}

DiskFailure NotRegular(DiskStage stage, mode_t mode, bool hadOldFile = false) {
    DiskFailure failure;
    failure.stage = stage;
    failure.problem = DiskProblem::NotRegular;
    failure.node = KindOf(mode);
    failure.hadOldFile = hadOldFile;
    return failure;
}

DiskFailure TooLarge(DiskStage stage, std::uint64_t size) {
    DiskFailure failure;
    failure.stage = stage;
    failure.problem = DiskProblem::TooLarge;
    failure.size = size;
    return failure;
}

// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The file a save replaces: the path, or the file its symbolic links name
// (which need not exist yet). Sets `error` when the links loop or cannot be
// read.
std::string Resolved(std::string path, int& error) {
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat node {};
        if (::lstat(path.c_str(), &node) != 0 || !S_ISLNK(node.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            error = errno;
            return path;
        }
        target.resize(static_cast<std::size_t>(length));
        if (!target.starts_with('/')) target = FolderOf(path) + "/" + target;
        path = std::move(target);
    }
    error = ELOOP;
    return path;
}

// A free name beside the file: ".NAME.XXXXXX.tmp", opened with O_EXCL so that
// nothing else's file is ever taken.
int CreateTemporary(const std::string& folder, const std::string& name, mode_t mode,
                    std::string& tempPath, const InjectedFault* fault) {
    static std::mt19937 generator{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < kTempTries; ++attempt) {
        std::string suffix(6, 'x');
        for (char& c : suffix)
            c = kLetters[generator() % (sizeof kLetters - 1)];
        tempPath = folder + "/." + name.substr(0, kTempNameKept) + "." + suffix + ".tmp";
        const int fd = CallAt(fault, DiskStage::CreateTemp, [&] {
            return ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          mode);
        });
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes every byte; false with errno set when a write fails. An injected
// failure lets the first half of the bytes go out, as a disk that fills up
// midway.
bool WriteAll(int fd, std::string_view bytes, const InjectedFault* fault) {
    const bool failing = fault != nullptr && fault->stage == DiskStage::Write;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t end =
            failing && done < bytes.size() / 2 ? bytes.size() / 2 : bytes.size();
        ssize_t written = -1;
        if (failing && done >= bytes.size() / 2)
            errno = fault->error;
        else
            written = ::write(fd, bytes.data() + done, end - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) { // no progress and no reason: count it as an I/O error
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename last: the failure, except from a folder that cannot be
// opened or a file system that does not sync folders.
std::optional<int> SyncFolder(const std::string& folder, const InjectedFault* fault) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<int> failed;
    if (CallAt(fault, DiskStage::SyncFolder, [fd] { return ::fsync(fd); }) != 0 &&
        errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        failed = errno;
    ::close(fd);
    return failed;
}

} // namespace

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::variant<std::string, DiskFailure> ReadWholeFile(const std::string& path, std::size_t limit,
                                                     const InjectedFault* fault) {
    struct stat node {};
    if (CallAt(fault, DiskStage::Examine, [&] { return ::stat(path.c_str(), &node); }) != 0)
        return SystemFailure(DiskStage::Examine, errno);
    if (!S_ISREG(node.st_mode)) return NotRegular(DiskStage::Examine, node.st_mode);
    if (static_cast<std::uint64_t>(node.st_size) > limit)
        return TooLarge(DiskStage::Examine, static_cast<std::uint64_t>(node.st_size));

    // Non-blocking: should a pipe take the file's place after stat(), opening
    // it returns at once, and fstat() below refuses it.
    const Descriptor file(CallAt(fault, DiskStage::Open, [&] {
        return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    }));
    if (file.Get() < 0) return SystemFailure(DiskStage::Open, errno);
    if (::fstat(file.Get(), &node) != 0) return SystemFailure(DiskStage::Open, errno);
    if (!S_ISREG(node.st_mode)) return NotRegular(DiskStage::Open, node.st_mode);
    if (static_cast<std::uint64_t>(node.st_size) > limit)
        return TooLarge(DiskStage::Open, static_cast<std::uint64_t>(node.st_size));

    // One byte past the limit tells a file that grew after fstat().
    std::string bytes(std::min(static_cast<std::size_t>(node.st_size), limit) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > limit) return TooLarge(DiskStage::Read, done);
            bytes.resize(std::min(2 * bytes.size(), limit + 1));
        }
        const ssize_t got = CallAt(fault, DiskStage::Read, [&] {
            return ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        });
        if (got < 0) {
            if (errno == EINTR) continue;
            return SystemFailure(DiskStage::Read, errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::optional<DiskFailure> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const InjectedFault* fault) {
    // Examine: the file that is replaced, and whether there is one. When it
    // cannot be told, no old file is claimed.
    int linkError = 0;
    const std::string target = Resolved(path, linkError);
    if (linkError != 0) return SystemFailure(DiskStage::Examine, linkError);
    struct stat old {};
    bool hadOldFile = false;
    if (CallAt(fault, DiskStage::Examine, [&] { return ::stat(target.c_str(), &old); }) == 0) {
        hadOldFile = S_ISREG(old.st_mode);
        if (!hadOldFile) return NotRegular(DiskStage::Examine, old.st_mode);
        if (::access(target.c_str(), W_OK) != 0)
            return SystemFailure(DiskStage::Examine, errno, true);
    } else if (errno != ENOENT) {
        return SystemFailure(DiskStage::Examine, errno);
    }
    const auto failed = [hadOldFile](DiskStage stage, int error) {
        return SystemFailure(stage, error, hadOldFile);
    };

    // CreateTemp: beside the file, so that rename() never crosses file systems.
    const std::string folder = FolderOf(target);
    std::string tempPath;
    Descriptor temp(CreateTemporary(folder, FileNameOf(target), 0666, tempPath, fault));
    if (temp.Get() < 0) return failed(DiskStage::CreateTemp, errno);
    // From here on a failure takes the temporary file away again.
    const auto failedWithTemp = [&](DiskStage stage, int error) {
        ::unlink(tempPath.c_str());
        return failed(stage, error);
    };
    if (hadOldFile) {
        if (::fchmod(temp.Get(), old.st_mode & 07777) != 0)
            return failedWithTemp(DiskStage::CreateTemp, errno);
        // The owner stays where the system lets it (root saving a student's
        // file); elsewhere the file becomes the saver's, as any new file.
        [[maybe_unused]] const bool owned = ::fchown(temp.Get(), old.st_uid, old.st_gid) == 0;
    }

    if (!WriteAll(temp.Get(), bytes, fault)) return failedWithTemp(DiskStage::Write, errno);
    if (CallAt(fault, DiskStage::Sync, [&] { return ::fsync(temp.Get()); }) != 0)
        return failedWithTemp(DiskStage::Sync, errno);
    // A close that fails may have lost what the file system still held back
    // (a network file system reports a full disk here). The file is closed
    // either way, an injected failure too.
    const int fd = temp.Release();
    const int closed = ::close(fd);
    if (CallAt(fault, DiskStage::Close, [closed] { return closed; }) != 0 && errno != EINTR)
        return failedWithTemp(DiskStage::Close, errno);

    if (CallAt(fault, DiskStage::Rename,
               [&] { return ::rename(tempPath.c_str(), target.c_str()); }) != 0)
        return failedWithTemp(DiskStage::Rename, errno);
    if (const std::optional<int> error = SyncFolder(folder, fault))
        return failed(DiskStage::SyncFolder, *error);
    return std::nullopt;
}

} // namespace board::files
