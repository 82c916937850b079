/*
 * Runs a callable on a new POSIX thread with a chosen stack size and joins it. A Job on the
 * caller's stack carries the result or the thrown exception back.
 */
#include "platform/large_stack.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <exception>

namespace platform {

namespace {

struct Job {
    const std::function<int()>* work = nullptr;
    int status = 0;
    std::exception_ptr failure;
};

void* runJob(void* argument) {
    Job& job = *static_cast<Job*>(argument);
    try {
        job.status = (*job.work)();
    } catch (...) {
        // An exception cannot leave the thread function, so it is kept here and rethrown in the
        // caller after the join.
        job.failure = std::current_exception();
    }
    return nullptr;
}

}  // namespace

int runWithStack(std::size_t bytes, const std::function<int()>& work, const char* program,
                 int failedStatus) {
    Job job;
    job.work = &work;
    pthread_attr_t attributes;
    pthread_t thread;
    int error = pthread_attr_init(&attributes);
    if (error == 0) {
        error = pthread_attr_setstacksize(&attributes, bytes);
        if (error == 0) {
            error = pthread_create(&thread, &attributes, runJob, &job);
        }
        pthread_attr_destroy(&attributes);
    }
    if (error != 0) {
        std::fprintf(stderr, "%s: cannot start a thread with a stack of %zu MiB: %s\n", program,
                     bytes >> 20, std::strerror(error));
        return failedStatus;
    }
    pthread_join(thread, nullptr);
    if (job.failure) {
        std::rethrow_exception(job.failure);
    }
    return job.status;
}

}  // namespace platform
