#!/bin/sh
# Writes Debian's changelog (the .deb's usr/share/doc/<package>/changelog) from the project's
# CHANGELOG.md: one entry per "## X.Y.Z — YYYY-MM-DD" section, newest first as there, its
# "- " items as "  * " items wrapped at 78 columns, signed by the maintainer at midnight UTC
# of the version's date. Stops with a message at a heading it cannot read.
#   packaging/debian-changelog.sh CHANGELOG.md "Name <address>" > changelog
set -eu
[ $# -eq 2 ] || { echo "usage: debian-changelog.sh CHANGELOG.md MAINTAINER" >&2; exit 2; }
source=$1 maintainer=$2

# The entries with each date as "@DATE YYYY-MM-DD@", which the shell then writes in Debian's
# form (date -R).
entries=$(awk -v maintainer="$maintainer" '
  function flush_item() {
    if (item == "") return
    n = split(item, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
      if (length(line) + 1 + length(words[i]) > 78 && line != "  *" && line != "   ") {
        print line
        line = "   "
      }
      line = line " " words[i]
    }
    print line
    item = ""
  }
  function close_entry() {
    flush_item()
    if (version != "") printf "\n -- %s  @DATE %s@\n", maintainer, date
  }
  /^## / {
    close_entry()
    if (!match($0, /^## [0-9]+\.[0-9]+\.[0-9]+ — [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)) {
      printf "debian-changelog: %s:%d: not a \"## X.Y.Z — YYYY-MM-DD\" heading: %s\n", FILENAME, NR, $0 > "/dev/stderr"
      failed = 1
      exit 1
    }
    version = $2
    date = $4
    if (entries++) print ""
    printf "hollowmere (%s) unstable; urgency=medium\n\n", version
    next
  }
  version == "" { next }
  /^- / { flush_item(); item = substr($0, 3); next }
  /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
  { flush_item() }
  END { if (!failed) close_entry() }
' "$source")
printf '%s\n' "$entries" | while IFS= read -r line; do
  case $line in
    *"@DATE "*@)
      day=${line##*@DATE }
      day=${day%@}
      printf '%s%s\n' "${line%%@DATE *}" "$(LC_ALL=C date -u -R -d "$day")" ;;
    *) printf '%s\n' "$line" ;;
  esac
done
