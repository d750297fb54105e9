/*
 * Drives DeferredFiles with a fake fetch source over a temporary resource folder, so the tests
 * need neither a network nor waiting. The fixture owns the FakeNetwork and the FakeSource holds
 * only a reference to it: a test sets `outcome` between calls and reads `started` afterwards. The
 * checks then compare the state each request returns, whether anything is still arriving, and how
 * many fetches were begun.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/DeferredFiles.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using State = DeferredFiles::State;
using test_support::TemporaryFolder;

// A network the test drives: each fetch started is recorded and ends when the test says.
struct FakeNetwork {
    std::vector<std::string> started;
    // Poll gives this one value for whatever destination it is asked about, which is enough while
    // a test has a single file on its way.
    State outcome = State::Arriving;
};

class FakeSource final : public DeferredFiles::Source {
public:
    explicit FakeSource(FakeNetwork& network) : network_(network) {}
    void Start(const std::string& path, const std::filesystem::path&) override { network_.started.push_back(path); }
    State Poll(const std::filesystem::path& destination) override {
        // A finished fetch must leave a real file, as the test looks for it on disk. The parent
        // folder comes first because an ofstream creates no directories.
        if (network_.outcome == State::Ready) {
            std::filesystem::create_directories(destination.parent_path());
            std::ofstream(destination, std::ios::binary) << "tables";
        }
        return network_.outcome;
    }

private:
    FakeNetwork& network_;
};

class DeferredFilesTest : public ::testing::Test {
protected:
    DeferredFilesTest() { log_.SetEcho(false); }

    TemporaryFolder folder_;
    Log log_;
    Resources resources_{folder_.Path(), log_};
    FakeNetwork network_;
};

TEST_F(DeferredFilesTest, AFileOnDiskIsReadyAtOnceAndNeverFetched) {
    folder_.Write("Solver/fifteen.pdb", "tables");
    DeferredFiles files(resources_, std::make_unique<FakeSource>(network_));
    EXPECT_EQ(files.Request("Solver/fifteen.pdb"), State::Ready);
    EXPECT_FALSE(files.AnyArriving());
    EXPECT_TRUE(network_.started.empty());
}

TEST_F(DeferredFilesTest, WithoutASourceAMissingFileIsMissing) {
    DeferredFiles files(resources_, nullptr);
    EXPECT_EQ(files.Request("Solver/fifteen.pdb"), State::Missing);
    EXPECT_FALSE(files.AnyArriving());
}

TEST_F(DeferredFilesTest, AFetchedFileArrivesOnceWhateverTheAsksMeanwhile) {
    DeferredFiles files(resources_, std::make_unique<FakeSource>(network_));
    EXPECT_EQ(files.Request("Solver/fifteen.pdb"), State::Arriving);
    EXPECT_EQ(files.Request("Solver/fifteen.pdb"), State::Arriving);
    EXPECT_TRUE(files.AnyArriving());
    EXPECT_EQ(network_.started, std::vector<std::string>{"Solver/fifteen.pdb"});

    network_.outcome = State::Ready;
    // Asked before the next Request, so the end of the fetch has to be noticed without another ask
    // for the file.
    EXPECT_FALSE(files.AnyArriving());
    EXPECT_EQ(files.Request("Solver/fifteen.pdb"), State::Ready);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Solver/fifteen.pdb"));
    EXPECT_EQ(network_.started.size(), 1u);
}

TEST_F(DeferredFilesTest, AFailedFetchIsTriedAgainOnTheNextAsk) {
    DeferredFiles files(resources_, std::make_unique<FakeSource>(network_));
    ASSERT_EQ(files.Request("Solver/fifteen.pdb"), State::Arriving);
    network_.outcome = State::Missing;
    EXPECT_EQ(files.Request("Solver/fifteen.pdb"), State::Missing);
    EXPECT_FALSE(files.AnyArriving());

    network_.outcome = State::Arriving;
    EXPECT_EQ(files.Request("Solver/fifteen.pdb"), State::Arriving);
    // One start from the first ask and one from the ask after the failure was reported.
    EXPECT_EQ(network_.started.size(), 2u);
}

TEST_F(DeferredFilesTest, APathLeavingTheResourceFolderIsNeverFetched) {
    DeferredFiles files(resources_, std::make_unique<FakeSource>(network_));
    // The third path leaves only at its second "..": the first merely cancels "Solver", so looking
    // at the leading part alone would miss it.
    for (const char* path : {"../outside.pdb", "/etc/passwd", "Solver/../../outside.pdb", ""}) {
        EXPECT_EQ(files.Request(path), State::Missing) << path;
    }
    EXPECT_TRUE(network_.started.empty());
    EXPECT_FALSE(files.AnyArriving());
}

}  // namespace
}  // namespace engine
