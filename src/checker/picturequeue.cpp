#include "picturequeue.h"

#include <algorithm>

PictureQueue::PictureQueue(std::function<void(const Job&)> check)
    : check_(std::move(check))
{
}

PictureQueue::~PictureQueue()
{
    next_ = jobs_.size(); // nothing more is taken
    for (std::thread& worker : workers_)
        worker.join();
}

void PictureQueue::Start()
{
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({processors - 1, 7, jobs_.size()});
    for (std::size_t i = 0; i < count; ++i)
        workers_.emplace_back([this] {
            while (RunNext()) {
            }
        });
}

bool PictureQueue::RunNext()
{
    const std::size_t index = next_++;
    if (index >= jobs_.size())
        return false;
    try {
        check_(jobs_[index]);
    } catch (...) {
        const std::lock_guard lock(failureMutex_);
        if (!failure_)
            failure_ = std::current_exception();
    }
    ++done_;
    return true;
}

void PictureQueue::Finish(const std::function<void()>& progress)
{
    while (RunNext()) {
        if (progress)
            progress();
    }
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
    if (progress)
        progress();
    if (failure_)
        std::rethrow_exception(failure_);
}
