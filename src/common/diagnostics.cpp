// Problem reports on stderr, each said once.
#include "common/diagnostics.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace hm::common {
namespace {

std::set<std::string, std::less<>> said_warnings;
MessageSink message_sink;
std::mutex report_mutex;  // the live screenshot writer reports from its own thread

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
  const std::lock_guard lock(report_mutex);
  if (said_warnings.contains(message)) return;
  said_warnings.emplace(message);
  Emit(message);
}

void Say(std::string_view message) {
  const std::lock_guard lock(report_mutex);
  Emit(message);
}

void SetMessageSink(MessageSink sink) { message_sink = std::move(sink); }

void ResetWarnings() { said_warnings.clear(); }

}  // namespace hm::common
