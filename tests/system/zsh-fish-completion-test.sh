#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zsh and fish completions made from the command table, in the shells themselves: zsh typed
# into interactively under tmux (with compinit, reading back the line after Tab), fish asked with
# `complete -C` for what it would offer. The cameras come from a stand-in program that lists two.
# Usage: zsh-fish-completion-test.sh FOLDER_OF_THE_GENERATED_COMPLETIONS
set -uo pipefail
generated=$(realpath "$1")
for shell in tmux zsh fish; do
    if ! command -v "$shell" >/dev/null; then
        echo "needs $shell (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
scratch=$(mktemp -d)
server=zsh-completion-$$
trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

source "$(dirname "$0")/completion-fixture.sh"
cli=action-companion-cli

# zsh: Ctrl+T hands the line to the test, empties it and says it did.
cat >"$scratch/home/.zshrc" <<RC
fpath=('$generated' \$fpath)
PATH='$scratch/bin':\$PATH
autoload -U compinit && compinit -u -d '$scratch/zcompdump'
cd ~
report() { print -rn -- "\$BUFFER" >'$scratch/line'; BUFFER=; tmux -L '$server' wait-for -S line }
zle -N report
bindkey '^T' report
RC
tmux -L "$server" -f /dev/null new-session -d -x 200 -y 50 \
    "env -i HOME='$scratch/home' ZDOTDIR='$scratch/home' TERM=xterm PATH=/usr/bin:/bin zsh -i"
in_zsh() {
    local typed=$1 expected=$2
    rm -f "$scratch/line"
    tmux -L "$server" send-keys -l "$typed" \; send-keys Tab \; send-keys C-t
    if ! timeout 20 tmux -L "$server" wait-for line; then
        fail "zsh [$typed] the shell did not answer"
        return
    fi
    local actual
    actual=$(cat "$scratch/line")
    [ "$actual" = "$expected" ] || fail "zsh [$typed] made [$actual], expected [$expected]"
}
in_zsh "$cli sh" "$cli show "
in_zsh "$cli clock sy" "$cli clock sync "
in_zsh "$cli show --j" "$cli show --json "
in_zsh "$cli set tv" "$cli set tv-type="
in_zsh "$cli set tv-type=N" "$cli set tv-type=NTSC "
in_zsh "$cli set language=Simp" "$cli set language=Simplified\\ Chinese "
in_zsh "$cli copy --from C" "$cli copy --from CAM1 "
in_zsh "$cli show R" "$cli show RIG2 "
in_zsh "$cli show my" "$cli show my\\ camera/"

# fish: what it offers for a line, one word a line, without the descriptions.
in_fish() {
    local typed=$1 expected=$2 actual
    actual=$(cd "$scratch/home" && HOME=$scratch/home PATH="$scratch/bin:$PATH" fish --no-config \
        -c "source '$generated/action-companion-cli.fish'; complete -C '$typed'" 2>&1 |
        cut -f1 | tr '\n' '|')
    [ "$actual" = "$expected" ] || fail "fish [$typed] offered [$actual], expected [$expected]"
}
in_fish "$cli sh" "show|"
in_fish "$cli clock " "set|sync|"
in_fish "$cli show --" "--all|--help|--json|"
in_fish "$cli set tv" "tv-type=NTSC|tv-type=PAL|"
in_fish "$cli set language=S" "language=Simplified Chinese|language=Spanish|"
in_fish "$cli copy --from " "CAM1|my camera/|RIG2|"
in_fish "$cli list " ""

[ "$failures" -eq 0 ] || exit 1
echo "zsh and fish complete as the command table says"
