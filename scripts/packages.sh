# Sourced by run.sh and test.sh: installs the Debian/Ubuntu packages the build needs
# when any of them is missing (through sudo when not root).
GV_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libpng-dev libassimp-dev libmeshoptimizer-dev nlohmann-json3-dev libeigen3-dev libstb-dev desktop-file-utils shared-mime-info dpkg-dev"

gv_install_missing() {
  local missing=""
  for package in $GV_PACKAGES "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $package"
    fi
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}
