# Where the Windows build keeps what it makes outside the repository; sourced
# by the scripts of this folder.
KW_WIN_CACHE="${KW_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kopfwerk/windows}"
KW_WIN_QT="$KW_WIN_CACHE/qt6"
