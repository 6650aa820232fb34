// A non-owning reference to a callable, for integrands and root-finder
// functions: passing one costs two pointers and never allocates, so a
// quadrature may call it millions of times and integrands may nest.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace korva {

template <class Signature>
class FunctionRef;

// The callable must outlive the reference (pass lambdas and functions
// directly as arguments; do not keep a reference to a temporary).
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
 public:
  // A plain function.
  FunctionRef(Result (*function)(Args...)) {  // NOLINT: implicit by design
    target_.function = reinterpret_cast<void (*)()>(function);
    call_ = [](Target target, Args... args) -> Result {
      return reinterpret_cast<Result (*)(Args...)>(target.function)(std::forward<Args>(args)...);
    };
  }

  // Any other callable object (lambda, functor).
  template <class Callable>
  requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
           !std::is_function_v<std::remove_reference_t<Callable>> &&
           !std::is_pointer_v<std::remove_cvref_t<Callable>> &&
           std::is_invocable_r_v<Result, Callable&, Args...>)
      FunctionRef(Callable&& callable) {  // NOLINT: implicit by design
    target_.object = const_cast<void*>(static_cast<const void*>(std::addressof(callable)));
    call_ = [](Target target, Args... args) -> Result {
      return (*static_cast<std::remove_reference_t<Callable>*>(target.object))(
          std::forward<Args>(args)...);
    };
  }

  Result operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

 private:
  union Target {
    void* object;
    void (*function)();
  };
  Target target_;
  Result (*call_)(Target, Args...);
};

}  // namespace korva
