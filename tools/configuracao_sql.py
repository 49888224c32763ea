#!/usr/bin/env python3
"""Configuracao in SQL only where the settings are read and saved.

The store's settings are read through the typed settings object (src/frame/session/) and written
by the configuration save (src/admin/configuracao/); no other statement names the table. This
check reads the string literals of every C++ source under src/ (tests left out), joins the
literals of one statement, and lists each literal naming Configuracao inside a statement that is
SQL (it carries SELECT, FROM, JOIN, UPDATE, INSERT, DELETE …).
usage: configuracao_sql.py [project-root]   (exit 1, naming file:line, when anything is found)"""
import os, re, sys

ALLOWED = ("src/frame/session/", "src/admin/configuracao/")
TABLE = re.compile(r"\bconfiguracao\b", re.I)
SQL = re.compile(r"\b(SELECT|FROM|JOIN|UPDATE|INSERT|DELETE|INTO|ALTER|CREATE|TABLE)\b", re.I)


def literals(text):
    """(line, contents, statement number) of each string literal, skipping comments and chars."""
    out, i, n, line, stmt = [], 0, len(text), 1, 0
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")
                                                         or text[i - 1] in "uUL8"):
            k = text.find("(", i + 2)
            delim = text[i + 2:k]
            end = text.find(")" + delim + '"', k)
            end = n if end < 0 else end
            out.append((line, text[k + 1:end], stmt))
            line += text.count("\n", i, end)
            i = end + len(delim) + 2
        elif c == '"':
            j, buf = i + 1, []
            while j < n and text[j] != '"':
                if text[j] == "\\":
                    buf.append(text[j:j + 2])
                    j += 2
                    continue
                if text[j] == "\n":  # unterminated: give up on this line
                    break
                buf.append(text[j])
                j += 1
            out.append((line, "".join(buf), stmt))
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            if c in ";{}":
                stmt += 1
            i += 1
    return out


def main():
    root = next((a for a in sys.argv[1:] if not a.startswith("-")), ".")
    os.chdir(root)
    found = []
    for folder, _, files in os.walk("src"):
        folder = folder.replace(os.sep, "/")
        if "/tests/" in folder + "/":
            continue
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".hpp", ".cxx")):
                continue
            path = f"{folder}/{name}"
            if path.startswith(ALLOWED):
                continue
            text = open(path, encoding="utf-8", errors="replace").read()
            lits = literals(text)
            by_stmt = {}
            for line, body, stmt in lits:
                by_stmt.setdefault(stmt, []).append(body)
            for line, body, stmt in lits:
                if TABLE.search(body) and SQL.search(" ".join(by_stmt[stmt])):
                    found.append(f"{path}:{line}")
    for where in sorted(set(found)):
        print(f"{where}: Configuracao in SQL outside the settings unit and the configuration save")
    if found:
        print(f"{len(set(found))} statement(s) read Configuracao directly: use the typed settings "
              "(frame/session/Configuracao.h)", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
