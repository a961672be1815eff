// Problem reports on stderr, each said once.
#include "common/diagnostics.h"

#include <cstdio>
#include <set>

namespace hm::common {
namespace {

std::set<std::string, std::less<>> said_warnings;
MessageSink message_sink;

void Emit(std::string_view message) {
  std::string line = "hollowmere: ";
  line += message;
  if (message_sink) {
    message_sink(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void Warn(std::string_view message) {
  if (said_warnings.contains(message)) return;
  said_warnings.emplace(message);
  Emit(message);
}

void Say(std::string_view message) { Emit(message); }

void SetMessageSink(MessageSink sink) { message_sink = std::move(sink); }

void ResetWarnings() { said_warnings.clear(); }

}  // namespace hm::common
