/*
 * Checks how a resource path, given relative to a root folder, becomes a file, and where that root
 * comes from. The fixture builds a real folder tree on disk and points a Resources object at its
 * "root" subfolder. The tables then run lookups through LoadText and FindFile and compare the
 * answers with what was written there. The fixture's log tells two kinds of failure apart: a
 * resource that doesn't exist leaves it empty, while a path that is refused adds an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using test_support::ScopedEnvironmentVariable;
using test_support::TemporaryFolder;
using namespace std::string_literals;

// The s suffix keeps the length of the literal. Built from a plain char pointer, the string would
// end at its leading zero byte and be empty.
const std::string BINARY_TEXT = "\0\xff\xfe zero and high bytes"s;

// A resource folder with a secret file next to it, outside the root, that no
// resource path may reach.
class ResourcesLookup : public ::testing::Test {
protected:
    // The members below are ready before this body runs, so the files appear after resources_ was
    // built. The lookups must therefore read the disk when they are called.
    ResourcesLookup() {
        log_.SetEcho(false);
        folder_.Write("secret.json", "outside the root");
        folder_.Write("secret.png", "outside the root");
        folder_.Write("root/Data/DataMode1.json", R"({"LevelDataList":[]})");
        folder_.Write("root/Data/DataMode1.txt", "the json file wins");
        folder_.Write("root/Data/Notes.txt", "line one\r\nline two\n");
        folder_.Write("root/Data/Empty.json", "");
        folder_.Write("root/Data/v1..2.json", "dots inside a name are fine");
        folder_.Write("root/Data/Binary.txt", BINARY_TEXT);
        folder_.Write("root/LevelImages/1a.png", "png");
        folder_.Write("root/LevelImages/2b.jpg", "jpg");
        folder_.Write("root/LevelImages/3c.png", "png");
        folder_.Write("root/LevelImages/3c.jpg", "jpg");
        // A directory whose name ends in .json: existing under the right name is not enough to be
        // loaded as text.
        std::filesystem::create_directories(folder_ / "root/Data/Folder.json");
    }

    // Declaration order matters: resources_ is built from folder_ and log_, so both must come
    // before it.
    TemporaryFolder folder_;
    Log log_;
    Resources resources_{folder_ / "root", log_};
};

// An empty file gives an empty string and a missing one gives nullopt, so callers can tell them
// apart. DataMode1 exists with both extensions, and the text expected is that of the .json file.
// The lowercase path expects no match, so case counts.
TEST_F(ResourcesLookup, LoadsTextFromJsonThenTxtByteForByte) {
    const struct {
        const char* path;
        std::optional<std::string> text;
    } cases[] = {
        {"Data/DataMode1", R"({"LevelDataList":[]})"},
        {"Data/Notes", "line one\r\nline two\n"},
        {"Data/Empty", ""},
        {"./Data/Notes", "line one\r\nline two\n"},
        {"Data/v1..2", "dots inside a name are fine"},
        {"Data/Binary", BINARY_TEXT},
        {"Data/Missing", std::nullopt},
        {"Data/Folder", std::nullopt},
        {"LevelImages/1a", std::nullopt},
        {"data/datamode1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(resources_.LoadText(c.path), c.text);
    }
    EXPECT_TRUE(log_.Entries().empty()) << "a missing resource is for the caller to report";
}

// The order of the list decides, not the order on disk: 3c exists as both png and jpg, so {"png",
// "jpg"} gives 3c.png and {"jpg", "png"} gives 3c.jpg. An extension may be written with or without
// its dot, an empty one takes the path as already complete, and an empty list finds nothing.
TEST_F(ResourcesLookup, FindsTheFirstExistingExtensionInOrder) {
    const std::filesystem::path images = folder_ / "root/LevelImages";
    const struct {
        const char* path;
        std::initializer_list<std::string_view> extensions;
        std::optional<std::filesystem::path> file;
    } cases[] = {
        {"LevelImages/1a", {"png"}, images / "1a.png"},
        {"LevelImages/1a", {".png"}, images / "1a.png"},
        {"LevelImages/2b", {"png", "jpg"}, images / "2b.jpg"},
        {"LevelImages/3c", {"png", "jpg"}, images / "3c.png"},
        {"LevelImages/3c", {"jpg", "png"}, images / "3c.jpg"},
        {"LevelImages/3c.jpg", {""}, images / "3c.jpg"},
        {"LevelImages/1a", {"jpg"}, std::nullopt},
        {"LevelImages/9z", {"png", "jpg"}, std::nullopt},
        {"LevelImages/1a", {}, std::nullopt},
        {"LevelImages/", {"png"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(resources_.FindFile(c.path, c.extensions), c.file);
    }
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(ResourcesLookup, RefusesPathsThatCouldLeaveTheRoot) {
    // An absolute path without its extension. With .json or .png added it names a file that
    // exists, so a lookup that did not refuse it would succeed.
    const std::string secretJson = (folder_ / "secret").string();
    const std::string escapes[] = {
        "../secret",
        "Data/../../secret",
        "Data/..",
        "..",
        "./../secret",
        secretJson,
        "/etc/passwd",
        "",
        // A zero byte would cut the name short and find "Data/DataMode1.json" for any extension.
        "Data/DataMode1.json\0"s,
    };
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        // Clearing here makes the count below belong to this path alone.
        log_.Clear();
        EXPECT_EQ(resources_.LoadText(path), std::nullopt);
        EXPECT_EQ(resources_.FindFile(path, {"png", "json", ""}), std::nullopt);
        // One refusal from LoadText and one from FindFile. Though FindFile is given three
        // extensions, the path is judged once, not once per extension.
        EXPECT_EQ(log_.Count(LogLevel::Error, "Refused resource path"), 2);
    }
}

TEST(ResourcesRoot, ComesFromTheEnvironmentElseSitsNextToTheExecutable) {
    // On Linux /proc/self/exe is a link to the running program, here the test binary, so the
    // expected folder follows wherever the build puts it.
    const std::filesystem::path besideExecutable =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources";
    const struct {
        std::optional<std::string> variable;
        std::filesystem::path root;
    } cases[] = {
        {"/opt/tessaly/resources", "/opt/tessaly/resources"},
        {std::nullopt, besideExecutable},
        {"", besideExecutable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)"));
        // Has to be a named variable: a temporary would be gone before DefaultRoot reads the
        // environment. The empty string in the table expects the same root as an unset variable.
        const ScopedEnvironmentVariable variable("TESSALY_RESOURCES", c.variable);
        EXPECT_EQ(Resources::DefaultRoot(), c.root);
    }
}

}  // namespace
}  // namespace engine
