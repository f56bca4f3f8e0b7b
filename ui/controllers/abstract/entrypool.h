#pragma once

// Controller::Abstract::IEntryPool<Base> — a page base's view of a class's pool of pooled rows or
// toolboxes: the shared page code sees the rows as their common base (a traces list row, a mark
// toolbox), the class's page builds the pool of its own row type (TEntryPool<Base, Item>) and keeps
// the typed pool for its own calls. The order rules are ObjectPool's: acquire hands out the first
// free item, release resets the item and appends it to the free list, releaseAll gives back the used
// items in used-list order. GUI thread only.

#include "core/common/objectpool.h"

#include <QList>

namespace Controller {
namespace Abstract {

template <typename Base>
class IEntryPool
{
public:
    virtual ~IEntryPool() = default;

    // Null (after the pool's assertion) when every item is in use.
    virtual Base* acquire() = 0;
    virtual void release(Base* item) = 0;
    virtual void releaseAll() = 0;
    virtual QList<Base*> usedItems() const = 0;
    virtual QList<Base*> freeItems() const = 0;
};

template <typename Base, typename Item>
class TEntryPool final : public IEntryPool<Base>
{
public:
    explicit TEntryPool(uint count) : _pool(count) {}

    Base* acquire() override { return _pool.acquire(); }
    // An item of another pool is refused by the pool's own check.
    void release(Base* item) override { _pool.release(static_cast<Item*>(item)); }
    void releaseAll() override { _pool.releaseAll(); }
    QList<Base*> usedItems() const override { return convert(_pool.usedList()); }
    QList<Base*> freeItems() const override { return convert(_pool.freeList()); }

    ObjectPool<Item>& typed() { return _pool; }
    const ObjectPool<Item>& typed() const { return _pool; }

private:
    static QList<Base*> convert(const QList<Item*>& items)
    {
        QList<Base*> out;
        out.reserve(items.size());
        for (Item* item : items)
            out.append(item);
        return out;
    }

    ObjectPool<Item> _pool;
};

} // namespace Abstract
} // namespace Controller
