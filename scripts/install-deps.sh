#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# As root it uses apt-get; otherwise it names what to install and fails.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev locales)

# A locale with a decimal comma, for the test that number output does not
# follow the locale.
comma_locale=de_DE.UTF-8
has_comma_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }
make_comma_locale() {
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i de_DE -c -f UTF-8 "$comma_locale"
  else
    echo "Locale $comma_locale missing; create it with: sudo localedef -i de_DE -c -f UTF-8 $comma_locale" >&2
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  has_comma_locale || make_comma_locale
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
  has_comma_locale || make_comma_locale
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
