# bash completion for pemla: its commands, its options, and the names of the lists in the data
# folder the command line would use.

# The word as the shell will pass it: an opening quote dropped, backslash escapes undone.
_pemla_dequote() {
    local word=$1
    case $word in
        \'*) printf '%s' "${word:1}" ;;
        \"*) word=${word:1}; printf '%s' "${word//\\\"/\"}" ;;
        *)
            local plain="" i
            for ((i = 0; i < ${#word}; i++)); do
                if [[ ${word:i:1} == \\ ]]; then ((i++)); fi
                plain+=${word:i:1}
            done
            printf '%s' "$plain"
            ;;
    esac
}

# The data folder as the program chooses it: --data, else $PEMLA_DATA, else
# $XDG_DATA_HOME/pemla (when absolute), else ~/.local/share/pemla.
_pemla_data_folder() {
    local i word folder=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
            --data | -data) ((i + 1 < COMP_CWORD)) && folder=$(_pemla_dequote "${COMP_WORDS[i + 1]}") ;;
            --data=* | -data=*) folder=$(_pemla_dequote "${word#*=}") ;;
        esac
    done
    [[ $folder == "~" || $folder == "~/"* ]] && folder=$HOME${folder:1}
    if [[ -n $folder ]]; then
        printf '%s' "$folder"
    elif [[ -n ${PEMLA_DATA-} ]]; then
        printf '%s' "$PEMLA_DATA"
    elif [[ ${XDG_DATA_HOME-} == /* ]]; then
        printf '%s' "$XDG_DATA_HOME/pemla"
    elif [[ -n ${HOME-} ]]; then
        printf '%s' "$HOME/.local/share/pemla"
    fi
}

# Adds the list names starting with $1, ignoring case as the program does, to COMPREPLY. The
# list index holds one ISO-8859-1 name per line, each ended by CR (an LF after it belongs to the
# line end); the command line takes names in UTF-8.
_pemla_lists() {
    local index
    index="$(_pemla_data_folder)/pemla.dat"
    [[ -r $index ]] || return
    local -a names
    mapfile -t -d $'\r' names < <(iconv -f ISO-8859-1 -t UTF-8 -- "$index" 2>/dev/null)
    local name restore
    restore=$(shopt -p nocasematch)
    shopt -s nocasematch
    for name in "${names[@]}"; do
        name=${name#$'\n'}
        [[ -n $name && $name != *$'\n'* && $name == "$1"* ]] && COMPREPLY+=("$name")
    done
    $restore
}

_pemla() {
    local cur=${COMP_WORDS[COMP_CWORD]} previous=""
    ((COMP_CWORD > 0)) && previous=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    # Options taking a value: complete the value.
    case $previous in
        --data | -data)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$(_pemla_dequote "$cur")")
            return
            ;;
        --output | -output)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$(_pemla_dequote "$cur")")
            return
            ;;
        --list | -list)
            _pemla_lists "$(_pemla_dequote "$cur")"
            return
            ;;
        --field | -field)
            mapfile -t COMPREPLY < <(compgen -W "any title type information article" -- "$cur")
            return
            ;;
        --map | -map)
            compopt -o nospace 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -W "title= type= discs= information=" -- "$cur")
            return
            ;;
        --delimiter | -delimiter)
            mapfile -t COMPREPLY < <(compgen -W "tab , ;" -- "$cur")
            return
            ;;
        --platform | -platform | --style | -style) return ;;
    esac

    # The command and its arguments so far, skipping the options and their values.
    local -a words=()
    local i word options_ended=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -n $options_ended || $word != -* ]]; then
            words+=("$word")
        elif [[ $word == -- ]]; then
            options_ended=1
        elif [[ $word =~ ^--?(data|output|list|field|map|delimiter|platform|style)$ ]]; then
            ((i++))
            # The shell splits "title=TEMPLATE" at the "=".
            [[ ${COMP_WORDS[i + 1]-} == = ]] && ((i += 2))
        fi
    done

    if [[ -z $options_ended && $cur == -* ]]; then
        local -a offered=(--help --version --data)
        if [[ ${words[0]-} == export ]]; then
            offered+=(--html --article-numbers --csv --output)
        elif [[ ${words[0]-} == import ]]; then
            offered+=(--map --delimiter --dry-run)
        elif [[ ${words[0]-} == find ]]; then
            offered+=(--list --field --exact --csv)
        fi
        mapfile -t COMPREPLY < <(compgen -W "${offered[*]}" -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null
    case ${words[0]-}:${#words[@]} in
        :0) mapfile -t COMPREPLY < <(compgen -W "export import find" -- "$cur") ;;
        export:1 | import:1) _pemla_lists "$(_pemla_dequote "$cur")" ;;
        import:2) mapfile -t COMPREPLY < <(compgen -f -- "$(_pemla_dequote "$cur")") ;;
    esac
}

complete -F _pemla pemla
