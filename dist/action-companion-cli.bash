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

# The mounted cameras' labels (or, for a word starting with "/", their folders), as the program
# `$1` lists them.
_action_companion_cli_cameras() {
    local program=$1 cur=$2 folder label rest
    while IFS=$'\t' read -r folder label rest; do
        if [[ $cur == /* ]]; then
            [[ $folder == "$cur"* ]] && COMPREPLY+=("$folder")
        elif [[ -n $label && $label == "$cur"* ]]; then
            COMPREPLY+=("$label")
        fi
    done < <("$program" list 2>/dev/null | tail -n +2)
}

# The part of the word being completed that readline will not replace: what comes before the
# last character of COMP_WORDBREAKS in it (such as "tv-type=" when "=" breaks words). Offers
# are made for the whole word and then lose that part, so that readline types each one once.
_action_companion_cli_kept() {
    local line=$1 cur=$2 raw=$1 i char
    for ((i = ${#line} - 1; i >= 0; i--)); do
        char=${line:i:1}
        [[ $char == [[:space:]] && ${line:i-1:1} != \\ ]] && break
        if [[ $COMP_WORDBREAKS == *"$char"* && ${line:i-1:1} != \\ ]]; then
            raw=${line:i+1}
            local -a words
            _action_companion_cli_split "$raw"
            kept=${cur%"${words[${#words[@]} - 1]}"}
            return
        fi
    done
    kept=""
}

_action_companion_cli() {
    local -a words
    local program=${1:-action-companion-cli} kept
    _action_companion_cli_split "${COMP_LINE:0:COMP_POINT}"
    local cword=$((${#words[@]} - 1))
    local cur=${words[cword]}
    local prev=${words[cword - 1]}
    local command=${words[1]}
    COMPREPLY=()
    _action_companion_cli_kept "${COMP_LINE:0:COMP_POINT}" "$cur"
    _action_companion_cli_offers "$program" "$cur" "$prev" "$command" "$cword"
    # Each offer is typed by readline after what it keeps of the word.
    ((${#kept} == 0)) || COMPREPLY=("${COMPREPLY[@]#"$kept"}")
}

# Fills COMPREPLY with whole words for the word `cur` of the command line split into `words`.
_action_companion_cli_offers() {
    local program=$1 cur=$2 prev=$3 command=$4 cword=$5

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
    set) options="--all --dry-run --verbose --json --help" ;;
    copy) options="--from --all --dry-run --verbose --help" ;;
    clock | language) options="--all --dry-run --help"
        [[ $command == language ]] && options+=" --verbose" ;;
    reset) options="--all --yes --dry-run --help" ;;
    format) options="--yes --dry-run --help" ;;
    get) options="--all --json --help" ;;
    preset) [[ ${words[2]} == apply ]] && options="--all --dry-run --verbose --help" || options="--help" ;;
    watch) options="--sync-clock --apply --import --to --exec --now --help" ;;
    import) options="--all --to --delete-after --yes --dry-run --json --help" ;;
    firmware) options="--all --server --public-key --dry-run --help"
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
        _action_companion_cli_offer "${cur#*=}" "${cur%%=*}=" "$(_action_companion_cli_values "${cur%%=*}")"
        return
    fi
    if [[ $command == copy && $prev == --from ]]; then
        _action_companion_cli_cameras "$program" "$cur"
        local IFS=$'\n'
        COMPREPLY+=($(compgen -d -- "$cur"))
        return
    fi

    if [[ $command == set && $cur != */* ]]; then
        local key
        for key in $_action_companion_cli_keys; do
            [[ $key= == "$cur"* ]] && COMPREPLY+=("$key=")
        done
        # A key is no file name: its "=" must not be quoted, and no blank follows it.
        if ((${#COMPREPLY[@]} > 0)); then
            compopt +o filenames -o nospace 2>/dev/null
            return
        fi
    fi
    [[ $command =~ ^(list|keys|watch|help)$ || ($command == preset && ${words[2]} =~ ^(list|show|delete)$) ]] && return
    _action_companion_cli_cameras "$program" "$cur"
    local IFS=$'\n'
    COMPREPLY+=($(compgen -d -- "$cur"))
}
complete -o filenames -F _action_companion_cli action-companion-cli
