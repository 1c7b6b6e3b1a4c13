#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The README's two commands as a new user meets them: a Debian 12 minbase system (debootstrap, once,
# into BASE), and for each run a copy of it (an overlay) with git and make added, a fresh clone of
# this repository at COMMIT, `make run` on an X server of this machine's until the window shows,
# then `bash .ci/run`. Prints how long each took and whether it was green. As root; the runs keep
# their logs in BASE.runs/. Usage: tools/fresh_machine.sh BASE [COMMIT]
set -uo pipefail
base=$(realpath -m "$1")
commit=${2:-HEAD}
repository=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repository" rev-parse "$commit") || exit 1
[[ $(id -u) -eq 0 ]] || { echo "tools/fresh_machine.sh runs as root (debootstrap, mount, chroot)" >&2; exit 1; }
if [[ ! -x "$base/usr/bin/apt-get" ]]; then
    debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >"$base.debootstrap.log" 2>&1 \
        || { echo "debootstrap failed: $(tail -3 "$base.debootstrap.log")" >&2; exit 1; }
fi
run=$base.runs/$(date +%Y%m%d-%H%M%S)-${commit:0:7}
root=$run/root
mkdir -p "$run"/{upper,work,root}
mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root" || exit 1
xvfb_pid=
finish() {
    [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null
    umount -R "$root/tmp/.X11-unix" "$root/proc" "$root/sys" "$root/dev" "$root/run" "$root/tmp" 2>/dev/null
    umount -l "$root/sys" "$root/dev" 2>/dev/null
    umount "$root"
}
trap finish EXIT
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/run"
mount -t tmpfs tmpfs "$root/tmp"
cp /etc/resolv.conf "$root/etc/resolv.conf"
log=$run/log
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
echo "Debian packages of the fresh system: $(chroot "$root" dpkg-query -W | wc -l)" | tee "$log"
start=$EPOCHREALTIME
chroot "$root" bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git make ca-certificates' \
    >"$run/git-make.log" 2>&1 || { echo "installing git and make failed" | tee -a "$log"; exit 1; }
echo "git and make installed: $(seconds "$start" "$EPOCHREALTIME") s" | tee -a "$log"
git clone -q --no-hardlinks "$repository" "$root/root/tavoline" && git -C "$root/root/tavoline" checkout -q "$commit"

# make run, on an X server of this machine's that the system shares: done when the window shows.
mkdir -p "$root/tmp/.X11-unix"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$run/display" >/dev/null 2>&1 &
xvfb_pid=$!
until [[ -s "$run/display" ]]; do sleep 0.1; done
display=:$(tr -d '\n' <"$run/display")
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
start=$EPOCHREALTIME
chroot "$root" bash -c "cd /root/tavoline && DISPLAY=$display make run" >"$run/make-run.log" 2>&1 &
make_run=$!
shown=no
while kill -0 "$make_run" 2>/dev/null; do
    if DISPLAY=$display xdotool search --name '^Tavoline visualisiert im Vergleich $' >/dev/null 2>&1; then
        shown=yes
        break
    fi
    sleep 0.1
done
echo "make run: the window $([[ $shown == yes ]] && echo "shown after $(seconds "$start" "$EPOCHREALTIME") s" || echo "never shown")" | tee -a "$log"
pkill -TERM -f '^build/program/tavoline$'
wait "$make_run"
echo "make run: status $? on SIGTERM" | tee -a "$log"
umount "$root/tmp/.X11-unix"

start=$EPOCHREALTIME
chroot "$root" bash -c 'cd /root/tavoline && bash .ci/run' >"$run/make-test.log" 2>&1
status=$?
echo "bash .ci/run (make test): status $status after $(seconds "$start" "$EPOCHREALTIME") s" | tee -a "$log"
grep -E "tests passed|static checks" "$run/make-test.log" | tee -a "$log"
echo "logs: $run"
[[ $shown == yes && $status -eq 0 ]]
