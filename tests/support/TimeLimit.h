// Limits on what a test may take, so that a fault that would block for ever (a FIFO
// opened for reading) or read without end (/dev/zero) fails the test at once
// rather than hang the run or starve the machine.
#pragma once

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// Ends the test program, failed, when it has not gone out of scope within seconds.
class TimeLimit {
public:
    explicit TimeLimit(unsigned seconds = 10)
    {
        std::signal(SIGALRM, [](int) {
            constexpr char message[] = "FAIL!  : the time limit passed: something blocked\n";
            (void)!::write(STDERR_FILENO, message, sizeof message - 1);
            ::_exit(1);
        });
        ::alarm(seconds);
    }
    ~TimeLimit() { ::alarm(0); }
    TimeLimit(const TimeLimit &) = delete;
    TimeLimit &operator=(const TimeLimit &) = delete;
};

// Lets this process (and the programs it starts) allocate at most bytes, so that a
// read without end fails with std::bad_alloc. A sanitizer's shadow memory would
// count too, so a sanitizer build goes without.
inline void LimitMemory(rlim_t bytes)
{
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_DATA, &limit);
#else
    (void)bytes;
#endif
}
