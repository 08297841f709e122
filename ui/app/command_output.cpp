/*
 * Writes a command's results to a stream or a file and tells a failure as one line on the error
 * stream. Put stays silent when it fails, and later pieces are dropped; the caller learns of it
 * from Written.
 */
#include "ui/app/command_output.h"

#include "files/disk_file.h"
#include "words/command_words.h"
#include "words/disk_words.h"
#include "words/phrase.h"

#include <cerrno>

namespace board::ui {

void CommandOutput::Put(std::string_view text) {
    if (failed_) return;
    // Cleared so that an errno left by an earlier call is not taken for the reason; if it is still
    // zero after a failure, Written gives the sentence without one.
    errno = 0;
    out_ << text << std::flush;
    if (out_) return;
    failed_ = true;
    error_ = errno;
}

bool CommandOutput::Written(std::ostream& err) const {
    namespace says = words::command;
    if (!failed_) return true;
    if (error_ == 0)
        err << says::kOutputNotWrittenBare << '\n';
    else
        err << words::Fill(says::kOutputNotWritten, {words::disk::SystemReason(error_)}) << '\n';
    err.flush();
    return false;
}

bool SaveWhole(const std::string& path, std::string_view text, const SavePatterns& says,
               std::ostream& err) {
    const std::optional<files::DiskFailure> failed = files::ReplaceFile(path, text);
    if (!failed) return true;
    const std::string why = words::disk::SaveReason(*failed);
    // The new text is already in place, so the line on `err` is only a warning.
    if (failed->Replaced()) {
        err << words::Fill(says.notSynced, {path, why}) << '\n';
        return true;
    }
    err << words::Fill(failed->hadOldFile ? says.notSaved : says.newNotSaved, {path, why}) << '\n';
    return false;
}

} // namespace board::ui
