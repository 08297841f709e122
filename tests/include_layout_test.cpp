// The layout of the tree, read from the sources' #include lines: the
// phrasebook (words/) sits above the board, the readers and the check, so
// that every sentence is made in one place; the folders include one another
// one way only; and no header includes itself back through others.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders below the phrasebook: they give what happened as data and
// include nothing from words/.
const char* const kBelowWords[] = {"machine", "monitor", "cpu",   "ppi",
                                   "keypad",  "history", "files", "tasks"};

// Programs that sit above everything and that nothing includes: the tests,
// the benchmarks and the fuzz target. They belong to no folder's layer.
const char* const kPrograms[] = {"tests/", "bench/", "ui/tests/", "ui/bench/", "files/fuzz/"};

struct Include {
    std::string from; // the including file, from the repository root
    std::string to;   // the included file, from the root
};

bool StartsWithAny(const std::string& path, const auto& prefixes) {
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char* p) { return path.starts_with(p); });
}

// The folder a file belongs to: its first folder, or its first two under
// ui/ (ui/board, ui/app, ...).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return {};
    if (path.starts_with("ui/")) {
        const std::size_t second = path.find('/', slash + 1);
        if (second != std::string::npos) return path.substr(0, second);
    }
    return path.substr(0, slash);
}

// Every quoted #include of every source under the root that names a file of
// the tree (by its path from the root, or beside the including file).
std::vector<Include> IncludesOfTree(const fs::path& root) {
    std::vector<Include> includes;
    for (const char* top : {"machine", "monitor", "cpu", "ppi", "keypad", "history", "files",
                            "tasks", "words", "ui", "tests", "bench"}) {
        if (!fs::exists(root / top)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            const std::string from = fs::relative(path, root).generic_string();
            std::ifstream in(path);
            std::string line;
            while (std::getline(in, line)) {
                const std::size_t at = line.find_first_not_of(" \t");
                if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
                const std::size_t open = line.find('"', at);
                const std::size_t close =
                    open == std::string::npos ? open : line.find('"', open + 1);
                if (close == std::string::npos) continue;
                const std::string named = line.substr(open + 1, close - open - 1);
                if (fs::exists(root / named)) {
                    includes.push_back({from, named});
                } else if (fs::exists(path.parent_path() / named)) {
                    const fs::path beside = path.parent_path() / named;
                    includes.push_back({from, fs::relative(beside, root).generic_string()});
                }
            }
        }
    }
    return includes;
}

const std::vector<Include>& TreeIncludes() {
    static const std::vector<Include> includes = IncludesOfTree(BOARD_SOURCE_DIR);
    return includes;
}

using Graph = std::map<std::string, std::set<std::string>>;

// A loop of the graph, as the nodes met along it with the first again at
// the end ("a", "b", "a"); empty when there is none.
std::vector<std::string> FindLoop(const Graph& graph) {
    enum class Mark { New, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> loop;
    const std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        marks[node] = Mark::OnPath;
        path.push_back(node);
        if (const auto edges = graph.find(node); edges != graph.end()) {
            for (const std::string& next : edges->second) {
                const Mark mark = marks[next];
                if (mark == Mark::OnPath) {
                    loop.assign(std::find(path.begin(), path.end(), next), path.end());
                    loop.push_back(next);
                    return true;
                }
                if (mark == Mark::New && visit(next)) return true;
            }
        }
        path.pop_back();
        marks[node] = Mark::Done;
        return false;
    };
    for (const auto& [node, edges] : graph)
        if (marks[node] == Mark::New && visit(node)) return loop;
    return {};
}

std::string Joined(const std::vector<std::string>& nodes) {
    std::string text;
    for (const std::string& n : nodes)
        text += (text.empty() ? "" : " -> ") + n;
    return text;
}

// The loop finder itself, on small graphs whose answer is known: a checker
// that never finds anything would pass every tree.
TEST(IncludeLayout, TheLoopFinderFindsALoopAndOnlyALoop) {
    const struct {
        Graph graph;
        std::vector<std::string> loop;
    } cases[] = {
        {{{"a", {"b"}}, {"b", {"c"}}}, {}},
        {{{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, {}},
        {{{"a", {"a"}}}, {"a", "a"}},
        {{{"a", {"b"}}, {"b", {"a"}}}, {"a", "b", "a"}},
        {{{"x", {"a"}}, {"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, {"a", "b", "c", "a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLoop(c.graph), c.loop) << Joined(c.loop);
}

TEST(IncludeLayout, NothingBelowThePhrasebookIncludesIt) {
    const std::vector<Include>& includes = TreeIncludes();
    ASSERT_GT(includes.size(), 200u) << "the sources were found under " << BOARD_SOURCE_DIR;
    for (const Include& i : includes) {
        if (!i.to.starts_with("words/") || StartsWithAny(i.from, kPrograms)) continue;
        if (std::find(std::begin(kBelowWords), std::end(kBelowWords), FolderOf(i.from)) ==
            std::end(kBelowWords))
            continue;
        ADD_FAILURE() << i.from << " includes " << i.to
                      << ": its folder returns data, and words/ makes the sentence";
    }
}

TEST(IncludeLayout, FoldersIncludeOneAnotherOneWayOnly) {
    Graph folders;
    std::map<std::pair<std::string, std::string>, Include> example;
    for (const Include& i : TreeIncludes()) {
        if (StartsWithAny(i.from, kPrograms)) continue;
        const std::string from = FolderOf(i.from);
        const std::string to = FolderOf(i.to);
        if (from.empty() || to.empty() || from == to) continue;
        folders[from].insert(to);
        example.try_emplace({from, to}, i);
    }
    EXPECT_TRUE(folders["words"].contains("files")) << "the phrasebook names the readers' data";
    const std::vector<std::string> loop = FindLoop(folders);
    if (loop.empty()) return;
    std::string where;
    for (std::size_t k = 0; k + 1 < loop.size(); ++k) {
        const Include& i = example.at({loop[k], loop[k + 1]});
        where += "\n  " + i.from + " includes " + i.to;
    }
    ADD_FAILURE() << "the folders include one another in a loop: " << Joined(loop) << where;
}

TEST(IncludeLayout, NoFileIncludesItselfBackThroughOthers) {
    Graph files;
    for (const Include& i : TreeIncludes())
        files[i.from].insert(i.to);
    const std::vector<std::string> loop = FindLoop(files);
    EXPECT_TRUE(loop.empty()) << "an include loop: " << Joined(loop);
}

} // namespace
