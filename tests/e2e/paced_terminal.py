#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own whose input is paced like a serial line.

    paced_terminal.py BAUD PROGRAM [ARGS...]

Everything the outer terminal sends (its answers to the program's questions, the keys typed)
reaches the program a byte at a time, each ten bit times after the last (9600 baud: a byte
about every millisecond), as on a slow line; what the program writes goes out at once. The
window's size follows the outer terminal's. Ends with the program's exit status (128 + n for
signal n).
"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time
import tty


def copy_size(to_fd):
    try:
        size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
        fcntl.ioctl(to_fd, termios.TIOCSWINSZ, size)
    except OSError:
        pass


def main():
    per_byte = 10.0 / float(sys.argv[1])
    pid, master = pty.fork()
    if pid == 0:
        os.execvp(sys.argv[2], sys.argv[2:])
    copy_size(master)
    signal.signal(signal.SIGWINCH, lambda *_: copy_size(master))
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    waiting = b""       # bytes from the outer terminal not yet passed on
    next_at = 0.0       # when the next of them may go
    status = 0
    try:
        while True:
            timeout = None
            if waiting:
                timeout = max(0.0, next_at - time.monotonic())
            try:
                ready, _, _ = select.select([sys.stdin.fileno(), master], [], [], timeout)
            except InterruptedError:
                continue
            if sys.stdin.fileno() in ready:
                data = os.read(sys.stdin.fileno(), 1024)
                if not data:
                    break
                if not waiting:
                    next_at = max(next_at, time.monotonic())
                waiting += data
            if master in ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    data = b""
                if not data:
                    break
                os.write(sys.stdout.fileno(), data)
            while waiting and time.monotonic() >= next_at:
                os.write(master, waiting[:1])
                waiting = waiting[1:]
                next_at += per_byte
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSAFLUSH, saved)
        _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status)
             else 128 + os.WTERMSIG(status))


if __name__ == "__main__":
    main()
