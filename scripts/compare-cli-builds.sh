#!/usr/bin/env bash
# Runs two builds of tarsevo-cli on the same inputs and options and compares
# what they write, byte for byte: standard output, standard error and the exit
# status. Used by windows-test.sh for the Windows build under Wine; any other
# build (another compiler, a cross build under qemu-user) compares the same way.
#
#   scripts/compare-cli-builds.sh REFERENCE OTHER [RUNNER...]
#
# REFERENCE and OTHER are the two programs; RUNNER, when given, is the command
# OTHER runs under (e.g. wine64). The inputs are made afresh in a scratch
# folder: lists with LF and with CR LF line ends, names with quotes, commas,
# tabs, backslashes, 8-bit and UTF-8 bytes, FASTA, sequence (.olg) and KESTRAN
# (.crd) files, names with spaces and in UTF-8, standard input, missing files
# and folders, a flag line that is no number; each runs under several option
# sets in all three formats; thermo, structure and dimer run on lists, FASTA,
# sequence files, degenerate and RNA letters and pair lines under several
# conditions in all three formats; usage errors run once each. Prints one line
# per difference and a summary; exits 1 when any run differs.
set -euo pipefail

if [ "$#" -lt 2 ]; then
  echo "usage: $0 REFERENCE OTHER [RUNNER...]" >&2
  exit 2
fi
reference="$(realpath "$1")"
other="$(realpath "$2")"
shift 2
runner=("$@")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir in out

# --- Inputs ----------------------------------------------------------------

# A list with every kind of line: names, bare sequences, comments, blank
# lines, lower case, inner and trailing non-bases, and names that the CSV and
# JSON writers must quote or escape.
printf '%s\n' \
  '# primers' \
  $'fwd\tACGTACGTACGTACGTACGT' \
  $'rev\tgcatgcatgcatgcat' \
  'AAAAAAACC' \
  '' \
  $'M\xc3\xbcller "primer", 1\tGGCCAATTGGCCAATT' \
  $'\xe9t\xe9 (Latin-1)\tacgtttgca' \
  $'back\\slash/x\tACGTXACGT nn' \
  $'  spaced name  \tACGTACGTTT' \
  '#comment after a blank' \
  'NN' \
  $'empty\t' \
  "$(printf 'ACGT%.0s' {1..300})" \
  >in/list-lf.txt
sed 's/$/\r/' in/list-lf.txt >in/list-crlf.txt
# LF and CR LF in one file, and a last line without its line end.
printf 'mixed1\tACGTAC\r\nmixed2\tTTGGCC\nmixed3\tGATTACA\r\nlast\tCCGG' >in/list-mixed.txt

printf '%s\n' \
  '>seq1 first record' \
  'ACGTACGTAC' \
  'gtacgtacgt' \
  '' \
  '>no sequence' \
  '>seq3' \
  'TTTTTTTTTTGGGGGGGGGG' \
  'cc' \
  '>tail;x,y"z' \
  'ACGTN' \
  >in/records-lf.fa
sed 's/$/\r/' in/records-lf.fa >in/records-crlf.fa

printf 'acgtacgtacgtACGTGGG\r\n1\r\n0\r\n' >in/written.olg            # as the window writes, 5' on, 3' off
printf 'GGCCATT\n1\n1\n' >in/lf-only.OLG                             # LF only: one line, flags cleared
printf 'AC\r\n\r\n +01 x\r\n$0\r\n' >in/flag-rules.olg               # blanks and forms of 1
printf 'ACGTTGCA\r\n1\x1a\r\n1\r\n' >in/ctrl-z.olg                    # data end at Ctrl+Z
printf 'AC\r\nyes\r\n' >in/text-flag.olg                              # "Invalid numeric input"
printf '' >in/empty.olg
printf 'ggcATT  \r\n1\r\n1\r\n' >in/kestran.crd
cp in/kestran.crd 'in/run 2.crd'
printf 'TTAACCGG\r\n0\r\n0\r\n' >'in/Müller 引物.olg'
# Degenerate bases, RNA letters and bytes that are no base, for the modern commands.
printf '%s\r\n' $'deg\tACGTNNACGTRYACGT' $'rna\tACGUACGUACGU' $'bad\tACGTZACGT' $'short\tA' $'pal\tGCGCATATGCGC' \
  >in/modern-crlf.txt
# Pairs for dimer: bare, named, a wrong field count, a strand too long.
printf '%s\n' \
  $'GGGGCCCCAAAATTTT\tAAAATTTTGGGGCCCC' \
  $'named pair\tACGTACGTACGTACGTAAGG\tCCTTACGTACGTACGTACGT' \
  $'one field only' \
  $'N-rich\tACGTNNNNACGTACGT\tACGTACGTNNNNACGT' \
  $'long\t'"$(printf 'ACGT%.0s' {1..16})"$'\tACGT' \
  >in/pairs.txt

