#pragma once
// Reading the process environment through a replaceable lookup, so that code
// which depends on environment variables can be driven by tests.

#include <functional>
#include <optional>
#include <string>

namespace korvane::sys {

// Returns the value of an environment variable, or nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The lookup of the running process.
EnvLookup processEnvironment();

} // namespace korvane::sys
