#pragma once
// Listeners called in turn by the object they registered with, which does not
// own them.
#include <algorithm>
#include <new>
#include <vector>

namespace Veneer {

// Listeners in registration order. A listener may register or unregister
// itself or others while it is being called, and may start another walk of
// the same list: each walk goes over the listeners registered when it
// started, skips those unregistered meanwhile (they may already be gone) and
// leaves those registered meanwhile to the next walk.
template <class T> class CListenerList
{
public:
    // Appends, also an entry already present. A null listener is refused: it
    // could not be called.
    bool Add(T* listener)
    {
        if (listener == nullptr) return false;
        try {
            m_listeners.push_back(listener);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // Takes the first equal entry away.
    bool Remove(T* listener)
    {
        const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it == m_listeners.end()) return false;
        m_listeners.erase(it);
        return true;
    }

    bool Contains(T* listener) const
    {
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }

    int GetSize() const { return static_cast<int>(m_listeners.size()); }

    // Calls call(listener) for each listener in turn until one call answers
    // true; answers whether one did.
    template <class F> bool CallUntil(F call) const
    {
        const std::vector<T*> registered(m_listeners);
        for (T* listener : registered) {
            if (!Contains(listener)) continue;
            if (call(listener)) return true;
        }
        return false;
    }

    template <class F> void CallEach(F call) const
    {
        CallUntil([&call](T* listener) {
            call(listener);
            return false;
        });
    }

private:
    std::vector<T*> m_listeners;
};

} // namespace Veneer
