#pragma once
// News that travels upward: an object announces what happened through a
// signal, and the layers above listen without the announcer knowing them.
// Listeners run in the order they connected; a listener may connect or
// disconnect others while the signal is being emitted (the change applies
// from the next emission).

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    // Names one connection, to disconnect it later.
    using Connection = int;

    Connection Connect(Listener listener) {
        listeners_.push_back({nextConnection_, std::move(listener)});
        return nextConnection_++;
    }

    void Disconnect(Connection connection) {
        std::erase_if(listeners_, [connection](const Entry& entry) { return entry.connection == connection; });
    }

    void DisconnectAll() { listeners_.clear(); }

    std::size_t ListenerCount() const { return listeners_.size(); }

    void Emit(Args... args) const {
        // A copy, so listeners may change the list while it runs.
        const std::vector<Entry> listeners = listeners_;
        for (const Entry& entry : listeners) entry.listener(args...);
    }

private:
    struct Entry {
        Connection connection;
        Listener listener;
    };

    std::vector<Entry> listeners_;
    Connection nextConnection_ = 1;
};

}  // namespace engine
