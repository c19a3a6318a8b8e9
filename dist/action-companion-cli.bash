# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for action-companion-cli; needs nothing but bash itself.

# The keys and their values, as `action-companion-cli keys` lists them.
_action_companion_cli_values() {
    case $1 in
    photo-resolution) echo "16MP 5MP 3MP VGA" ;;
    photo-mode) echo "single burst time-lapse" ;;
    interval) echo "5 10 30 60" ;;
    fhd) echo "1080P 960P" ;;
    hd) echo "720P60 720P30" ;;
    tv-type) echo "PAL NTSC" ;;
    auto-power-off) echo "off 1 3" ;;
    auto-rotation) echo "off on" ;;
    language) echo "English French German Italian Japanese Spanish Korean Simplified\ Chinese Traditional\ Chinese" ;;
    esac
}
_action_companion_cli_keys="photo-resolution photo-mode interval fhd hd tv-type auto-power-off auto-rotation language"

# Offers words that may hold blanks ("Simplified Chinese") whole; readline quotes their blanks
# when it types them (-o filenames).
_action_companion_cli_offer() {
    local cur=$1 prefix=$2 word
    shift 2
    local -a words
    eval "words=($*)"
    for word in "${words[@]}"; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$prefix$word")
    done
}

_action_companion_cli_presets() {
    local folder=${XDG_CONFIG_HOME:-$HOME/.config}
    [[ $folder == /* ]] || folder=$HOME/.config
    folder=$folder/action-companion/presets
    [[ -d $folder ]] || return
    local file
    for file in "$folder"/*; do
        [[ -f $file ]] && printf '%s\n' "${file##*/}"
    done
}

# Splits $1 into the array `words` as the shell will for the program: blanks separate words,
# a backslash escapes the next character, quotes group; "=" splits nothing, whatever
# COMP_WORDBREAKS says. The last word is the one being completed, empty after a blank.
_action_companion_cli_split() {
    local line=$1 word="" quote="" char i
    words=()
    for ((i = 0; i < ${#line}; i++)); do
        char=${line:i:1}
        if [[ -n $quote ]]; then
            [[ $char == "$quote" ]] && quote="" || word+=$char
        elif [[ $char == \\ ]]; then
            i=$((i + 1))
            word+=${line:i:1}
        elif [[ $char == [\"\'] ]]; then
            quote=$char
        elif [[ $char == [[:space:]] ]]; then
            [[ -n $word || ${line:i-1:1} == [\"\'] ]] && words+=("$word")
            word=""
        else
            word+=$char
        fi
    done
    words+=("$word")
}

_action_companion_cli() {
    local -a words
    _action_companion_cli_split "${COMP_LINE:0:COMP_POINT}"
    local cword=$((${#words[@]} - 1))
    local cur=${words[cword]}
    local prev=${words[cword - 1]}
    local command=${words[1]}
    COMPREPLY=()

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "list show get keys set copy diff clock reset format language
            preset watch firmware import help --help --version" -- "$cur"))
        return
    fi
    if [[ $command == help ]] && ((cword == 2)); then
        COMPREPLY=($(compgen -W "list show get keys set copy diff clock reset format language
            preset watch firmware import" -- "$cur"))
        return
    fi
    if [[ $command == clock ]] && ((cword == 2)); then
        COMPREPLY=($(compgen -W "sync set" -- "$cur"))
        return
    fi
    if [[ $command == firmware ]] && ((cword == 2)); then
        COMPREPLY=($(compgen -W "check update" -- "$cur"))
        return
    fi
    if [[ $command == firmware && ${words[cword - 1]} == --public-key ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
        return
    fi
    [[ $command == firmware && ${words[cword - 1]} == --server ]] && return
    if [[ $command =~ ^(import|watch)$ && $prev == --to ]]; then
        local IFS=$'\n'
        COMPREPLY=($(compgen -d -- "$cur"))
        return
    fi
    if [[ $command == preset ]] && ((cword == 2)); then
        COMPREPLY=($(compgen -W "save apply list show delete" -- "$cur"))
        return
    fi
    local options="--all --help"
    case $command in
    list | keys) options="--json --help" ;;
    show | diff) options="--all --json --help" ;;
    copy) options="--from --all --help" ;;
    reset) options="--all --yes --help" ;;
    format) options="--yes --help" ;;
    get) options="--help" ;;
    preset) [[ ${words[2]} == apply ]] && options="--all --help" || options="--help" ;;
    watch) options="--sync-clock --apply --import --to --now --help" ;;
    import) options="--all --to --delete-after --yes --json --help" ;;
    firmware) options="--all --server --public-key --help"
        [[ ${words[2]} == update ]] && options+=" --yes" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if [[ ($command == preset && $cword == 3 && ${words[2]} =~ ^(apply|show|delete|save)$) ||
        ($command == watch && $prev == --apply) ]]; then
        local IFS=$'\n'
        COMPREPLY=($(compgen -W "$(_action_companion_cli_presets)" -- "$cur"))
        return
    fi
    if [[ $command == get ]] && ((cword == 2)); then
        COMPREPLY=($(compgen -W "$_action_companion_cli_keys clock" -- "$cur"))
        return
    fi
    if [[ $command == language ]] && ((cword == 2)); then
        _action_companion_cli_offer "$cur" "" "$(_action_companion_cli_values language)"
        return
    fi
    if [[ $command == set && $cur == *=* ]]; then
        # When "=" breaks words, readline replaces only what follows it.
        local prefix="${cur%%=*}="
        [[ $COMP_WORDBREAKS == *=* ]] && prefix=""
        _action_companion_cli_offer "${cur#*=}" "$prefix" "$(_action_companion_cli_values "${cur%%=*}")"
        return
    fi

    if [[ $command == set && $cur != */* ]]; then
        local key
        for key in $_action_companion_cli_keys; do
            [[ $key= == "$cur"* ]] && COMPREPLY+=("$key=")
        done
        compopt -o nospace 2>/dev/null
    fi
    [[ $command =~ ^(list|keys|watch|help)$ || ($command == preset && ${words[2]} =~ ^(list|show|delete)$) ]] && return
    local IFS=$'\n'
    COMPREPLY+=($(compgen -d -- "$cur"))
}
complete -o filenames -F _action_companion_cli action-companion-cli
