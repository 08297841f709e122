// The table of file kinds: which kind a name or a text is, and the package's
// MIME types and desktop entry held to the table, so that the desktop opens
// with the program exactly the files it knows.
#include "files/file_kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using board::files::FileKind;
using board::files::KindOf;
using board::files::KindOfName;

std::string SourceFile(const std::string& path) {
    std::ifstream in(std::string(BOARD_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileKinds, ANameOrElseAFirstLineSaysTheKind) {
    struct Case {
        const char* name;
        const char* text;
        FileKind kind;
    };
    const Case cases[] = {
        {"prog.hex", "pramiton580-board 1\n", FileKind::Program}, // the name decides
        {"PROG.IHX", "", FileKind::Program},
        {"keys.TXT", ":00000001FF\n", FileKind::Keys},
        {"/home/a.b/board.p580", "", FileKind::Board},
        {"leds.p580task", "", FileKind::Task},
        {"no-extension", "pramiton580-board 1\n", FileKind::Board},
        {"other.dat", "\xEF\xBB\xBFpramiton580-task 1\n", FileKind::Task},
        {"other.dat", "  \n :00000001FF\n", FileKind::Program},
        {".hex", ":00000001FF\n", FileKind::Program}, // a hidden name is no extension
        {"notes", "0 8 0 0 УСТ.АД\n", FileKind::Keys},
        {"notes", "", FileKind::Keys},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(c.name, c.text), c.kind) << c.name << " | " << c.text;
    EXPECT_FALSE(KindOfName("archive.tar.gz"));
    EXPECT_FALSE(KindOfName("hex"));
}

// Each kind but plain text has its MIME type in the package, with the
// table's globs and, where the table knows one, its first line as magic; the
// desktop entry opens exactly those types.
TEST(FileKinds, ThePackageKnowsTheKindsAsTheTableDoes) {
    const std::string mime = SourceFile("packaging/mime-types.xml");
    const std::string entry = SourceFile("packaging/desktop-entry.in");
    ASSERT_FALSE(mime.empty());
    ASSERT_FALSE(entry.empty());
    std::set<std::string> types;
    for (const board::files::FileKindFacts& kind : board::files::kFileKinds) {
        if (kind.mime == "text/plain") continue;
        const std::string type(kind.mime);
        types.insert(type);
        const std::size_t from = mime.find("<mime-type type=\"" + type + "\">");
        ASSERT_NE(from, std::string::npos) << type;
        const std::string block = mime.substr(from, mime.find("</mime-type>", from) - from);
        std::set<std::string> globs;
        const std::regex glob("<glob pattern=\"([^\"]*)\"/>");
        for (std::sregex_iterator it(block.begin(), block.end(), glob), end; it != end; ++it)
            globs.insert((*it)[1]);
        std::set<std::string> wanted;
        for (std::string_view extension : kind.Extensions())
            wanted.insert("*." + std::string(extension));
        EXPECT_EQ(globs, wanted) << type;
        if (kind.firstLine.size() > 1) {
            EXPECT_NE(block.find("value=\"" + std::string(kind.firstLine) + "\""),
                      std::string::npos)
                << type;
        }
    }
    std::smatch line;
    ASSERT_TRUE(std::regex_search(entry, line, std::regex("MimeType=([^\n]*)")));
    std::set<std::string> listed;
    std::istringstream list(line[1].str());
    for (std::string type; std::getline(list, type, ';');)
        if (!type.empty()) listed.insert(type);
    EXPECT_EQ(listed, types);
    const std::regex any("<mime-type type=\"([^\"]*)\">");
    std::set<std::string> declared;
    for (std::sregex_iterator it(mime.begin(), mime.end(), any), end; it != end; ++it)
        declared.insert((*it)[1]);
    EXPECT_EQ(declared, types);
}

} // namespace
