# Shared by ./run, ./test and .ci/run; sourced from the project's root.

install_packages() {
  local wanted missing sudo=()
  wanted=$(grep -Ev '^(#|$)' packages.txt | sort)
  if ! command -v dpkg-query >/dev/null; then
    [ -f build/build.ninja ] || echo "Gravelo needs your system's equivalents of these Debian packages:" $wanted >&2
    return
  fi
  missing=$(comm -23 <(echo "$wanted") <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
    sed -n 's/^installed //p' | sort -u))
  [ -n "$missing" ] || return 0
  echo "Installing:" $missing
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# build PRESET [TARGET...]
build() {
  local preset=$1 folder=build/$1
  shift
  [ "$preset" != default ] || folder=build
  [ -f "$folder/build.ninja" ] || cmake --preset "$preset"
  cmake --build "$folder" ${1:+--target "$@"}
}
