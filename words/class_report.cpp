/*
 * Writes the checks of a class's files as JSON, CSV or JUnit XML, and as single lines of text. It
 * copies the sentences already stored in each check, such as result and failure, so SayCheck must
 * have filled them in beforehand. Each format has its own escaping, and the JSON and XML/CSV sides
 * share EachCharacter to tell whole UTF-8 characters from stray bytes. A file without a check
 * still appears in each format, with its error in place of results.
 */
#include "words/class_report.h"

#include "files/text_lines.h"
#include "words/file_words.h"
#include "words/phrase.h"
#include "words/task_words.h"

#include <algorithm>

namespace board::words::report {

namespace {

using tasks::CaseResult;
using tasks::FileCheck;
using tasks::RuleResult;
using tasks::TaskCheck;
namespace says = words::task;

constexpr char kHexDigits[] = "0123456789abcdef";

// Walks a text a character at a time: `character` gets each whole UTF-8
// character, `byte` each byte that begins none.
template <class Character, class Byte>
void EachCharacter(std::string_view text, Character character, Byte byte) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes below 0x80 are characters by themselves; for the rest a length of 0 means that no
        // character begins here.
        const std::size_t length = c < 0x80 ? 1 : files::CharacterLengthAt(text, i);
        if (length == 0) {
            byte(c);
            // Only one byte is passed over, so a good character right after a bad byte is still
            // found.
            ++i;
            continue;
        }
        character(text.substr(i, length));
        i += length;
    }
}

// Gives exactly two digits, high half first: 0x1B becomes 1B, or 1b in lower case. The unsigned
// parameter keeps both indexes within 0 to 15.
std::string HexByte(unsigned char c, bool upper) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const char* digits = upper ? kUpper : kHexDigits;
    return {digits[c >> 4], digits[c & 0xF]};
}

// ---- JSON ----------------------------------------------------------------

std::string Json(std::string_view text) {
    std::string json = "\"";
    EachCharacter(
        text,
        [&](std::string_view ch) {
            const auto c = static_cast<unsigned char>(ch[0]);
            if (c == '"' || c == '\\') {
                json += '\\';
                json += ch;
            } else if (c < 0x20) {
                json += "\\u00" + HexByte(c, false);
            } else {
                json += ch;
            }
        },
        [&](unsigned char c) { json += "\\udc" + HexByte(c, false); });
    return json + '"';
}

// Empty text stands for nothing to report, which readers of the JSON see as null and not as an
// empty string.
std::string JsonOrNull(std::string_view text) {
    return text.empty() ? std::string("null") : Json(text);
}

std::string_view Bool(bool value) {
    return value ? "true" : "false";
}

// These words are output that programs may compare against, so changing one changes the report's
// format.
std::string_view EndingName(tasks::Ending ending) {
    switch (ending) {
    case tasks::Ending::Ran: return "ran";
    case tasks::Ending::StopMissed: return "stop-missed";
    case tasks::Ending::Refused: return "refused";
    case tasks::Ending::Hint: return "hint";
    }
    return "";
}

// Members of an object, each on its own line at `indent`.
class JsonObject {
public:
    // The object keeps a reference to the caller's string, which must outlive it. The opening
    // brace is written here, and End must be called once after the last member, since nothing
    // closes the object by itself.
    explicit JsonObject(std::string& out, int indent) : out_(out), indent_(indent) { out_ += '{'; }
    // The name is escaped here but the value is appended as it stands, so it must already be JSON:
    // the result of Json, Bool, a number or a nested value.
    void Member(std::string_view name, std::string_view value) {
        // The comma goes before every member but the first, so none is left dangling before the
        // closing brace.
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        out_.append(static_cast<std::size_t>(indent_ + 2), ' ');
        out_ += Json(name);
        out_ += ": ";
        out_ += value;
    }
    void End() {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(indent_), ' ');
        out_ += '}';
    }

private:
    std::string& out_;
    int indent_;
    bool first_ = true;
};

