#!/usr/bin/env bash
# Checks the boundaries between the subsystems' sources; exits non-zero, naming each file and line,
# when one is crossed:
#  1. A form-layer file of a subsystem (src/<A>/*, outside its libraries) includes form headers
#     (src/<B>/*.h) only of its own subsystem and of platform; from the others it takes the services
#     (src/services/) and the widget-free libraries (core/, formats/, ...).
#  2. It uses no global form pointer (Form1, Form2, SigAnalyse, ...) of another subsystem's forms.
#  3. A widget-free library (src/<A>/core, src/recorder/formats, ...) includes no form header, no
#     service header and no Qt Widgets or Print Support header.
#  4. A service (src/services/) includes no form header: services stand between the forms and the
#     widget-free libraries.
#  5. A widget-free library includes another library of its own subsystem only where the table
#     library_uses below lets it, so that the dependencies between them run one way.
# The main form (src/shell/PVNMain.*) and the creation of the forms (src/shell/Forms.cpp) join the
# subsystems and are exempt; so are the tests.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
src="$root/src"
subsystems="shell recorder viewer ecganalysis eventreview diagrams online platform"
joining_files="shell/PVNMain.h shell/PVNMain.cpp shell/Forms.cpp"
failures=0

# The widget-free libraries of a subsystem that has more than one (besides core/ and formats/), each
# with the libraries of the same subsystem it may include.
declare -A library_uses=(
  [ecganalysis/engine]=""
  [ecganalysis/review]="ecganalysis/engine"
  [ecganalysis/report]="ecganalysis/engine"
  [online/monitor]=""
  [online/stress]="online/monitor"
)

fail() {
  echo "check-boundaries: $1" >&2
  failures=$((failures + 1))
}

is_joining_file() {
  local file
  for file in $joining_files; do [[ "$1" == "$file" ]] && return 0; done
  return 1
}

# The quoted includes of a file, as "line:path".
quoted_includes() {
  grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" | sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/'
}

# A form header is a header directly in a subsystem's folder (e.g. viewer/gr1_pvn.h, shell/PVNMain.h).
form_header_owner() {
  local path="$1"
  [[ "$path" =~ ^([a-z]+)/[^/]+\.h$ ]] || return 1
  [[ "${BASH_REMATCH[1]}" == services ]] && return 1
  echo "${BASH_REMATCH[1]}"
}

# Global form pointers declared by each subsystem's form headers ("extern TForm2* Form2;").
declare -A pointer_owner
for subsystem in $subsystems; do
  for header in "$src/$subsystem"/*.h; do
    [[ -f "$header" ]] || continue
    while read -r name; do
      [[ -n "$name" ]] && pointer_owner[$name]=$subsystem
    done < <(sed -nE 's/^extern[[:space:]]+T[A-Za-z0-9_]+[[:space:]]*\*[[:space:]]*([A-Za-z0-9_]+);.*/\1/p' "$header")
  done
done

# Headers of Qt Widgets and Qt Print Support, which no widget-free library may include.
qt_include="$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' 2>/dev/null | head -n 1)"
declare -A widget_header
if [[ -n "$qt_include" ]]; then
  for folder in "$qt_include" "$(dirname "$qt_include")/QtPrintSupport"; do
    [[ -d "$folder" ]] || continue
    for header in "$folder"/Q*; do widget_header[$(basename "$header")]=1; done
  done
fi

