#pragma once
// Components of a pooled object that act each time the object is placed for use.

namespace Zolta {

class IPooledObjectSubscriber {
 public:
  virtual ~IPooledObjectSubscriber() = default;
  virtual void EnableMe() = 0;
};

}  // namespace Zolta
