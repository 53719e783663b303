#!/bin/sh
# The shared data folder on a real network file system: an ssh server of
# its own on the loopback interface (its own host key, a key of its own for
# the current user, no password logins) exports one folder, sshfs mounts it
# twice, as on two computers, and the shared-folder test runs its sessions
# against the two mounts while it checks the results in the export itself.
# Before that it measures, one line each, what the file system does with
# what the locks use: a create that must not find the file, a rename, a
# read right after another mount's write, and flock.
#
#   sshfs-share.sh SHARED_FOLDER_TEST
#
# Ends with 77 (skipped) when sshfs, sshd or FUSE mounting is not there.
set -u
test_program="$1"
skip() {
    echo "SKIP: $*"
    exit 77
}
sshd=/usr/sbin/sshd
command -v sshfs >/dev/null || skip "sshfs is not installed"
[ -x "$sshd" ] || skip "openssh-server is not installed"
command -v ssh-keygen >/dev/null || skip "openssh-client is not installed"
[ -c /dev/fuse ] || skip "/dev/fuse is missing"
unmount=fusermount3
command -v $unmount >/dev/null || unmount=fusermount
command -v $unmount >/dev/null || skip "fusermount is not installed"

work=$(mktemp -d "${TMPDIR:-/tmp}/kwsshfs.XXXXXX")
chmod 0755 "$work"
export_dir="$work/export"
pc1="$work/pc1"
pc2="$work/pc2"
mkdir -p "$export_dir" "$pc1" "$pc2" "$work/keys"
sshd_pid=""
cleanup() {
    for mount in "$pc1" "$pc2"; do
        if grep -q " $mount fuse" /proc/mounts 2>/dev/null; then
            $unmount -u "$mount" 2>/dev/null || $unmount -uz "$mount" 2>/dev/null
        fi
    done
    [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

user=$(id -un)
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/host" || exit 1
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/user" || exit 1
cp "$work/keys/user.pub" "$work/keys/authorized"
chmod 0600 "$work/keys/authorized"
# sshd run by root wants its privilege separation folder.
if [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
    mkdir -p /run/sshd && chmod 0755 /run/sshd
fi

# A free port: sshd says at once when the one tried is taken.
port=""
for try in 1 2 3 4 5 6 7 8; do
    candidate=$((20000 + ($$ * 7 + try * 1031) % 40000))
    cat >"$work/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $candidate
HostKey $work/keys/host
PidFile $work/sshd.pid
AuthorizedKeysFile $work/keys/authorized
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
AllowUsers $user
StrictModes no
UsePAM no
Subsystem sftp internal-sftp
LogLevel ERROR
EOF
    "$sshd" -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
    sshd_pid=$!
    sleep 0.5
    if kill -0 "$sshd_pid" 2>/dev/null; then
        port=$candidate
        break
    fi
    sshd_pid=""
done
[ -n "$port" ] || { cat "$work/sshd.log"; echo "sshd does not start"; exit 1; }

# The options a clinic would use: reconnect after a network break, and no
# caching of names and attributes beyond what the kernel needs, so that a
# lock another computer made, renewed or moved aside is seen at once.
options="port=$port,IdentityFile=$work/keys/user,BatchMode=yes,StrictHostKeyChecking=no"
options="$options,UserKnownHostsFile=/dev/null,LogLevel=ERROR,reconnect,ServerAliveInterval=15"
# (KW_SSHFS_CACHE replaces the cache options, to measure sshfs's defaults.)
options="$options,${KW_SSHFS_CACHE-dir_cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0}"
for mount in "$pc1" "$pc2"; do
    if ! out=$(sshfs -o "$options" "$user@127.0.0.1:$export_dir" "$mount" 2>&1); then
        case "$out" in
        *fuse*|*FUSE*|*permitted*|*denied*) skip "FUSE mounting is not permitted here: $out" ;;
        esac
        echo "$out"
        exit 1
    fi
done

# What the file system does, measured.
measure() {
    printf 'measured: %s: %s\n' "$1" "$2"
}
echo one >"$pc1/probe"
if ( set -C; echo two >"$pc2/probe" ) 2>/dev/null; then
    measure "create of a file the other mount made (O_EXCL)" "succeeded - NOT exclusive"
else
    measure "create of a file the other mount made (O_EXCL)" "refused - exclusive"
fi
echo three >"$pc1/probe"
measure "read on pc2 right after a write on pc1" "$(cat "$pc2/probe")"
echo four >"$pc1/probe.new"
mv -f "$pc1/probe.new" "$pc1/probe" 2>/dev/null && replaced=yes || replaced=no
measure "rename over an existing file (renewal)" "$replaced, pc2 reads $(cat "$pc2/probe")"
if mv "$pc2/probe" "$pc2/probe.aside" 2>/dev/null && ! mv "$pc1/probe" "$pc1/probe.aside2" 2>/dev/null; then
    measure "the same file renamed aside from both mounts" "only the first succeeded"
else
    measure "the same file renamed aside from both mounts" "both succeeded or the first failed"
fi
rm -f "$pc1/probe" "$pc1/probe.aside" "$pc1/probe.aside2"
# What pc2 has just looked at, changed by pc1 (a renewal of another length,
# a lock made, a lock removed), and looked at again at once.
echo short >"$pc1/probe"
cat "$pc2/probe" >/dev/null
echo "a much longer content" >"$pc1/probe.new" && mv -f "$pc1/probe.new" "$pc1/probe"
measure "pc2 reads a file pc1 has just replaced by a longer one" "\"$(cat "$pc2/probe")\""
[ -e "$pc2/probe2" ]
echo made >"$pc1/probe2"
[ -e "$pc2/probe2" ] && seen=yes || seen=no
measure "pc2 sees a file pc1 has just made" "$seen"
rm -f "$pc1/probe2"
[ -e "$pc2/probe2" ] && seen=yes || seen=no
measure "pc2 still sees a file pc1 has just removed" "$seen"
rm -f "$pc1/probe"
touch "$pc1/flock"
if command -v flock >/dev/null; then
    flock "$pc1/flock" sleep 3 &
    holder=$!
    sleep 0.5
    if flock -n "$pc2/flock" true 2>/dev/null; then
        measure "flock held on pc1, tried on pc2" "granted - flock is NOT shared between the mounts"
    else
        measure "flock held on pc1, tried on pc2" "refused"
    fi
    wait "$holder"
fi
rm -f "$pc1/flock"

KW_SHARED_EXPORT="$export_dir" KW_SHARED_MOUNTS="$pc1:$pc2" "$test_program"
status=$?
exit $status
