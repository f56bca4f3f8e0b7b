#pragma once

// A fixed set of reusable objects. The pool builds all its items at once, hands them out one at a
// time, takes them back and resets each one as it comes back. Pages keep pooled widgets this way
// instead of creating and deleting them; the device identification keeps its serial probes so.
//
// Contract for a pooled class T:
//   - T derives from ZCore::IObjectPoolItem and is constructible from a quint32 pool index;
//   - T::resetItem() brings the item back to its unbound state (it runs on every release).
// The pool owns every item, free or in use, and deletes them all when it is destroyed. It is used
// from the GUI thread only.

#include "core/common/zassert.h"

#include <QList>
#include <QtGlobal>

#include <type_traits>

namespace ZCore {

// Base of every pooled class. The index is the item's position in the pool's creation order,
// counted from 0; items use it in their own texts (tags, object names).
class IObjectPoolItem
{
public:
    explicit IObjectPoolItem(quint32 pool_index) : _pool_index(pool_index) {}
    virtual ~IObjectPoolItem() = default;

    // Runs whenever the pool takes the item back. Overrides call the base first.
    virtual void resetItem() {}

    quint32 getPoolIndex() const { return _pool_index; }

private:
    quint32 _pool_index;
};

} // namespace ZCore

template <typename T>
class ObjectPool
{
    static_assert(std::is_base_of<ZCore::IObjectPoolItem, T>::value,
                  "pooled classes derive from ZCore::IObjectPoolItem");

public:
    explicit ObjectPool(uint count)
    {
        _free_list.reserve(static_cast<int>(count));
        _used_list.reserve(static_cast<int>(count));
        for (uint i = 0; i < count; ++i)
            _free_list.append(new T(static_cast<quint32>(i)));
    }

    ~ObjectPool()
    {
        qDeleteAll(_free_list);
        _free_list.clear();
        qDeleteAll(_used_list);
        _used_list.clear();
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The first free item, now in use; null (after the assertion line) when every item is in use.
    T* acquire()
    {
        Z_ASSERT(!_free_list.isEmpty());
        if (_free_list.isEmpty())
            return nullptr;
        T* item = _free_list.takeFirst();
        _used_list.append(item);
        return item;
    }

    // Resets the item and puts it at the back of the free list. Null does nothing; an item that is
    // not in use is reset but the lists stay as they are (after the assertion line).
    void release(T* used_item)
    {
        if (!used_item)
            return;
        used_item->resetItem();
        const int used_before = _used_list.size();
        Z_ASSERT(_used_list.removeOne( used_item ));
        if (_used_list.size() != used_before)
            _free_list.append(used_item);
    }

    // Resets every item in use, in hand-out order, and appends them in that order to the free list.
    void releaseAll()
    {
        for (T* item : qAsConst(_used_list))
            item->resetItem();
        _free_list.append(_used_list);
        _used_list.clear();
    }

    // Items ready to be handed out, in hand-out order.
    const QList<T*>& freeList() const { return _free_list; }
    // Items handed out, in the order they were handed out.
    const QList<T*>& usedList() const { return _used_list; }

private:
    QList<T*> _free_list;
    QList<T*> _used_list;
};
