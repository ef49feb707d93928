// The memory the XMPP library holds for one session, counted as it allocates it: the parser's buffers,
// the stanza being read (its elements, attributes and text), and what waits to be sent. The library
// reads a bounded slice of the socket at each turn of its loop, so the session looks at the count after
// every turn and ends a connection whose reading holds more than a stanza may need, before memory
// grows further (the library itself takes a stanza of any size).
#pragma once

#include <strophe.h>

#include <atomic>
#include <cstddef>

namespace vorn::platform {

class ReadingBudget {
  public:
    ReadingBudget();
    ReadingBudget(const ReadingBudget&) = delete;
    ReadingBudget& operator=(const ReadingBudget&) = delete;

    // For xmpp_ctx_new: every allocation of the context goes through it.
    const xmpp_mem_t* allocator() const { return &allocator_; }

    std::size_t bytesHeld() const;

  private:
    static void* allocate(std::size_t size, void* userData);
    static void release(void* block, void* userData);
    static void* reallocate(void* block, std::size_t size, void* userData);

    void add(void* block);
    void remove(void* block);

    xmpp_mem_t allocator_{};
    // Atomic: the library's parser may take its memory through the allocator of another session's
    // context, from that session's thread.
    std::atomic<std::ptrdiff_t> held_{0};
};

}  // namespace vorn::platform
