#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the test peers need.
# Idempotent: only missing packages are installed, and the package lists are
# refreshed only when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkgconf clang libclang-rt-14-dev clang-format universal-ctags
  mold lld  # faster linkers than ld.bfd (cmake/TvCompiler.cmake picks one)
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # Qt 6
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-mysql
  qt6-multimedia-dev qt6-5compat-dev qt6-tools-dev qt6-l10n-tools qt6-qpa-plugins
  # media and network libraries
  libavcodec-dev libavformat-dev libavfilter-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  libcurl4-openssl-dev libturbojpeg0-dev libjpeg-turbo-progs zlib1g-dev
  libmariadb-dev  # the client library's own view of a log database session (its TLS cipher)
  libopencv-core-dev libopencv-imgproc-dev libopencv-ml-dev
  libxcb1-dev libxcb-shm0-dev fonts-dejavu-core fonts-urw-base35 tesseract-ocr tesseract-ocr-eng  # held-out plate face; OCR baseline of the plate bench
  fonts-dejavu-extra fonts-liberation fonts-freefont-ttf  # faces of the plate reader's reference table
  # test peers and tools
  openssl curl iproute2 iputils-ping locales
  socat  # TCP client of the command service tests
  avahi-daemon  # mDNS peer, run by the tests inside network namespaces only
  xvfb xauth x11-utils x11-apps imagemagick xdotool xclip
  openbox  # window manager of the main window's X tests (full screen, tiny mode)
  qt6-translations-l10n  # Qt's own catalogues, loaded when the program's folder has none
  breeze-icon-theme libqt6svg6  # the pictograms of the fallback icon theme (SVG, drawn by Qt's SVG icon engine)
  pulseaudio pulseaudio-utils mariadb-server mariadb-client python3-pyftpdlib
  python3-openssl  # TLS of the FTPS test server (pyftpdlib's TLS_FTPHandler)
  nginx-light  # an independent HTTP Range peer for the export download
  desktop-file-utils  # validates the launcher of the exports package and the installed one
  dpkg-dev file lintian appstream man-db  # the Debian package: dpkg-shlibdeps (file for CPack), its checks, AppStream
  python3-gi gir1.2-gst-rtsp-server-1.0 gir1.2-gstreamer-1.0 gstreamer1.0-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
  gstreamer1.0-libav
)

# One dpkg-query call for the whole list (one call per package took seconds,
# which every make run paid). A package dpkg does not know prints no line.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

# DPkg::Lock::Timeout makes apt wait for dpkg's locks only: the package lists'
# lock (apt-get update) and the download folder's (apt-get install) fail at once
# while another apt-get holds them, so each command waits for those itself.
source "$(dirname "$0")/apt-locks.sh"
LOCK_WAIT=600
# apt runs in the C locale, whose "Could not get lock" the wait looks for; the
# variables are set after sudo, which drops the caller's environment.

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  apt_with_locks "$LOCK_WAIT" /var/lib/apt/lists/lock -- \
    $SUDO env LC_ALL=C apt-get -o DPkg::Lock::Timeout=$LOCK_WAIT update
  apt_with_locks "$LOCK_WAIT" /var/cache/apt/archives/lock -- \
    $SUDO env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get -o DPkg::Lock::Timeout=$LOCK_WAIT install -y --no-install-recommends "${missing[@]}"
fi

# A French locale for the locale-independence tests of number texts.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null 2>&1 || true
  fi
fi
exit 0
