// SPDX-License-Identifier: MIT
#include "results/TemporaryFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace {

// Keeps a fixed table of temporary file names that a signal handler can read without locks, and
// creates files whose names are entered there first. A slot goes from kFree to kFilling while its
// name is written, then to kHeld, the state in which the handler unlinks it; destroying the
// registration frees it. The release store of kHeld pairs with the handler's acquire load, so a
// held slot shows a complete folder and name.
enum SlotState : int { kFree, kFilling, kHeld };

struct Slot {
    std::atomic<int> state{kFree};
    int folderFd = AT_FDCWD;
    char name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots without locks");

// More than the writers that hold a temporary at one time.
constexpr int kSlots = 64;
Slot slots[kSlots];

// The raised signal stays blocked while its own handler runs, so the default action ends the
// process once the handler returns.
extern "C" void RemoveTemporariesAndEnd(int number) {
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kHeld) ::unlinkat(slot.folderFd, slot.name, 0);
    }
    ::signal(number, SIG_DFL);
    ::raise(number);
}

}  // namespace

RegisteredTemporary::RegisteredTemporary(int folderFd, const std::string& name) noexcept : slot_(-1) {
    // The name and its terminating null must fit the slot's array; a longer name leaves slot_ at
    // -1, and the destructor then does nothing.
    if (name.size() >= PATH_MAX) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) continue;
        slots[i].folderFd = folderFd;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].state.store(kHeld, std::memory_order_release);
        slot_ = i;
        return;
    }
}

RegisteredTemporary::~RegisteredTemporary() {
    if (slot_ >= 0) slots[slot_].state.store(kFree, std::memory_order_release);
}

int CreateTemporaryFile(int folderFd, const std::string& prefix, std::string& name,
                        std::optional<RegisteredTemporary>& registration, unsigned mode) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = prefix;
        for (int i = 0; i < 8; ++i) name.push_back(kDigits[random() % (sizeof kDigits - 1)]);
        registration.emplace(folderFd, name);
        const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        // Saved before the reset, so that the caller gets the errno of openat.
        const int error = errno;
        registration.reset();
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void RemoveTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    // Blocks the other signal as well, so that neither interrupts the removal begun by the first.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    for (const int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
}
