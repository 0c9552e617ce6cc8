# bash completion of zorbel: its commands, their options and, after -p, the project codes
# of the configuration in use (asked of zorbel itself, so ZORBEL and the defaults hold).
_zorbel_commands="start stop continue cancel status add undo edit total close log export report import check projects git-setup merge-log"

_zorbel_options() {
    local lock="--wait --no-wait"
    case $1 in
        start|continue) echo "-p --project --keep-running --overlap --force $lock" ;;
        stop) echo "-p --project --at --force $lock" ;;
        cancel|undo|edit) echo "-p --project $lock" ;;
        status) echo "-p --project --all --format $lock" ;;
        add) echo "-p --project -b --pause --overlap --force $lock" ;;
        total) echo "-p --project --all --unbilled --bill --pdf --again $lock" ;;
        close) echo "-p --project --all $lock" ;;
        log) echo "-p --project --all --week --month --from --to $lock" ;;
        export) echo "-p --project --all --csv --json --timeclock --week --month --from --to $lock" ;;
        import) echo "-p --project --map --dry-run --force --overlap $lock" ;;
        report) echo "-p --project --all --week --month --from --to $lock" ;;
        check) echo "-p --project --all $lock" ;;
    esac
}

_zorbel() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        COMPREPLY=($(compgen -W "$_zorbel_commands --help --version" -- "$cur"))
        return
    fi
    case $prev in
        -p|--project)
            COMPREPLY=($(compgen -W "$(zorbel projects 2>/dev/null)" -- "$cur"))
            return ;;
        --at|-b|--pause|--from|--to|--wait|--format|--map)
            return ;;
    esac
    case ${COMP_WORDS[1]} in
        git-setup) COMPREPLY=($(compgen -d -- "$cur")) ;;
        merge-log) COMPREPLY=($(compgen -f -- "$cur")) ;;
        import)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$(_zorbel_options import)" -- "$cur"))
            elif [ "$COMP_CWORD" -eq 2 ]; then
                COMPREPLY=($(compgen -W "timewarrior watson timeclock" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi ;;
        *) [[ $cur == -* ]] && COMPREPLY=($(compgen -W "$(_zorbel_options "${COMP_WORDS[1]}")" -- "$cur")) ;;
    esac
}
complete -F _zorbel zorbel
