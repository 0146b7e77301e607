#!/usr/bin/env bash
# Installs the Debian packages that building and testing kevrac needs (Debian 12). Packages
# already installed are left alone: when none is missing, nothing is fetched at all.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
missing=()
# shellcheck disable=SC2013
for pkg in $(cat "$here/packages.txt"); do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
[ "${#missing[@]}" -eq 0 ] && exit 0
echo "Installing ${missing[*]}"
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
