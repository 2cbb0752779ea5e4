# bash completion for tarsevo-cli                          -*- shell-script -*-
#
# The first word may name a command; each command has its options in
# _tarsevo_cli_options and the values of its options in _tarsevo_cli_values.
# The rows (tarsevo-cli [OPTION]... [FILE]...) are the command without a word.
# Every option that --help names is offered here (the cli tests check it).

# The command words.
_tarsevo_cli_commands="thermo structure dimer"

# The options of command $1 ("" for the rows).
_tarsevo_cli_options() {
  case "$1" in
    thermo) echo "--table --salt --na --k --tris --mg --dntp --dna --dmso --dmso-factor --formamide --self --5p --3p --decimals --type --format --help" ;;
    structure) echo "--na --mg --dntp --dna --temp --maxloop --decimals --type --format --help" ;;
    dimer) echo "--all --min-tm --na --mg --dntp --dna --temp --maxloop --decimals --type --format --help" ;;
    *) echo "--na --od --5p --no-5p --3p --no-3p --pmol-ul --ug-ml --type --format --help --version" ;;
  esac
}

# The values option $2 of command $1 takes: a word list, "" for free text
# (nothing offered), or "-" when the option takes no value.
_tarsevo_cli_values() {
  case "$1 $2" in
    *" --format") echo "tsv csv json" ;;
    "thermo --table") echo "santalucia1998 santalucia2004 breslauer1986 sugimoto1996 freier1986 xia1998 chen2012 sugimoto1995" ;;
    "thermo --salt") echo "none schildkraut wetmur santalucia1996 santalucia1998-tm santalucia1998 owczarzy2004 owczarzy2008" ;;
    "thermo --self") echo "auto yes no" ;;
    "thermo --"[nkmd]* | "thermo --tris" | "thermo --formamide") echo "" ;;
    "structure --"[nmd]* | "structure --temp" | "dimer --"[nmd]* | "dimer --temp") echo "" ;;
    *" --type") echo "list olg crd" ;;
    *" --na" | *" --od" | *" --pmol-ul" | *" --ug-ml") echo "" ;;
    *) echo "-" ;;
  esac
}

_tarsevo_cli() {
  local cur="${COMP_WORDS[COMP_CWORD]}" prev="" option command="" i values
  ((COMP_CWORD > 0)) && prev="${COMP_WORDS[COMP_CWORD - 1]}"
  # bash splits "--format=cs" at "=": the option then stands before the "=".
  if [[ $cur == "=" ]]; then
    option="$prev"
    cur=""
  elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
    option="${COMP_WORDS[COMP_CWORD - 2]}"
  else
    option="$prev"
  fi

  # The command word, and files only after "--".
  for ((i = 1; i < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == "--" ]]; then
      return 0
    fi
  done
  if ((COMP_CWORD > 1)) && [[ " $_tarsevo_cli_commands " == *" ${COMP_WORDS[1]} "* ]]; then
    command="${COMP_WORDS[1]}"
  fi

  if [[ $option == -* ]]; then
    values="$(_tarsevo_cli_values "$command" "$option")"
    if [[ $values != "-" ]]; then
      compopt +o default 2>/dev/null
      COMPREPLY=($(compgen -W "$values" -- "$cur"))
      return 0
    fi
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_tarsevo_cli_options "$command")" -- "$cur"))
  elif ((COMP_CWORD == 1)) && [[ -n $_tarsevo_cli_commands ]]; then
    COMPREPLY=($(compgen -W "$_tarsevo_cli_commands" -- "$cur"))
  fi
  # Nothing offered: bash completes file names (complete -o default).
  return 0
}

complete -o default -F _tarsevo_cli tarsevo-cli
