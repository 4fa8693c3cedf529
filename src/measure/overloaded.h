#pragma once
// A visitor of a std::variant made of one lambda per alternative. Written without a catch-all,
// a visit that misses an alternative does not compile.

namespace measure {

template <class... F> struct overloaded : F... {
    using F::operator()...;
};

} // namespace measure
