// Signals: listeners hear in the order they connected, a disconnected one no
// longer hears, and a listener may change the list while the news is out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Signal.h"

namespace {

TEST(Signal, ListenersHearEveryEmissionInTheOrderTheyConnected) {
    engine::Signal<int, const std::string&> news;
    std::vector<std::string> heard;
    // Each entry joins the listener's letter, the number and the text, so one list shows the order
    // of listeners and of emissions together.
    news.Connect([&](int n, const std::string& what) { heard.push_back("a" + std::to_string(n) + what); });
    news.Connect([&](int n, const std::string& what) { heard.push_back("b" + std::to_string(n) + what); });
    news.Emit(1, "x");
    news.Emit(2, "y");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
}

TEST(Signal, ADisconnectedListenerHearsNoMore) {
    engine::Signal<> news;
    int first = 0, second = 0;
    // The value Connect returns is the handle that Disconnect needs later.
    const auto connection = news.Connect([&] { ++first; });
    news.Connect([&] { ++second; });
    news.Emit();
    news.Disconnect(connection);
    news.Emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The count covers the listeners still connected, so the removed one no longer adds to it.
    EXPECT_EQ(news.ListenerCount(), 1u);
    news.DisconnectAll();
    news.Emit();
    EXPECT_EQ(second, 2);
}

TEST(Signal, ListenersMayChangeTheListWhileTheNewsIsOut) {
    engine::Signal<> news;
    std::vector<std::string> heard;
    // Declared before Connect because the listener captures it by reference. It is read during the
    // emission, when the assignment below has already been made.
    engine::Signal<>::Connection self = 0;
    self = news.Connect([&] {
        heard.push_back("once");
        // The listener removes itself while it is being called, then adds another. The running
        // emission must survive both and must not reach the new one.
        news.Disconnect(self);
        news.Connect([&] { heard.push_back("late"); });
    });
    news.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"once"})) << "a listener added during an emission waits for the next";
    news.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "late"}));
}

}  // namespace
