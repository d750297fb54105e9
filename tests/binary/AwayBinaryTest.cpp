// The real game in a window, sent to the background in the middle of a timed
// level: its clock stands still while it is away, and play goes on without a
// jump when it comes back. The process's CPU time while away is printed as a
// measurement (not a timed check).

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "binary/BinaryRunner.h"

namespace {

using namespace test_support;

// User and system CPU ticks the process has used so far; -1 when it is gone.
long long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos) return -1;
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    // Fields 3 to 13 come first: state, parents, groups, terminal, flags and page faults.
    for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
    fields >> user >> system;
    return fields ? user + system : -1;
}

// Waits for a file the game writes, while the game runs.
bool AppearsWhileRunning(const fs::path& file, pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(file)) return true;
        if (waitpid(pid, nullptr, WNOHANG) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class AwayBinaryTest : public ::testing::Test {
protected:
    TemporaryFolder folder_;
};

TEST_F(AwayBinaryTest, InAWindowTheLevelClockStandsStillInTheBackground) {
    const std::optional<fs::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    const XvfbServer server(*xvfb, folder_.Path());
    ASSERT_TRUE(server.IsRunning()) << TemporaryFolder::Read(folder_ / "xvfb-err.txt");

    const fs::path before = folder_ / "before.json";
    const fs::path gone = folder_ / "gone.json";
    const fs::path away = folder_ / "away.json";
    const fs::path back = folder_ / "back.json";
    constexpr double kAwaySeconds = 3.0;
    std::string text = "ready\nwait 1.5\ndump " + before.string() + "\n";
    text += "background\ndump " + gone.string() + "\n";
    text += "wait " + std::to_string(kAwaySeconds) + "\ndump " + away.string() + "\n";
    text += "foreground\nframes 1\ndump " + back.string() + "\n";
    const fs::path script = folder_.Write("away.txt", text);
    // The real-time clock of a window, with a timed level (3 x 3, 90 seconds).
    const pid_t pid = Spawn(TESSALY_BINARY,
                            {"--level", "1:1", "--data-dir", (folder_ / "data").string(), "--window", "540x960",
                             "--offline", "--script", script.string()},
                            WindowEnvironment(server), folder_ / "stdout.txt", folder_ / "stderr.txt");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(AppearsWhileRunning(gone, pid)) << TemporaryFolder::Read(folder_ / "stderr.txt");
    // Measured well inside the time away, clear of writing the dumps.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long long ticksWhenGone = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const long long ticksAway = CpuTicks(pid) - ticksWhenGone;
    const bool cameBack = AppearsWhileRunning(away, pid);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(cameBack);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TemporaryFolder::Read(folder_ / "stderr.txt");
    std::cout << "CPU while away: " << ticksAway << " ticks of 1/" << sysconf(_SC_CLK_TCK) << " s in 2 s" << std::endl;
    RecordProperty("cpu_ticks_away", std::to_string(ticksAway));

    const json start = json::parse(TemporaryFolder::Read(before));
    const json whileAway = json::parse(TemporaryFolder::Read(away));
    const json after = json::parse(TemporaryFolder::Read(back));
    ASSERT_EQ(start.at("state"), "Play");
    const double played = start.at("board").at("currentTime").get<double>();
    ASSERT_GT(played, 0.5) << "the clock runs";
    EXPECT_EQ(whileAway.at("board").at("currentTime").get<double>(), played);
    EXPECT_EQ(whileAway.at("board").at("timeCounter"), start.at("board").at("timeCounter"));
    EXPECT_EQ(whileAway.at("time"), start.at("time")) << "no game time passed";
    EXPECT_GE(whileAway.at("realtime").get<double>() - start.at("realtime").get<double>(), kAwaySeconds - 0.01);
    EXPECT_EQ(whileAway.at("texts"), start.at("texts"));
    // The frame back is one frame long, not the time away.
    EXPECT_LT(after.at("board").at("currentTime").get<double>() - played, 0.5);
    EXPECT_GT(after.at("board").at("currentTime").get<double>(), played);
}

}  // namespace
