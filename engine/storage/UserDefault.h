#pragma once

#include <memory>
#include <string>

#include "storage/KeyValueStore.h"

namespace eng {

/// The game's persistent settings: typed values by key over the installed store. A key
/// that was never written, or that holds a value of another kind, reads as the default
/// given (false, 0, 0.0 or "" when none is given). Writes become durable on `flush`.
class UserDefault {
public:
    static UserDefault* getInstance();

    /// Installs the store (the platform picks a `FileStore`; tests a `MemoryStore`).
    /// nullptr installs an empty in-memory store, which is also what runs before any call.
    void setStore(std::unique_ptr<KeyValueStore> store);
    KeyValueStore& store() const { return *m_store; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    /// Reads whole numbers; a fractional or out-of-range number gives the default.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    /// Reads any number in float range.
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    /// Stored as the shortest decimal that reads back as the same float (0.92f is kept as
    /// 0.92 in the file, not 0.920000016...). NaN and infinities are refused with a log line.
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    /// Makes every write so far durable; false when the store could not save (it logs why).
    bool flush();

private:
    UserDefault();
    std::optional<double> number(const std::string& key) const;

    std::unique_ptr<KeyValueStore> m_store;
};

}  // namespace eng
