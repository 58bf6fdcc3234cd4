#!/bin/sh
# Checks every C++ source of the checkout against .clang-format (the native tests'
# source_format). The sources are the files git tracks: a check that found none (a copy of
# the sources outside a git checkout, or git missing) fails instead of passing on nothing.
#   tools/check-format.sh CLANG_FORMAT      (run from the checkout's top folder)
clang_format=${1:?clang-format program}
list=$(mktemp) || exit 1
trap 'rm -f "$list"' EXIT
if ! git ls-files -z -- '*.cpp' '*.h' > "$list"; then
  echo "source_format: cannot list the sources: not a git checkout (or no git)" >&2
  exit 1
fi
if [ ! -s "$list" ]; then
  echo "source_format: git lists no C++ source to check" >&2
  exit 1
fi
echo "source_format: $(tr -cd '\0' < "$list" | wc -c) files"
xargs -0 "$clang_format" --dry-run -Werror < "$list"
