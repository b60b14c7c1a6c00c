# Reads a GNU ld map (-Wl,-Map) and prints, for each output section and each
# object file that brought bytes into it, "BYTES SECTION OBJECT" (an archive
# member as ARCHIVE:MEMBER). Debug sections are left out: they do not ship.
#   awk -f scripts/lib/size-listing.awk Tickwell.map | sort -rn
function hex(s,    i, v) {
  v = 0; s = tolower(s); sub(/^0x/, "", s)
  for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v
}
function who(o,    lib, mem) {
  if (o ~ /\(.*\)$/) {
    lib = o; sub(/\(.*/, "", lib); sub(/.*\//, "", lib)
    mem = o; sub(/.*\(/, "", mem); sub(/\)$/, "", mem)
    return lib ":" mem
  }
  sub(/.*\//, "", o)
  return o
}
function add(n, o) { if (n > 0 && o != "" && out !~ /^\.debug/) size[who(o) SUBSEP out] += n }
/^Linker script and memory map/ { inmap = 1; next }
!inmap { next }
/^\.[A-Za-z_]/ { out = $1; next }
/^ [.*A-Za-z_]/ {
  pend = 0
  if (NF == 1) { pend = 1; next }
  if ($2 ~ /^0x/ && $3 ~ /^0x/ && NF >= 4) add(hex($3), $4)
  next
}
pend && $1 ~ /^0x/ && $2 ~ /^0x/ && NF >= 3 { add(hex($2), $3) }
{ pend = 0 }
END { for (k in size) { split(k, p, SUBSEP); printf "%d %s %s\n", size[k], p[2], p[1] } }
