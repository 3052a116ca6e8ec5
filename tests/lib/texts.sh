# shellcheck shell=bash
# The program's texts as the checks know them (tests/harness/texts.txt),
# for the scripts: text NAME prints the text named NAME as it stands on a
# screen line, without its leading and trailing line feeds; raw_text NAME
# prints it with them, every byte as the program writes it; in both a "%d"
# stands as it is, for printf. ends_with_closing FILE is true when FILE ends
# with the closing line in the program's charset (NIANLI_CHARSET, GBK when
# unset).
texts_file=$(dirname "${BASH_SOURCE[0]}")/../harness/texts.txt
# texts_decode NAME: the text NAME, its notation decoded, into texts_t
# (which the caller declares local).
texts_decode() {
  texts_t=$(sed -n "s/^$1 = //p" "$texts_file")
  if [ -z "$texts_t" ]; then
    echo "texts.sh: no text $1" >&2
    return 1
  fi
  texts_t=${texts_t//^I/$'\t'}
  texts_t=${texts_t//^G/$'\a'}
  texts_t=${texts_t//\$/$'\n'}
}
raw_text() {
  local texts_t
  texts_decode "$1" || return 1
  printf '%s' "$texts_t"
}
text() {
  local texts_t
  texts_decode "$1" || return 1
  texts_t=${texts_t#$'\n'}
  printf '%s' "${texts_t%$'\n'}"
}
ends_with_closing() {
  local closing
  closing=$(raw_text closing | iconv -f UTF-8 -t "${NIANLI_CHARSET:-GBK}" | od -An -tx1 | tr -d ' \n')
  [ "$(tail -c $((${#closing} / 2)) "$1" | od -An -tx1 | tr -d ' \n')" = "$closing" ]
}
