# fish completion of zorbel: its commands, their options and the project codes of the
# configuration in use after -p.
set -l zorbel_commands start stop status add total export report check projects git-setup merge-log
complete -c zorbel -f
complete -c zorbel -n "not __fish_seen_subcommand_from $zorbel_commands" -a "$zorbel_commands"
complete -c zorbel -n "not __fish_seen_subcommand_from $zorbel_commands" -l help -d "the usage"
complete -c zorbel -n "not __fish_seen_subcommand_from $zorbel_commands" -l version
complete -c zorbel -n "__fish_seen_subcommand_from start stop status add total export report check" -s p -l project -x -a "(zorbel projects 2>/dev/null)" -d "project code"
complete -c zorbel -n "__fish_seen_subcommand_from start stop status add total export report check" -l wait -x -d "seconds to wait for the lock"
complete -c zorbel -n "__fish_seen_subcommand_from start stop status add total export report check" -l no-wait
complete -c zorbel -n "__fish_seen_subcommand_from status total report check" -l all
complete -c zorbel -n "__fish_seen_subcommand_from stop" -l at -x -d "[DATE] TIME"
complete -c zorbel -n "__fish_seen_subcommand_from add" -s b -l pause -x -d "pause"
complete -c zorbel -n "__fish_seen_subcommand_from total" -l bill
complete -c zorbel -n "__fish_seen_subcommand_from export" -l csv
complete -c zorbel -n "__fish_seen_subcommand_from export" -l json
complete -c zorbel -n "__fish_seen_subcommand_from report" -l week
complete -c zorbel -n "__fish_seen_subcommand_from report" -l month
complete -c zorbel -n "__fish_seen_subcommand_from report" -l from -x
complete -c zorbel -n "__fish_seen_subcommand_from report" -l to -x
complete -c zorbel -n "__fish_seen_subcommand_from git-setup" -F
complete -c zorbel -n "__fish_seen_subcommand_from merge-log" -F
