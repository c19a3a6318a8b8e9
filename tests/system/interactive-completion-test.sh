#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Types command lines into a real interactive bash with bash-completion loaded, under tmux, and
# reads back the line readline made of each after Tab: so that quoting and word breaks ("="
# among them) are what readline does, not what the completion means to do. The cameras come
# from a stand-in program that lists two; the completion is loaded as the package installs it.
# Usage: interactive-completion-test.sh COMPLETION_FILE
set -uo pipefail
completion=$(realpath "$1")
for needed in tmux /usr/share/bash-completion/bash_completion; do
    if ! command -v "$needed" >/dev/null && [ ! -f "$needed" ]; then
        echo "needs $needed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
scratch=$(mktemp -d)
server=completion-$$
trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0

source "$(dirname "$0")/completion-fixture.sh"
# Ctrl+T hands the line readline holds to the test, empties it, and says it did.
cat >"$scratch/bashrc" <<RC
source /usr/share/bash-completion/bash_completion
source '$completion'
PATH='$scratch/bin':\$PATH
PS1='\$ '
cd "\$HOME"
report() {
    printf '%s' "\$READLINE_LINE" >'$scratch/line'
    READLINE_LINE=
    READLINE_POINT=0
    tmux -L '$server' wait-for -S line
}
bind -x '"\C-t": report'
RC
tmux -L "$server" -f /dev/null new-session -d -x 200 -y 50 \
    "env -i HOME='$scratch/home' TERM=xterm PATH=/usr/bin:/bin bash --rcfile '$scratch/bashrc' -i"

# Types $1, a Tab after each "⇥" in it, and compares the line readline then holds with $2.
check() {
    local keys=$1 expected=$2 piece
    local -a pieces
    IFS='⇥' read -r -a pieces <<<"$keys"
    [[ $keys == *⇥ ]] && pieces+=("")
    local -a command=(send-keys -l "${pieces[0]}")
    for piece in "${pieces[@]:1}"; do
        command+=(\; send-keys Tab)
        [ -n "$piece" ] && command+=(\; send-keys -l "$piece")
    done
    command+=(\; send-keys C-t)
    rm -f "$scratch/line"
    tmux -L "$server" "${command[@]}"
    # The shell says when it took the line; a shell that never does fails the case.
    if ! timeout 20 tmux -L "$server" wait-for line; then
        echo "FAIL: [$keys] the shell did not answer"
        failures=$((failures + 1))
        return
    fi
    local actual
    actual=$(cat "$scratch/line")
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: [$keys] made [$actual], expected [$expected]"
        failures=$((failures + 1))
    fi
}

cli=action-companion-cli
check "$cli set tv⇥" "$cli set tv-type="
check "$cli set tv⇥P⇥" "$cli set tv-type=PAL "
check "$cli set tv⇥⇥" "$cli set tv-type="
check "$cli set tv-type=N⇥" "$cli set tv-type=NTSC "
check "$cli set language=Simp⇥" "$cli set language=Simplified\\ Chinese "
check "$cli language Trad⇥" "$cli language Traditional\\ Chinese "
check "$cli set tv-type=PAL my⇥" "$cli set tv-type=PAL my\\ camera/"
check "$cli copy --from C⇥" "$cli copy --from CAM1 "
check "$cli copy --from CAM1 R⇥" "$cli copy --from CAM1 RIG2 "
check "$cli copy --from /media/me/R⇥" "$cli copy --from /media/me/RIG2 "
check "$cli show RI⇥" "$cli show RIG2 "
check "$cli sh⇥" "$cli show "
check "$cli clock sy⇥" "$cli clock sync "

[ "$failures" -eq 0 ] || exit 1
echo "every line came out as typed by hand"
