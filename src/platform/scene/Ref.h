#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/Object.h"

namespace ws {

class RefBase;

/// While `Instantiate` copies a tree, every `Ref` constructed is recorded here; once the
/// copy is complete, refs that point into the original tree are turned to the copies.
class RefRemap {
public:
    RefRemap();
    ~RefRemap();
    RefRemap(const RefRemap&) = delete;
    RefRemap& operator=(const RefRemap&) = delete;

    /// Records that `copy` is the copy of `original`.
    void Map(const Object& original, Object& copy) { map_[&original] = &copy; }
    /// Points every recorded ref whose target was copied at the copy.
    void Apply();

    static RefRemap* active() { return active_; }

private:
    friend class RefBase;
    static RefRemap* active_;
    RefRemap* outer_;
    std::unordered_map<const Object*, Object*> map_;
    std::unordered_set<RefBase*> refs_;
};

/// The untyped half of `Ref<T>`: a target and its life token.
class RefBase {
public:
    RefBase() noexcept { Track(); }
    RefBase(Object* target) noexcept : target_(target), life_(target ? target->life() : std::weak_ptr<const void>()) { Track(); }
    RefBase(const RefBase& other) noexcept : target_(other.target_), life_(other.life_) { Track(); }
    RefBase& operator=(const RefBase& other) noexcept = default;
    ~RefBase() {
        if (RefRemap::active_) RefRemap::active_->refs_.erase(this);
    }

    /// The target, or null once it has been destroyed.
    Object* object() const noexcept { return life_.expired() ? nullptr : target_; }

protected:
    void Reset(Object* target) noexcept {
        target_ = target;
        life_ = target ? target->life() : std::weak_ptr<const void>();
    }

private:
    friend class RefRemap;
    void Track() noexcept {
        if (RefRemap::active_) RefRemap::active_->refs_.insert(this);
    }

    Object* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

/// A reference to a scene object or component that reads null once its target is destroyed.
/// Every field that refers to another object is one, so nothing dangles and copies remap.
template <class T>
class Ref : public RefBase {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) noexcept : RefBase(AsObject(target)) {}
    Ref(T& target) noexcept : RefBase(AsObject(&target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : RefBase(AsObject(static_cast<T*>(other.get()))) {}

    Ref& operator=(T* target) noexcept {
        Reset(AsObject(target));
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Reset(nullptr);
        return *this;
    }

    /// The target, or null once it has been destroyed (or never set).
    T* get() const noexcept { return static_cast<T*>(object()); }
    T* operator->() const noexcept {
        T* t = get();
        assert(t && "dereferencing a null or destroyed Ref");
        return t;
    }
    T& operator*() const noexcept { return *operator->(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.get() == nullptr; }

private:
    static Object* AsObject(T* target) noexcept { return target; }
};

}  // namespace ws
