#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/ui/Make.h>

namespace px::ui {

class Animation;
using AnimationRef = std::shared_ptr<Animation>;

// Layer animations, recorded: a layer holds them by key for their duration
// on the dispatch clock; they do not change the layer's values (the model
// values are what the caller sets).
class Animation : public Object {
public:
    static AnimationRef animation();
    double duration() const { return duration_; }  // 0 means 0.25 s, as the platform does
    void setDuration(double d) { duration_ = d; }
    double beginTime() const { return beginTime_; }  // delay from when it is added
    void setBeginTime(double t) { beginTime_ = t; }
    double repeatCount() const { return repeatCount_; }  // infinity: until removed
    void setRepeatCount(double r) { repeatCount_ = r; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool a) { autoreverses_ = a; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool r) { removedOnCompletion_ = r; }
    const String& fillMode() const { return fillMode_; }  // "removed", "forwards", "backwards", "both"
    void setFillMode(const String& f) { fillMode_ = f; }
    const String& timingFunction() const {
        return timing_;
    }  // "default", "linear", "easeIn", "easeOut", "easeInEaseOut"
    void setTimingFunction(const String& t) { timing_ = t; }
    // The delegate's animationDidStart: and animationDidStop:finished:.
    std::function<void(const AnimationRef&)> didStart;
    std::function<void(const AnimationRef&, bool finished)> didStop;
    // The time the animation runs in total (duration x repeats, doubled when reversing).
    double activeDuration() const;
    String className() const override { return "CAAnimation"; }

protected:
    Animation() = default;
    friend struct UiAccess;
    double duration_ = 0, beginTime_ = 0, repeatCount_ = 0;
    bool autoreverses_ = false, removedOnCompletion_ = true;
    String fillMode_ = "removed", timing_ = "default";
};

class PropertyAnimation : public Animation {
public:
    const String& keyPath() const { return keyPath_; }
    void setKeyPath(const String& k) { keyPath_ = k; }
    bool isAdditive() const { return additive_; }
    void setAdditive(bool a) { additive_ = a; }
    String className() const override { return "CAPropertyAnimation"; }

protected:
    PropertyAnimation() = default;
    String keyPath_;
    bool additive_ = false;
};

class BasicAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<BasicAnimation> animationWithKeyPath(const String& keyPath);
    const Value& fromValue() const { return from_; }
    void setFromValue(const Value& v) { from_ = v; }
    const Value& toValue() const { return to_; }
    void setToValue(const Value& v) { to_ = v; }
    const Value& byValue() const { return by_; }
    void setByValue(const Value& v) { by_ = v; }
    String className() const override { return "CABasicAnimation"; }

protected:
    BasicAnimation() = default;
    friend struct UiAccess;
    Value from_, to_, by_;
};

class KeyframeAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<KeyframeAnimation> animationWithKeyPath(const String& keyPath);
    const std::vector<Value>& values() const { return values_; }
    void setValues(std::vector<Value> v) { values_ = std::move(v); }
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> t) { keyTimes_ = std::move(t); }
    const String& calculationMode() const { return calculationMode_; }  // "linear", "discrete", "paced"
    void setCalculationMode(const String& m) { calculationMode_ = m; }
    String className() const override { return "CAKeyframeAnimation"; }

protected:
    KeyframeAnimation() = default;
    friend struct UiAccess;
    std::vector<Value> values_;
    std::vector<double> keyTimes_;
    String calculationMode_ = "linear";
};

// Transactions group animations: the completion block runs (on the main
// queue) once every animation added while the transaction was open has
// finished, or at the next turn of the run loop when there was none.
// Transactions nest; the completion belongs to the innermost open one.
class Transaction {
public:
    static void begin();
    static void commit();
    static void flush() {}
    static void setCompletionBlock(std::function<void()> fn);
    static double animationDuration();  // 0.25 unless set
    static void setAnimationDuration(double d);
    static bool disableActions();
    static void setDisableActions(bool d);
    static const String& animationTimingFunction();
    static void setAnimationTimingFunction(const String& t);

    // Used by animations: registers work that must end before the open
    // transaction's completion runs; the answer is called when it ends.
    static std::function<void()> enterPending();
};
using CATransaction = Transaction;

}  // namespace px::ui
