#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <functional>

namespace OrvelEngine
{

class DataRequesterLocal;

/// Makes all the writes of one player action reach the database together or not at all, and at the cost of one sync:
///
///     TransactionScope transaction;
///     player.Spend(price);
///     board.Place(item);
///
/// Scopes nest, and nothing is on disk until the outermost one ends. A scope commits when it goes, unless an
/// exception is passing through it. Once any write in it has failed, further ones are refused and every open scope
/// rolls back. Only the database is rolled back: an object that keeps in memory what it has written reads it back on
/// `DataRequesterLocal::OnRolledBack`, through `DataRequesterLocal::ReadBackOnRollback`. A scope must not span a
/// `co_await`.
/// Without a database it does nothing.
class TransactionScope
{
public:
    TransactionScope();
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    /// Ends the scope early. False when its writes were lost.
    bool Commit();

    /// Ends the scope and undoes its own writes; an enclosing scope goes on.
    void Rollback();

    /// Whether the writes made now belong to an action that is still open, and so can be undone apart from the rest.
    static bool IsAnyOpen();

private:
    bool End(bool keep);

    Ref<DataRequesterLocal> requester;
    int exceptionsAtStart;
};

/// Holds back what must follow a write until the database holds it: the latest action given runs at the end of the
/// outermost scope open when it was given, or at once outside any scope or without a database. An action held back
/// over a scope whose writes failed waits for the next commit. It is for telling what lies outside the database (such
/// as a queue kept in the settings, which are written at once) only what a kill can no longer undo.
class AfterCommit : public virtual Object
{
public:
    AfterCommit() = default;
    ~AfterCommit() override;
    AfterCommit(const AfterCommit&) = delete;
    AfterCommit& operator=(const AfterCommit&) = delete;

    /// Replaces any action still held back.
    void Run(std::function<void()> action);

private:
    void RunHeld();

    std::function<void()> held;
};

} // namespace OrvelEngine
