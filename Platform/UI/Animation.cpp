#include "Platform/UI/Animation.h"

#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/AnimationRecord.h"

namespace vorn::platform {
namespace {

// Open animation blocks, innermost last. Views are touched on the main thread only.
std::vector<AnimationBlock>& openBlocks() {
    static std::vector<AnimationBlock> blocks;
    return blocks;
}

class BlockScope {
  public:
    explicit BlockScope(std::shared_ptr<AnimationRecord> record) {
        openBlocks().push_back({std::move(record)});
    }
    ~BlockScope() { openBlocks().pop_back(); }
    BlockScope(const BlockScope&) = delete;
    BlockScope& operator=(const BlockScope&) = delete;
};

void completeSoon(Animation::Completion completion, bool finished) {
    if (completion) {
        RunLoop::main().post([completion = std::move(completion), finished] { completion(finished); });
    }
}

}  // namespace

const AnimationBlock* currentAnimationBlock() {
    return openBlocks().empty() ? nullptr : &openBlocks().back();
}

void AnimationRecord::trackTakenOver() {
    takenOver_ = true;
    if (--runningTracks_ <= 0 && !done_) {
        if (timer_) {
            timer_->invalidate();
        }
        complete(false);
    }
}

void AnimationRecord::finish() {
    if (!done_) {
        complete(!takenOver_);
    }
}

void AnimationRecord::complete(bool finished) {
    done_ = true;
    // Released here: the completion usually holds the animated view, which holds this record's tracks.
    completeSoon(std::exchange(completion_, {}), finished);
}

void Animation::animate(Duration duration, const Changes& changes, Completion completion) {
    animate(duration, Duration(0), changes, std::move(completion));
}

void Animation::animate(Duration duration, Duration delay, const Changes& changes, Completion completion) {
    if (duration.count() <= 0 && delay.count() <= 0) {
        performWithoutAnimation(changes);
        completeSoon(std::move(completion), true);
        return;
    }
    RunLoop& loop = RunLoop::main();
    const TimePoint now = loop.clock().now();
    auto record =
        std::make_shared<AnimationRecord>(now + toTicks(delay), toTicks(duration), std::move(completion));
    {
        const BlockScope scope(record);
        changes();
    }
    if (record->isDone()) {
        return;
    }
    if (!record->hasTracks()) {
        record->finish();
        return;
    }
    // The timer holds the record; views hold their tracks' records weakly.
    // Due exactly when the tracks end, so the completion sees the target values.
    record->setTimer(loop.schedule(record->end() - now, [record] { record->finish(); }));
}

void Animation::performWithoutAnimation(const Changes& changes) {
    const BlockScope scope(nullptr);
    changes();
}

bool Animation::isAnimating() {
    const AnimationBlock* block = currentAnimationBlock();
    return block != nullptr && block->record != nullptr;
}

}  // namespace vorn::platform
