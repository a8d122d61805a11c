#pragma once

namespace engine {

// In units of gravity along the device's axes; the timestamp in seconds.
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class AccelerometerDelegate {
  public:
    virtual void didAccelerate(const Acceleration& acceleration) = 0;

  protected:
    ~AccelerometerDelegate() = default;
};

// Delivers the host's accelerometer readings to one borrowed delegate at a time.
class Accelerometer {
  public:
    void setDelegate(AccelerometerDelegate* delegate) { m_delegate = delegate; }
    AccelerometerDelegate* getDelegate() const { return m_delegate; }
    void deliver(const Acceleration& acceleration) {
        if (m_delegate) m_delegate->didAccelerate(acceleration);
    }

  private:
    AccelerometerDelegate* m_delegate = nullptr;
};

}  // namespace engine
