#pragma once
// An argument-less game event: handlers are (object, member function) pairs
// called in subscription order. The list always starts with one shared
// do-nothing handler, so raising an event nobody listens to is safe.

#include <array>
#include <cstring>
#include <memory>
#include <typeindex>
#include <vector>

namespace game {

class GameEvent {
public:
    GameEvent();

    template <class T>
    void Subscribe(T* owner, void (T::*handler)()) {
        Add(Make(owner, handler));
    }

    /// Removes the most recently added occurrence of the same pair, if any.
    template <class T>
    void Unsubscribe(T* owner, void (T::*handler)()) {
        Remove(Make(owner, handler));
    }

    /// Calls every handler, in order, synchronously. Handlers added or removed
    /// while it runs take effect from the next raise.
    void Raise() const;
    void operator()() const { Raise(); }

    /// Number of handlers, the shared do-nothing one included.
    int HandlerCount() const { return static_cast<int>(handlers_->size()); }

private:
    struct Handler {
        const void* owner = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 16> fn{};
        void (*invoke)(const Handler&) = nullptr;
        bool SameAs(const Handler& o) const {
            return owner == o.owner && type == o.type && fn == o.fn;
        }
    };

    template <class T>
    static Handler Make(T* owner, void (T::*handler)()) {
        using Fn = void (T::*)();
        static_assert(sizeof(Fn) <= 16, "member function pointer too large");
        Handler h;
        h.owner = owner;
        h.type = typeid(T);
        std::memcpy(h.fn.data(), &handler, sizeof(Fn));
        h.invoke = [](const Handler& self) {
            Fn f;
            std::memcpy(&f, self.fn.data(), sizeof(Fn));
            (static_cast<T*>(const_cast<void*>(self.owner))->*f)();
        };
        return h;
    }

    void Add(const Handler& h);
    void Remove(const Handler& h);

    // Copy on write: a raise keeps the list it started with alive.
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace game
