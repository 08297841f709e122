// What the commands that run without a window (the teacher's checks, the
// fill, the assembler's commands) write, and how a failed write is told:
// standard output written and flushed piece by piece, with the system's
// reason kept from the first write that fails; a file replaced whole, with
// the sentences of the command that wrote it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace board::ui {

// Standard output as the commands write it: each piece written and flushed
// at once, and the system's errno kept from the first that fails.
class CommandOutput {
public:
    explicit CommandOutput(std::ostream& out) : out_(out) {}
    void Put(std::string_view text);
    // Whether everything reached it; when not, says so on `err` with the
    // system's reason.
    bool Written(std::ostream& err) const;

private:
    std::ostream& out_;
    bool failed_ = false;
    int error_ = 0;
};

// The sentences a command says when a file it writes is not written: over an
// old file, with none before, and written but with its folder unconfirmed.
// Each names the file first, then the disk's reason.
struct SavePatterns {
    std::string_view notSaved;
    std::string_view newNotSaved;
    std::string_view notSynced;
};

// Writes `text` into `path` as a whole (files::ReplaceFile), or says why not
// on `err`. True when the file holds the text, its folder confirmed or not.
bool SaveWhole(const std::string& path, std::string_view text, const SavePatterns& says,
               std::ostream& err);

} // namespace board::ui
