/*
 * Replaces the global operator new and delete so that one atomic counter rises by a block's size
 * when it is handed out and falls by it on release.
 */
#include "longrun/allocated_bytes.hpp"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// The one count of the process's live bytes: it is what the measurement is about.
std::atomic<std::size_t> gLiveBytes{0};

void* allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // Counts the usable size, not the requested one: release() can ask malloc for the same figure
    // again, so each block cancels out exactly and the sized deletes can ignore their size
    // argument.
    gLiveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    return block;
}

void release(void* block) noexcept {
    if (block != nullptr) {
        gLiveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
        std::free(block);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}

namespace vantaborne::testing {

std::size_t allocatedBytes() {
    return gLiveBytes.load(std::memory_order_relaxed);
}

} // namespace vantaborne::testing
