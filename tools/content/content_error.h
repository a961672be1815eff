// The generator's one failure type: a step that cannot do its job (an unreadable font, an
// unwritable folder, content that breaks a capacity) throws it, and main reports it.
#pragma once

#include <stdexcept>
#include <string>

namespace hm::content {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace hm::content
