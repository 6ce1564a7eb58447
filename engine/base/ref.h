#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures...).
//
// Ref carries the count; RefPtr<T> owns one reference; WeakRef<T> observes an object
// and tells whether it is still alive, without keeping it alive. Objects are created with
// a count of zero: the first RefPtr takes it to one. Reference counts are main-thread only.

#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>

namespace gd {

class Ref;

namespace detail {
// Shared by an object and its weak references; outlives the object while weaks exist.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

class Ref {
 public:
  Ref() : liveness_(std::make_shared<detail::Liveness>()) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++refs_; }
  /// Drops one reference; deletes the object when the count reaches zero.
  void release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
  }
  [[nodiscard]] uint32_t refCount() const { return refs_; }

 protected:
  virtual ~Ref() { liveness_->alive = false; }

 private:
  template <class T>
  friend class WeakRef;
  uint32_t refs_ = 0;
  std::shared_ptr<detail::Liveness> liveness_;
};

/// Owning pointer: retains on copy, releases on destruction.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->release();
  }

  [[nodiscard]] T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

/// Creates a T and hands it to reference counting.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

/// Non-owning observer. get() returns null once the object has been deleted.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) : p_(p), live_(p ? static_cast<const Ref*>(p)->liveness_ : nullptr) {}
  WeakRef(const RefPtr<T>& p) : WeakRef(p.get()) {}

  [[nodiscard]] bool alive() const { return live_ && live_->alive; }
  [[nodiscard]] T* get() const { return alive() ? p_ : nullptr; }
  /// An owning pointer, or null when the object is gone.
  [[nodiscard]] RefPtr<T> lock() const { return RefPtr<T>(get()); }

 private:
  T* p_ = nullptr;
  std::shared_ptr<detail::Liveness> live_;
};

}  // namespace gd
