#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>

namespace px::dispatch {

class Operation;
class OperationQueue;
using OperationRef = std::shared_ptr<Operation>;
using OperationQueueRef = std::shared_ptr<OperationQueue>;

enum class OperationQueuePriority { VeryLow = -8, Low = -4, Normal = 0, High = 4, VeryHigh = 8 };

// A unit of work for an operation queue. Subclasses override main(); a
// cancelled operation that has not begun never runs main() but still
// finishes (and runs its completion block).
class Operation : public Object {
public:
    // Runs the operation on the calling thread (what a queue does on its thread).
    void start();
    virtual void main() {}

    void cancel();
    bool isCancelled() const;
    bool isExecuting() const;
    bool isFinished() const;
    // Not started, and every dependency finished (a cancelled one is always ready).
    bool isReady() const;

    // Runs once the operation has finished, on the thread that ran it.
    void setCompletionBlock(Block fn);
    void addDependency(const OperationRef& op);
    void removeDependency(const OperationRef& op);
    std::vector<OperationRef> dependencies() const;
    OperationQueuePriority queuePriority() const;
    void setQueuePriority(OperationQueuePriority p);
    String name() const;
    void setName(const String& name);
    // Blocks until finished (a dispatch wait, see Semaphore).
    void waitUntilFinished();
    String className() const override;

    ~Operation() override;
    struct State;  // implementation detail

protected:
    Operation();

private:
    friend class OperationQueue;
    friend struct OperationRunner;
    std::unique_ptr<State> s_;
};

// An operation running one or more blocks (all of them, one after another).
class BlockOperation : public Operation {
public:
    static std::shared_ptr<BlockOperation> create(Block fn = {});
    void addExecutionBlock(Block fn);
    void main() override;
    String className() const override;

protected:
    BlockOperation() = default;

private:
    std::vector<Block> blocks_;
};

// Runs operations at most maxConcurrentOperationCount at a time (default -1:
// the number of cores), highest queue priority first, then in the order added.
class OperationQueue : public Object {
public:
    static constexpr long kDefaultMaxConcurrentOperationCount = -1;

    static OperationQueueRef create();
    // Runs its operations on the main queue, one at a time.
    static OperationQueueRef mainQueue();

    void addOperation(const OperationRef& op);
    OperationRef addOperation(Block fn);  // wraps fn in a BlockOperation
    // addOperation(fn) as the last thing a task on the pool's threads does: when the queue has room
    // at once, the operation runs right here, on this pool thread, instead of waking another one
    // for it (the task's thread would be idle next). Elsewhere, or when the queue is full or the
    // main queue, it is queued as addOperation queues it. Answers the operation.
    OperationRef addOperationAsLastStep(Block fn);
    void addOperations(const std::vector<OperationRef>& ops, bool waitUntilFinished);
    // Cancels every operation in the queue: pending ones never run main()
    // (they finish at once and run their completion blocks), running ones
    // see isCancelled().
    void cancelAllOperations();
    void waitUntilAllOperationsAreFinished();
    // Operations added and not yet finished.
    long operationCount() const;
    std::vector<OperationRef> operations() const;
    long maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(long n);
    String name() const;
    void setName(const String& name);
    String className() const override;

    ~OperationQueue() override;
    struct State;  // implementation detail

protected:
    OperationQueue();

private:
    friend class Operation;
    friend struct OperationRunner;
    std::shared_ptr<State> s_;
};

}  // namespace px::dispatch
