# Sourced by tests/web/run and scripts/web-measure: makes sure that emscripten, chromium,
# playwright-core and lighthouse are there, installing what is missing. A tool that cannot be had ends the
# caller with status 77 (skipped) and a message saying why; anything else is the caller's.

web_skip() {
  echo "web: skipped: $*" >&2
  exit 77
}

# Installs Debian packages as root, but never at the price of removing one (the machine's
# nodejs may come from elsewhere than Debian and must stay as it is).
web_apt_install() {
  [ "$(id -u)" = 0 ] || return 1
  command -v apt-get >/dev/null || return 1
  if ! apt-get install -s "$@" >/dev/null 2>&1; then
    apt-get -o DPkg::Lock::Timeout=600 update >/dev/null 2>&1 || return 1
  fi
  local removals
  removals=$(apt-get install -s "$@" 2>/dev/null | grep '^Remv' || true)
  if [ -n "$removals" ]; then
    echo "web: installing $* would remove packages:" >&2
    echo "$removals" >&2
    return 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "$@" >/dev/null 2>&1
}

web_need_emscripten() {
  command -v em++ >/dev/null || web_apt_install emscripten || web_skip "emscripten is not installed and cannot be (apt-get install emscripten)"
  command -v emcmake >/dev/null || web_skip "emscripten has no emcmake"
}

web_need_chromium() {
  command -v chromium >/dev/null || web_apt_install chromium || web_skip "chromium is not installed and cannot be (apt-get install chromium)"
}

# playwright-core and pngjs (which reads the headless host's screens) into $1/node_modules (a
# folder of the build), put on NODE_PATH. Both in one install: npm takes out of the folder what
# an install does not name.
web_need_playwright() {
  local folder=$1
  command -v node >/dev/null || web_skip "node is not installed"
  command -v npm >/dev/null || web_skip "npm is not installed"
  if [ ! -f "$folder/node_modules/playwright-core/package.json" ] || [ ! -f "$folder/node_modules/pngjs/package.json" ]; then
    mkdir -p "$folder"
    npm install --prefix "$folder" --no-audit --no-fund --no-save --silent playwright-core@1 pngjs@7 >/dev/null 2>&1 \
      || web_skip "playwright-core and pngjs cannot be installed from npm"
  fi
  export NODE_PATH="$folder/node_modules${NODE_PATH:+:$NODE_PATH}"
}

# lighthouse into $1/node_modules, a folder of its own: npm would take playwright-core out of a
# folder that it installs another package into.
web_need_lighthouse() {
  local folder=$1
  command -v npm >/dev/null || web_skip "npm is not installed"
  if [ ! -f "$folder/node_modules/lighthouse/package.json" ]; then
    mkdir -p "$folder"
    npm install --prefix "$folder" --no-audit --no-fund --no-save --silent lighthouse@12.2.3 >/dev/null 2>&1 \
      || web_skip "lighthouse cannot be installed from npm"
  fi
}
