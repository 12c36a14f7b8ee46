#!/usr/bin/env python3
"""The functions of the web program that can be on the stack while it waits.

Asyncify makes a wait of the program a sleep that hands control back to the page: every
function that may be on the stack during the wait is rewritten so that it can be unwound and
rewound. Rewriting every function (Asyncify's default, since any call through a pointer might
lead to a wait) makes the program a third larger. This script finds the few that need it in a
build of the same program without Asyncify, and writes their names, one a line, for the real
link's -sASYNCIFY_ONLY=@file:

    asyncify_paths.py PROGRAM.wat PROGRAM.js OUTPUT

PROGRAM.wat is `wasm-dis` of a link with --profiling-funcs (function names kept) and
PROGRAM.js its JavaScript. The waits are the page's asynchronous functions (EM_ASYNC_JS, which
the JavaScript wraps with Asyncify.handleAsync) and the C library's fsync, which emscripten
makes asynchronous. From them the script walks the call graph back to `main`: direct calls,
calls through emscripten's exception wrappers (invoke_*, whose first argument names the
callee), and the calls through a pointer that POINTER_CALLS below allows. A line there whose
callee matches no function is an error, so that a renamed function cannot silently drop a
path.
"""
import collections
import re
import sys

# Calls through a pointer (a virtual function, a function pointer, a std::function) on the way
# to a wait, as regular expressions on the functions' names: the callee, and the functions
# that may call it through a pointer. Of those, each one that makes a call through a pointer of
# the callee's signature is taken to call it. Anything new that waits behind a pointer outside
# the game's own functions needs its line here.
POINTER_CALLS = [
    # The game's own virtual functions and function pointers: the platform's wait, the file
    # system's calls that store, lock or reload the folder in the browser's storage, the
    # trampoline's screens. Any of the game's functions in the table may be called by any of
    # the game's functions that calls through a pointer of its signature.
    (r'^vantaborne::', r'^vantaborne::'),
    # Event handlers (the countdown, the title's prompt, the menu's arrows) are std::functions
    # that play tones and so may wait.
    (r'^std::__2::__function::__func<.*>::operator\(\)\(\)$',
     r'^(vantaborne::Console::|std::__2::function<void \(\)>::operator\(\)|'
     r'std::__2::__function::__value_func<void \(\)>::operator\(\))'),
]

# Imports that may wait besides the page's own asynchronous functions.
LIBRARY_WAITS = ['__wasi_fd_sync']


def unescape(name):
    return re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name)


def signature(text):
    """The parameter and result types of a function's header, a type or an import."""
    text = text.split('(local')[0]
    params, results = [], []
    for group in re.findall(r'\(param ([^)]*)\)', text):
        params += [word for word in group.split() if not word.startswith('$')]
    for group in re.findall(r'\(result ([^)]*)\)', text):
        results += group.split()
    return tuple(params), tuple(results)


def read_calls(wat_lines):
    """Functions and imports with their signatures, each function's direct callees, and the
    signatures each function calls through a pointer."""
    types, functions, imports = {}, {}, set()
    calls = collections.defaultdict(set)
    pointer_calls = collections.defaultdict(set)
    table = []
    current = None
    invoke = None
    for line in wat_lines:
        s = line.strip()
        m = re.match(r'\(type (\$\S+) \(func(.*)\)\)$', s)
        if m:
            types[m.group(1)] = signature(m.group(2))
            continue
        m = re.match(r'\(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)', s)
        if m:
            imports.add(unescape(m.group(1)))
            functions[unescape(m.group(1))] = signature(m.group(2))
            continue
        m = re.match(r'\(func \$(\S+)(.*)', s)
        if m:
            current = unescape(m.group(1))
            functions[current] = signature(m.group(2))
            continue
        m = re.match(r'\(elem \(i32\.const (\d+)\)(.*)\)$', s)
        if m:
            table = [None] * int(m.group(1)) + [unescape(n[1:]) for n in m.group(2).split()]
            continue
        m = re.match(r'\(call_indirect \(type (\$\S+)\)', s)
        if m:
            pointer_calls[current].add(types[m.group(1)])
            continue
        if s.startswith('(call $'):
            callee = unescape(s.split()[1].rstrip(')')[1:])
            invoke = callee if callee.startswith('invoke_') else None
            if invoke is None:
                calls[current].add(callee)
            continue
        if invoke is not None:
            # emscripten's exception wrapper: its first argument is the callee's table index,
            # a constant for a direct call, else a pointer computed at run time.
            params, results = functions[invoke]
            m = re.match(r'\(i32\.const (\d+)\)', s)
            if m and int(m.group(1)) < len(table) and table[int(m.group(1))]:
                calls[current].add(table[int(m.group(1))])
            else:
                pointer_calls[current].add((params[1:], results))
            invoke = None
    return functions, imports, calls, pointer_calls, set(n for n in table if n)


def main(wat_path, js_path, output_path):
    functions, imports, calls, pointer_calls, in_table = read_calls(
        open(wat_path, encoding='utf-8').read().split('\n'))
    js = open(js_path, encoding='utf-8').read()
    waits = set(re.findall(r'function __asyncjs__(\w+)\(', js)) | set(LIBRARY_WAITS)
    waits &= imports
    if not waits:
        sys.exit('asyncify_paths: the program has no asynchronous imports; is this its build?')

    callers = collections.defaultdict(set)
    for caller, callees in calls.items():
        for callee in callees:
            callers[callee].add(caller)
    for callee_pattern, caller_pattern in POINTER_CALLS:
        callees = [f for f in in_table if re.search(callee_pattern, f)]
        if not callees:
            sys.exit(f'asyncify_paths: no function called through a pointer matches {callee_pattern!r}')
        for callee in callees:
            callers[callee].update(f for f, called in pointer_calls.items()
                                   if functions[callee] in called and re.search(caller_pattern, f))

    on_the_way = set(waits)
    queue = collections.deque(waits)
    while queue:
        for caller in callers[queue.popleft()]:
            if caller not in on_the_way:
                on_the_way.add(caller)
                queue.append(caller)
    if 'main' not in on_the_way:
        sys.exit('asyncify_paths: no path from main to a wait was found')
    names = sorted(on_the_way - imports)
    with open(output_path, 'w', encoding='utf-8') as out:
        out.write(''.join(name + '\n' for name in names))


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
