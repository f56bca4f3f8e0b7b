#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache
  qtbase5-dev qttools5-dev qttools5-dev-tools
  libqt5serialport5-dev libqt5charts5-dev libqt5svg5-dev libqt5svg5
  libyaml-cpp-dev libarchive-dev libfontconfig-dev
  python3-scikit-rf
  unzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
# Another package manager may be running (a machine updating itself): wait for its lock instead of
# failing at once. apt-get install waits by itself (DPkg::Lock::Timeout); apt-get update of some apt
# versions does not wait for the package lists' lock, so it is tried again until the same time is up.
lock_timeout="${TOLVEX_APT_LOCK_TIMEOUT:-300}"
apt_options=(-o "DPkg::Lock::Timeout=${lock_timeout}")

update_lists() {
  local deadline=$((SECONDS + lock_timeout)) output waiting=0
  while :; do
    if output=$("${sudo_cmd[@]}" env LC_ALL=C apt-get "${apt_options[@]}" update -qq 2>&1); then
      [ -z "$output" ] || printf '%s\n' "$output"
      return 0
    fi
    if ! grep -q "Could not get lock" <<<"$output" || [ "$SECONDS" -ge "$deadline" ]; then
      printf '%s\n' "$output" >&2
      return 1
    fi
    if [ "$waiting" -eq 0 ]; then
      echo "Another package manager is running; waiting up to ${lock_timeout} s for it to finish"
      grep -m1 "Could not get lock" <<<"$output" || true
      waiting=1
    fi
    sleep 3
  done
}

update_lists
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get "${apt_options[@]}" install -y -qq --no-install-recommends "${missing[@]}"