// An array of values made by `each`, one a line at `indent`.
template <class T, class Each>
std::string JsonArray(const std::vector<T>& items, int indent, Each each) {
    if (items.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out.append(static_cast<std::size_t>(indent + 2), ' ');
        // The item's first line continues the current one, so `each` does not indent it; the
        // number passed on is the column for its closing bracket.
        out += each(items[i], indent + 2);
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    return out + ']';
}

// A trace whole, as an array of pictures on one line.
std::string TraceJson(const std::vector<tasks::Bits>& trace) {
    std::string out = "[";
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (i > 0) out += ", ";
        out += Json(says::BitsText(trace[i]));
    }
    return out + ']';
}

std::string WatchJson(const tasks::WatchResult& w, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("what", Json(w.what));
    o.Member("expected", Json(w.expectedWords));
    o.Member("got", Json(w.gotWords));
    o.Member("passed", Bool(w.passed));
    // The words above may show only part of a long trace, so both traces are also given in full.
    if (w.expected.watch == tasks::Watch::Trace) {
        o.Member("expectedTrace", TraceJson(w.expected.trace));
        o.Member("gotTrace", TraceJson(w.got.trace));
    }
    o.End();
    return out;
}

std::string CaseJson(const CaseResult& c, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("name", Json(c.name));
    o.Member("hidden", Bool(c.hidden));
    o.Member("passed", Bool(c.passed));
    o.Member("points", std::to_string(c.points));
    o.Member("set", Json(c.setWords));
    o.Member("ending", Json(EndingName(c.ending)));
    o.Member("presses", std::to_string(c.stop.steps));
    o.Member("boardSays", JsonOrNull(c.boardSays));
    o.Member("failure", JsonOrNull(c.failure));
    // The array closes at the column of its member name, two further in than this object. In a
    // class report a file sits at column 4, its cases at 8 and their watches at 12.
    o.Member("expect", JsonArray(c.watches, indent + 2, WatchJson));
    o.End();
    return out;
}

std::string RuleJson(const RuleResult& r, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("kind", Json(r.rule.kind == tasks::RuleKind::Require ? "require" : "forbid"));
    o.Member("name", Json(r.rule.name));
    o.Member("kept", Bool(r.kept));
    o.Member("failure", JsonOrNull(r.failure));
    o.End();
    return out;
}

std::string FileJson(const FileCheck& f, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("file", Json(f.file));
    o.Member("read", Bool(f.check.has_value()));
    // An unread file has just three members: file, read and error. Readers should look at read
    // before expecting a score.
    if (!f.check) {
        o.Member("error", Json(file::Say(f.error)));
        o.End();
        return out;
    }
    const TaskCheck& check = *f.check;
    o.Member("passed", std::to_string(check.passed));
    o.Member("run", std::to_string(check.Run()));
    o.Member("score", std::to_string(check.score));
    o.Member("max", std::to_string(check.maxScore));
    o.Member("solved", Bool(check.Solved()));
    o.Member("result", Json(check.result));
    o.Member("cases", JsonArray(check.cases, indent + 2, CaseJson));
    o.Member("rules", JsonArray(check.rules, indent + 2, RuleJson));
    o.End();
    return out;
}

// The points of every case a teacher's check runs.
int MaxScoreOf(const tasks::Task& task) {
    int most = 0;
    for (const tasks::TaskCase& c : task.cases)
        most += c.points;
    return most;
}

// ---- CSV and XML -----------------------------------------------------------

// Text for a CSV field or an XML attribute: UTF-8 kept, every other byte and
// every control character but tab and line ends as the text \xXX.
std::string Printable(std::string_view text, bool lineEnds) {
    std::string out;
    EachCharacter(
        text,
        [&](std::string_view ch) {
            const auto c = static_cast<unsigned char>(ch[0]);
            // Line ends survive only when the caller can hold them: Csv passes true, while Xml
            // passes false and gets a line feed as the text \x0A.
            const bool control = c < 0x20 && c != '\t' && !(lineEnds && (c == '\n' || c == '\r'));
            if (control || c == 0x7F)
                out += "\\x" + HexByte(c, true);
            else
                out += ch;
        },
        [&](unsigned char c) { out += "\\x" + HexByte(c, true); });
    return out;
}

