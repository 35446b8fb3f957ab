/*
 * Turns typed getters and setters into StoreValue reads and writes on the store in m_store, which
 * setStore can replace but never leaves null. Getters check the stored kind and fall back to the
 * caller's default; the float and double getters share number, while the integer getter does its
 * own range checks. Setters change only the store's current values, and flush is passed on to it.
 */
#include "storage/UserDefault.h"

#include <cmath>
#include <limits>

#include "base/Log.h"
#include "base/NumberText.h"
#include "storage/MemoryStore.h"

namespace eng {

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

UserDefault::UserDefault() : m_store(std::make_unique<MemoryStore>()) {}

void UserDefault::setStore(std::unique_ptr<KeyValueStore> store) {
    // The previous store is destroyed and its values are not carried over, so references taken
    // from store() end here.
    m_store = store ? std::move(store) : std::make_unique<MemoryStore>();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto value = m_store->get(key);
    // Only a stored bool counts: the number 1 gives the default, not true.
    if (value && std::holds_alternative<bool>(*value)) return std::get<bool>(*value);
    return defaultValue;
}

std::optional<double> UserDefault::number(const std::string& key) const {
    const auto value = m_store->get(key);
    if (!value) return std::nullopt;
    // Integers beyond 2^53 may be rounded to the nearest double.
    if (const auto* i = std::get_if<std::int64_t>(&*value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&*value)) return *d;
    return std::nullopt;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto value = m_store->get(key);
    if (!value) return defaultValue;
    if (const auto* i = std::get_if<std::int64_t>(&*value)) {
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*i);
        }
        return defaultValue;
    }
    // A hand-edited "3.0" still counts as 3.
    if (const auto* d = std::get_if<double>(&*value)) {
        // 3.5 fails the trunc test and NaN equals nothing, so both give the default. The range is
        // tested before the cast because casting an out-of-range double to int is undefined.
        if (std::trunc(*d) == *d && *d >= std::numeric_limits<int>::min() &&
            *d <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*d);
        }
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    // Numbers up to half a step past the largest float still round to it (the file holds
    // 3.4028235e+38 for that float).
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    const auto d = number(key);
    // The negated less-than also catches NaN, for which the comparison is false.
    if (!d || !(std::fabs(*d) < kFloatLimit)) return defaultValue;
    return static_cast<float>(*d);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const auto d = number(key);
    return d ? *d : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const auto value = m_store->get(key);
    if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
    return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { m_store->set(key, value); }

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    // StoreValue has no int kind, so the value is widened to its int64 one.
    m_store->set(key, static_cast<std::int64_t>(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        log("UserDefault: \"%s\" not stored: %f is not a finite number", key.c_str(), static_cast<double>(value));
        return;
    }
    // The shortest text that reads back as this float, read as a double: the file shows
    // 0.92 and reading it back as a float gives exactly the float that was stored.
    const double widened = text::parseDouble(text::shortestText(value)).value_or(value);
    m_store->set(key, widened);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    // JSON has no notation for NaN or infinity, so they are refused and the key keeps its earlier
    // value.
    if (!std::isfinite(value)) {
        log("UserDefault: \"%s\" not stored: %f is not a finite number", key.c_str(), value);
        return;
    }
    m_store->set(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { m_store->set(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) { m_store->remove(key); }

bool UserDefault::flush() { return m_store->flush(); }

}  // namespace eng
