#pragma once

#include "finding.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Checks many screenshots side by side. Decoding a picture costs far more
// than any other check of a game, and pictures decode independently, so
// worker threads take them while the calling thread checks everything else;
// each picture's findings go to its own result, so that the report keeps the
// games' order.
class PictureQueue {
public:
    struct Job {
        std::string path;
        std::string game;
        CheckResult* findings; // where this picture's findings go
    };

    // check judges one picture; it must be safe to run on several threads.
    explicit PictureQueue(std::function<void(const Job&)> check);
    // Waits for the workers.
    ~PictureQueue();
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    // Before Start only.
    void Add(Job job) { jobs_.push_back(std::move(job)); }

    // Starts the workers: one fewer than the processors, since the caller
    // goes on with its own work.
    void Start();

    // Pictures checked so far.
    std::size_t Done() const { return done_.load(); }
    std::size_t Count() const { return jobs_.size(); }

    // Takes part in the work until every picture is checked, calling
    // progress after each one it checks itself; rethrows a worker's failure.
    void Finish(const std::function<void()>& progress);

private:
    // Takes the next job; false when there is none left.
    bool RunNext();

    std::function<void(const Job&)> check_;
    std::vector<Job> jobs_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::vector<std::thread> workers_;
    std::mutex failureMutex_;
    std::exception_ptr failure_;
};