check_form_file() {
  local file="$1" relative="$2" subsystem="$3" entry line path owner code name
  is_joining_file "$relative" && return
  while IFS= read -r entry; do
    line="${entry%%:*}"
    path="${entry#*:}"
    owner="$(form_header_owner "$path")" || continue
    [[ "$owner" == "$subsystem" || "$owner" == "platform" ]] && continue
    fail "src/$relative:$line includes \"$path\", a form header of $owner; use the services in src/services/"
  done < <(quoted_includes "$file")
  # Comments and strings may name any form; code may not.
  code="$(sed -E -e 's://.*$::' -e 's/"([^"\\]|\\.)*"/""/g' "$file")"
  for name in "${!pointer_owner[@]}"; do
    owner="${pointer_owner[$name]}"
    [[ "$owner" == "$subsystem" ]] && continue
    while IFS= read -r line; do
      [[ -n "$line" ]] && fail "src/$relative:${line%%:*} uses $name, the form pointer of $owner; use the services in src/services/"
    done < <(grep -nwE "$name" <<<"$code")
  done
}

# The library folder of a source path (e.g. "online/core", "ecganalysis/engine"), if it lies in one.
library_of() {
  local path="$1" folder
  [[ "$path" =~ ^([a-z]+/[a-z]+)/ ]] || return 1
  folder="${BASH_REMATCH[1]}"
  [[ "$folder" == */core || "$folder" == recorder/formats || -n "${library_uses[$folder]+set}" ]] || return 1
  echo "$folder"
}

# Whether library $1 may include $2: any header outside its subsystem's split libraries, its own, and
# those its row of library_uses names.
library_may_include() {
  local library="$1" path="$2" target allowed
  target="$(library_of "$path")" || return 0
  [[ "$target" == "$library" || -z "${library_uses[$target]+set}" ]] && return 0
  [[ "${target%%/*}" != "${library%%/*}" ]] && return 0
  for allowed in ${library_uses[$library]:-}; do [[ "$allowed" == "$target" ]] && return 0; done
  return 1
}

check_service_file() {
  local file="$1" relative="$2" entry line path owner
  while IFS= read -r entry; do
    line="${entry%%:*}"
    path="${entry#*:}"
    if owner="$(form_header_owner "$path")"; then
      fail "src/$relative:$line includes \"$path\", a form header of $owner; a service includes only widget-free libraries"
    fi
  done < <(quoted_includes "$file")
}

check_core_file() {
  local file="$1" relative="$2" library="$3" entry line path owner
  while IFS= read -r entry; do
    line="${entry%%:*}"
    path="${entry#*:}"
    if owner="$(form_header_owner "$path")"; then
      fail "src/$relative:$line includes \"$path\", a form header of $owner; a widget-free library includes none"
    elif [[ "$path" == services/* ]]; then
      fail "src/$relative:$line includes \"$path\", a service of the form layer; a widget-free library includes none"
    elif ! library_may_include "$library" "$path"; then
      fail "src/$relative:$line includes \"$path\" against the direction of the libraries; $library may include only: ${library_uses[$library]:-none of the others}"
    fi
  done < <(quoted_includes "$file")
  while IFS= read -r entry; do
    line="${entry%%:*}"
    path="${entry#*:}"
    if [[ -n "${widget_header[${path##*/}]:-}" || "$path" == QtWidgets/* || "$path" == QtPrintSupport/* ]]; then
      fail "src/$relative:$line includes <$path>, a widget header; a widget-free library includes none"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" | sed -E 's/^([0-9]+):[^<]*<([^>]+)>.*/\1:\2/')
}

for subsystem in $subsystems; do
  [[ -d "$src/$subsystem" ]] || continue
  while IFS= read -r file; do
    relative="${file#"$src/"}"
    if library="$(library_of "$relative")"; then
      check_core_file "$file" "$relative" "$library"
      continue
    fi
    case "$relative" in
      */sim/* | shell/main/*) ;;
      *) check_form_file "$file" "$relative" "$subsystem" ;;
    esac
  done < <(find "$src/$subsystem" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

while IFS= read -r file; do
  check_service_file "$file" "${file#"$src/"}"
done < <(find "$src/services" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if ((failures > 0)); then
  echo "check-boundaries: $failures crossing(s) of the subsystem boundaries (see docs/architecture.md)" >&2
  exit 1
fi
echo "check-boundaries: the subsystems' sources keep their boundaries"
