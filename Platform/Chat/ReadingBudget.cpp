/*
 * Counts the heap memory that goes through one allocator table, by asking malloc for the real size
 * of each block when it is taken and when it is given back.
 */
#include "Platform/Chat/ReadingBudget.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

namespace vorn::platform {

ReadingBudget::ReadingBudget() {
    allocator_.alloc = allocate;
    allocator_.free = release;
    allocator_.realloc = reallocate;
    // The callbacks find their budget through this pointer, so the object must stay at its address
    // while a context uses the table.
    allocator_.userdata = this;
}

std::size_t ReadingBudget::bytesHeld() const {
    // The count is signed, so a dip below zero reads as 0 and not as a huge unsigned size.
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(held_.load(std::memory_order_relaxed), 0));
}

void* ReadingBudget::allocate(std::size_t size, void* userData) {
    void* block = std::malloc(size);
    static_cast<ReadingBudget*>(userData)->add(block);
    return block;
}

void ReadingBudget::release(void* block, void* userData) {
    // Counted before the free, because the size can be read only while the block is still
    // allocated.
    static_cast<ReadingBudget*>(userData)->remove(block);
    std::free(block);
}

void* ReadingBudget::reallocate(void* block, std::size_t size, void* userData) {
    auto* budget = static_cast<ReadingBudget*>(userData);
    const std::ptrdiff_t before = block ? static_cast<std::ptrdiff_t>(malloc_usable_size(block)) : 0;
    void* moved = std::realloc(block, size);
    // A failed call leaves the old block in place, so the count stays. Growing a block from 24
    // usable bytes to 40 takes off 24 and adds 40. With size 0 a null result means the block was
    // freed, so only the old size comes off.
    if (moved || size == 0) {
        budget->held_.fetch_sub(before, std::memory_order_relaxed);
        budget->add(moved);
    }
    return moved;
}

void ReadingBudget::add(void* block) {
    if (block) {
        held_.fetch_add(static_cast<std::ptrdiff_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    }
}

void ReadingBudget::remove(void* block) {
    if (block) {
        held_.fetch_sub(static_cast<std::ptrdiff_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    }
}

}  // namespace vorn::platform
