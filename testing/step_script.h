// A test's script of steps for a program driven at every yield: each step
// waits for its condition and then acts, once, in order. Run it from the
// platform's yield hook; Waiting() names the step it is stuck on.
// Header-only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plat::testing {

struct Script {
  struct Step {
    std::string name;
    std::function<bool()> when;
    std::function<void()> act;
  };
  std::vector<Step> steps;
  std::size_t next = 0;
  void Add(std::string name, std::function<bool()> when, std::function<void()> act) {
    steps.push_back({std::move(name), std::move(when), std::move(act)});
  }
  void Run() {
    if (next < steps.size() && steps[next].when()) steps[next++].act();
  }
  bool Done() const { return next == steps.size(); }
  std::string Waiting() const { return next < steps.size() ? steps[next].name : "(done)"; }
};

}  // namespace plat::testing