# Arguments run with every option set and format, as the shell splits them;
# '<FILE' feeds FILE to standard input.
file_cases=(
  "in/list-lf.txt"
  "in/list-crlf.txt"
  "in/list-mixed.txt"
  "in/records-lf.fa"
  "in/records-crlf.fa"
  "in/written.olg in/lf-only.OLG in/flag-rules.olg in/ctrl-z.olg in/kestran.crd"
  "in/empty.olg"
  "'in/Müller 引物.olg' 'in/run 2.crd'"
  "- '<in/list-crlf.txt'"
  "--type olg - '<in/written.olg'"
  "--type crd in/list-lf.txt"
  "--type list in/written.olg"
  "in/list-lf.txt in/missing.txt in/nofolder/x.olg in/text-flag.olg in/kestran.crd"
)
option_sets=(
  ""
  "--5p --no-3p"
  "--na 137 --od 0.25"
  "--na=1e3 --od=.5 --5p"
  "--pmol-ul 2.5"
  "--ug-ml 40 --no-3p"
  "--na 0"
  "--od 1e39"
)
formats=(tsv csv json)
# The modern commands, each in every format: their inputs and options.
modern_cases=(
  "thermo in/list-lf.txt in/records-crlf.fa in/written.olg in/modern-crlf.txt"
  "thermo --table xia1998 --salt owczarzy2008 --mg 1.5 --dntp 0.2 --dna 250 in/list-crlf.txt in/modern-crlf.txt"
  "thermo --salt owczarzy2004 --k 20 --tris 10 --dmso 5 --formamide 10 --decimals 4 in/modern-crlf.txt"
  "thermo --table sugimoto1995 --salt wetmur --self no --5p --3p in/list-lf.txt"
  "structure in/list-lf.txt in/records-lf.fa in/modern-crlf.txt"
  "structure --na 20 --mg 3 --temp 60 --maxloop 10 --decimals 3 in/list-crlf.txt"
  "dimer in/pairs.txt"
  "dimer --all --min-tm -20 in/list-lf.txt"
  "dimer --all --mg 2 --dntp 0.5 --dna 200 --decimals 1 in/records-crlf.fa in/written.olg"
)
# Usage errors and the informational options, run once each.
single_cases=(
  "--help"
  "--version"
  "--na abc in/list-lf.txt"
  "--od 1,5 in/list-lf.txt"
  "--format xml in/list-lf.txt"
  "--type fasta in/list-lf.txt"
  "--pmol-ul 1 --ug-ml 2 in/list-lf.txt"
  "--bogus in/list-lf.txt"
  "--5p=1 in/list-lf.txt"
  "--na"
  "-- --na"
  "thermo --help"
  "thermo --na -1 in/list-lf.txt"
  "thermo --table nosuch in/list-lf.txt"
  "structure --help"
  "structure --maxloop 31 in/list-lf.txt"
  "dimer --help"
  "dimer --min-tm x --all in/list-lf.txt"
)

# --- Running and comparing -------------------------------------------------

runs=0
differing=0
# run_case ARGUMENTS: runs both programs with ARGUMENTS, words as the shell
# splits them (quotes keep a name with spaces whole; '<FILE' is standard
# input), and compares what they write.
run_case() {
  local description="$1" stdin=/dev/null words=() args=() word
  eval "words=($description)"
  for word in "${words[@]}"; do
    if [[ "$word" == "<"* ]]; then stdin="${word#<}"; else args+=("$word"); fi
  done
  runs=$((runs + 1))
  local status_a=0 status_b=0
  "$reference" "${args[@]}" <"$stdin" >out/a.out 2>out/a.err || status_a=$?
  "${runner[@]+"${runner[@]}"}" "$other" "${args[@]}" <"$stdin" >out/b.out 2>out/b.err || status_b=$?
  local what=()
  cmp -s out/a.out out/b.out || what+=("standard output")
  cmp -s out/a.err out/b.err || what+=("standard error")
  [ "$status_a" -eq "$status_b" ] || what+=("exit status $status_a/$status_b")
  if [ "${#what[@]}" -ne 0 ]; then
    differing=$((differing + 1))
    printf 'DIFFERS (%s): tarsevo-cli %s\n' "$(IFS=,; echo "${what[*]}")" "$description"
    cmp -s out/a.err out/b.err || diff out/a.err out/b.err | head -n 6 | sed 's/^/    /'
  fi
}

for files in "${file_cases[@]}"; do
  for options in "${option_sets[@]}"; do
    for format in "${formats[@]}"; do
      run_case "${options:+$options }--format $format $files"
    done
  done
done
for command in "${modern_cases[@]}"; do
  for format in "${formats[@]}"; do
    run_case "$command --format $format"
  done
done
for args in "${single_cases[@]}"; do
  run_case "$args"
done

echo "compare-cli-builds: ${#file_cases[@]} inputs x ${#option_sets[@]} option sets x ${#formats[@]} formats" \
  "+ ${#modern_cases[@]} thermo, structure and dimer runs x ${#formats[@]} formats" \
  "+ ${#single_cases[@]} usage cases: $runs runs, $((runs - differing)) identical, $differing differing"
[ "$differing" -eq 0 ]
