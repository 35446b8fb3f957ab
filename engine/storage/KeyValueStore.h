#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

/// A stored value: the four kinds a JSON file can hold plainly. Floats are kept as doubles
/// (see `UserDefault::setFloatForKey`).
using StoreValue = std::variant<bool, std::int64_t, double, std::string>;

/// Where `UserDefault` keeps its values. Writes are visible to reads at once; `flush`
/// makes them survive the process.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, StoreValue value) = 0;
    /// Forgets the key; false when it was not there.
    virtual bool remove(const std::string& key) = 0;
    /// Every key, sorted.
    virtual std::vector<std::string> keys() const = 0;
    /// Makes every write so far durable; false (and a log line) when that failed, in which
    /// case the values stay in memory and the next flush tries again.
    virtual bool flush() = 0;
};

}  // namespace eng
