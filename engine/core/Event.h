#pragma once
// Multicast callback with delegate semantics: a raise calls the listeners that were registered when it
// began, in the order they were added; duplicates are allowed and Remove takes the last match.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a member function of obj; identified by (obj, fn) for Remove.
  template <class O, class T, class R, class... P>
  void Add(O* obj, R (T::*fn)(P...)) {
    static_assert(std::is_base_of_v<T, O>, "listener object must have the member function");
    T* target = obj;
    Push(Listener{target, MemberId(fn), Kind::Member, [target, fn](Args... args) { (target->*fn)(args...); }});
  }
  template <class O, class T, class R, class... P>
  void Remove(O* obj, R (T::*fn)(P...)) {
    T* target = obj;
    Erase(target, MemberId(fn), Kind::Member);
  }

  /// Adds a free or static function.
  void Add(void (*fn)(Args...)) { Push(Listener{reinterpret_cast<const void*>(fn), {}, Kind::Function, fn}); }
  void Remove(void (*fn)(Args...)) { Erase(reinterpret_cast<const void*>(fn), {}, Kind::Function); }

  /// Adds any callable under a key of the caller's (usually its owner), removed with Remove(key).
  void Add(const void* key, Handler fn) { Push(Listener{key, {}, Kind::Keyed, std::move(fn)}); }
  void Remove(const void* key) { Erase(key, {}, Kind::Keyed); }

  /// Calls every listener registered when the raise began.
  void Invoke(Args... args) const {
    std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
    if (!snapshot) return;
    for (const Listener& l : *snapshot) l.fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }
  void Clear() { listeners_.reset(); }

 private:
  enum class Kind : unsigned char { Member, Function, Keyed };
  using Id = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Listener {
    const void* target;
    Id id;
    Kind kind;
    Handler fn;
  };

  template <class F>
  static Id MemberId(F fn) {
    static_assert(sizeof(F) <= sizeof(Id), "unexpected member pointer size");
    Id id{};
    std::memcpy(id.data(), &fn, sizeof(F));
    return id;
  }

  void Push(Listener l) {
    auto next =
        listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_) : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(l));
    listeners_ = std::move(next);
  }

  void Erase(const void* target, const Id& id, Kind kind) {
    if (!listeners_) return;
    for (std::size_t i = listeners_->size(); i-- > 0;) {
      const Listener& l = (*listeners_)[i];
      if (l.target == target && l.kind == kind && l.id == id) {
        auto next = std::make_shared<std::vector<Listener>>(*listeners_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        listeners_ = std::move(next);
        return;
      }
    }
  }

  // Copy-on-write, so a raise in progress keeps the list it started with.
  std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
