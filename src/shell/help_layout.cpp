// The --help text's layout: usage, description, option groups in order, footer.
#include "shell/help_layout.h"

#include <algorithm>
#include <utility>

namespace hm::shell {

// The longest name with its value ("  --export-size WxH") and two spaces, which help2man
// needs to tell the name from its description.
constexpr std::size_t NameColumnWidth = 21;

HelpLayout::HelpLayout(std::string usage, std::vector<std::string> groups)
    : usage_(std::move(usage)), groups_(std::move(groups)) {
  column_width(NameColumnWidth);
}

std::string HelpLayout::make_help(const CLI::App* app, std::string /*name*/, CLI::AppFormatMode /*mode*/) const {
  std::string text = "Usage: " + usage_ + "\n\n" + app->get_description() + "\n";
  for (const std::string& group : groups_) text += GroupText(*app, group);
  if (!app->get_footer().empty()) text += "\n" + app->get_footer() + "\n";
  return text;
}

std::string HelpLayout::make_option_name(const CLI::Option* option, bool positional) const {
  std::string names;
  for (const char c : CLI::Formatter::make_option_name(option, positional)) {
    names += c;
    if (c == ',') names += ' ';
  }
  return names;
}

std::string HelpLayout::make_option_opts(const CLI::Option* option) const {
  if (option->get_type_size() == 0) return {};  // a flag takes no value
  const std::string value = option->get_type_name();
  return " " + value.substr(0, value.find(':'));
}

// The group's options in the order they were added, the program's own --help and --version last.
std::string HelpLayout::GroupText(const CLI::App& app, const std::string& group) const {
  std::vector<const CLI::Option*> options =
      app.get_options([&group](const CLI::Option* option) { return option->get_group() == group; });
  std::stable_partition(options.begin(), options.end(), [&app](const CLI::Option* option) {
    return option != app.get_help_ptr() && option != app.get_version_ptr();
  });
  std::string text = "\n" + group + ":\n";
  for (const CLI::Option* option : options) text += make_option(option, false);
  return text;
}

}  // namespace hm::shell
