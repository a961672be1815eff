// The --help text's layout: the usage lines, then the description, then the options in named
// groups in a chosen order, one line each (name, value, what it does and its default), then the
// footer. CLI11's own layout lists the groups in the order their first option was added and
// follows each option with its rules ("Excludes: ..."), which the parse messages say instead.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace hm::shell {

class HelpLayout : public CLI::Formatter {
 public:
  // usage: the lines after "Usage: "; groups: the option groups' names in the order shown.
  HelpLayout(std::string usage, std::vector<std::string> groups);

  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
  // The option's names as manual pages write them: "-h, --help".
  std::string make_option_name(const CLI::Option* option, bool positional) const override;
  // The value's name alone ("N"), without the rule CLI11 joins to it ("N:a whole number ...").
  std::string make_option_opts(const CLI::Option* option) const override;

 private:
  std::string GroupText(const CLI::App& app, const std::string& group) const;

  std::string usage_;
  std::vector<std::string> groups_;
};

}  // namespace hm::shell
