#pragma once

// The payload of a notification: owns at most one heap value of any copyable type. Copying a
// TSome clones the value. Receivers read it with get<T>() of the exact type that belongs to the
// key's subtopic; the reference is modifiable even through a constant holder, so a listener may
// answer into the payload and the listeners after it (and the sender) see the change.

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace ZCore {

class TSome
{
public:
    class Base
    {
    public:
        virtual ~Base() = default;
        virtual Base* clone() const = 0;
    };

    template <typename T>
    class Derived : public Base
    {
    public:
        explicit Derived(const T& value) : _value(value) {}
        explicit Derived(T&& value) : _value(std::move(value)) {}
        Base* clone() const override { return new Derived<T>(_value); }
        T _value;
    };

    TSome() = default;

    template <typename T, typename = std::enable_if_t<!std::is_same<std::decay_t<T>, TSome>::value>>
    TSome(T&& value) // NOLINT: implicit on purpose, notify(key, record) reads naturally
        : _held(new Derived<std::decay_t<T>>(std::forward<T>(value)))
    {
    }

    TSome(const TSome& other) : _held(other._held ? other._held->clone() : nullptr) {}
    TSome(TSome&& other) noexcept = default;
    TSome& operator=(const TSome& other)
    {
        if (this != &other)
            _held.reset(other._held ? other._held->clone() : nullptr);
        return *this;
    }
    TSome& operator=(TSome&& other) noexcept = default;
    ~TSome() = default;

    bool isEmpty() const { return !_held; }

    // The holder holds a value of exactly type T (a listener checks before it reads).
    template <typename T>
    bool holds() const
    {
        return dynamic_cast<const Derived<T>*>(_held.get()) != nullptr;
    }

    // The held value; std::bad_cast when the holder is empty or holds another type.
    template <typename T>
    T& get() const
    {
        auto* derived = dynamic_cast<Derived<T>*>(_held.get());
        if (!derived)
            throw std::bad_cast();
        return derived->_value;
    }

private:
    std::unique_ptr<Base> _held;
};

} // namespace ZCore
