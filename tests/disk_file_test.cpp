// Files on disk: reading takes only a regular file, at once, up to the limit;
// replacing leaves the old file byte for byte and no temporary file behind
// when any stage fails (each stage failed on purpose, and a real full disk),
// keeps the old file's permissions and writes through symbolic links.
#include "files/disk_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using board::files::DiskFailure;
using board::files::DiskProblem;
using board::files::DiskStage;
using board::files::InjectedFault;
using board::files::NodeKind;

// A fresh folder of its own, removed with everything in it.
class Folder {
public:
    Folder() {
        std::string path = (fs::temp_directory_path() / "board-disk-XXXXXX").string();
        if (::mkdtemp(path.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        path_ = path;
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& Path() const { return path_; }

    // The names of the files in it, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Got(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

constexpr std::size_t kLimit = 2 * 1024 * 1024;

const std::string kOld = ":020800003E892F\n:00000001FF\n";
const std::string kNew = ":030800003E89D34B\n:01090000C92D\n:00000001FF\n";

// ---- reading -----------------------------------------------------------

TEST(ReadWholeFile, ReadsARegularFileAndOneALinkNames) {
    Folder dir;
    Put(dir / "prog.hex", kOld);
    ASSERT_EQ(::symlink("prog.hex", (dir / "link.hex").c_str()), 0);
    for (const char* name : {"prog.hex", "link.hex"}) {
        SCOPED_TRACE(name);
        const auto read = board::files::ReadWholeFile(dir / name, kLimit);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), kOld);
    }
}

// The limit itself is read; one byte more is refused with its size.
TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesOneByteMore) {
    Folder dir;
    Put(dir / "limit", std::string(kLimit, '\n'));
    Put(dir / "over", std::string(kLimit + 1, '\n'));
    const auto limit = board::files::ReadWholeFile(dir / "limit", kLimit);
    ASSERT_TRUE(std::holds_alternative<std::string>(limit));
    EXPECT_EQ(std::get<std::string>(limit).size(), kLimit);
    const auto over = board::files::ReadWholeFile(dir / "over", kLimit);
    ASSERT_TRUE(std::holds_alternative<DiskFailure>(over));
    EXPECT_EQ(std::get<DiskFailure>(over).problem, DiskProblem::TooLarge);
    EXPECT_EQ(std::get<DiskFailure>(over).size, kLimit + 1);
}

// A pipe with no writer, a character device, a folder, a socket, a link to a
// pipe and a block device: each refused at once for what it is, before it is
// opened to read.
TEST(ReadWholeFile, RefusesAtOnceWhatIsNoRegularFile) {
    Folder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.hex").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("pipe.hex", (dir / "to-pipe.hex").c_str()), 0);
    fs::create_directory(dir / "folder.hex");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket.hex";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        std::string path;
        NodeKind node;
    } cases[] = {
        {dir / "pipe.hex", NodeKind::Pipe},  {dir / "to-pipe.hex", NodeKind::Pipe},
        {"/dev/null", NodeKind::CharDevice}, {dir / "folder.hex", NodeKind::Folder},
        {socketPath, NodeKind::Socket},
    };
    std::vector<std::pair<std::string, NodeKind>> kinds;
    for (const auto& c : cases)
        kinds.emplace_back(c.path, c.node);
    // A block device, where the machine has one to name.
    for (const auto& entry : fs::directory_iterator("/dev")) {
        std::error_code ignored;
        if (fs::is_block_file(entry.path(), ignored)) {
            kinds.emplace_back(entry.path().string(), NodeKind::BlockDevice);
            break;
        }
    }
    for (const auto& [path, node] : kinds) {
        SCOPED_TRACE(path);
        const auto start = std::chrono::steady_clock::now();
        const auto read = board::files::ReadWholeFile(path, kLimit);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ASSERT_TRUE(std::holds_alternative<DiskFailure>(read));
        const DiskFailure& failure = std::get<DiskFailure>(read);
        EXPECT_EQ(failure.problem, DiskProblem::NotRegular);
        EXPECT_EQ(failure.node, node);
        EXPECT_EQ(failure.stage, DiskStage::Examine);
    }
    ::close(listener);
}