// A field is quoted if it holds a comma, a quote or a line end, or has blanks at either end that a
// reader might trim. Quotes inside are doubled, so a "b", c becomes "a ""b"", c".
std::string Csv(std::string_view text) {
    const std::string field = Printable(text, true);
    if (field.find_first_of(",\"\r\n") == std::string::npos && field == files::TrimEnd(field) &&
        (field.empty() || (field.front() != ' ' && field.front() != '\t')))
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Xml(std::string_view text) {
    std::string out;
    // Printable runs first because XML 1.0 cannot hold most control characters, even as
    // references. The backslash text it leaves needs no further escaping.
    for (const char c : Printable(text, false)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // A parser turns a plain tab inside an attribute into a space, while a character reference
        // keeps it a tab.
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

// Begins with a space so that calls can be chained after a tag name. The value is escaped here, so
// callers pass it raw; escaping it beforehand would do so twice.
std::string Attribute(std::string_view name, std::string_view value) {
    std::string text(1, ' ');
    text.append(name).append("=\"").append(Xml(value)).push_back('"');
    return text;
}

std::string RuleName(const RuleResult& r) {
    return (r.rule.kind == tasks::RuleKind::Require ? "require " : "forbid ") + r.rule.name;
}

} // namespace

// Cases are searched before rules, the same order as in FailureReason, so that the two CSV columns
// speak of the same failure. Empty when nothing failed.
std::string FailedCase(const TaskCheck& check) {
    for (const CaseResult& c : check.cases)
        if (!c.passed) return c.name;
    for (const RuleResult& r : check.rules)
        if (!r.kept) return RuleName(r);
    return "";
}

std::string FailureReason(const TaskCheck& check) {
    for (const CaseResult& c : check.cases)
        if (!c.passed) return c.failure;
    for (const RuleResult& r : check.rules)
        if (!r.kept) return r.failure;
    return "";
}

std::string ResultLine(const FileCheck& file) {
    if (!file.check) return Fill(says::kFileNotRead, {file.file, file::Say(file.error)});
    const TaskCheck& check = *file.check;
    const std::string most = std::to_string(check.maxScore);
    // A broken rule is tested first, and its line gives the maximum and the result but not the
    // score.
    if (!check.RulesKept()) return Fill(says::kFileLineRuleBroken, {file.file, most, check.result});
    return Fill(says::kFileLineScored,
                {file.file, std::to_string(check.score), most, check.result});
}

std::string SummaryLine(const std::vector<FileCheck>& files) {
    // An unread file has no check to ask, so it is tested for one first and never counts as
    // solved.
    const auto solved = std::count_if(files.begin(), files.end(), [](const FileCheck& f) {
        return f.check && f.check->Solved();
    });
    const auto unread =
        std::count_if(files.begin(), files.end(), [](const FileCheck& f) { return !f.check; });
    // The total includes unread files: of three files with one solved and one unread, the numbers
    // given are 1, 3 and 1.
    const std::string all = std::to_string(files.size());
    if (unread == 0) return Fill(says::kClassSummary, {std::to_string(solved), all});
    return Fill(says::kClassSummaryUnread, {std::to_string(solved), all, std::to_string(unread)});
}

std::string ClassJson(std::string_view taskFile, const tasks::Task& task,
                      const std::vector<FileCheck>& files) {
    std::string out;
    JsonObject o(out, 0);
    o.Member("task", Json(taskFile));
    o.Member("title", Json(task.title));
    o.Member("cases", std::to_string(task.cases.size()));
    o.Member("hidden", std::to_string(task.HiddenCount()));
    // The maximum comes from the task and not from a file's check, so it is known even when no
    // file could be read.
    o.Member("max", std::to_string(MaxScoreOf(task)));
    o.Member("status", std::to_string(tasks::StatusOf(files)));
    o.Member("files", JsonArray(files, 2, FileJson));
    o.End();
    return out + '\n';
}

std::string ClassCsv(const tasks::Task& task, const std::vector<FileCheck>& files) {
    // Both kinds of row below must keep to the order of these eight columns. Lines end in CR LF,
    // the usual line end for CSV.
    std::string out = "file,score,max,solved,passed,cases,failed_case,reason\r\n";
    const std::string most = std::to_string(MaxScoreOf(task));
    const std::string cases = std::to_string(task.cases.size());
    for (const FileCheck& f : files) {
        std::vector<std::string> row;
        if (!f.check) {
            // An unread file scores 0 out of the task's full points and passes 0 of all its cases.
            // No failed case is named; the reason column holds the error.
            row = {Csv(f.file), "0",   most, "0",
                   "0",         cases, "",   Csv(Fill(says::kNotReadReason, {file::Say(f.error)}))};
        } else {
            const TaskCheck& c = *f.check;
            // Only the columns that hold free text go through Csv, as plain numbers need no
            // quoting.
            row = {Csv(f.file),
                   std::to_string(c.score),
                   std::to_string(c.maxScore),
                   c.Solved() ? "1" : "0",
                   std::to_string(c.passed),
                   std::to_string(c.Run()),
                   Csv(FailedCase(c)),
                   Csv(FailureReason(c))};
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            out += row[i];
        }
        out += "\r\n";
    }
    return out;
}

std::string ClassJunit(std::string_view taskFile, const tasks::Task& task,
                       const std::vector<FileCheck>& files) {
    int tests = 0;
    int failures = 0;
    int errors = 0;
    // The suites are collected apart because the root element, which comes before them, carries
    // totals known only after the last file.
    std::string suites;
    for (const FileCheck& f : files) {
        // The tag is left open here; its counts are added further down, once the cases and rules
        // have been gone through.
        suites += "  <testsuite" + Attribute("name", f.file);
        if (!f.check) {
            // An unread file counts as an error and not as a failure, and adds nothing to the
            // number of tests.
            ++errors;
            const std::string why = Fill(says::kNotReadReason, {file::Say(f.error)});
            suites += " tests=\"0\" failures=\"0\" errors=\"1\">\n    <error" +
                      Attribute("message", why) + "/>\n  </testsuite>\n";
            continue;
        }
        const TaskCheck& c = *f.check;
        int failed = 0;
        // Held back until the suite's counts and its properties element have been written, since
        // both come before the test cases.
        std::string cases;
        for (const CaseResult& r : c.cases) {
            cases += "    <testcase" + Attribute("name", r.name) + Attribute("classname", f.file);
            if (r.passed) {
                cases += "/>\n";
                continue;
            }
            ++failed;
            cases +=
                ">\n      <failure" + Attribute("message", r.failure) + "/>\n    </testcase>\n";
        }
        // Each rule is reported as a test case of its own, named with its kind in front, so a
        // broken rule counts as a failure even if every case passed.
        for (const RuleResult& r : c.rules) {
            cases +=
                "    <testcase" + Attribute("name", RuleName(r)) + Attribute("classname", f.file);
            if (r.kept) {
                cases += "/>\n";
                continue;
            }
            ++failed;
            cases +=
                ">\n      <failure" + Attribute("message", r.failure) + "/>\n    </testcase>\n";
        }
        // With four cases and two rules, of which one case failed and one rule was broken, the
        // suite reports 6 tests and 2 failures.
        const int count = static_cast<int>(c.cases.size() + c.rules.size());
        tests += count;
        failures += failed;
        suites += Attribute("tests", std::to_string(count)) +
                  Attribute("failures", std::to_string(failed)) + " errors=\"0\">\n" +
                  "    <properties>\n      <property name=\"score\"" +
                  Attribute("value", std::to_string(c.score)) + "/>\n      <property name=\"max\"" +
                  Attribute("value", std::to_string(c.maxScore)) + "/>\n    </properties>\n" +
                  cases + "  </testsuite>\n";
    }
    // A task without a title is named by its file. The conversion gives both branches the type
    // string_view, and the title it refers to belongs to the task, so the view stays valid.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" +
           Attribute("name", task.title.empty() ? taskFile : std::string_view(task.title)) +
           Attribute("tests", std::to_string(tests)) +
           Attribute("failures", std::to_string(failures)) +
           Attribute("errors", std::to_string(errors)) + ">\n" + suites + "</testsuites>\n";
}

} // namespace board::words::report
