# Shared by ./run and ./test, which source it from the project's root.

JOBS=${JOBS:-$(nproc)}

install_packages() {
  local wanted installed missing as_root=()
  wanted=$(sed 's/#.*//' scripts/packages.txt | xargs -n 1 | sort -u)
  installed=$(dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort -u)
  missing=$(comm -23 <(echo "$wanted") <(echo "$installed") | xargs)
  [ -n "$missing" ] || return 0

  echo "Installing: $missing"
  [ "$(id -u)" = 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# configure PRESET
configure() {
  [ -f "build/$1/build.ninja" ] || cmake --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET...]
build() {
  configure "$1"
  if [ -t 1 ]; then
    ninja -C "build/$1" -j "$JOBS" "${@:2}"
  else
    # In a log, progress and command lines only bury the errors.
    ninja -C "build/$1" -j "$JOBS" -k 8 "${@:2}" 2>&1 | sed -E '/^\[[0-9]+\/[0-9]+\] |^ninja: Entering|^-- |^env CCACHE|^: && /d'
  fi
}
