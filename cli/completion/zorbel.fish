# fish completion of zorbel: its commands, their options and the project codes of the
# configuration in use after -p.
set -l zorbel_commands start stop continue cancel status add undo edit total close log export report import check projects git-setup merge-log
complete -c zorbel -f
complete -c zorbel -n "not __fish_seen_subcommand_from $zorbel_commands" -a "$zorbel_commands"
complete -c zorbel -n "not __fish_seen_subcommand_from $zorbel_commands" -l help -d "the usage"
complete -c zorbel -n "not __fish_seen_subcommand_from $zorbel_commands" -l version
complete -c zorbel -n "__fish_seen_subcommand_from start stop continue cancel status add undo edit total close log export report import check" -s p -l project -x -a "(zorbel projects 2>/dev/null)" -d "project code"
complete -c zorbel -n "__fish_seen_subcommand_from start stop continue cancel status add undo edit total close log export report import check" -l wait -x -d "seconds to wait for the lock"
complete -c zorbel -n "__fish_seen_subcommand_from start stop continue cancel status add undo edit total close log export report import check" -l no-wait
complete -c zorbel -n "__fish_seen_subcommand_from status total close log export report check" -l all
complete -c zorbel -n "__fish_seen_subcommand_from stop" -l at -x -d "[DATE] TIME"
complete -c zorbel -n "__fish_seen_subcommand_from start continue" -l keep-running -d "leave the other project running"
complete -c zorbel -n "__fish_seen_subcommand_from start continue add import" -l overlap -d "allow an overlap"
complete -c zorbel -n "__fish_seen_subcommand_from status" -l format -x -d "%p %d %s %S %e %m"
complete -c zorbel -n "__fish_seen_subcommand_from add" -s b -l pause -x -d "pause"
complete -c zorbel -n "__fish_seen_subcommand_from total" -l bill
complete -c zorbel -n "__fish_seen_subcommand_from total" -l pdf -d "each bill as PDF too"
complete -c zorbel -n "__fish_seen_subcommand_from total" -l again -d "print billed periods again"
complete -c zorbel -n "__fish_seen_subcommand_from total" -l unbilled -d "leave billed periods out"
complete -c zorbel -n "__fish_seen_subcommand_from start continue add stop" -l force -d "into a billed period"
complete -c zorbel -n "__fish_seen_subcommand_from export" -l csv
complete -c zorbel -n "__fish_seen_subcommand_from export" -l json
complete -c zorbel -n "__fish_seen_subcommand_from export" -l timeclock -d "for hledger and ledger"
complete -c zorbel -n "__fish_seen_subcommand_from log export report" -l week
complete -c zorbel -n "__fish_seen_subcommand_from log export report" -l month
complete -c zorbel -n "__fish_seen_subcommand_from log export report" -l from -x
complete -c zorbel -n "__fish_seen_subcommand_from log export report" -l to -x
complete -c zorbel -n "__fish_seen_subcommand_from import; and not __fish_seen_subcommand_from timewarrior watson timeclock" -a "timewarrior watson timeclock"
complete -c zorbel -n "__fish_seen_subcommand_from timewarrior watson timeclock" -F
complete -c zorbel -n "__fish_seen_subcommand_from import" -l map -x -d "TAG=CODE"
complete -c zorbel -n "__fish_seen_subcommand_from import" -l dry-run
complete -c zorbel -n "__fish_seen_subcommand_from import" -l force -d "into a billed period"
complete -c zorbel -n "__fish_seen_subcommand_from git-setup" -F
complete -c zorbel -n "__fish_seen_subcommand_from merge-log" -F
