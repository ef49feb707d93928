// The command line a benchmark passes to Google Benchmark, with its runs put in a random order: the
// repetitions of every case are interleaved, so a burst of load on the machine weighs on every case alike
// instead of on whichever ran at that moment.
#pragma once

#include <string>
#include <vector>

namespace vorn::bench {

class RandomOrderArguments {
  public:
    RandomOrderArguments(int argc, char** argv) : arguments_(argv, argv + argc) {
        arguments_.insert(arguments_.begin() + 1, interleaving_.data());
        count_ = static_cast<int>(arguments_.size());
    }
    int* count() { return &count_; }
    char** values() { return arguments_.data(); }

  private:
    std::string interleaving_ = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments_;
    int count_ = 0;
};

}  // namespace vorn::bench
