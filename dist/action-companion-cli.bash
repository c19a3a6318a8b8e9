# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for action-companion-cli; needs nothing but bash itself.

# The camera's language names; two hold a space.
_action_companion_cli_languages="English
French
German
Italian
Japanese
Spanish
Korean
Simplified Chinese
Traditional Chinese"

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
    local command=${words[1]}
    COMPREPLY=()

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "list show set clock reset format language firmware --help --version" -- "$cur"))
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
    if [[ $command == language ]] && ((cword == 2)); then
        # Whole names, one per line; readline quotes their blanks (-o filenames).
        local IFS=$'\n'
        COMPREPLY=($(compgen -W "$_action_companion_cli_languages" -- "$cur"))
        return
    fi
    if [[ $command == set && $cur == *=* ]]; then
        local values
        case ${cur%%=*} in
        photo-resolution) values="16MP 5MP 3MP VGA" ;;
        photo-mode) values="single burst time-lapse" ;;
        interval) values="5 10 30 60" ;;
        fhd) values="1080P 960P" ;;
        hd) values="720P60 720P30" ;;
        tv-type) values="PAL NTSC" ;;
        auto-power-off) values="off 1 3" ;;
        auto-rotation) values="off on" ;;
        language)
            values=$_action_companion_cli_languages
            local IFS=$'\n'
            ;;
        esac
        # When "=" breaks words, readline replaces only what follows it.
        local prefix="${cur%%=*}="
        [[ $COMP_WORDBREAKS == *=* ]] && prefix=""
        COMPREPLY=($(compgen -P "$prefix" -W "$values" -- "${cur#*=}"))
        return
    fi

    local options="--all"
    case $command in
    list) options="--json" ;;
    show) options="--all --json" ;;
    reset) options="--all --yes" ;;
    format) options="--yes" ;;
    firmware) options="--all --server --public-key"
        [[ ${words[2]} == update ]] && options+=" --yes" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if [[ $command == set && $cur != */* ]]; then
        COMPREPLY=($(compgen -W "photo-resolution= photo-mode= interval= fhd= hd= tv-type=
            auto-power-off= auto-rotation= language=" -- "$cur"))
        compopt -o nospace 2>/dev/null
    fi
    [[ $command == list ]] && return
    local IFS=$'\n'
    COMPREPLY+=($(compgen -d -- "$cur"))
}
complete -o filenames -F _action_companion_cli action-companion-cli
