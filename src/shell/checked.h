#pragma once
// Whole numbers keep their width (16 or 32 bits). A step whose result would not fit is skipped and the
// variable keeps its value; every money and counter step goes through these helpers.
#include <cstdint>
#include <limits>

namespace zrn {

template <typename T> bool fits(long long value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// var := value when it fits; returns whether the step was done.
template <typename T> bool assign(T& var, long long value) {
    if (!fits<T>(value)) return false;
    var = static_cast<T>(value);
    return true;
}

template <typename T> bool add(T& var, long long delta) {
    return assign(var, static_cast<long long>(var) + delta);
}
template <typename T> bool sub(T& var, long long delta) {
    return assign(var, static_cast<long long>(var) - delta);
}
template <typename T> bool mul(T& var, long long factor) {
    return assign(var, static_cast<long long>(var) * factor);
}

// A 16-bit product as the machine forms the total bet; 0 when it would not fit.
inline int16_t product16(long long a, long long b) {
    int16_t result = 0;
    assign(result, a * b);
    return result;
}

} // namespace zrn
