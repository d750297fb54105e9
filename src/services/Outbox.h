#pragma once
// Where every event waits until the collector has it. Events are JSON texts;
// the durable outbox keeps them in an SQLite file (events.sqlite, WAL), written
// by its own thread so that a frame never waits for the disk (where no thread
// can start, in a page whose files live in memory, each event is stored as it comes).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace tessaly {

class EventOutbox {
public:
    static constexpr std::size_t kCapacity = 10'000;

    virtual ~EventOutbox() = default;
    // Keeps an event (its JSON text); safe from any thread.
    virtual void Append(std::string event) = 0;
    // Events kept and not yet delivered.
    virtual std::size_t Waiting() const = 0;
    // Returns once every appended event is stored (or after the time limit).
    virtual void Flush() = 0;
};

// An outbox that forgets its events at the end of the run: nowhere to save them.
class MemoryOutbox : public EventOutbox {
public:
    void Append(std::string event) override;
    std::size_t Waiting() const override;
    void Flush() override {}
    std::vector<std::string> Events() const;

private:
    mutable std::mutex lock_;
    std::vector<std::string> events_;
};

// The outbox in an SQLite file. Past kCapacity the oldest events are dropped,
// and `warn` hears one line saying how many (it is called on the writer thread).
class SqliteOutbox : public EventOutbox {
public:
    using Warn = std::function<void(const std::string&)>;
    // Opens (and creates) the file; throws std::runtime_error when it cannot be used.
    SqliteOutbox(const std::filesystem::path& file, Warn warn, std::size_t capacity = kCapacity);
    // Stores whatever is still waiting, then closes.
    ~SqliteOutbox() override;
    SqliteOutbox(const SqliteOutbox&) = delete;
    SqliteOutbox& operator=(const SqliteOutbox&) = delete;

    void Append(std::string event) override;
    std::size_t Waiting() const override { return waiting_.load(); }
    void Flush() override;

    const std::filesystem::path& File() const { return file_; }
    // The uploader reports what it removed, so Waiting stays right.
    void Delivered(std::size_t count);
    // Wakes `listener` whenever new events have been stored.
    void SetStoredListener(std::function<void()> listener);

private:
    void WriterLoop();
    void Store(const std::vector<std::string>& events);
    void Execute(const char* sql);

    std::filesystem::path file_;
    Warn warn_;
    std::size_t capacity_;
    sqlite3* database_ = nullptr;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable stored_;
    std::vector<std::string> pending_;
    std::size_t droppedWhilePending_ = 0;
    bool writing_ = false;
    bool stopping_ = false;
    std::function<void()> storedListener_;
    std::atomic<std::size_t> waiting_{0};
    std::thread writer_;
};

}  // namespace tessaly
