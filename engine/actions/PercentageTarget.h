#pragma once

namespace engine {

// What a progress action needs of a node: a fill level from 0 to 100.
class PercentageTarget {
  public:
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;

  protected:
    ~PercentageTarget() = default;
};

}  // namespace engine