TEST(ReadWholeFile, SaysWhichCallFailedAndItsError) {
    Folder dir;
    Put(dir / "prog.hex", kOld);
    const auto missing = board::files::ReadWholeFile(dir / "missing.hex", kLimit);
    ASSERT_TRUE(std::holds_alternative<DiskFailure>(missing));
    EXPECT_EQ(std::get<DiskFailure>(missing).stage, DiskStage::Examine);
    EXPECT_EQ(std::get<DiskFailure>(missing).error, ENOENT);
    for (const DiskStage stage : {DiskStage::Examine, DiskStage::Open, DiskStage::Read}) {
        SCOPED_TRACE(static_cast<int>(stage));
        const InjectedFault fault{stage, EIO};
        const auto read = board::files::ReadWholeFile(dir / "prog.hex", kLimit, &fault);
        ASSERT_TRUE(std::holds_alternative<DiskFailure>(read));
        EXPECT_EQ(std::get<DiskFailure>(read).stage, stage);
        EXPECT_EQ(std::get<DiskFailure>(read).problem, DiskProblem::System);
        EXPECT_EQ(std::get<DiskFailure>(read).error, EIO);
    }
}

// ---- replacing ---------------------------------------------------------

// Each stage failed on purpose, with an old file and without one: before the
// rename nothing but the old file is left, byte for byte; after it, the new
// file is in place and the failure says so.
TEST(ReplaceFile, AFailureAtAnyStageLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        DiskStage stage;
        int error;
    } faults[] = {
        {DiskStage::Examine, EACCES}, {DiskStage::CreateTemp, EACCES}, {DiskStage::Write, ENOSPC},
        {DiskStage::Sync, EIO},       {DiskStage::Close, EDQUOT},      {DiskStage::Rename, EIO},
    };
    for (const bool withOldFile : {true, false}) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(withOldFile ? "old file, " : "no old file, ") + "stage " +
                         std::to_string(static_cast<int>(f.stage)));
            Folder dir;
            const std::string path = dir / "prog.hex";
            if (withOldFile) Put(path, kOld);
            const InjectedFault fault{f.stage, f.error};
            const std::optional<DiskFailure> failure =
                board::files::ReplaceFile(path, kNew, &fault);
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->stage, f.stage);
            EXPECT_EQ(failure->error, f.error);
            EXPECT_FALSE(failure->Replaced());
            // A stat() that fails cannot tell whether there was a file.
            EXPECT_EQ(failure->hadOldFile, withOldFile && f.stage != DiskStage::Examine);
            if (withOldFile) {
                EXPECT_EQ(dir.Names(), std::vector<std::string>{"prog.hex"});
                EXPECT_EQ(Got(path), kOld);
            } else {
                EXPECT_TRUE(dir.Names().empty());
            }
        }
    }
    Folder dir;
    const std::string path = dir / "prog.hex";
    Put(path, kOld);
    const InjectedFault late{DiskStage::SyncFolder, EIO};
    const std::optional<DiskFailure> failure = board::files::ReplaceFile(path, kNew, &late);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->Replaced());
    EXPECT_EQ(Got(path), kNew);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prog.hex"});
}

TEST(ReplaceFile, KeepsTheOldFilesPermissionsAndGivesANewOneTheUsualOnes) {
    Folder dir;
    const std::string old = dir / "old.hex";
    Put(old, kOld);
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    ASSERT_FALSE(board::files::ReplaceFile(old, kNew).has_value());
    struct stat node {};
    ASSERT_EQ(::stat(old.c_str(), &node), 0);
    EXPECT_EQ(node.st_mode & 07777, 0640u);
    EXPECT_EQ(Got(old), kNew);

    const mode_t mask = ::umask(022);
    ASSERT_FALSE(board::files::ReplaceFile(dir / "new.hex", kNew).has_value());
    ::umask(mask);
    ASSERT_EQ(::stat((dir / "new.hex").c_str(), &node), 0);
    EXPECT_EQ(node.st_mode & 07777, 0644u);
}

