#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ws {

/// The base of everything a scene owns: game objects and their components.
/// Each object carries a life token; `Ref<T>` and the timers watch it, so nothing
/// outlives the object it points at. Copies get a fresh token and a fresh id.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void name(std::string name) { name_ = std::move(name); }

    /// Unique for the process's lifetime, never reused.
    uint64_t instanceId() const { return id_; }

    /// Expires when the object is destroyed; weak observers (refs, timers, tweens) test it.
    std::weak_ptr<const void> life() const { return token_; }
    /// False once the object has been destroyed (its memory may still be held by its owner).
    bool alive() const { return token_ != nullptr; }

protected:
    /// Marks the object destroyed: every `Ref` to it reads null from now on.
    void Expire() { token_.reset(); }

private:
    std::shared_ptr<const char> token_;
    std::string name_;
    uint64_t id_;
};

}  // namespace ws
