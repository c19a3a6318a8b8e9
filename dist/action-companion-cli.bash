# bash completion for action-companion-cli; needs nothing but bash itself.

_action_companion_cli() {
    # Words as the program will see them: "=" splits nothing here, whatever COMP_WORDBREAKS says.
    local line=${COMP_LINE:0:COMP_POINT}
    local -a words
    read -ra words <<<"$line"
    [[ $line == *[[:space:]] ]] && words+=("")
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
        COMPREPLY=($(compgen -W "English French German Italian Japanese Spanish Korean" -- "$cur"))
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
        language) values="English French German Italian Japanese Spanish Korean" ;;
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
    COMPREPLY+=($(compgen -d -- "$cur"))
}
complete -o filenames -F _action_companion_cli action-companion-cli
