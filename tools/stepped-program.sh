# Shared by the frame-capturing scripts (animshot, fadeshot): starts a tool
# program that prints a line at each frame and waits for a line on its input
# before going on. Sourced by a POSIX shell script; sets `work` (a temporary
# folder removed on exit, the program's output in "$work/out"), `program`
# (its pid) and file descriptor 3 (its input).
#   start_stepped_program PROGRAM [ARGUMENT...]
start_stepped_program() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkfifo "$work/in"
    "$@" <"$work/in" >"$work/out" &
    program=$!
    exec 3>"$work/in"
}

# Closes the program's input and waits for it to end, with its status.
finish_stepped_program() {
    exec 3>&-
    wait "$program"
}
