#pragma once
#include <memory>

namespace px {
class Object;
class String;
class Value;
class Data;
class Date;
class Array;
class Dictionary;
class MutableArray;
class MutableDictionary;
class Error;
class Exception;

template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using WeakRef = std::weak_ptr<T>;
using ObjectRef = std::shared_ptr<Object>;
using ErrorRef = std::shared_ptr<Error>;
}  // namespace px
