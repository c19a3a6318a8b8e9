# bash completion for action-companion-cli

_action_companion_cli() {
    local cur words cword
    _init_completion || return

    local keys="photo-resolution= photo-mode= interval= fhd= hd= tv-type= auto-power-off= auto-rotation= language="
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "list show set clock reset format language --help --version" -- "$cur"))
        return
    fi

    local command=${words[1]}
    if [[ $command == clock && $cword -eq 2 ]]; then
        COMPREPLY=($(compgen -W "sync set" -- "$cur"))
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
        COMPREPLY=($(compgen -W "$values" -- "${cur#*=}"))
        return
    fi
    if [[ $command == language && $cword -eq 2 ]]; then
        COMPREPLY=($(compgen -W "English French German Italian Japanese Spanish Korean \
            'Simplified Chinese' 'Traditional Chinese'" -- "$cur"))
        return
    fi

    local options="--all"
    case $command in
        list) options="--json" ;;
        show) options="--all --json" ;;
        reset) options="--all --yes" ;;
        format) options="--yes" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == set && $cur != */* ]]; then
        COMPREPLY=($(compgen -W "$keys" -- "$cur"))
        compopt -o nospace
        _filedir -d
    else
        _filedir -d
    fi
}
complete -F _action_companion_cli action-companion-cli