// A link stays a link; the file it names gets the text, even when it does
// not exist yet.
TEST(ReplaceFile, WritesThroughSymbolicLinks) {
    Folder dir;
    fs::create_directory(dir / "real");
    Put(dir / "real/prog.hex", kOld);
    ASSERT_EQ(::symlink("real/prog.hex", (dir / "link.hex").c_str()), 0);
    ASSERT_EQ(::symlink("link.hex", (dir / "link-to-link.hex").c_str()), 0);
    ASSERT_FALSE(board::files::ReplaceFile(dir / "link-to-link.hex", kNew).has_value());
    EXPECT_TRUE(fs::is_symlink(dir / "link.hex"));
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-link.hex"));
    EXPECT_EQ(Got(dir / "real/prog.hex"), kNew);

    ASSERT_EQ(::symlink("real/later.hex", (dir / "dangling.hex").c_str()), 0);
    ASSERT_FALSE(board::files::ReplaceFile(dir / "dangling.hex", kNew).has_value());
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.hex"));
    EXPECT_EQ(Got(dir / "real/later.hex"), kNew);

    ASSERT_EQ(::symlink("loop.hex", (dir / "loop.hex").c_str()), 0);
    const auto loop = board::files::ReplaceFile(dir / "loop.hex", kNew);
    ASSERT_TRUE(loop.has_value());
    EXPECT_EQ(loop->error, ELOOP);
}

// A folder or a pipe in the file's place, or a folder that is not there:
// nothing is written.
TEST(ReplaceFile, RefusesWhatIsNoRegularFileAndAMissingFolder) {
    Folder dir;
    fs::create_directory(dir / "folder.hex");
    ASSERT_EQ(::mkfifo((dir / "pipe.hex").c_str(), 0644), 0);
    const auto folder = board::files::ReplaceFile(dir / "folder.hex", kNew);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->problem, DiskProblem::NotRegular);
    EXPECT_EQ(folder->node, NodeKind::Folder);
    const auto pipe = board::files::ReplaceFile(dir / "pipe.hex", kNew);
    ASSERT_TRUE(pipe.has_value());
    EXPECT_EQ(pipe->node, NodeKind::Pipe);
    const auto missing = board::files::ReplaceFile(dir / "gone/prog.hex", kNew);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->error, ENOENT);
    EXPECT_FALSE(missing->hadOldFile);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder.hex", "pipe.hex"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder.hex"));
}

// A real full disk: an 8 KiB tmpfs, filled up. Needs the right to mount
// (root in a container that allows it); skipped elsewhere.
TEST(ReplaceFile, OnAFullDiskTheOldFileStays) {
    Folder dir;
    const std::string mountPoint = dir / "disk";
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    const std::string path = mountPoint + "/prog.hex";
    Put(path, kOld);
    {
        std::ofstream fill(mountPoint + "/fill", std::ios::binary);
        const std::string block(4096, '\0');
        for (int i = 0; i < 16 && fill; ++i)
            fill << block;
    }
    std::string larger;
    for (int i = 0; i < 200; ++i)
        larger += ":10080000000000000000000000000000000000E8\n";
    const auto failure = board::files::ReplaceFile(path, larger);
    const std::string after = Got(path);
    const std::vector<std::string> names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(mountPoint))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }();
    ::umount(mountPoint.c_str());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->error, ENOSPC);
    EXPECT_TRUE(failure->hadOldFile);
    EXPECT_EQ(after, kOld);
    EXPECT_EQ(names, (std::vector<std::string>{"fill", "prog.hex"}));
}

} // namespace
