// A bound on the picture bytes held between their transfer and their reader: the bodies of transfers in
// flight, and bodies a reader still holds (a picture waiting for its decoding). A transfer whose body does
// not fit waits, paused, until bytes are given back, so many large replies at once cannot fill the memory
// and none is lost. A body alone is taken whatever its length (its own limit bounds it).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vorn::platform {

class BytesInFlight {
  public:
    // The bytes' share of the bound, given back when the last copy goes (on any thread).
    using Held = std::shared_ptr<const void>;

    explicit BytesInFlight(std::size_t limit) : limit_(limit) {}

    // Takes `bytes` more; false, taking nothing, when they would go past the limit while bytes other than
    // the claimer's own `ownHeld` are held (0: no limit). `wake`, when given, is then called on the main
    // loop once bytes are given back (once: the caller claims again, and waits again if they still do not
    // fit).
    bool claim(std::size_t bytes, std::function<void()> wake = {}, std::size_t ownHeld = 0);
    // Whether the bytes held are under the limit; when not, `wake` is called on the main loop once bytes
    // are given back (once, as with `claim`).
    bool hasRoom(std::function<void()> wake);
    // Gives bytes back; the claims waiting for room are woken on a later turn of the main loop.
    void release(std::size_t bytes);

    // `bytes` already taken of `bound`, given back when the last copy of the result goes.
    static Held hold(const std::shared_ptr<BytesInFlight>& bound, std::size_t bytes);
    // Takes `bytes` whatever the limit (bytes that are in memory already: a stored copy read for its
    // decoding), so that transfers wait while they are held; given back when the last copy goes.
    static Held take(const std::shared_ptr<BytesInFlight>& bound, std::size_t bytes);

    std::size_t held() const;
    std::size_t limit() const;
    void setLimit(std::size_t limit);

  private:
    mutable std::mutex mutex_;  // a reader may let its bytes go on another thread
    std::size_t limit_;
    std::size_t held_ = 0;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace vorn::platform
