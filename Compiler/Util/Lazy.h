#pragma once
// Lazy<T>: a deferred value. The computation runs the first time the value is
// demanded and its result is kept, so it runs at most once. Copies share the
// computation and its result.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

template <class T>
class Lazy {
public:
  // A deferred computation.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<T, F&>>>
  Lazy(F f) : s_(std::make_shared<State>()) {
    s_->compute = std::move(f);
  }
  // A value given already computed.
  static Lazy ready(T value) {
    Lazy l([] { return T(); });
    l.s_->value = std::move(value);
    l.s_->compute = nullptr;
    return l;
  }
  const T& force() const {
    if (!s_->value) {
      s_->value = s_->compute();
      s_->compute = nullptr;
    }
    return *s_->value;
  }
  bool isComputed() const { return s_->value.has_value(); }

private:
  struct State {
    std::function<T()> compute;
    std::optional<T> value;
  };
  std::shared_ptr<State> s_;
};
