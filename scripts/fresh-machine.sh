#!/usr/bin/env bash
# Proves the two commands on a fresh machine: bootstraps a minimal Debian 12 (only git added)
# into a temporary folder, clones the repository there alone, runs ./run.sh until the viewer's
# window shows on a private Xvfb of this host and ends it with q, then runs ./test.sh. Prints
# one line per command (worked or failed, seconds) and exits non-zero if either failed. Takes
# a while: the bootstrap, then every package and the whole build and test suite.
#
#   sudo scripts/fresh-machine.sh [REPOSITORY]
#
# REPOSITORY is a path or URL for git clone; by default the committed HEAD of this checkout.
# The Debian mirror is the one this host's apt uses for bookworm, or $MIRROR. The logs of the
# two commands stay in the folder printed at the end; everything else is removed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine.sh needs root (debootstrap, chroot, mounts)" >&2; exit 1; }

source "$here/scripts/deps.sh"
# debootstrap and its keyring; the display, and xdotool to find the window and type q.
ensure_packages debootstrap debian-archive-keyring git xvfb xdotool

# The first bookworm archive in the host's apt sources, one-line or deb822 form.
host_mirror() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
                if ($(i + 1) == "bookworm") { print $i; exit }
            }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
            {
                types = suites = uris = enabled = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^#/) continue
                    split($i, kv, ":[ \t]*")
                    key = tolower(kv[1]); value = substr($i, length(kv[1]) + 2)
                    gsub(/^[ \t]+/, "", value)
                    if (key == "types") types = value
                    else if (key == "suites") suites = value
                    else if (key == "uris") uris = value
                    else if (key == "enabled") enabled = value
                }
                if (enabled != "no" && (" " types " ") ~ / deb / && (" " suites " ") ~ / bookworm /) {
                    split(uris, u, " "); print u[1]; exit
                }
            }' "$f"
    done
}
mirror="${MIRROR:-$(host_mirror | head -n1)}"
[ -n "$mirror" ] || { echo "no bookworm archive in this host's apt sources; set MIRROR" >&2; exit 1; }

repo="${1:-$here}"
commit=""
[ $# -ge 1 ] || commit="$(git -C "$here" rev-parse HEAD)"

root="$(mktemp -d "${TMPDIR:-/var/tmp}/fresh-machine.XXXXXX")"
logs="$(mktemp -d "${TMPDIR:-/tmp}/fresh-machine-logs.XXXXXX")"
mounted=()
xvfb_pid=""
job_pid=""

in_root() { # processes whose root directory is the bootstrapped system: only ours
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
    done
    return 0
}
cleanup() {
    local status=$? p m i
    trap - EXIT INT TERM
    set +e # a process already gone must not stop the clean-up half way
    [ -n "$job_pid" ] && kill -- "-$job_pid" 2>/dev/null
    for p in $(in_root); do kill "$p" 2>/dev/null; done
    sleep 1
    for p in $(in_root); do kill -9 "$p" 2>/dev/null; done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        m="${mounted[i]}"
        umount "$m" 2>/dev/null || umount -l "$m" || echo "could not unmount $m" >&2
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if grep -qF " $root" /proc/mounts; then
        echo "left $root in place: something is still mounted under it" >&2
    else
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "bootstrapping Debian 12 (minbase, git) from $mirror into $root" >&2
start=$SECONDS
debootstrap --variant=minbase --include=git bookworm "$root" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
    { tail -n 20 "$logs/debootstrap.log" >&2; exit 1; }
echo "bootstrap: $((SECONDS - start)) s" >&2

# Nothing beside the clone: the folder holds the repository and nothing else.
git clone -q --no-hardlinks "$repo" "$root/work/gamut-viewer"
[ -z "$commit" ] || git -C "$root/work/gamut-viewer" checkout -q --detach "$commit"
echo "cloned $repo at $(git -C "$root/work/gamut-viewer" rev-parse --short HEAD)" >&2

bind() { # what, where (under the root), mount options...
    local what="$1" where="$root$2"
    shift 2
    mount "$@" "$what" "$where"
    mounted+=("$where")
    # On a host whose mounts are shared, what is mounted on top of a bind (/dev/shm on the
    # bound /dev) would otherwise show on the host too.
    mount --make-private "$where"
}
bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
bind shm /dev/shm -t tmpfs
touch "$root/etc/resolv.conf"
bind /etc/resolv.conf /etc/resolv.conf --bind
# No service starts inside the bootstrapped system while packages are installed.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

# The private display on this host; its socket is mounted where X clients in the root look.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 500); do
    grep -q . "$logs/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.02
done
display="$(head -n1 "$logs/display")"
mkdir -p "$root/tmp/.X11-unix"
chmod 1777 "$root/tmp/.X11-unix"
touch "$root/tmp/.X11-unix/X$display"
bind "/tmp/.X11-unix/X$display" "/tmp/.X11-unix/X$display" --bind

# A command in the clone, as root in a clean environment, in a process group of its own.
in_clone() { # log, command, environment...
    local log="$1" cmd="$2"
    shift 2
    setsid chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" \
        /bin/bash -c "cd /work/gamut-viewer && exec $cmd" >"$logs/$log" 2>&1 &
    job_pid=$!
}

results=()
failed=0
report() { # command, worked (0/1), seconds, note
    local line
    if [ "$2" -eq 0 ]; then line="$1: worked, $3 s$4"; else line="$1: FAILED, $3 s$4"; failed=1; fi
    results+=("$line")
}

# ./run.sh: installs, builds and opens the window; q ends it.
start=$SECONDS
in_clone run.log ./run.sh DISPLAY=":$display"
title="Gamuts in the XYZ space"
win=""
while kill -0 "$job_pid" 2>/dev/null && [ $((SECONDS - start)) -lt 3600 ]; do
    win="$(DISPLAY=":$display" xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)" || true
    [ -n "$win" ] && break
    sleep 1
done
if [ -n "$win" ]; then
    shown=$((SECONDS - start))
    DISPLAY=":$display" xdotool windowfocus --sync "$win" key q
    for _ in $(seq 600); do kill -0 "$job_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$job_pid" 2>/dev/null; then
        report ./run.sh 1 $((SECONDS - start)) " (window after $shown s, still open 60 s after q)"
    else
        status=0
        wait "$job_pid" || status=$?
        report ./run.sh "$status" $((SECONDS - start)) " (window after $shown s; exit status $status after q)"
    fi
else
    status=0
    wait "$job_pid" || status=$?
    report ./run.sh 1 $((SECONDS - start)) " (no window; exit status $status)"
fi
kill -- "-$job_pid" 2>/dev/null || true
job_pid=""
[ "$failed" -eq 0 ] || tail -n 20 "$logs/run.log" >&2

# ./test.sh: installs what the tests need, builds everything and runs every test.
start=$SECONDS
in_clone test.log ./test.sh
status=0
wait "$job_pid" || status=$?
job_pid=""
summary="$(grep -E 'tests passed|No tests were found' "$logs/test.log" | tail -n1 || true)"
report ./test.sh "$status" $((SECONDS - start)) "${summary:+ ($summary)}"
[ "$status" -eq 0 ] || tail -n 40 "$logs/test.log" >&2

printf '%s\n' "${results[@]}"
echo "logs in $logs" >&2
exit "$failed"
