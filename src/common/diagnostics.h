// Problem reports: one line on stderr per problem, in the form
// "hollowmere: <file>[:<entry>]: <what was found>; <what was done>".
// Each distinct message is said once per run, never once per frame. Any thread may report.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hm::common {

// Reports a problem once; later calls with the same text say nothing.
void Warn(std::string_view message);

// Prints "hollowmere: <message>" on stderr, always (for status lines such as the data folder).
void Say(std::string_view message);

// Where the lines go. Tests install a sink to capture them; an empty function restores stderr.
using MessageSink = std::function<void(std::string_view line)>;
void SetMessageSink(MessageSink sink);

// Forgets which warnings were said, so a test sees each again.
void ResetWarnings();

}  // namespace hm::common
